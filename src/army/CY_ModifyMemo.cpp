/*
 * Caps the memo through MaxLength and tests the size after the base class has handled the byte, so
 * the byte that fills the text already brings the notice.
 */
#include "army/CY_ModifyMemo.h"

#include "runtime/Big5Text.h"
#include "widgets/ItemHooks.h"

TCY_ModifyMemo::TCY_ModifyMemo(TSe_GrBasic* Parent) : TSe_Memo(Parent) {
  MaxLength = kLimit;
}

void TCY_ModifyMemo::InputChar(char B) {
  TSe_Memo::InputChar(B);
  if (MemoText.size() >= size_t(kLimit)) ShowNotice(B5("抱歉,你的規章字數過長"), 1200);
}
