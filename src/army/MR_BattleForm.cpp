/*
 * Shows or hides the war panel by the player's scene and draws both sides from OrganBattleManage.
 * PreRender switches the visibility; Paint then recounts the fighters, fills in the names and
 * writes the texts. The counts start afresh on each Paint, while the names are usually kept once
 * both are known, until Show clears them.
 */
#include "army/MR_BattleForm.h"

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "army/OrganBattleManage.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"

namespace {

constexpr uint16_t kCountScene = 47103;
constexpr uint32_t kOutline = 0x1E2F40;
constexpr uint32_t kValueColour = 0x91EBF4;

uint16_t OwnScene() {
  return Player ? Player->SceneNumber : 0;
}

std::string OwnArmyName() {
  return CY_OrganManage ? CY_OrganManage->ArmyName : std::string();
}

}  // namespace

TMR_BattleForm::TMR_BattleForm() {
  Name = "TMR_BattleForm";
  SetupPicture("Panel_Battle", 500, 65, 300, 112, true, 0, 0, 300, 112);
  SetMargins(55, 55, 55, 55);
  StateRows = false;
  Visible = false;
}

void TMR_BattleForm::Show() {
  // FillNames leaves two filled names alone, so they must be emptied here or the panel would
  // reopen with those of the war before.
  LeftName.clear();
  RightName.clear();
  TSe_Form::Show();
}

void TMR_BattleForm::PreRender() {
  TSe_Form::PreRender();
  // Show runs only on the change to a war scene. Calling it on each pass would clear the names
  // again and again.
  const bool war = TOrganBattleManage::IsWarScene(OwnScene());
  if (war && !Visible) Show();
  if (!war && Visible) Hide();
}

void TMR_BattleForm::CountFighters() {
  LeftCount = RightCount = 0;
  if (OwnScene() != kCountScene || !OrganBattleManage) return;
  const TOrganBattleManage& b = *OrganBattleManage;
  if (Player) {
    // An own army id of 0 matches neither side, even if a side's id is 0 too.
    const int64_t own = Player->ArmyId;
    if (army_seams::Ask(army_seams::ShellHooks.AllyDefender, false) || (own != 0 && own == b.DefenderArmyId))
      ++LeftCount;
    else if (own != 0 && own == b.AttackerArmyId)
      ++RightCount;
  }
  if (!HumManage) return;
  for (const auto& f : HumManage->Players) {
    if (!f) continue;
    // Only side 2 counts to the right; a figure with any other result goes to the left.
    if (b.SideOfArmy(f->ArmyId) == 2)
      ++RightCount;
    else
      ++LeftCount;
  }
}

void TMR_BattleForm::FillNames() {
  if (!OrganBattleManage) return;
  const TOrganBattleManage& b = *OrganBattleManage;
  // For an ally of the defender the names are copied afresh on each call, before the test for
  // filled names.
  if (army_seams::Ask(army_seams::ShellHooks.AllyDefender, false)) {
    LeftName = b.HelpDefenderName;
    RightName = b.HelpAttackerName;
    return;
  }
  if (!LeftName.empty() && !RightName.empty()) return;
  const auto relation = [](uint32_t id) {
    return CY_OrganManage ? CY_OrganManage->RelationArmyName(id) : std::string();
  };
  // The attacker is on the right and the defender on the left. Any other OwnSide leaves the names
  // as they are.
  if (b.OwnSide == 2) {
    RightName = OwnArmyName();
    LeftName = relation(b.DefenderArmyId);
  } else if (b.OwnSide == 1) {
    RightName = relation(b.AttackerArmyId);
    LeftName = OwnArmyName();
  }
}

void TMR_BattleForm::Paint() {
  TSe_Form::Paint();
  CountFighters();
  FillNames();
  if (!DrawFont || !OrganBattleManage) return;
  const TPoint at = GetAbsolutePos();
  const auto text = [&](int32_t x, int32_t y, const std::string& s, uint32_t colour) {
    DrawFont->TextOut16(at.X + x, at.Y + y, s, colour, kOutline, 2, false);
  };
  const uint8_t held = OrganBattleManage->Strongholds;
  text(12, 20, LeftName, 0xF8E059);
  text(12, 45, rtl::Format(B5("佔領據點:%d"), int{held}), kValueColour);
  text(175, 20, RightName, 0x0007FF);
  // The right side gets the remainder, so both numbers add up to kStrongholds.
  text(175, 45, rtl::Format(B5("佔領據點:%d"), TOrganBattleManage::kStrongholds - int{held}), kValueColour);
  if (OwnScene() != kCountScene) return;
  text(12, 70, rtl::Format(B5("戰場人數:%d"), LeftCount), kValueColour);
  text(175, 70, rtl::Format(B5("戰場人數:%d"), RightCount), kValueColour);
}
