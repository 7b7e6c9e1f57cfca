#pragma once
#include <array>
#include <cstdint>

#include "net/SendSources.h"

// The choices of the character creation window and the rules that change them, kept apart from
// its drawing so the rules run without a screen. Colour parts: 1 skin, 2 hair, 3 face, 4 eye.
class TNewRoleChoices {
 public:
  static constexpr int kStats = 6;
  static constexpr int kDyeDigits = 45;
  static constexpr uint16_t kMinStat = 2;
  static constexpr uint8_t kStartPoints = 5;

  enum class PlusResult { Raised, NoPoints, AboveOthers };

  uint8_t Gender = 1;  // 1 male, 2 female, 0 none
  uint8_t Birthplace = 1;
  uint8_t Zodiac = 1;
  uint8_t Month = 1;
  uint8_t Day = 1;
  uint8_t Element = 1;
  uint8_t FaceChoice = 1;
  uint8_t HairChoice = 1;
  uint8_t ColourPart = 1;
  uint8_t FreePoints = kStartPoints;
  uint16_t Look = 0;
  std::array<uint16_t, kStats> Stats{};
  std::array<uint8_t, kDyeDigits> Dye{};  // digit 1 at index 0

  TNewRoleChoices() { Reset(); }

  void Reset();

  // Attribute rows (0 strength .. 5 spirit).
  PlusResult Plus(int stat);
  bool Minus(int stat);

  // Arrows: tag 0 previous, 1 next. Each returns whether the choice changed.
  bool StepGender(int tag);
  bool StepBirthplace(int tag);
  void StepFace(int tag);
  void StepHair(int tag);

  // Month from a combo index; the day goes back to 1 as the day list is refilled.
  void SetMonth(int index);
  static int MonthLength(int month);

  // Skin by gender and birthplace; look 0; the face is kept.
  void ApplyDefaultColours();
  // Hair, face and eye to 4, 4, 4, then the default skin.
  void ResetColours();

  // The three digits of a colour part, and one row's step (row 0..2, up or down, 0..9).
  std::array<uint8_t, 3> PartColour(int part) const;
  bool StepColour(int row, bool up);

  // The record 1/2 and 1/3 send, without the password and code; face and hair codes come from the
  // preview's tables.
  TNewRoleRecord CollectRecord(uint8_t faceCode, uint8_t hairCode, const std::string& name) const;

  static int32_t DigitsAsNumber(const uint8_t* digits);

 private:
  static int PartFirstDigit(int part);  // 1-based digit where a part's three digits start
};
