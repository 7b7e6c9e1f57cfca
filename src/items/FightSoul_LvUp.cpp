/*
 * Draws the level-up tab for the soul named by SelectedSerial and opens the level-up window for
 * it. Level and Effects are copies made by TakeSoul, while the soul itself is looked up by serial
 * at each paint and each click, so a soul that has left the bag shows as an empty panel. TakeSoul
 * does not set SelectedSerial; whoever selects a soul must set both. The free functions draw parts
 * that the dismantle tab or the level-up window also use.
 */
#include "items/FightSoul_LvUp.h"

#include <optional>
#include <string>

#include "characters/Player.h"
#include "hud/EffectNames.h"
#include "items/FightSoulImage.h"
#include "items/FightSoulParts.h"
#include "items/FightSoulUI.h"
#include "items/FightSoul_LvUp2.h"
#include "items/ItemTalk.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/Se_FixedButton.h"

namespace fs = fight_soul;

namespace {

// Red is in the lowest byte of a colour, so 255 is pure red.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 255;

void Text16(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour = kWhite, int Style = 2) {
  if (DrawFont) DrawFont->TextOut16(X, Y, Text, Colour, 0, Style, false);
}

int32_t Money() {
  return Player ? Player->Gold : 0;
}

// An empty result means there is no window or no essence value yet, which is different from owning
// 0.
std::optional<int32_t> Essence() {
  return FightSoulUI ? FightSoulUI->SoulEssence : std::nullopt;
}

}  // namespace

// Each line has two thresholds. Below ShownLevel it is a red hint, from there up to EffectLevel
// the effect shows in red, and from EffectLevel on it turns white. If a line had thresholds 3 and
// 5, level 2 would give the hint, level 4 the red effect and level 5 the white one. Effects must
// hold at least as many entries as the grade has lines.
void DrawSoulEffectLines(int32_t X, int32_t Y, int32_t LineHeight, const TSoulEffects& Effects, int Grade,
                         int Level) {
  if (!DrawFont) return;
  for (int line = 1; line <= fs::EffectLineCount(Grade); ++line) {
    const TSoulEffect& e = Effects[size_t(line - 1)];
    std::string text;
    uint32_t colour = kRed;
    if (Level < fs::ShownLevel(line)) {
      text = rtl::Format(B5("Lv%d:強化到%d級時顯示"), fs::EffectLevel(line), fs::ShownLevel(line));
    } else {
      // The effect name goes in as plain text: some names are patterns themselves.
      text = rtl::Format("Lv%d:", fs::EffectLevel(line)) + EffectName(e.Code) + rtl::Format("+%d", e.Value) +
             (e.Percent ? B5("％") : std::string());
      if (Level >= fs::EffectLevel(line)) colour = kWhite;
    }
    DrawFont->TextOut12(X, Y + (line - 1) * LineHeight, text, colour, 0, 1, false);
  }
}

// Prints owned/needed, red when short: 500 gold against 800 reads 500/800 in red. Unknown essence
// prints as a question mark and does not count as short.
void DrawCostLines(int32_t X, int32_t Y, int32_t Step, int32_t EssenceCost, int32_t MoneyCost) {
  const bool moneyShort = Money() < MoneyCost;
  const std::optional<int32_t> essence = Essence();
  const bool essenceShort = essence && EssenceCost >= 0 && *essence < EssenceCost;
  Text16(X, Y, rtl::Format("%d/%d", Money(), MoneyCost), moneyShort ? kRed : kWhite, moneyShort ? 1 : 2);
  const std::string have = essence ? std::to_string(*essence) : std::string("?");
  Text16(X, Y + Step, have + rtl::Format("/%d", EssenceCost), essenceShort ? kRed : kWhite, essenceShort ? 1 : 2);
}

void DrawSoulPanel(int32_t WindowX, int32_t WindowY) {
  fs::DrawPicture("FightSoul_009", WindowX + 34, WindowY + 110);
  fs::DrawPicture("FightSoul_005", WindowX + 23, WindowY + 65);
  fs::DrawPicture("FightSoul_007", WindowX + 78, WindowY + 78);
}

// FieldY and IconY are both offsets from the window's top, passed separately because the gap
// varies: 323 and 328 for one field, 350 and 356 for the other.
void DrawValueField(int32_t WindowX, int32_t WindowY, int32_t FieldY, const char* Icon, int32_t IconY) {
  fs::DrawPicture("Editor_L", WindowX + 105, WindowY + FieldY);
  fs::DrawPicture(Icon, WindowX + 110, WindowY + IconY);
}

