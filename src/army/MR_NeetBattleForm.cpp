/*
 * Shows the war declared on the player's army and sends back the answer. Show builds the text from
 * the organ manager's WarDeclaration, and both buttons lead to Ask, which differs only in its
 * question and answer code. When the player confirms, Ask packs the answer and the declaring
 * army's id, sends 39/67 and hides the window.
 */
#include "army/MR_NeetBattleForm.h"

#include "army/CY_Organ.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint32_t kMemoColor = 0x91EBF4;
constexpr int32_t kMemoOutline = 0x1E2F40;

const TWarDeclaration* Declaration() {
  return CY_OrganManage ? &CY_OrganManage->WarDeclaration : nullptr;
}

}  // namespace

TMR_NeetBattleForm::TMR_NeetBattleForm() {
  Name = "TMR_NeetBattleForm";
  SetupNineSlice(*this, "Form_Sworn", 0, 125, 256, 350, 50);
  SetCloseButtonPos(Width - 25, 5);
  auto* panel = new TSe_panel(this);
  SetupNineSlice(*panel, "panel-a02", 27, 50, 200, 250, 8);
  Memo = new TSe_Memo(panel);
  Memo->SetBounds(4, 4, 192, 242);
  Memo->ReadOnly = true;
  Memo->SetTextColor(kMemoColor);
  Memo->OutlineColor = kMemoOutline;
  const auto button = [this](const char* picture, int32_t x, TNotifyEvent action) {
    auto* b = new TSe_FixedButton(this);
    b->SetupPicture(picture, x, Height - 38, 72, 25, false);
    b->ReleaseSound = true;
    b->OnLeftUp = std::move(action);
  };
  button("btn_NeetBattle", 35, [this] { AskAccept(); });
  button("btn_Abstain", 152, [this] { AskAbstain(); });
  Visible = false;
}

void TMR_NeetBattleForm::Show() {
  const TWarDeclaration* d = Declaration();
  // Without a declaring army's name the window stays as it was, so a caller can't count on it
  // being open after Show.
  if (!d || d->RivalArmyName.empty()) return;
  Memo->Clear();
  Memo->AddLine(
      rtl::Format(B5("%s 軍團(規模 "
                     "%d)\r向我方宣戰，宣戰後我方可以由團長或副團長經由軍團介面迎戰功能，給予一萬金選擇迎戰。"
                     "星期六20:00時間一到將正式開戰，如果被宣戰後，我方在23:"
                     "00前沒有迎戰，則視為放棄戰鬥，將會受到懲罰。"),
                  d->RivalArmyName, int{d->RivalScale}));
  TLH_Form::Show();
}

void TMR_NeetBattleForm::AskAccept() {
  Ask("確定向 %s 軍團迎戰?", 1);
}

void TMR_NeetBattleForm::AskAbstain() {
  Ask("確定放棄向 %s 軍團迎戰?", 2);
}

// Answer is 1 to accept the war and 2 to abandon it. Question must hold one %s for the army's
// name.
void TMR_NeetBattleForm::Ask(const char* Question, uint8_t Answer) {
  const TWarDeclaration* d = Declaration();
  if (!d || d->RivalArmyName.empty() || !DialogBox) return;
  DialogBox->SetSpeaker(nullptr, false, false);
  DialogBox->ShowConfirm(
      rtl::Format(B5(Question), d->RivalArmyName), false,
      [this, Answer] {
        // Fetched again, since the declaration may have changed or gone while the question was
        // open; an id of 0 sends nothing.
        const TWarDeclaration* now = Declaration();
        if (!now || now->RivalArmyId == 0) return;
        PendingAnswer.assign(1, char(Answer));
        // Low byte first: answer 1 for army 0x0102 becomes the bytes 01 02 01 00 00.
        for (int i = 0; i < 4; ++i) PendingAnswer += char((now->RivalArmyId >> (8 * i)) & 0xFF);
        if (FConnect) {
          FConnect->State.Army.BattleAnswer = PendingAnswer;
          FConnect->SedMsg(39, 67);
        }
        Hide();
      },
      [this] { PendingAnswer.clear(); }, false);
}
