/*
 * Runs the notice shown when the connection has ended, in one of two layouts picked by the reason
 * code. SetReason stores the code and lays the form out, ShowLine fills the text and shows it, and
 * Render draws a countdown over it while the hooks report a pending reconnection. Hide and
 * HideForReconnection both take the notice down and clear its text, but Hide also cancels the
 * reconnection. Everything outside the form is reached through CloseNoticeHooks.
 */
#include "hud/DZ_WillCloseForm1.h"

#include <cmath>

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"

namespace {

// Calling an empty std::function throws std::bad_function_call, so an unwired hook yields the
// fallback instead.
template <class R, class... A>
R Ask(const std::function<R(A...)>& hook, R fallback) {
  return hook ? hook() : fallback;
}
template <class... A, class... B>
void Call(const std::function<void(A...)>& hook, B&&... args) {
  if (hook) hook(std::forward<B>(args)...);
}

}  // namespace

TDZ_WillCloseForm1::TDZ_WillCloseForm1() {
  Name = "TDZ_WillCloseForm1";
  Draggable = false;
  // Hiding the notice cancels the reconnection: only its buttons and the reconnection take it away.
  EscClosable = false;
  PressSound = 255;
  CloseButton = new TSe_FixedButton(this);
  CloseButton->SetupPicture("btn_close_s", 0, 4, 17, 17, false);
  CloseButton->OnLeftUp = [this] { QuitGame(); };
  Text = new TSe_Memo(this);
  Text->ReadOnly = true;
  Text->SetFontSize(1);
  Text->TextStyle = 1;
  Text->SetTextColor(0x11233B);
  Text->OutlineColor = 0x79BCCA;
  Text->CursorKind = 0;
  QuitButton = new TSe_Button(this);
  QuitButton->SetupPicture("btn_Leave_Blue", 52, 111, 72, 25, false);
  QuitButton->OnLeftUp = [this] { QuitGame(); };
  BackButton = new TSe_Button(this);
  BackButton->SetupPicture("btn_Prev_Blue", 178, 111, 72, 25, false);
  BackButton->OnLeftUp = [this] { BackToLogin(); };
  LayoutNotice();
  Visible = false;
}

void TDZ_WillCloseForm1::LayoutNotice() {
  // The screen size is read at each layout, so the notice is centred for the current size: 1024 x
  // 768 gives the corner (362, 309).
  SetupPicture("form_Module", (ScreenWidth - 300) / 2, (ScreenHeight - 150) / 2, 300, 150, true, 0, 0, 242,
               242);
  SetMargins(55, 55, 55, 55);
  Text->SetBounds(25, 50, 250, 50);
  QuitButton->SetPosition(52, 111);
  QuitButton->Visible = true;
  BackButton->SetPosition(178, 111);
  BackButton->Visible = true;
  // Measured from the right edge, so it has to follow the SetupPicture call that is given the new
  // width.
  CloseButton->SetPosition(Width - 25, 4);
}

void TDZ_WillCloseForm1::LayoutReconnectNotice() {
  SetupPicture("form_Module", 290, 150, 290, 200, true, 0, 0, 242, 242);
  SetMargins(80, 80, 80, 80);
  Text->SetBounds(25, 50, 250, 100);
  QuitButton->SetPosition(100, 160);
  QuitButton->Visible = true;
  CloseButton->SetPosition(Width - 26, 4);
  // This layout has a single button below the taller text; SetButtons keeps the back button hidden
  // for the same reason code.
  BackButton->Visible = false;
}

void TDZ_WillCloseForm1::SetReason(int code) {
  ReasonNumber = code;
  if (code == kFloodReason) {
    LayoutReconnectNotice();
  } else {
    LayoutNotice();
  }
}

void TDZ_WillCloseForm1::ShowLine(const std::string& line, bool withButtons) {
  // A notice of the line itself has no server reason; one left from an earlier notice would
  // decide its layout and whether it reconnects.
  if (!Visible) SetReason(0);
  Text->Clear();
  Text->AddLine(line);
  // Comes after SetReason, because the layouts switch buttons on by themselves and would undo a
  // request for none.
  SetButtons(withButtons, withButtons);
  Show();
}

void TDZ_WillCloseForm1::SetButtons(bool back, bool leave) {
  BackButton->Visible = back && ReasonNumber != kFloodReason;
  QuitButton->Visible = leave;
}

void TDZ_WillCloseForm1::Hide() {
  TSe_Form::Hide();
  Text->Clear();
  Call(CloseNoticeHooks.ClearReasonText);
  Call(CloseNoticeHooks.CancelReconnect);
}

void TDZ_WillCloseForm1::HideForReconnection() {
  TSe_Form::Hide();
  Text->Clear();
  Call(CloseNoticeHooks.ClearReasonText);
}

int TDZ_WillCloseForm1::CountdownSeconds(int64_t ms) {
  // For example 2499 ms gives 2, 2500 ms gives 3 and 400 ms gives 0, so the display can reach 0
  // shortly before the wait ends.
  const long seconds = std::lround(static_cast<double>(ms) / 1000.0);
  return seconds < 0 ? 0 : static_cast<int>(seconds);
}

void TDZ_WillCloseForm1::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  TSe_Form::Render(Input);
  if (!Ask(CloseNoticeHooks.ReconnectPending, false) || !DrawFont) return;
  const uint32_t now = Ask(CloseNoticeHooks.Now, uint32_t{0});
  const uint32_t end = Ask(CloseNoticeHooks.ReconnectEnd, uint32_t{0});
  // Tick counts wrap: the wait is over once End lies behind Now.
  const int32_t left = static_cast<int32_t>(end - now);
  if (left < 0) return;
  const std::string line = B5("等候重連時間: ") + std::to_string(CountdownSeconds(left)) + B5(" 秒");
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 25, at.Y + 80, line, 0xF6F6F6, 0x1E2F40, 2, false);
}

void TDZ_WillCloseForm1::QuitGame() {
  // The main form still asks; a player who answers no keeps the notice and its reconnection, so
  // nothing is hidden before the program really ends.
  Call(CloseNoticeHooks.CloseProgramAfter, 100u);
}

void TDZ_WillCloseForm1::BackToLogin() {
  // Hide goes first so that the pending reconnection is cancelled before the client returns to the
  // login.
  Hide();
  Call(CloseNoticeHooks.ResetClientToLogin);
}
