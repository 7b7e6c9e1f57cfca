/*
 * Builds a two-column menu of buttons from one table of captions and member functions, and opens
 * or closes the tool forms from them. Most clicks go through one helper that checks that the form
 * exists and that the account has the feature. The others call a form or a shell hook directly,
 * since they refresh, show or press something instead of just toggling. The forms are globals
 * owned elsewhere and are looked up at each click, so a missing one makes its button do nothing.
 */
#include "gmtools/DZ_DebugMenu.h"

#include "characters/Player.h"
#include "gmtools/DZ_FightMenu.h"
#include "gmtools/GmSeams.h"
#include "gmtools/GmTools.h"
#include "gmtools/GmWidgets.h"
#include "missions/SM_OnLineTip.h"
#include "missions/jo_GetTask.h"
#include "missions/jo_MixItem.h"
#include "missions/jo_TaskView.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_Button.h"

namespace {

// Feature 0 stands for no right needed, so the form toggles for every account.
void Toggle(TSe_Form* Form, uint8_t Feature) {
  if (Form && (Feature == 0 || GmToolAllowed(Feature))) Form->ToggleVisible();
}

}  // namespace

TDZ_DebugMenu::TDZ_DebugMenu() {
  Name = "TDZ_DebugMenu";
  const std::pair<const char*, void (TDZ_DebugMenu::*)()> rows[] = {
      {"標記", &TDZ_DebugMenu::MarkClick},         {"金錢", &TDZ_DebugMenu::MoneyClick},
      {"得物品", &TDZ_DebugMenu::GetItemClick},    {"物品", &TDZ_DebugMenu::ThingClick},
      {"Pose", &TDZ_DebugMenu::PoseClick},         {"Action", &TDZ_DebugMenu::ActionClick},
      {"Skill", &TDZ_DebugMenu::SkillClick},       {"戰音", &TDZ_DebugMenu::SoundClick},
      {"看圖", &TDZ_DebugMenu::LookClick},         {"說明", &TDZ_DebugMenu::HelpClick},         {"任務", &TDZ_DebugMenu::TaskClick},
      {"任務工具", &TDZ_DebugMenu::MissionToolClick}, {"合成", &TDZ_DebugMenu::MixClick},
      {"同意書", &TDZ_DebugMenu::AgreeClick},      {"音量", &TDZ_DebugMenu::VolumeClick},
  };
  constexpr int32_t kButtonW = 70, kButtonH = 24;
  const int32_t count = int32_t(std::size(rows));
  // Rounds the row count up so that an odd last button has a row: 15 buttons make 8 rows, and 30 +
  // 8 * 28 + 10 gives 264.
  const int32_t height = 30 + ((count + 1) / 2) * (kButtonH + 4) + 10;
  SetupPicture("form_module", 10, 100, 2 * kButtonW + 30, height, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  int32_t n = 0;
  for (const auto& [text, handler] : rows) {
    // Fills left to right, then down: button 3 lands in column 1, row 1, at x 90, y 56.
    TSe_Button* b = gm_widgets::Button(this, text, 10 + (n % 2) * (kButtonW + 10), 28 + (n / 2) * (kButtonH + 4),
                                       kButtonW, kButtonH);
    // The handler is copied into the closure, because the table is gone once the constructor
    // returns.
    b->OnLeftUp = [this, h = handler] { (this->*h)(); };
    Buttons.emplace_back(text, b);
    ++n;
  }
  Visible = false;
}

TSe_Button* TDZ_DebugMenu::ButtonOf(const std::string& Text) const {
  for (const auto& [text, button] : Buttons)
    if (text == Text) return button;
  return nullptr;
}

void TDZ_DebugMenu::MarkClick() {
  Toggle(MissionForm.get(), 105);
}

void TDZ_DebugMenu::MoneyClick() {
  Toggle(GoldForm.get(), 73);
}

// Shows rather than toggles, so a second click leaves the form open.
void TDZ_DebugMenu::GetItemClick() {
  if (CY_DebugGetItem && GmToolAllowed(70)) CY_DebugGetItem->Show();
}

void TDZ_DebugMenu::ThingClick() {
  Toggle(CY_ThingMenu.get(), 105);
}

void TDZ_DebugMenu::PoseClick() {
  Toggle(CY_PoseListMenu.get(), 105);
}

void TDZ_DebugMenu::ActionClick() {
  Toggle(CY_ActionListMenu.get(), 0);
}

void TDZ_DebugMenu::SkillClick() {
  Toggle(CY_SkillListMenu.get(), 0);
}

void TDZ_DebugMenu::SoundClick() {
  Toggle(CY_SoundListMenu.get(), 105);
}

// Opens no form: it presses the skill list's test directly, so that list may stay hidden, but it
// must exist.
void TDZ_DebugMenu::LookClick() {
  if (CY_SkillListMenu && Player && Player->InFight != 0) CY_SkillListMenu->Press(TCY_SkillListMenu::kLookTest);
}

void TDZ_DebugMenu::HelpClick() {
  Toggle(SM_OnLineTip.get(), 105);
}

void TDZ_DebugMenu::TaskClick() {
  if (!jo_TaskView || !GmToolAllowed(105)) return;
  // Refreshed first, so the view has its new contents by the time it appears.
  jo_TaskView->Refresh();
  jo_TaskView->ToggleVisible();
}

void TDZ_DebugMenu::MissionToolClick() {
  Toggle(jo_GetTask.get(), 105);
}

void TDZ_DebugMenu::MixClick() {
  Toggle(jo_MixItem.get(), 105);
}

void TDZ_DebugMenu::AgreeClick() {
  if (GmToolAllowed(105) && gm_seams::ShellHooks.ToggleAgreement) gm_seams::ShellHooks.ToggleAgreement();
}

void TDZ_DebugMenu::VolumeClick() {
  if (gm_seams::ShellHooks.ToggleSoundVolume) gm_seams::ShellHooks.ToggleSoundVolume();
}
