/*
 * Edits the army's charter in a memo and publishes it. Show copies the current text out of the
 * army window, so edits left unpublished are dropped at the next opening. Publish hands the text
 * to the connection, while RevCharter takes in a published charter and updates the army window,
 * not this editor.
 */
#include "army/Se_ChangeDeclareForm.h"

#include "army/ArmyPayload.h"
#include "army/ArmyWindowKit.h"
#include "army/CY_ModifyMemo.h"
#include "army/MR_Form.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "social/TalkMsgForm.h"
#include "widgets/ItemHooks.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_panel.h"

namespace {

constexpr int32_t kPanelX = 27, kPanelY = 78, kPanelW = 235, kPanelH = 239;

}  // namespace

TSe_ChangeDeclareForm::TSe_ChangeDeclareForm() {
  Name = "TSe_ChangeDeclareForm";
  SetupNineSlice(*this, "form_module", 250, 100, 300, 369, 55);
  PixelHit = false;
  CanMinimise = false;
  MemoPanel = new TSe_panel(this);
  SetupNineSlice(*MemoPanel, "panel-a02", kPanelX, kPanelY, kPanelW, kPanelH, 8);
  Memo = new TCY_ModifyMemo(MemoPanel);
  // Inside the frame's margins, so the last column and row stay on the panel.
  Memo->SetBounds(4, 4, kPanelW - 8, kPanelH - 8);
  // The line length follows from the memo's width at 8 pixels a character: (235 - 8) / 8 gives 28.
  Memo->SetLineLength((kPanelW - 8) / 8);
  Memo->ReadOnly = false;
  Memo->SetTextColor(0xFFFF);
  Memo->OutlineColor = 0;
  Scroll = new TSe_ScrollButton(this);
  Scroll->SetupPicture("rail_H6", kPanelX + kPanelW, kPanelY, 15, kPanelH - 2, false);
  Scroll->SetThumbPicture("bar_H6", 0, 0, 15, 24);
  Memo->SetScrollButton(Scroll);
  OkButton = army_kit::Button(this, "btn_ok", 58, 331, 72, 25, [this] { Publish(); });
  OkButton->SetTextColor(0xFFFF);
  CancelButton = army_kit::Button(this, "btn_cancel", 166, 331, 76, 29, [this] { Hide(); });
  CancelButton->SetTextColor(0xFFFF);
  TitlePicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_ChangeDeclare") : -1;
  Visible = false;
}

const std::string& TSe_ChangeDeclareForm::Text() const {
  return Memo->MemoText;
}

void TSe_ChangeDeclareForm::SetText(const std::string& Value) {
  Memo->Clear(false);
  Memo->AddLine(Value);
}

void TSe_ChangeDeclareForm::Show() {
  Memo->Clear(false);
  // The army window's memo text ends with its own line break; AddLine adds one more.
  Memo->AddLine(MR_ArmyForm && MR_ArmyForm->CharterMemo ? MR_ArmyForm->CharterMemo->MemoText : std::string());
  Memo->TopLine = 0;
  TSe_Form::Show();
}

void TSe_ChangeDeclareForm::Paint() {
  TSe_Form::Paint();
  if (TitlePicture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->Draw(TitlePicture, at.X + 27, at.Y + 49);
}

void TSe_ChangeDeclareForm::Publish() {
  // This refers to the memo's own string, not a copy. The memo must keep its text through Hide
  // until the rules are stored below; clearing it on closing would publish an empty charter.
  const std::string& text = Text();
  if (text.empty()) return;
  // The size counts bytes and line breaks, and a text of exactly kLimit is already refused.
  if (text.size() >= size_t(TCY_ModifyMemo::kLimit)) return ShowNotice(B5("抱歉,你的規章字數過長"), 1200);
  Hide();
  if (!FConnect) return;
  FConnect->State.Army.Rules = text;
  FConnect->SedMsg(39, 9);
}

void TSe_ChangeDeclareForm::RevCharter(std::string_view Payload) {
  // Byte 0 is the sub-code, so the charter starts at byte 1.
  if (MR_ArmyForm) MR_ArmyForm->SetCharterText(army_payload::Rest(Payload, 1));
  if (TalkMsgForm) TalkMsgForm->AddChatLine(0, B5("軍團訊息:頒布軍團新規章"), 3);
}
