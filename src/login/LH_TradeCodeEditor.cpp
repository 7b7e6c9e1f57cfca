/*
 * A code field that is read-only to the keyboard while its own methods still change the text, so
 * KeyDown handles the few keys it honours itself.
 */
#include "login/LH_TradeCodeEditor.h"

#include <string.h>

#include "platform/Keys.h"

TLH_TradeCodeEditor::TLH_TradeCodeEditor(TSe_GrBasic* Parent) : TSe_Editor(Parent) {
  ReadOnly = true;
}

void TLH_TradeCodeEditor::KeyDown(uint16_t& Key, uint32_t Shift) {
  using namespace platform;
  if (!ReadOnly) {
    TSe_Editor::KeyDown(Key, Shift);
    return;
  }
  switch (Key) {
    case VK_BACK: {
      // The caret goes to the end first, so the last digit is the one removed; on an empty field
      // the size guard skips the deletion.
      CaretPos = TextLength;
      UpdateColumn(TColumnOp::End, 0);
      const int32_t s = PrevCharSize(CaretPos);
      if (s > 0) DeleteBefore(s);
      CaretPos = 0;
      UpdateColumn(TColumnOp::Home, 0);
      break;
    }
    case VK_RETURN:
      Fire(OnEnter);
      break;
    case VK_END:  // what SetText uses to put the caret after a new text
      CaretPos = TextLength;
      UpdateColumn(TColumnOp::End, 0);
      break;
    default:
      break;
  }
}

void TLH_TradeCodeEditor::AppendDigit(int32_t Digit) {
  if (Digit < 0 || Digit > 9) return;
  if (MaxLengthOn && TextLength >= MaxLength) return;
  SetText(Text + static_cast<char>('0' + Digit));
}

void TLH_TradeCodeEditor::Wipe() {
  // Unlike a plain memset, explicit_bzero is not dropped as a dead store before Clear.
  explicit_bzero(Text.data(), Text.size());
  Clear();
}
