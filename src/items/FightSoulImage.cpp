/*
 * Shows one soul as a cell and keeps a copy of its table data, so that painting needs no soul
 * table look-ups. SetSoul stores the record, loads the table fields and then counts the worn souls
 * of the same set; Clear returns the cell to its empty state. Paint stacks background, item
 * picture, grade frame, level and, when selected, the animation strip.
 */
#include "items/FightSoulImage.h"

#include <string>

#include "characters/CharacterSeams.h"
#include "items/FightSoulUI.h"
#include "render/Se_CachePicDB.h"
#include "text/PictureNumbers.h"

namespace fs = fight_soul;

namespace {

constexpr uint32_t kFrameMs = 150;
constexpr int kFrames = 6;

// Gives -1 without a picture cache too, so callers only test for a negative index.
int32_t Find(const std::string& Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

}  // namespace

TFightSoulImage::TFightSoulImage(TSe_GrBasic* Parent) : TLH_ItemImage(Parent) {
  Name = "TFightSoulImage";
  SetupPicture("", 0, 0, kSize, kSize, false);
  SetSlotKind(kEmptyKind, 0);
  Draggable = false;
  FocusHighlight = false;
  SetBackground("FightSoul_001");
}

void TFightSoulImage::SetBackground(const char* Picture) {
  BackgroundName = Picture;
  Background = Find(Picture);
}

// The background is kept, since it belongs to the cell and not to the soul.
void TFightSoulImage::Clear() {
  Soul = {};
  ClearItem();
  SetSlotKind(kEmptyKind, 0);
  SoulName.clear();
  Grade = Tradeable = 0;
  SetSkills = {};
  DescriptionTexts = {};
  LevelValues = {};
  SetMates = 0;
  GradeFrame = -1;
  HasSoul = Selected = false;
  Frame = 0;
}

// The order matters: LoadSoulData reads Soul.Level and resets SetMates to 0, so the record must be
// stored before it and the mates counted after it.
void TFightSoulImage::SetSoul(const TFightSoulRecord& Record) {
  Soul = Record;
  LoadSoulData(Record.SoulId);
  SetMates = CountSetMates();
}

void TFightSoulImage::LoadSoulData(uint16_t SoulId) {
  TSoulTableRecord table;
  if (!fs::TableRecord(SoulId, table)) {
    ClearItem();
    return;
  }
  Picture = Find(std::to_string(table.PictureNumber));
  // Picture "1000" is the fallback when the table's number has no picture.
  if (Picture < 0) Picture = Find("1000");
  SetSlotKind(kSoulKind, 0);
  SoulName = fs::SoulName(SoulId);
  SetHintText(SoulName);
  Grade = table.Grade;
  Tradeable = table.Tradeable;
  SetSkills = table.SetSkills;
  DescriptionTexts = table.DescriptionTexts;
  LevelValues = {};
  GradeFrame = -1;
  // LevelGroup succeeds only for grades 1..3, so Grade is a valid index here; other grades keep no
  // frame. The local kFrames hides the frame count of the same name.
  if (fs::LevelGroup(Soul.Level, Grade, LevelValues)) {
    static const char* kFrames[4] = {"", "FightSoul_002", "FightSoul_003", "FightSoul_004"};
    GradeFrame = Find(kFrames[Grade]);
  }
  SetMates = 0;
  HasSoul = true;
}

// The count includes the soul itself, so a worn soul without mates gives 1 and a bag soul gives 0.
// The serial keeps the soul from being counted twice.
int TFightSoulImage::CountSetMates() const {
  TSoulTableRecord own;
  if (Soul.Owner == 0 || !fs::TableRecord(Soul.SoulId, own)) return 0;
  int mates = 1;
  if (!FightSoulUI) return mates;
  for (const TFightSoulObj& other : FightSoulUI->SoulsOf(Soul.Owner)) {
    TSoulTableRecord t;
    if (other.Record.Serial != Soul.Serial && fs::TableRecord(other.Record.SoulId, t) &&
        t.SetNumber == own.SetNumber)
      ++mates;
  }
  return mates;
}

// Level 7 gives {60, 7}; level 35 gives {58, 3} and {66, 5}. Outside 0..99 no digits are drawn.
std::vector<std::pair<int32_t, int>> TFightSoulImage::LevelDigits(int Level) {
  if (Level < 0 || Level > 99) return {};
  if (Level < 10) return {{60, Level}};
  return {{58, Level / 10}, {66, Level % 10}};
}

void TFightSoulImage::Paint() {
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  if (Background >= 0) Se_CachePicDB->Draw(Background, at.X, at.Y);
  TLH_ItemImage::Paint();
  if (GradeFrame >= 0) Se_CachePicDB->Draw(GradeFrame, at.X, at.Y);
  if (HasSoul) {
    const int32_t tag = Find("icon_LV");
    if (tag >= 0) Se_CachePicDB->Draw(tag, at.X + 42, at.Y + 62);
    for (const auto& [x, digit] : LevelDigits(Soul.Level))
      DrawPictureNumber(at.X + x, at.Y + 62, digit, 12, 2, false, false);
  }
  if (!Selected) return;
  const uint32_t now = character_seams::Ticks();
  // Unsigned subtraction stays correct when the tick counter wraps. At most one frame is advanced
  // per paint, however long the gap.
  if (now - LastStep >= kFrameMs) {
    Frame = (Frame + 1) % kFrames;
    LastStep = now;
  }
  const int32_t strip = Find("FightSoul_010");
  // The frames lie one below the other in the strip: frame 2 covers rows 160 to 240.
  if (strip >= 0)
    Se_CachePicDB->DrawPart(strip, at.X, at.Y, TRect{0, Frame * kSize, kSize, (Frame + 1) * kSize});
}
