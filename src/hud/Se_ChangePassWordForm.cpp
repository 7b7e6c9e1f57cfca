/*
 * Checks the six boxes in order, stops at the first failure with its message, and sends 35/1 only
 * after the user has confirmed.
 */
#include "hud/Se_ChangePassWordForm.h"

#include <algorithm>
#include <cctype>

#include "characters/Player.h"
#include "hud/Se_DeleteRoleForm.h"
#include "net/FConnect.h"

namespace {

bool InFight() {
  return Player && Player->InFight != 0;
}

void Transition(int kind) {
  if (AccountDialogHooks.StartTransition) AccountDialogHooks.StartTransition(kind);
}

std::string Lower(std::string text) {
  // Taking unsigned char matters: tolower is undefined for negative values, which bytes above 127
  // can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

}  // namespace

TSe_ChangePassWordForm::TSe_ChangePassWordForm()
    : TPasswordDialog("TSe_ChangePassWordForm", "form_changePassword", 450, 325, 247, 6, 90, 30, 129, 18, 109) {}

void TSe_ChangePassWordForm::Confirm() {
  if (AllEmpty()) return;
  // Boxes old, new and repeated: first the password, then the second password.
  struct TPart {
    int First;
    const char *Old, *New, *Again, *Differ, *Short;
  };
  // First is the old entry's box; the new one and its repeat follow, so the second part uses boxes
  // 3, 4 and 5.
  static constexpr TPart kParts[2] = {
      {0, "舊密碼未輸入", "新密碼未輸入", "確認密碼未輸入", "兩組密碼不相同", "密碼長度不足四個字"},
      {3, "舊暗碼未輸入", "新暗碼未輸入", "確認暗碼未輸入", "兩組暗碼不相同", "暗碼長度不足四個字"},
  };
  for (const TPart& p : kParts) {
    if (BoxText(p.First).empty()) return Refuse(p.Old, p.First);
    if (BoxText(p.First + 1).empty()) return Refuse(p.New, p.First + 1);
    if (BoxText(p.First + 2).empty()) return Refuse(p.Again, p.First + 2);
    if (BoxText(p.First + 1) != BoxText(p.First + 2)) return Refuse(p.Differ, p.First + 1);
    if (BoxText(p.First + 1).size() < 4) return Refuse(p.Short, p.First + 1);
  }
  // Boxes 1 and 4 hold the new pair; "Abcd" and "abcD" count as the same.
  if (Lower(BoxText(1)) == Lower(BoxText(4))) return Refuse("密碼與暗碼不可設置相同", 0);
  // Transition 1 goes with the question, and either answer runs transition 2 outside a fight.
  if (!InFight()) Transition(1);
  Ask("確定更改密碼及暗碼?", [this] { ConfirmedOk(); }, [this] { Cancelled(); });
}

void TSe_ChangePassWordForm::ConfirmedOk() {
  if (FConnect) FConnect->SedMsg(35, 1);
  if (!InFight()) Transition(2);
  Hide();
}

void TSe_ChangePassWordForm::Cancelled() {
  if (!InFight()) Transition(2);
}
