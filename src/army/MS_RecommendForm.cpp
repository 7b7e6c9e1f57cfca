/*
 * Drives one dialog through two modes. The owner sets Mode before Show, because Show picks the
 * button picture, the click handler and the memo text from it. Mode 1 explains the bid and sends
 * it, mode 2 describes the pending bid held by CY_OrganManage and sends the veto. Either way the
 * window closes at once, without waiting for a reply.
 */
#include "army/MS_RecommendForm.h"

#include "army/ArmyWindowKit.h"
#include "army/CY_Organ.h"
#include "army/MR_Form.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"

TMS_RecommendForm::TMS_RecommendForm() {
  Name = "TMS_RecommendForm";
  SetupNineSlice(*this, "form_module", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight);
  SetMargins(22, 50, 22, 50);
  CanMinimise = false;
  CloseCross = army_kit::Button(this, "btn_close_s", kWidth - 25, 4, 17, 17, [this] { Hide(); });
  ActionButton = army_kit::Button(this, "btn_OK", kWidth / 2 - 92, kHeight - 40, 72, 25, [this] { SendBid(); });
  CancelButton = army_kit::Button(this, "btn_Cancel_Red", kWidth / 2 + 20, kHeight - 40, 72, 25, [this] { Hide(); });
  TextMemo = new TSe_Memo(this);
  TextMemo->SetBounds(25, 60, 184, 146);
  TextMemo->ReadOnly = true;
  TextMemo->SetFontSize(1);
  TextMemo->SetLineLength(24);
  TextMemo->SetTextColor(0x11233B);
  TextMemo->OutlineColor = 0x79BCCA;
  Visible = false;
}

void TMS_RecommendForm::Show() {
  TSe_Form::Show();
  const bool veto = Mode == 2;
  ActionButton->SetupPicture(veto ? "Btn_Reject" : "btn_OK", kWidth / 2 - 92, kHeight - 40, 72, 25, false);
  // The form is reused, so the handler is set again on every opening; otherwise a veto could still
  // send the bid. The explicit std::function gives the two different lambda types a common type
  // for the conditional.
  ActionButton->OnLeftUp = veto ? std::function<void()>([this] { SendVeto(); }) : [this] { SendBid(); };
  TextMemo->Clear();
  if (!veto) {
    // The first 50 is the sum lost on failure and the second the sum to pay, both in units of ten
    // thousand; a changed fee must change both.
    TextMemo->AddLine(rtl::Format(B5("自薦為軍團長時，其他的軍團長、副團長、參軍、護軍可以在 7日內否決，只要有任何一位否決，"
                                     "即無法成為軍團長。自薦失敗%d萬不退還。你確定要繳交%d萬元。自薦為本軍團的軍團長嗎？"),
                                  50, 50));
    return;
  }
  const TCY_OrganManage* m = CY_OrganManage.get();
  TextMemo->AddLine(rtl::Format(B5("團員 %s 認為軍團長管理不當，在%s自薦成為新的軍團長，希望能為軍團帶來新氣象，其他的軍團長、"
                                   "副團長、參軍、護軍可以在 7日內否決，只要有任何一位否決，即無法成為軍團長。"),
                                m ? m->MemberNameOf(m->RecommendId) : std::string(),
                                TMR_ArmyForm::RecommendTimeText(m ? m->RecommendTime : 0.0)));
}

void TMS_RecommendForm::SendBid() {
  if (FConnect) FConnect->SedMsg(39, 71);
  Hide();
}

void TMS_RecommendForm::SendVeto() {
  if (FConnect) FConnect->SedMsg(39, 72);
  Hide();
}
