/*
 * Builds a fixed notice window whose message is put into the memo once, at construction, and draws
 * the title over the form at each paint. Either close button only hides the window, so it can be
 * shown again with its text intact.
 */
#include "widgets/LH_SystemMsgFrom.h"

#include "runtime/Big5Text.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"

TLH_SystemMsgFrom::TLH_SystemMsgFrom() {
  Name = "TLH_SystemMsgFrom";
  SetupPicture("Form_A03", 0, 0, 278, 300, false);
  SetCloseButtonPos(CloseButton->X, 4);
  BottomCloseButton = new TSe_Button(this);
  BottomCloseButton->SetupPicture("btn_Close", (Width - 72) / 2, Height - 39, 72, 25, false);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  Memo = new TSe_Memo(this);
  Memo->SetBounds(30, 80, 230, 250);
  Memo->MaxLength = 500;
  Memo->SetTextColor(1123131);
  Memo->OutlineColor = 7978186;
  Memo->TextStyle = 1;
  Memo->AddLine(
      B5("有遊戲檔案未更新，請將霜2遊玩程式關閉後再進行遊戲檔案更新，更新完成後才有最新遊戲內容可遊玩"));
}

void TLH_SystemMsgFrom::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const std::string& title = B5("系統通知");
  const TPoint at = GetAbsolutePos();
  // Centres the title at 8 pixels per byte: eight bytes are 64 pixels wide and start 32 left of
  // the middle.
  const int32_t x = at.X + Width / 2 - static_cast<int32_t>(title.size()) * 8 / 2;
  DrawFont->TextOut16(x, at.Y + 28, title, 2890751, 1978176, 0, false);
}
