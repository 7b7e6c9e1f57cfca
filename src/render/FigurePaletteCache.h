#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "render/FigurePaletteMemo.h"

// The 5-6-5 colours of dyed figure palettes, kept per figure id and everything that dyes them (dye
// code, hidden body colours, hover mark, glow colours), so a crowd of standing figures does not dye
// and convert 256 entries per layer per frame. An entry is used only while the figure's own palette
// still holds the bytes it was built from.
class TFigurePaletteCache {
 public:
  static constexpr size_t kSourceBytes = 1024;
  static constexpr size_t kLimit = 512;  // entries before the cache starts afresh

  struct Key {
    int32_t Id = 0;
    bool HideBodyColours = false;
    bool HoverMark = false;
    bool Glow = false;
    uint32_t GlowColours[3] = {};
    uint8_t Dye[45] = {};
  };

  // The colours for Key built from Source (1024 bytes, blue-green-red-unused), or nullptr when they
  // must be built; the pointer stays valid until the next Store. Serial names the colours: every
  // Store gives a number no other kept palette of any set had. Load names the figure data Source
  // lies in (0 for none): bytes from the same load are not compared again.
  // With a memo: a memo of this cache's current generation for the same key and load answers
  // without a look-up, and a found palette is remembered in it.
  const uint16_t* Find(const Key& K, const uint8_t* Source, uint64_t Load, uint64_t& Serial,
                       rFigurePaletteMemo* Memo = nullptr);
  // Keeps Colours (256) built from Source for Key; returns the kept copy. Every store starts a new
  // generation, so no memo outlives the entry it names.
  const uint16_t* Store(const Key& K, const uint8_t* Source, uint64_t Load, const uint16_t* Colours,
                        uint64_t& Serial, rFigurePaletteMemo* Memo = nullptr);
  size_t Size() const { return entries_.size(); }
  // Developer check (the crowd screenshot): every kept palette used is also built afresh and
  // compared; the counts say how many were checked and how many differed.
  static inline bool Verify = false;
  static inline uint64_t Checked = 0;
  static inline uint64_t Differing = 0;
  void Clear() {
    entries_.clear();
    generation_ = ++nextGeneration_;
  }

 private:
  struct Entry {
    std::array<uint8_t, kSourceBytes> Source;
    std::array<uint16_t, 256> Colours;
    uint64_t Serial = 0;
    uint64_t Load = 0;
  };
  // Key laid out without padding in eight words, so a look-up hashes and compares words.
  struct Packed {
    std::array<uint64_t, 8> Words;
    bool operator==(const Packed&) const = default;
  };
  struct PackedHash {
    size_t operator()(const Packed& P) const;
  };
  static inline uint64_t nextSerial_ = 0;
  static inline uint64_t nextGeneration_ = 0;
  static Packed Pack(const Key& K);
  void Remember(rFigurePaletteMemo* Memo, const Packed& P, uint64_t Load, const Entry& E) const;
  std::unordered_map<Packed, Entry, PackedHash> entries_;
  uint64_t generation_ = ++nextGeneration_;
};
