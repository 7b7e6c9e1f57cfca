/*
 * Each outcome button writes its result byte into the sender's shared fight state and then sends
 * message 11, which takes the byte from there. The watch-end button sends 11/1 and leaves the
 * stored result alone.
 */
#include "gmtools/FightForm1.h"

#include "gmtools/GmWidgets.h"
#include "runtime/Big5Text.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"

namespace gw = gm_widgets;

TFightForm1::TFightForm1() {
  Name = "TFightForm1";
  SetupPicture("form_module", 580, 100, kWidth, kHeight, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  TSe_Memo* memo = gw::Memo(this, 10, 25, 180, 33);
  memo->AddLine(B5("請選擇輸贏狀況...."));
  WinButton = gw::Button(this, "贏", 10, 60, 70, 25);
  WinButton->OnLeftUp = [this] { WinClick(); };
  LoseButton = gw::Button(this, "輸", 80, 60, 70, 25);
  LoseButton->OnLeftUp = [this] { LoseClick(); };
  FleeButton = gw::Button(this, "逃", 150, 60, 70, 25);
  FleeButton->OnLeftUp = [this] { FleeClick(); };
  FleeButton->Visible = false;
  // Covers the spot of the win and lose buttons, so showing it calls for hiding those two.
  WatchEndButton = gw::Button(this, "觀戰結束", 10, 60, 120, 30);
  WatchEndButton->OnLeftUp = [this] { WatchEndClick(); };
  WatchEndButton->Visible = false;
  Visible = false;
}

void TFightForm1::Show() {
  // Recomputes X from the current screen width at each showing, replacing the constructor's 580; Y
  // is kept.
  SetPosition(ScreenWidth - kWidth, Y);
  TSe_Form::Show();
}

uint8_t TFightForm1::Result() {
  return FConnect ? FConnect->State.Fight.Result : 0;
}

void TFightForm1::SendResult(uint8_t Value, uint8_t SubCode) {
  if (!FConnect) return;
  // Must precede the send, because SedMsg is given only the message numbers.
  FConnect->State.Fight.Result = Value;
  FConnect->SedMsg(11, SubCode);
}

void TFightForm1::WatchEndClick() {
  if (FConnect) FConnect->SedMsg(11, 1);
}
