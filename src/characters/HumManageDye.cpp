#include <array>
#include <cstdlib>

#include "characters/HumManage.h"

namespace {

// One third of a colour code: where its three digits go and which slot kinds write it. Kinds
// 14..20 are the costume positions that stand for equipment positions 1, 3, 6, 2, 7, 5, 4.
struct TDyePart {
  int Group;
  int Part;  // 0 high, 1 middle, 2 low
  int FirstDigit;
  std::array<int, 2> Kinds;  // besides 255
};

constexpr std::array<TDyePart, 14> kDyeParts{{
    {1, 0, 0, {1, 14}},
    {1, 1, 3, {-1, -1}},
    {1, 2, 6, {-1, -1}},
    {2, 0, 9, {-1, -1}},
    {2, 1, 12, {-1, -1}},
    {2, 2, 15, {3, 15}},
    {3, 0, 18, {3, 15}},
    {3, 1, 21, {3, 15}},
    {3, 2, 24, {4, 20}},
    {4, 0, 27, {5, 19}},
    {4, 1, 30, {2, 17}},
    {4, 2, 33, {6, 16}},
    {5, 0, 36, {6, 16}},
    {5, 1, 39, {7, 18}},
}};

}  // namespace

void THumManage::UnpackDyeCode(uint8_t* Digits, uint32_t Code, int SlotKind, int Group) {
  if (Digits == nullptr) return;
  // The code is a signed decimal number; a digit is 0..9 whatever the server sent.
  const int64_t value = std::llabs(static_cast<int64_t>(static_cast<int32_t>(Code)));
  const int64_t parts[3] = {value / 1000000, value / 1000 % 1000, value % 1000};
  for (const TDyePart& p : kDyeParts) {
    if (p.Group != Group) continue;
    if (SlotKind != 255 && SlotKind != p.Kinds[0] && SlotKind != p.Kinds[1]) continue;
    const int64_t v = parts[p.Part];
    Digits[p.FirstDigit] = static_cast<uint8_t>(v / 100 % 10);
    Digits[p.FirstDigit + 1] = static_cast<uint8_t>(v / 10 % 10);
    Digits[p.FirstDigit + 2] = static_cast<uint8_t>(v % 10);
  }
}
