/*
 * Keeps the server's event buffs as one fixed, zero-filled byte block and decodes a field when it
 * is asked for. Fill replaces the block, a lookup turns an event kind into an entry number, and
 * Buff turns entry and position into the pointer from which names and effects are read.
 */
#include "skills/FEventBuff.h"

#include <algorithm>
#include <cstring>

namespace {
// Within a buff: the id word, a short string of at most 19 bytes, two effects (code byte, i32).
constexpr size_t kNameAt = 2;
constexpr size_t kNameMost = 19;
constexpr size_t kEffectAt = 22;
constexpr size_t kEffectSize = 5;
}  // namespace

TFEventBuff::TFEventBuff() : data_(kBytes, 0) {}

void TFEventBuff::Fill(int32_t Value, std::string_view Data) {
  std::fill(data_.begin(), data_.end(), 0);
  Count = Value;
  if (!Data.empty()) std::memcpy(data_.data(), Data.data(), std::min(Data.size(), kBytes));
}

uint32_t TFEventBuff::RecordIndex(uint8_t EventKind) const {
  // Fill stores Count as received, so its range is tested here, before it bounds the loop.
  if (Count <= 0 || Count >= static_cast<int32_t>(kEntries)) return 0;
  for (uint32_t e = 1; e <= static_cast<uint32_t>(Count); ++e)
    if (At(e, 0) == EventKind) return e;
  return 0;
}

const uint8_t* TFEventBuff::Buff(uint32_t Entry, int K) const {
  if (Entry == 0 || Entry >= kEntries || K < 1 || K > kBuffs) return nullptr;
  // Entry 1, buff 2 starts at 482 + 2 + 32 = 516.
  return data_.data() + Entry * kEntrySize + 2 + static_cast<size_t>(K - 1) * kBuffSize;
}

int TFEventBuff::FindBuff(uint8_t EventKind, uint16_t BuffId) const {
  const uint32_t e = RecordIndex(EventKind);
  for (int k = 1; e != 0 && k <= kBuffs; ++k) {
    const uint8_t* b = Buff(e, k);
    if ((b[0] | b[1] << 8) == BuffId) return k;
  }
  return 0;
}

std::string TFEventBuff::BuffName(uint32_t Entry, int K) const {
  const uint8_t* b = Buff(Entry, K);
  if (b == nullptr) return {};
  // Capped at 19, the name ends at byte 21, just before the effects at 22.
  const size_t length = std::min<size_t>(b[kNameAt], kNameMost);
  return std::string(reinterpret_cast<const char*>(b + kNameAt + 1), length);
}

std::array<std::pair<uint8_t, int32_t>, 2> TFEventBuff::BuffEffects(uint32_t Entry, int K) const {
  std::array<std::pair<uint8_t, int32_t>, 2> effects{};
  const uint8_t* b = Buff(Entry, K);
  if (b == nullptr) return effects;
  for (size_t i = 0; i < 2; ++i) {
    const uint8_t* e = b + kEffectAt + kEffectSize * i;
    int32_t value = 0;
    // The value may lie at an odd address, hence the copy.
    std::memcpy(&value, e + 1, sizeof value);
    effects[i] = {e[0], value};
  }
  return effects;
}