TFightSoul_LvUp::TFightSoul_LvUp(TFightSoulUI& Window) : window_(Window) {
  LevelUpButton = new TSe_FixedButton(&Window);
  LevelUpButton->SetupPicture("btn_IntensionUpgrade", 140, 415, 72, 25, false);
  LevelUpButton->OnLeftUp = [this] { OpenLevelUp(); };
  LevelUpButton->Visible = false;
}

void TFightSoul_LvUp::Activate() {
  Active = true;
  LevelUpButton->Visible = true;
}

// Only the serial is dropped; Level and Effects keep their last values until TakeSoul or
// ClearSelection.
void TFightSoul_LvUp::Deactivate() {
  Active = false;
  LevelUpButton->Visible = false;
  SelectedSerial = 0;
}

void TFightSoul_LvUp::ClearSelection() {
  SelectedSerial = 0;
  Level = 0;
  Effects = {};
}

// A null or empty soul leaves the previous copy in place; clearing is the job of ClearSelection.
void TFightSoul_LvUp::TakeSoul(const TFightSoulObj* Soul) {
  if (!Soul || Soul->Record.SoulId == 0) return;
  Level = Soul->Record.Level;
  Effects = Soul->Record.Effects;
}

void TFightSoul_LvUp::OpenLevelUp() {
  const TFightSoulObj* soul = window_.FindBagSoulBySerial(SelectedSerial);
  TSoulTableRecord table;
  if (!soul || !fs::TableRecord(soul->Record.SoulId, table)) return;
  // The copied Level is compared here, not the record's, so the copy must be refreshed with
  // TakeSoul after a level-up.
  if (Level < fs::MaxLevel(table.Grade)) {
    if (!FightSoul_LvUp2) return;
    FightSoul_LvUp2->Show();
    FightSoul_LvUp2->SetSoul(soul->Record.SoulId, Level);
    // SetSoul does not touch Effects, so they are handed over separately.
    FightSoul_LvUp2->Effects = Effects;
    return;
  }
  item_talk::BoxB5(GetGameText(9390), 2000);
}

void TFightSoul_LvUp::Paint() {
  if (!Active) return;
  const TPoint at = window_.GetAbsolutePos();
  DrawSoulPanel(at.X, at.Y);
  DrawValueField(at.X, at.Y, 323, "icon_Resource0", 328);
  DrawValueField(at.X, at.Y, 350, "icon_Resource7", 356);
  const TFightSoulObj* soul = window_.FindBagSoulBySerial(SelectedSerial);
  TSoulTableRecord table;
  // The panel and both value fields are already drawn at this point, so without a soul the tab
  // still has its frame.
  if (!soul || !fs::TableRecord(soul->Record.SoulId, table)) return;
  const std::string name = fs::SoulName(soul->Record.SoulId);
  Text16(at.X + 159 - 4 * int(name.size()), at.Y + 83, name);
  const int grade = table.Grade;
  if (fs::ValidGrade(grade))
    Text16(at.X + 39, at.Y + 125, rtl::Format(B5("等級:%d/%d"), Level, fs::MaxLevel(grade)));
  TSoulLevelGroup g;
  // The five attribute rows are left out when the table has no group for this level and grade.
  if (fs::LevelGroup(Level, grade, g)) {
    static const char* kLabels[5] = {"力量:%d", "智慧:%d", "體質:%d", "能量:%d", "HP:%d"};
    const uint16_t values[5] = {g.Strength, g.Wisdom, g.Constitution, g.Energy, g.MaxHP};
    for (int i = 0; i < 5; ++i)
      Text16(at.X + 39, at.Y + 145 + 20 * i, rtl::Format(B5(kLabels[i]), values[i]));
  }
  DrawSoulEffectLines(at.X + 39, at.Y + 260, 20, Effects, grade, Level);
  // The costs are those of the next level. With a maximum of 10, level 9 shows the cost of level
  // 10, and level 10 shows 0 for both.
  const bool within = Level + 1 <= fs::MaxLevel(grade);
  DrawCostLines(at.X + 135, at.Y + 330, 27, within ? LevelEssenceCost(Level + 1, grade) : 0,
                within ? LevelMoneyCost(Level + 1, grade) : 0);
}
