#pragma once
#include <string>
#include <vector>

namespace oggenc {

// Ogg Vorbis bytes of interleaved samples (-1..1, `channels` a frame), encoded with libvorbisenc at
// a low quality: the fixtures and the sample folder's sounds want small files, not fidelity.
std::string EncodeVorbis(int channels, long rate, const std::vector<float>& interleaved);

}  // namespace oggenc
