/*
 * Puts the price of a rest to the player and sends the answer, and also builds the frame both inn
 * dialogs use. SetCost stores the price and picks between the question and a line in the answer
 * window. Show may skip the question and go straight to Confirm, which sends the request that fits
 * CostKind. Decline sends no rest request; it ends the conversation.
 */
#include "trade/INNAskForm.h"

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/SceneSetOrMap.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "runtime/SeamCall.h"
#include "trade/INNAnsForm.h"
#include "trade/NpcServiceTalk.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

namespace {
constexpr int32_t kWidth = 228, kHeight = 154;
constexpr uint16_t kFreeRestScenes[] = {10004, 48001, 54001};
}  // namespace

namespace inn_dialog {

// Hands the new controls back through the reference parameters. The corner button gets no handler
// here, so each dialog must set its own.
void Build(TSe_Form& Form, TSe_panel*& Panel, TSe_Memo*& Memo, TSe_FixedButton*& CloseCorner) {
  Form.SetupPicture("form_module", 0, 0, kWidth, kHeight, false);
  Form.SetMargins(55, 55, 55, 55);
  Form.SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  Panel = new TSe_panel(&Form);
  Panel->SetupPicture("", 20, 42, 188, 68, false);
  Memo = new TSe_Memo(Panel);
  Memo->SetBounds(4, 4, 192, 60);
  Memo->SetTextColor(0x11233B);
  Memo->OutlineColor = 0x79BCCA;
  Memo->ReadOnly = true;
  Memo->SetLineLength(24);
  CloseCorner = new TSe_FixedButton(&Form);
  CloseCorner->SetupPicture("btn_close_s", kWidth - 25, 4, 17, 17, false);
}

void PaintIcon(const TSe_Form& Form, int32_t Icon) {
  // Both dialogs start with an icon of -1, which draws nothing.
  if (Icon < 0 || !Se_CachePicDB) return;
  const TPoint at = Form.GetAbsolutePos();
  Se_CachePicDB->Draw(Icon, at.X + 10, at.Y + 7);
}

}  // namespace inn_dialog

TINNAskForm::TINNAskForm() {
  Name = "TINNAskForm";
  inn_dialog::Build(*this, TextPanel, TextMemo, CloseCornerButton);
  OkButton = new TSe_FixedButton(this);
  OkButton->SetupPicture("btn_OK_B", 42, 115, 72, 25, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = new TSe_FixedButton(this);
  CancelButton->SetupPicture("btn_Cancel", 136, 115, 72, 25, false);
  CancelButton->OnLeftUp = [this] { Decline(); };
  CloseCornerButton->OnLeftUp = [this] { Decline(); };
  Visible = false;
}

bool TINNAskForm::FreeRestScene(uint16_t Scene) {
  for (uint16_t s : kFreeRestScenes)
    if (s == Scene) return true;
  return false;
}

void TINNAskForm::SetCost(int32_t NewCost, uint8_t Kind, uint8_t AskFlag) {
  Cost = NewCost;
  CostKind = Kind;
  // Cost 0 with AskFlag 1 still asks; cost 0 with AskFlag 0 goes on to the answer window. The call
  // goes to the Show below, so the free-rest test applies here too.
  if (NewCost >= 1 || AskFlag != 0) return Show();
  if (!INNAnsForm) return;
  // Only 1 counts as male; the fallback of 0 picks the female wording.
  const bool male = seam_call::Ask(event_seams::Player.Sex, uint8_t{0}) == 1;
  INNAnsForm->ShowAnswer(
      rtl::Format(item_talk::B5Text("%s精神飽滿,不需要休息"), item_talk::B5Text(male ? "少俠" : "姑娘")));
}

void TINNAskForm::Show() {
  // Tested before the base class shows the window, so in a free-rest scene the question does not
  // appear and the request goes out at once.
  if (Player && FreeRestScene(SceneSetOrMap(Player->SceneNumber, Player->MapNo))) {
    Cost = 0;
    return Confirm();
  }
  TSe_Form::Show();
  TextMemo->Clear();
  TextMemo->AddLine(
      rtl::Format(item_talk::B5Text(CostKind == 1 ? "您休息需要 %d 貢獻度" : "您休息需要 %d金"), Cost));
}

void TINNAskForm::Confirm() {
  if (INNAnsForm) INNAnsForm->AnswerMemo->Clear();
  // CostKind must be read before the reset below, which would turn a contribution-point rest into
  // a gold one.
  if (FConnect) FConnect->SedMsg(31, CostKind == 1 ? 5 : 1);
  CostKind = 0;
  Hide();
}

void TINNAskForm::Decline() {
  // Puts the farewell into the answer window's memo without showing that window.
  if (INNAnsForm) {
    INNAnsForm->AnswerMemo->Clear();
    INNAnsForm->AnswerMemo->AddLine(item_talk::B5Text(TINNAnsForm::kFarewell));
  }
  npc_service_talk::EndConversation();
  Hide();
}

void TINNAskForm::Paint() {
  TSe_Form::Paint();
  inn_dialog::PaintIcon(*this, IconPicture);
}
