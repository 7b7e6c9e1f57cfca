/*
 * Lets the player choose how many levels to buy and sends that number. The totals are kept as the
 * summed costs of the levels from Current + 1 up to Target, so each change of Target must add or
 * subtract exactly one level's cost. SetSoul has to run first, since it sets the starting level
 * and resets the totals; the opener fills Effects itself. Confirm compares the totals with the
 * player's gold and essence before sending.
 */
#include "items/FightSoul_LvUp2.h"

#include <algorithm>
#include <optional>
#include <string>

#include "characters/Player.h"
#include "items/FightSoulParts.h"
#include "items/FightSoulUI.h"
#include "items/FightSoul_LvUp.h"
#include "items/ItemTalk.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace fs = fight_soul;
namespace tk = item_talk;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 255;

void Text(int32_t X, int32_t Y, const std::string& S, uint32_t Colour = kWhite) {
  if (DrawFont) DrawFont->TextOut16(X, Y, S, Colour, 0, 2, false);
}

// The new value is drawn in red whether or not it differs from the old one.
void DrawCompare(int32_t X, int32_t Y, const char* Label, int32_t Now, int32_t Then) {
  Text(X, Y, B5(Label));
  Text(X + 90, Y, std::to_string(Now));
  Text(X + 120, Y, B5("→"));
  Text(X + 150, Y, std::to_string(Then), kRed);
}

}  // namespace

TFightSoul_LvUp2::TFightSoul_LvUp2() {
  Name = "TFightSoul_LvUp2";
  SetupPicture("Form_FightSoul_2", 0, 0, 308, 376, false);
  // The lower bound keeps the top edge on a short screen: at height 300 the centred position would
  // be -38, so 0 is used.
  SetPosition(ScreenWidth / 2 - Width / 2, std::max(0, ScreenHeight / 2 - Height / 2));  // centred
  SetCloseButtonPos(Width - 25, 4);
  PlusButton = fs::Button(*this, "btn_051", 220, 70, 20, 21);
  PlusButton->OnLeftUp = [this] { AddLevel(); };
  MinusButton = fs::Button(*this, "btn_050", 80, 70, 20, 21);
  MinusButton->OnLeftUp = [this] { RemoveLevel(); };
  OkButton = fs::Button(*this, "btn_OK", 60, 337, 72, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = fs::Button(*this, "btn_Cancel_Red", 180, 337, 72, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TFightSoul_LvUp2::SetSoul(uint16_t NewSoulId, int Level) {
  SoulId = NewSoulId;
  // This is the state for an unknown soul or one at its maximum: Target equals Current and the
  // totals are 0, which Confirm answers with a message. Otherwise the lines below offer one level
  // straight away.
  Current = Target = uint16_t(Level);
  MoneyTotal = EssenceTotal = 0;
  TSoulTableRecord table;
  if (!fs::TableRecord(SoulId, table) || !fs::ValidGrade(table.Grade) ||
      Level + 1 > fs::MaxLevel(table.Grade))
    return;
  Target = uint16_t(Level + 1);
  MoneyTotal = LevelMoneyCost(Level + 1, table.Grade);
  EssenceTotal = LevelEssenceCost(Level + 1, table.Grade);
}

void TFightSoul_LvUp2::AddLevel() {
  TSoulTableRecord table;
  if (!fs::TableRecord(SoulId, table) || !fs::ValidGrade(table.Grade)) return;
  if (Target + 1 > fs::MaxLevel(table.Grade)) return;
  // Target goes up first because costs are looked up by the level being reached: going from 4 to 5
  // adds the cost of level 5.
  ++Target;
  MoneyTotal += LevelMoneyCost(Target, table.Grade);
  EssenceTotal += LevelEssenceCost(Target, table.Grade);
}

void TFightSoul_LvUp2::RemoveLevel() {
  // At least one level stays on offer: with Current 3 and Target 4 the click is ignored.
  if (Target - 1 <= Current) return;
  TSoulTableRecord table;
  if (fs::TableRecord(SoulId, table)) {
    // The mirror of AddLevel: the cost of the level being given up is subtracted while Target
    // still names it.
    MoneyTotal -= LevelMoneyCost(Target, table.Grade);
    EssenceTotal -= LevelEssenceCost(Target, table.Grade);
  }
  --Target;
}

void TFightSoul_LvUp2::Confirm() {
  constexpr uint32_t kMs = 2000;
  if (Target <= Current) return tk::BoxB5(GetGameText(9390), kMs);
  if ((Player ? Player->Gold : 0) < MoneyTotal) return tk::Box("身上金錢不足夠", kMs);
  const std::optional<int32_t> essence = FightSoulUI ? FightSoulUI->SoulEssence : std::nullopt;
  // Essence that is not known does not block the request; only a known shortage does.
  if (essence && EssenceTotal >= 0 && *essence < EssenceTotal) return tk::BoxB5(GetGameText(9391), kMs);
  const TFightSoulObj* soul = FightSoulUI ? FightSoulUI->SelectedSoul() : nullptr;
  // The number of levels is sent, not the level to reach: from 3 to 6 sends 3. The soul is the one
  // selected in the window at this moment, and without one nothing is sent.
  if (soul) FightSoulUI->SendLevelUp(soul->Key, uint16_t(Target - Current));
}

void TFightSoul_LvUp2::Paint() {
  TLH_Form::Paint();
  TSoulTableRecord table;
  TSoulLevelGroup now, then;
  // The grade 1 lookup serves as a test that Current has a table row; the values in now are read
  // again with the soul's own grade before they are drawn.
  if (!fs::TableRecord(SoulId, table) || !fs::LevelGroup(Current, 1, now)) return;
  const TPoint at = GetAbsolutePos();
  const int32_t x = at.X + 30;
  Text(x, at.Y + 50, fs::SoulName(SoulId));
  DrawCompare(x, at.Y + 70, "等級:", Current, Target);
  if (fs::LevelGroup(Current, table.Grade, now) && fs::LevelGroup(Target, table.Grade, then)) {
    DrawCompare(x, at.Y + 90, "力量:", now.Strength, then.Strength);
    DrawCompare(x, at.Y + 110, "智慧:", now.Wisdom, then.Wisdom);
    DrawCompare(x, at.Y + 130, "體質:", now.Constitution, then.Constitution);
    DrawCompare(x, at.Y + 150, "能量:", now.Energy, then.Energy);
    DrawCompare(x, at.Y + 170, "HP:", now.MaxHP, then.MaxHP);
  }
  // Effect lines follow the current level, so raising Target does not change their colours.
  DrawSoulEffectLines(x, at.Y + 190, 20, Effects, table.Grade, Current);
  DrawCostLines(at.X + 140, at.Y + 279, 27, EssenceTotal, MoneyTotal);
}
