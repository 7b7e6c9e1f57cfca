/*
 * Keeps the choices of character creation within their ranges and packs them into the record to
 * send. Stat points move between Stats and FreePoints, while all colours share the Dye array,
 * addressed by part. Changing the gender or birthplace goes through ApplyDefaultColours, which
 * replaces the skin colour.
 */
#include "login/NewRoleChoices.h"

namespace {

// Default skin digits by gender (row) and birthplace (column).
constexpr uint8_t kSkin[2][3][3] = {
    {{4, 4, 3}, {4, 4, 4}, {4, 3, 3}},
    {{4, 4, 4}, {5, 5, 5}, {5, 4, 4}},
};

// Tag 0 steps back and any other tag forward, wrapping within 1 to last: with last 3, back from 1
// gives 3 and forward from 3 gives 1.
uint8_t Cycle(uint8_t value, int tag, uint8_t last) {
  if (tag == 0) return value <= 1 ? last : static_cast<uint8_t>(value - 1);
  return value >= last ? 1 : static_cast<uint8_t>(value + 1);
}

}  // namespace

void TNewRoleChoices::Reset() {
  Gender = 1;
  Birthplace = 1;
  Zodiac = 1;
  Month = 1;
  Day = 1;
  Element = 1;
  FaceChoice = 1;
  HairChoice = 1;
  ColourPart = 1;
  FreePoints = kStartPoints;
  Look = 0;
  Stats.fill(kMinStat);
  // Fills every digit first, because ApplyDefaultColours then rewrites only the three skin digits.
  Dye.fill(4);
  ApplyDefaultColours();
}

TNewRoleChoices::PlusResult TNewRoleChoices::Plus(int stat) {
  // A stat index out of range gets the same answer as having no points left.
  if (stat < 0 || stat >= kStats || FreePoints == 0) return PlusResult::NoPoints;
  int others = 0;
  for (int i = 0; i < kStats; ++i) {
    if (i != stat) others += Stats[i];
  }
  // A stat may equal the sum of the others but not pass it: when they add up to 8, it can rise to
  // 8 and not to 9.
  if (Stats[stat] + 1 > others) return PlusResult::AboveOthers;
  ++Stats[stat];
  --FreePoints;
  return PlusResult::Raised;
}

bool TNewRoleChoices::Minus(int stat) {
  if (stat < 0 || stat >= kStats || Stats[stat] <= kMinStat) return false;
  --Stats[stat];
  ++FreePoints;
  return true;
}

bool TNewRoleChoices::StepGender(int tag) {
  const uint8_t before = Gender;
  Gender = Cycle(Gender, tag, 2);
  if (Gender == before) return false;
  ApplyDefaultColours();
  return true;
}

bool TNewRoleChoices::StepBirthplace(int tag) {
  // The default skin depends on the gender, so no birthplace step is taken before one is set.
  if (Gender == 0) return false;
  Birthplace = Cycle(Birthplace, tag, 3);
  ApplyDefaultColours();
  return true;
}

void TNewRoleChoices::StepFace(int tag) {
  FaceChoice = Cycle(FaceChoice, tag, 5);
}
void TNewRoleChoices::StepHair(int tag) {
  HairChoice = Cycle(HairChoice, tag, 3);
}

int TNewRoleChoices::MonthLength(int month) {
  switch (month) {
    case 2:
      // No year is asked for, so February always offers 29 days.
      return 29;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

void TNewRoleChoices::SetMonth(int index) {
  if (index < 0 || index > 11) return;
  Month = static_cast<uint8_t>(index + 1);
  // Going back to day 1 keeps a 31 from surviving into a shorter month.
  Day = 1;
}

// Positions count from 1 and each part has three digits, so callers subtract 1 to index Dye.
int TNewRoleChoices::PartFirstDigit(int part) {
  switch (part) {
    case 2:
      return 4;  // hair
    case 3:
      return 13;  // face
    case 4:
      return 10;  // eye
    default:
      return 7;  // skin
  }
}

std::array<uint8_t, 3> TNewRoleChoices::PartColour(int part) const {
  const int first = PartFirstDigit(part) - 1;
  return {Dye[first], Dye[first + 1], Dye[first + 2]};
}

void TNewRoleChoices::ApplyDefaultColours() {
  const int first = PartFirstDigit(1) - 1;
  const bool known = (Gender == 1 || Gender == 2) && Birthplace >= 1 && Birthplace <= 3;
  for (int i = 0; i < 3; ++i) {
    // Gender 2 with birthplace 3 reads row 1, column 2, which is 5, 4, 4. An unknown pair gets 4
    // for each digit and also resets the face and hair.
    Dye[first + i] = known ? kSkin[Gender - 1][Birthplace - 1][i] : 4;
  }
  if (!known) {
    FaceChoice = 1;
    HairChoice = 1;
  }
  Look = 0;
  ColourPart = 1;
}

void TNewRoleChoices::ResetColours() {
  for (int part = 2; part <= 4; ++part) {
    const int first = PartFirstDigit(part) - 1;
    for (int i = 0; i < 3; ++i) Dye[first + i] = 4;
  }
  // The skin is left to this call, which restores the default for the current gender and
  // birthplace rather than a plain 4.
  ApplyDefaultColours();
}

bool TNewRoleChoices::StepColour(int row, bool up) {
  if (row < 0 || row > 2) return false;
  uint8_t& digit = Dye[PartFirstDigit(ColourPart) - 1 + row];
  // Digits stop at 0 and 9 instead of wrapping, and false tells the caller that nothing changed.
  if (up ? digit >= 9 : digit == 0) return false;
  digit = static_cast<uint8_t>(up ? digit + 1 : digit - 1);
  return true;
}

int32_t TNewRoleChoices::DigitsAsNumber(const uint8_t* digits) {
  int32_t number = 0;
  // Reads exactly nine digits, so the largest result, 999999999, still fits in 32 bits.
  for (int i = 0; i < 9; ++i) number = number * 10 + digits[i] % 10;
  return number;
}

TNewRoleRecord TNewRoleChoices::CollectRecord(uint8_t faceCode, uint8_t hairCode,
                                              const std::string& name) const {
  TNewRoleRecord r;
  r.Gender = Gender;
  r.Face = faceCode;
  r.Hair = hairCode;
  r.Look = static_cast<uint8_t>(Look & 0xFF);
  // The first eighteen digits travel as two numbers, entries 0 to 8 in DyeHigh and 9 to 17 in
  // DyeLow.
  r.DyeHigh = DigitsAsNumber(&Dye[0]);
  r.DyeLow = DigitsAsNumber(&Dye[9]);
  r.Element = Element;
  for (int i = 0; i < kStats; ++i) r.Stats[i] = static_cast<uint8_t>(Stats[i] & 0xFF);
  r.Birthplace = Birthplace;
  r.Zodiac = Zodiac;
  r.BirthMonth = Month;
  r.BirthDay = Day;
  r.Name = name;
  return r;
}
