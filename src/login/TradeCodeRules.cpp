/*
 * Plain functions behind the trade code dialog, which keep no state between calls. CheckTradeCode
 * gives the first failing check as a verdict, and CheckNotice turns that verdict into the text to
 * show.
 */
#include "login/TradeCodeRules.h"

#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"

namespace tradecode {

Keypad ShuffleKeypad() {
  std::array<uint8_t, 10> left{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  int remaining = 10;
  Keypad pad{};
  for (int slot = 0; slot < 10; ++slot) {
    const int pick = rtl::Random(remaining);
    pad[slot] = left[pick];
    // Closes the gap so the digits left stay packed at the front: picking 2 first moves 3 to 9
    // down one place.
    for (int i = pick; i + 1 < remaining; ++i) left[i] = left[i + 1];
    --remaining;
  }
  return pad;
}

Point KeypadSlotPos(int slot, int keypad, uint8_t mode, int dialogWidth) {
  const int top = keypad == 2 ? 180 : (mode == 1 ? 85 : 70);
  // Two rows of five slots, 30 apart and 150 wide. In a dialog 300 wide, slot 7 gets x 135 in the
  // second row.
  return {(slot % 5) * 30 + dialogWidth / 2 - 75, top + (slot / 5) * 30};
}

CodeCheck CheckTradeCode(const std::string& first, const std::string& second, uint8_t mode) {
  const std::string& confirm = mode == 1 ? first : second;
  if (first.empty() || confirm.empty()) return CodeCheck::Empty;
  if (first != confirm) return CodeCheck::Differ;
  if (first.size() != kCodeLength) return CodeCheck::WrongLength;
  return CodeCheck::Accepted;
}

std::string CheckNotice(CodeCheck check) {
  switch (check) {
    case CodeCheck::Empty:
      return B5("尚未輸入交易密碼");
    case CodeCheck::Differ:
      return B5("交易密碼與確認交易密碼輸入不同，請重新輸入");
    case CodeCheck::WrongLength:
      return B5("交易密碼請輸入六位數字");
    case CodeCheck::Accepted:
      break;
  }
  return {};
}

Placement PlaceBeside(int screenWidth, int windowX, int windowY, int windowWidth, int dialogWidth) {
  int x = windowX;
  // On a screen 800 wide, a window 200 wide at 500 with a dialog of 250 moves to 350; the dialog
  // then spans 550 to 800.
  if (screenWidth - x < dialogWidth + windowWidth) x = screenWidth - windowWidth - dialogWidth;
  return {x, x + windowWidth, windowY};
}

std::string ResultNotice(uint8_t kind, uint8_t value) {
  switch (kind) {
    case 1:
      return B5("交易密碼設定成功");
    case 2:
      if (value == 1) return B5("交易安全碼功能已啟用");
      if (value == 2) return B5("交易安全碼功能已關閉");
      return {};
    case 3:
      return value != 0 ? B5("驗證成功") : B5("驗證失敗");
    case 4:
      return B5("請輸入正確的暗碼。");
    default:
      return {};
  }
}

}  // namespace tradecode
