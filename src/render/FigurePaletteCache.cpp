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

const uint16_t* TFigurePaletteCache::Find(const Key& K, const uint8_t* Source, uint64_t& Serial) {
  Pack(K, lookup_);
  const auto it = entries_.find(lookup_);
  if (it == entries_.end() || std::memcmp(it->second.Source.data(), Source, kSourceBytes) != 0)
    return nullptr;
  Serial = it->second.Serial;
  return it->second.Colours.data();
}

const uint16_t* TFigurePaletteCache::Store(const Key& K, const uint8_t* Source, const uint16_t* Colours,
                                           uint64_t& Serial) {
  if (entries_.size() >= kLimit) entries_.clear();
  Pack(K, lookup_);
  Entry& e = entries_[lookup_];
  std::memcpy(e.Source.data(), Source, kSourceBytes);
  std::memcpy(e.Colours.data(), Colours, sizeof e.Colours);
  e.Serial = Serial = ++nextSerial_;
  return e.Colours.data();
}
