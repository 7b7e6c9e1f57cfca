#include "render/FigurePaletteCache.h"

#include <cstring>

void TFigurePaletteCache::Pack(const Key& K, std::string& Out) {
  Out.resize(4 + 3 + 12 + sizeof K.Dye);
  char* p = Out.data();
  std::memcpy(p, &K.Id, 4);
  p[4] = static_cast<char>(K.HideBodyColours);
  p[5] = static_cast<char>(K.HoverMark);
  p[6] = static_cast<char>(K.Glow);
  std::memcpy(p + 7, K.GlowColours, 12);
  std::memcpy(p + 19, K.Dye, sizeof K.Dye);
}

const uint16_t* TFigurePaletteCache::Find(const Key& K, const uint8_t* Source, uint64_t Load,
                                          uint64_t& Serial) {
  Pack(K, lookup_);
  const auto it = entries_.find(lookup_);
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
  Pack(K, lookup_);
  Entry& e = entries_[lookup_];
  std::memcpy(e.Source.data(), Source, kSourceBytes);
  std::memcpy(e.Colours.data(), Colours, sizeof e.Colours);
  e.Serial = Serial = ++nextSerial_;
  e.Load = Load;
  return e.Colours.data();
}
