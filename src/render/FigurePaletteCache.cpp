#include "render/FigurePaletteCache.h"

#include <cstring>

TFigurePaletteCache::Packed TFigurePaletteCache::Pack(const Key& K) {
  static_assert(4 + 3 + 12 + sizeof K.Dye == sizeof(Packed::Words));
  uint8_t bytes[sizeof(Packed::Words)];
  std::memcpy(bytes, &K.Id, 4);
  bytes[4] = static_cast<uint8_t>(K.HideBodyColours);
  bytes[5] = static_cast<uint8_t>(K.HoverMark);
  bytes[6] = static_cast<uint8_t>(K.Glow);
  std::memcpy(bytes + 7, K.GlowColours, 12);
  std::memcpy(bytes + 19, K.Dye, sizeof K.Dye);
  Packed p;
  std::memcpy(p.Words.data(), bytes, sizeof bytes);
  return p;
}

size_t TFigurePaletteCache::PackedHash::operator()(const Packed& P) const {
  uint64_t h = 0;
  for (const uint64_t w : P.Words) h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

const uint16_t* TFigurePaletteCache::Find(const Key& K, const uint8_t* Source, uint64_t Load,
                                          uint64_t& Serial) {
  const auto it = entries_.find(Pack(K));
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  if (Load == 0 || e.Load != Load) {
    if (std::memcmp(e.Source.data(), Source, kSourceBytes) != 0) return nullptr;
    e.Load = Load;
  }
  Serial = e.Serial;
  return e.Colours.data();
}

const uint16_t* TFigurePaletteCache::Store(const Key& K, const uint8_t* Source, uint64_t Load,
                                           const uint16_t* Colours, uint64_t& Serial) {
  if (entries_.size() >= kLimit) entries_.clear();
  Entry& e = entries_[Pack(K)];
  std::memcpy(e.Source.data(), Source, kSourceBytes);
  std::memcpy(e.Colours.data(), Colours, sizeof e.Colours);
  e.Serial = Serial = ++nextSerial_;
  e.Load = Load;
  return e.Colours.data();
}
