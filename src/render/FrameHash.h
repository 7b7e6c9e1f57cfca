#pragma once
#include <cstddef>
#include <cstdint>

// A 64-bit fingerprint of a frame's pixels, to tell an unchanged frame from a new one without
// keeping a copy of the last one. The best form the processor runs, chosen once.
uint64_t FrameHash(const uint16_t* pixels, size_t count);
// The forms, each giving the same value (tests compare them; the wide ones only where they run).
uint64_t FrameHashPlain(const uint16_t* pixels, size_t count);
uint64_t FrameHashSse2(const uint16_t* pixels, size_t count);
uint64_t FrameHashAvx2(const uint16_t* pixels, size_t count);

// The fingerprint of each 64-pixel-wide tile of a band of Rows rows (Width pixels, Pitch bytes a
// row) into Out, one per tile from the left (the last may be narrower). A whole tile's equals
// FrameHash of its rows laid one after the other.
void FrameTileHashes(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t rows, uint64_t* out);
void FrameTileHashesPlain(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t rows, uint64_t* out);
void FrameTileHashesSse2(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t rows, uint64_t* out);
void FrameTileHashesAvx2(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t rows, uint64_t* out);
