/*
 * Looks up finished palettes by their packed look, with a shortcut through a memo that the caller
 * holds. Find tries the memo, then the map, and compares the source bytes only when the load
 * number does not settle the match. After a nullptr the caller builds the colours and hands them
 * to Store, which makes older memos invalid.
 */
#include "render/FigurePaletteCache.h"

#include <cstring>

// Copied field by field because Key has padding bytes of no fixed value; 4 + 3 + 12 + 45 = 64
// bytes fill the eight words exactly.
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

void TFigurePaletteCache::Remember(rFigurePaletteMemo* Memo, const Packed& P, uint64_t Load,
                                   const Entry& E) const {
  // A memo holds the whole packed key, so a memo hit is as exact as a look-up.
  static_assert(sizeof Memo->Key == sizeof P.Words);
  if (Memo == nullptr) return;
  Memo->Cache = this;
  // Generations are numbered across all caches, so a memo cannot match a new cache that sits at an
  // old one's address.
  Memo->Generation = generation_;
  std::memcpy(Memo->Key, P.Words.data(), sizeof Memo->Key);
  Memo->Load = Load;
  Memo->Serial = E.Serial;
  Memo->Colours = E.Colours.data();
}

const uint16_t* TFigurePaletteCache::Find(const Key& K, const uint8_t* Source, uint64_t Load,
                                          uint64_t& Serial, rFigurePaletteMemo* Memo) {
  const Packed p = Pack(K);
  // Within one generation an entry's bytes never change, and one load of the figure data always
  // holds the same palette.
  if (Memo != nullptr && Load != 0 && Memo->Cache == this && Memo->Generation == generation_ &&
      Memo->Load == Load && std::memcmp(Memo->Key, p.Words.data(), sizeof Memo->Key) == 0) {
    Serial = Memo->Serial;
    return Memo->Colours;
  }
  const auto it = entries_.find(p);
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  if (Load == 0 || e.Load != Load) {
    if (std::memcmp(e.Source.data(), Source, kSourceBytes) != 0) return nullptr;
    // The bytes matched, so later calls with this load skip the comparison.
    e.Load = Load;
  }
  Serial = e.Serial;
  if (Load != 0) Remember(Memo, p, Load, e);
  return e.Colours.data();
}

const uint16_t* TFigurePaletteCache::Store(const Key& K, const uint8_t* Source, uint64_t Load,
                                           const uint16_t* Colours, uint64_t& Serial,
                                           rFigurePaletteMemo* Memo) {
  // Raised before the clear below frees colours that memos still point to, and before Remember
  // copies it.
  generation_ = ++nextGeneration_;
  if (entries_.size() >= kLimit) entries_.clear();
  const Packed p = Pack(K);
  Entry& e = entries_[p];
  std::memcpy(e.Source.data(), Source, kSourceBytes);
  std::memcpy(e.Colours.data(), Colours, sizeof e.Colours);
  e.Serial = Serial = ++nextSerial_;
  e.Load = Load;
  if (Load != 0) Remember(Memo, p, Load, e);
  return e.Colours.data();
}
