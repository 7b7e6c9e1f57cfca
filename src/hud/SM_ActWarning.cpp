/*
 * Raises a centred notice that an activity is open and, on Go, tries to join it. ShowActivity
 * stores the record number and composes the text; Go later reads that stored record, so the notice
 * has to be filled before it is confirmed. The join test runs at the click and not when the notice
 * appears, so the answer follows the player's state at that moment. Activity data and the busy
 * checks come through ActWarningHooks, and each hook is tested before it is called.
 */
#include "hud/SM_ActWarning.h"

#include "characters/Player.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"

namespace {

// An unset hook yields the fallback, because calling an empty std::function throws.
template <class R>
R Ask(const std::function<R()>& hook, R fallback) {
  return hook ? hook() : fallback;
}

void Notice(const std::string& text) {
  if (MsgFlash) MsgFlash->AddMessage(text, 16, 0xFFFFFF, 0);
}

}  // namespace

std::string ActivityJoinRefusal(uint16_t MinLevel) {
  const TActWarningHooks& h = ActWarningHooks;
  // Without a player the level test counts as failed, so even a MinLevel of 0 is refused.
  if (!Player || Player->Level < MinLevel) return B5("須等級") + std::to_string(MinLevel) + B5("以上方可進入");
  if (Ask(h.TableGameActive, false)) return B5("參加自摸棋中，無法使用此功能。");
  if (Ask(h.WarFieldShown, false)) return B5("戰場開啟中，無法操作其他介面");
  if (Ask(h.PartyRoomShown, false)) return B5("異象討伐中 不可參加");
  return {};
}

TSM_ActWarning::TSM_ActWarning() {
  Name = "TSM_ActWarning";
  SetupPicture("Form_A02", 0, 0, 242, 242, false);
  SetCloseButtonPos(Width - 25, 4);
  BottomCloseButton = new TSe_Button(this);
  BottomCloseButton->SetupPicture("btn_Close", (Width - 72) / 2, Height - 39, 72, 25, false);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  GoButton = new TSe_Button(this);
  GoButton->SetupPicture("btn_Go", 140, 60, 72, 25, false);
  GoButton->OnLeftUp = [this] { Go(); };
  Text = new TSe_Memo(this);
  Text->ReadOnly = true;
  Text->SetBounds(26, 94, Width - 51, 95);
  Text->TextStyle = 0;
  Text->SetTextColor(0x11233B);
  Text->OutlineColor = 0x79BCCA;
  Text->CursorKind = 0;
  Visible = false;
}

void TSM_ActWarning::ShowActivity(uint16_t NewRecord) {
  const TActWarningHooks& h = ActWarningHooks;
  std::string time = h.OpeningTime ? h.OpeningTime(NewRecord) : std::string();
  // Keeps at most five characters and adds a space: "09:30:00" becomes "09:30 ", and a missing
  // time leaves a single space.
  time = (time.substr(0, 5) + " ").substr(0, 6);
  const std::string name = h.ActivityName ? h.ActivityName(NewRecord) : std::string();
  Shown = time + B5("活動 ") + name + B5(" 開放入場") + "\r\r" + B5("也可點擊左上角活動公告的活動詳情參加活動");
  Text->Clear();
  Text->AddLine(Shown);
  Record = NewRecord;
  Show();
}

void TSM_ActWarning::Show() {
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  TSe_Form::Show();
}

void TSM_ActWarning::Paint() {
  TLH_Form::Paint();
  const TPoint at = GetAbsolutePos();
  // 96 is the width of the six title characters at 16 pixels each, which centres the title.
  if (DrawFont) DrawFont->TextOut16(at.X + (Width - 96) / 2, at.Y + 29, B5("活動開放入場"), 0x91EBF4, 0x1E2F40, 1, false);
  if (Se_CachePicDB) {
    const int picture = Se_CachePicDB->FindPicture("icon_ActJoin");
    if (picture >= 0) Se_CachePicDB->Draw(picture, at.X + 31, at.Y + 60, true);
  }
}

void TSM_ActWarning::Go() {
  const TActWarningHooks& h = ActWarningHooks;
  // A missing MinLevel hook means level 0. A refusal returns before Hide, so the notice stays open
  // and Go can be tried again.
  const std::string refusal = ActivityJoinRefusal(h.MinLevel ? h.MinLevel(Record) : 0);
  if (!refusal.empty()) return Notice(refusal);
  if (h.ChooseActivity) h.ChooseActivity(Record);
  if (FConnect) {
    // SedMsg is given only the two codes, so the record goes into the shared mission state first.
    FConnect->State.Mission.Activity = Record;
    FConnect->SedMsg(80, 1);
  }
  Hide();
}
