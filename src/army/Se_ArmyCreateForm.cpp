/*
 * Collects a name and a way of paying for a new army and checks them locally before asking the
 * server. The radio buttons' tags are the Payment values, and SelectPayment keeps the two in step.
 * Confirm runs from the OK button and from Enter, stores name and payment in the connection's
 * state, then sends the request. Every way of closing passes through Hide, which ends the pending
 * event step.
 */
#include "army/Se_ArmyCreateForm.h"

#include "army/ArmyPayload.h"
#include "army/ArmySeams.h"
#include "army/ArmyWindowKit.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FNameTaboo.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr int32_t kWidth = 265, kHeight = 210;
constexpr uint32_t kLabelColor = 0x91E8F4, kEditorColor = 0x91EBF4, kOutline = 0x1E2F40;

}  // namespace

TSe_ArmyCreateForm::TSe_ArmyCreateForm() {
  Name = "TSe_ArmyCreateForm";
  SetupNineSlice(*this, "form_module", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
                 50);
  PixelHit = false;
  CanMinimise = false;
  NameEditor = new TSe_Editor(this);
  NameEditor->SetupPicture("editor", (kWidth - 140) / 2, 80, 140, 24, true, 0, 0, 132, 24);
  NameEditor->SetMargins(5, 5, 5, 5);
  NameEditor->UpdateLayout();
  NameEditor->SetMaxLength(14);
  NameEditor->PasteAllowed = true;
  NameEditor->SetTextColor(kEditorColor);
  NameEditor->OutlineColor = kOutline;
  NameEditor->OnEnter = [this] { Confirm(); };
  static const char* const kLabels[] = {"花費10萬霜幣", "使用軍團玉璽"};
  for (int tag = 0; tag < 2; ++tag) {
    auto* radio = new TLH_RadioBox(this);
    radio->SetPosition(kWidth / 2 - 60, 110 + 25 * tag);
    radio->SetSize(16, 16);
    radio->SetLabel(B5(kLabels[tag]), kLabelColor, kOutline, 2);
    radio->Tag = tag;
    radio->OnLeftUpTag = [this](int32_t t) { SelectPayment(t); };
    Radios[size_t(tag)] = radio;
  }
  // Matches the initial Payment of 0; SelectPayment relies on the checked button being the one at
  // index Payment.
  Radios[0]->Checked = true;
  OkButton = army_kit::Button(this, "btn_OK_B", 40, kHeight - 40, 72, 25, [this] { Confirm(); });
  OkButton->SetTextColor(0xFFFF);
  CancelButton = army_kit::Button(this, "btn_cancel", kWidth - 110, kHeight - 40, 72, 25, [this] { Hide(); });
  CancelButton->SetTextColor(0xFFFF);
  CloseCross = army_kit::Button(this, "btn_close_s", kWidth - 25, 3, 17, 17, [this] { Hide(); });
  TitlePicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_CreateArmyName") : -1;
  Visible = false;
}

void TSe_ArmyCreateForm::Show() {
  TSe_Form::Show();
  // Only the name starts afresh; the payment chosen at the last opening stays selected.
  ClearName();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(NameEditor);
}

void TSe_ArmyCreateForm::Hide() {
  // Has to be read before the base class hides the window, or the state before the call is lost.
  const bool shown = Visible;
  TSe_Form::Hide();
  // Only a closing ends the event step; hiding an already hidden window closes nothing.
  if (shown) army_kit::StepDone();
}

void TSe_ArmyCreateForm::Paint() {
  TSe_Form::Paint();
  if (TitlePicture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->Draw(TitlePicture, at.X + 32, at.Y + 50);
}

void TSe_ArmyCreateForm::SelectPayment(int32_t Tag) {
  if (Tag < 0 || Tag > 1) return;
  // Unchecking first matters when the chosen button is clicked again: the next line then checks it
  // once more.
  Radios[Payment]->Checked = false;
  Radios[size_t(Tag)]->Checked = true;
  Payment = uint8_t(Tag);
}

void TSe_ArmyCreateForm::ClearName() {
  if (NameEditor) NameEditor->Clear();
}

// The checks run from cheap to specific and stop at the first failure. Closed founding shuts the
// window; the other refusals leave it open so the player can correct the input, and a forbidden
// name is also cleared. Exactly 100,000 money is enough, since only less than kFee is refused.
void TSe_ArmyCreateForm::Confirm() {
  namespace as = army_seams;
  if (!as::Ask(as::ShellHooks.FoundingOpen, false)) {
    ShowNotice(B5("目前不開放軍團創立"), 1200);
    return Hide();
  }
  const std::string name = NameEditor->GetText();
  if (name.empty()) {
    ShowNotice(B5("請輸入軍團名稱"), 1500);
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(NameEditor);
    return;
  }
  if (!Player || Player->Level < 20) return ShowNotice(B5("等級不足無法創立"), 1500);
  if (Payment == 0 && Player->Gold < kFee) return ShowNotice(B5("金錢不足，需10萬霜幣才可創建軍團"), 2000);
  // The hook may be unset, which counts as having no seal; a found slot is a number above 0.
  if (Payment == 1 && (!ItemHooks.FindItemSlot || ItemHooks.FindItemSlot(kSealItem, false, 0) <= 0))
    return ShowNotice(B5("軍團玉璽不足!"), 2000);
  if (FNameTaboo && FNameTaboo->FindTabooWord(name) != 0) {
    ShowNotice(B5("團名不合法而失敗"), 1500);
    return ClearName();
  }
  if (FConnect) {
    // SedMsg is given only the two message numbers, so the name and payment must be in State.Army
    // before the call.
    FConnect->State.Army.Payment = Payment;
    FConnect->State.Army.Name = name;
    FConnect->SedMsg(39, 1);
  }
  Hide();
}

void TSe_ArmyCreateForm::ShowRespondResult(std::string_view Payload) {
  static const char* const kTexts[] = {"符合規定等待響應中...", "響應中成功", "目前狀態不可響應",
                                       "目前你已有響應中的軍團", "與其他團名重複而失敗", "目前無法創立軍團",
                                       "已在其他軍團中", "創團響應時間已過!請重新創立",
                                       "伺服器軍團數已滿請等待其他軍團解散或加入其他軍團"};
  const uint8_t code = army_payload::U8(Payload, 1);
  // Codes start at 1 and the table at 0: code 5 shows kTexts[4], the duplicate name. Other codes
  // are ignored.
  if (code >= 1 && code <= 9) ShowNotice(B5(kTexts[code - 1]), 2000);
}
