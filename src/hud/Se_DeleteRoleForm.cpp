/*
 * Checks the four boxes, refuses during a fight, and sends 35/2 once the user confirms.
 */
#include "hud/Se_DeleteRoleForm.h"

#include "characters/Player.h"
#include "net/FConnect.h"

namespace {

bool InFight() {
  return Player && Player->InFight != 0;
}

void Transition(int kind) {
  if (AccountDialogHooks.StartTransition) AccountDialogHooks.StartTransition(kind);
}

}  // namespace

TSe_DeleteRoleForm::TSe_DeleteRoleForm()
    : TPasswordDialog("TSe_DeleteRoleForm", "form_DeleteRole", 444, 315, 242, 4, 108, 36, 125, 16, 112) {}

void TSe_DeleteRoleForm::Confirm() {
  if (AllEmpty()) return;
  if (InFight()) return Refuse("戰鬥中不能刪除角色", -1, 1000);
  for (int i = 0; i < 4; ++i) {
    const std::string& text = BoxText(i);
    // An empty repeat box needs no message of its own, as it fails the comparison with its
    // partner.
    if (text.empty() && (i == 0 || i == 2)) return Refuse(i == 0 ? "密碼未輸入" : "暗碼未輸入", i);
    if (!text.empty() && text.size() < 4) return Refuse("輸入少於四個字", i);
    if (text.size() > 12) return Refuse("必須十二個字以下", i);
    // Both pairs are compared in the first pass already, so a mismatch in the second pair is
    // reported before the length of box 2 is looked at.
    if (BoxText(0) != BoxText(1)) return Refuse("兩組密碼不相同", 0);
    if (BoxText(2) != BoxText(3)) return Refuse("兩組暗碼不相同", 2);
  }
  Transition(1);
  Ask("確定要刪除此角色?", [this] { ConfirmedOk(); }, [this] { Cancelled(); });
}

void TSe_DeleteRoleForm::ConfirmedOk() {
  if (FConnect) FConnect->SedMsg(35, 2);
  if (AccountDialogHooks.ClearFadedScreen) AccountDialogHooks.ClearFadedScreen();
  Hide();
}

void TSe_DeleteRoleForm::Cancelled() {
  // Confirm ran outside a fight, but one may have begun while the question was open.
  if (!InFight()) Transition(2);
}
