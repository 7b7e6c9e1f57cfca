/*
 * Refits the inherited on-screen keyboard to a larger panel and lowers its keys again after a
 * shuffle.
 */
#include "login/SM_KeyBoard.h"

#include "widgets/Se_Button.h"

namespace {

constexpr int32_t kDrop = 13;

}  // namespace

TSM_KeyBoard::TSM_KeyBoard() {
  Name = "TSM_KeyBoard";
  SetupPicture("Panel_MinKeyBoard2", X, Y, 316, 211, true, 0, 0, 316, 211);
  ClearButton->SetPosition(ClearButton->X + 42, ClearButton->Y + kDrop);
  ChangeButton->SetPosition(ChangeButton->X, ChangeButton->Y + kDrop);
  for (TSe_Button* key : Keys) key->SetPosition(key->X, key->Y + kDrop);
  Fixed = true;
}

void TSM_KeyBoard::ShuffleKeys() {
  TLH_MinKeyboard::ShuffleKeys();
  // Adds 13 to whatever positions the base shuffle leaves, so it relies on that shuffle placing
  // the keys afresh.
  for (TSe_Button* key : Keys) key->SetPosition(key->X, key->Y + kDrop);
}
