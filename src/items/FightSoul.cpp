/*
 * Converts the 22-byte soul record to and from its byte form, decodes raw table rows into structs,
 * and does the level and cost arithmetic. TableRecord and LevelGroup fetch rows from
 * RD_FightSoulMgr, and the name, grade and cost functions are built on those two. No state is kept
 * here, and a failed look-up comes back as false, an empty string, 0 or -1.
 */
#include "items/FightSoul.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "tables/RD_FightSoulMgr.h"
#include "tables/TextDataManager.h"

namespace {

// Reading past the end gives 0, so a short table row yields zero fields instead of an out-of-range
// access.
uint8_t U8(std::string_view B, size_t At) {
  return At < B.size() ? uint8_t(B[At]) : 0;
}

uint16_t U16(std::string_view B, size_t At) {
  return uint16_t(U8(B, At) | U8(B, At + 1) << 8);
}

uint32_t U32(std::string_view B, size_t At) {
  return uint32_t(U16(B, At)) | uint32_t(U16(B, At + 2)) << 16;
}

// Unlike the readers this has no bounds check: B must already hold At + 2 bytes.
void Put16(std::string& B, size_t At, uint16_t V) {
  B[At] = char(V);
  B[At + 1] = char(V >> 8);
}

}  // namespace

TFightSoulRecord TFightSoulRecord::Read(std::string_view B) {
  TFightSoulRecord r;
  r.Serial = U32(B, 0);
  r.SoulId = U16(B, 4);
  r.Level = U8(B, 6);
  // Each effect takes four packed bytes (code, value word, percent flag), starting at 7, 11 and
  // 15, which puts the owner at 19.
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = 7 + 4 * i;
    r.Effects[i] = {U8(B, at), U16(B, at + 1), U8(B, at + 3)};
  }
  r.Owner = U16(B, 19);
  r.Locked = U8(B, 21);
  return r;
}

// Mirrors Read offset for offset, so a layout change must be made in both.
std::string TFightSoulRecord::Bytes() const {
  std::string b(kSize, '\0');
  Put16(b, 0, uint16_t(Serial));
  Put16(b, 2, uint16_t(Serial >> 16));
  Put16(b, 4, SoulId);
  b[6] = char(Level);
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = 7 + 4 * i;
    b[at] = char(Effects[i].Code);
    Put16(b, at + 1, Effects[i].Value);
    b[at + 3] = char(Effects[i].Percent);
  }
  Put16(b, 19, Owner);
  b[21] = char(Locked);
  return b;
}

namespace fight_soul {

bool ValidGrade(int Grade) {
  return Grade >= 1 && Grade <= 3;
}

int MaxLevel(int Grade) {
  static constexpr int kMax[4] = {0, 50, 35, 20};
  return ValidGrade(Grade) ? kMax[Grade] : 0;
}

int EffectLineCount(int Grade) {
  return ValidGrade(Grade) ? 4 - Grade : 0;
}

int ShownLevel(int Line) {
  static constexpr int kShown[4] = {0, 1, 20, 40};
  return Line >= 1 && Line <= 3 ? kShown[Line] : 0;
}

int EffectLevel(int Line) {
  static constexpr int kEffect[4] = {0, 15, 30, 50};
  return Line >= 1 && Line <= 3 ? kEffect[Line] : 0;
}

// Out is left untouched on failure, so callers must test the result before using it.
bool TableRecord(uint16_t SoulId, TSoulTableRecord& Out) {
  std::string r;
  if (!RD_FightSoulMgr || !RD_FightSoulMgr->GetSoulRecord(SoulId, r)) return false;
  Out.NameText = U16(r, 2);
  Out.Grade = U8(r, 6);
  Out.PictureNumber = U16(r, 7);
  for (size_t i = 0; i < 3; ++i) {
    Out.SetSkills[i] = U16(r, 9 + 2 * i);
    Out.DescriptionTexts[i] = int32_t(U32(r, 20 + 4 * i));
  }
  Out.SetNumber = U8(r, 18);
  Out.Tradeable = U8(r, 19);
  return true;
}

bool LevelGroup(int Level, int Grade, TSoulLevelGroup& Out) {
  std::string r;
  // Level is checked before the cast, which would turn a negative number into a huge row number.
  if (!ValidGrade(Grade) || Level <= 0 || !RD_FightSoulMgr ||
      !RD_FightSoulMgr->GetLevelRecord(uint32_t(Level), r))
    return false;
  // One leading byte, then seven words per grade: the groups start at 1, 15 and 29.
  const size_t at = 1 + 14 * size_t(Grade - 1);
  Out = {U16(r, at),     U16(r, at + 2),  U16(r, at + 4), U16(r, at + 6),
         U16(r, at + 8), U16(r, at + 10), U16(r, at + 12)};
  return true;
}

std::string SoulName(uint16_t SoulId) {
  TSoulTableRecord t;
  return TableRecord(SoulId, t) ? GetGameText(t.NameText) : std::string();
}

int TableGrade(uint16_t SoulId) {
  TSoulTableRecord t;
  return TableRecord(SoulId, t) ? t.Grade : 0;
}

std::string Word(uint16_t Value) {
  return {char(Value), char(Value >> 8)};
}

std::string Long(uint32_t Value) {
  return Word(uint16_t(Value)) + Word(uint16_t(Value >> 16));
}

uint8_t SoulSlotCount(const TFollowNpc& General) {
  return General.GeneralByteB;
}

}  // namespace fight_soul

int32_t LevelMoneyCost(int Level, int Grade) {
  TSoulLevelGroup g;
  return fight_soul::LevelGroup(Level, Grade, g) ? g.MoneyCost : -1;
}

int32_t LevelEssenceCost(int Level, int Grade) {
  TSoulLevelGroup g;
  return fight_soul::LevelGroup(Level, Grade, g) ? g.EssenceCost : -1;
}

// Above level 1 the essence costs of levels 2..Level are summed and halved, rounding down: costs
// of 10 and 15 for levels 2 and 3 give 25 / 2 = 12. Level 1 returns its own cost unhalved. A
// missing row's -1 is raised to 0 so that it cannot lower the sum.
int32_t DismantleValue(int Level, int Grade) {
  if (!fight_soul::ValidGrade(Grade) || Level < 1 || Level > fight_soul::MaxLevel(Grade)) return 0;
  if (Level == 1) return std::max<int32_t>(0, LevelEssenceCost(1, Grade));
  int32_t sum = 0;
  for (int l = 2; l <= Level; ++l) sum += std::max<int32_t>(0, LevelEssenceCost(l, Grade));
  return sum / 2;
}
