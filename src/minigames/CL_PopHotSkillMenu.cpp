/*
 * Opens a popup beside a skill button and binds that button's skill to a hot key. OpenFor
 * remembers the button, rebuilds the entries and places the menu; the entries call AssignKey or
 * ClearKey, which read the skill from the button again and translate the key into a slot of the
 * bar's current page.
 */
#include "minigames/CL_PopHotSkillMenu.h"

#include <string>

#include "hud/HotKeyImage.h"
#include "hud/Se_HotKeyForm.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "skills/SM_SkillBtn.h"
#include "skills/SkillRecord.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr uint8_t kPassive = 3;
constexpr int32_t kSize = 80;

}  // namespace

TCL_PopHotSkillMenu::TCL_PopHotSkillMenu() {
  Name = "TCL_PopHotSkillMenu";
  SetupPicture("panel13-2", 0, 0, kSize, kSize, true, 0, 0, 126, 126);
  SetMargins(20, 20, 20, 20);
  PixelHit = false;
  SetListBounds(8, 10, kSize - 17, kSize - 15);
  ItemList->SetTextColor(9562356);
  ItemList->OutlineColor = 1978176;
  Visible = false;
}

uint16_t TCL_PopHotSkillMenu::SkillId() const {
  // 0 stands for no skill, and the assigning and clearing methods do nothing on it.
  return SkillButton ? uint16_t(SkillButton->Skill) : 0;
}

int32_t TCL_PopHotSkillMenu::SlotOfKey(int32_t N) {
  if (!Se_HotKeyForm || N < 1 || N > TSe_HotKeyForm::kPerPage) return 0;
  const int32_t page = Se_HotKeyForm->Page;
  if (page < 1 || page > TSe_HotKeyForm::kPages) return 0;
  // Slots run on across the pages: with 8 keys a page, key 3 on page 2 is slot 2 * 8 + 3 - 8 = 11.
  return page * TSe_HotKeyForm::kPerPage + N - TSe_HotKeyForm::kPerPage;
}

void TCL_PopHotSkillMenu::OpenFor(TSM_SkillBtn& Button) {
  SkillButton = &Button;
  const uint16_t skill = SkillId();
  if (skill == 0 || SkillRecordOf(skill).Type == kPassive) return;
  Clear();
  for (int32_t n = 1; n <= TSe_HotKeyForm::kPerPage; ++n)
    AddItem(B5("快捷鍵F") + std::to_string(n), [this, n] { AssignKey(n); });
  if (Se_HotKeyForm && Se_HotKeyForm->KeyLabelOf(THotKeyImage::kSkill, skill) != 0)
    AddItem(B5("清除快捷"), [this] { ClearKey(); });
  Place(Button);
  MouseEntered = false;
  Show();
}

void TCL_PopHotSkillMenu::Toggle(TSM_SkillBtn& Button) {
  if (Visible && SkillButton == &Button) return Hide();
  OpenFor(Button);
}

void TCL_PopHotSkillMenu::Place(const TSM_SkillBtn& Button) {
  const TPoint at = Button.GetAbsolutePos();
  // Prefers the left side with a 2-pixel gap. For a button at X 50 the 80-wide menu would start at
  // -32, so it goes to the button's right edge instead.
  X = at.X - Width - 2;
  if (X < 0) X = at.X + Button.Width;
  Y = at.Y;
  if (Y + Height > ScreenHeight) Y = ScreenHeight - Height;
}

void TCL_PopHotSkillMenu::AssignKey(int32_t N) {
  const int32_t slot = SlotOfKey(N);
  if (slot == 0 || SkillId() == 0) return;
  Se_HotKeyForm->Slot(slot).AssignSkill(SkillId());
}

void TCL_PopHotSkillMenu::ClearKey() {
  if (!Se_HotKeyForm || SkillId() == 0) return;
  // A skill without a key has label 0, which SlotOfKey also turns into 0, so nothing is cleared.
  const int32_t slot = SlotOfKey(Se_HotKeyForm->KeyLabelOf(THotKeyImage::kSkill, SkillId()));
  if (slot != 0) Se_HotKeyForm->Slot(slot).ClearSlot();
}

void TCL_PopHotSkillMenu::Render(TSe_HInputDevice& Input) {
  if (Visible && HitTest(Input.MouseX, Input.MouseY)) MouseEntered = true;
  CloseOnLeave = MouseEntered;
  TSe_PopUpMenu::Render(Input);
}
