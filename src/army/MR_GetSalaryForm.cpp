/*
 * Exchanges contribution points for army gold through a small window with one number field. Show
 * empties the field, Enter or the OK button runs Confirm, and Confirm checks the amount against
 * the player and the army before it asks a question. Accepting that question stores the points in
 * the connection's state, sends 39/63 and hides the window. Cancelling goes through Hide as well,
 * so both ways out of an open window reach StepDone.
 */
#include "army/MR_GetSalaryForm.h"

#include "army/ArmyWindowKit.h"
#include "army/CY_Organ.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/ItemHooks.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int32_t kWidth = 250, kHeight = 160;
constexpr int64_t kMoneyCap = 9999999;

}  // namespace

TMR_GetSalaryForm::TMR_GetSalaryForm() {
  Name = "TMR_GetSalaryForm";
  // The standard dialog's rule places it: centred horizontally, 125 px from the top.
  SetupNineSlice(*this, "form_module", 0, 0, kWidth, kHeight, 50);
  SetCloseButtonPos(kWidth - 25, 5);
  AmountEditor = new TSe_Editor(this);
  AmountEditor->SetupPicture("editor", 60, 80, 140, 24, true, 0, 0, 132, 24);
  AmountEditor->SetMargins(5, 5, 5, 5);
  AmountEditor->UpdateLayout();
  AmountEditor->SetInputFilter(1);
  AmountEditor->SetMaxLength(7);
  AmountEditor->PasteAllowed = true;
  AmountEditor->SetTextColor(0x91EBF4);
  AmountEditor->OutlineColor = 0x1E2F40;
  AmountEditor->OnEnter = [this] { Confirm(); };
  OkButton = army_kit::Button(this, "btn_OK_B", 40, 120, 72, 25, [this] { Confirm(); });
  OkButton->SetTextColor(0xFFFF);
  CancelButton = army_kit::Button(this, "btn_cancel", 140, 120, 72, 25, [this] { Hide(); });
  CancelButton->SetTextColor(0xFFFF);
  IconPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_Salary") : -1;
  Visible = false;
}

void TMR_GetSalaryForm::Show() {
  TLH_Form::Show();
  AmountEditor->Clear();
}

// Visible is read before the base class hides the window, so StepDone runs when an open window
// closes and not for a Hide on one already down.
void TMR_GetSalaryForm::Hide() {
  const bool shown = Visible;
  TLH_Form::Hide();
  if (shown) army_kit::StepDone();
}

void TMR_GetSalaryForm::Paint() {
  TLH_Form::Paint();
  if (IconPicture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->Draw(IconPicture, at.X + 27, at.Y + 50);
}

// Widened before the product, which could pass 32 bits. 101 points at policy 3 make 151.5 and
// round to 152; at policy 1 they make 50.5 and round to 50.
int64_t TMR_GetSalaryForm::Salary(int32_t Points, int32_t Policy) {
  return rtl::Round(double(int64_t{Points} * Policy) / 2.0);
}

void TMR_GetSalaryForm::Confirm() {
  const std::string& text = AmountEditor->GetText();
  if (text.empty() || !CY_OrganManage || !Player) return;
  const TCY_OrganManage& m = *CY_OrganManage;
  const int32_t points = int32_t(std::stol(text));  // at most 7 digits
  if (points > m.MemberContribution(Player->Id)) return ShowNotice(B5("貢獻度不足"), 1200);
  if (points > kMaxPoints || points < kMinPoints)
    return ShowNotice(rtl::Format(B5("最少需 %d 貢獻度，最多 %d 貢獻度"), kMinPoints, kMaxPoints), 1200);
  const int64_t salary = Salary(points, m.Policies[5]);
  // The cap and the treasury are both tested with the full salary, tax not taken off: 500 points
  // at policy 4 count as 1000 gold, and the 50 tax is only named in the question.
  if (int64_t{Player->Gold} + salary > kMoneyCap) return ShowNotice(B5("金錢容量不足.."), 1200);
  if (salary > m.Resources[1])
    return ShowNotice(rtl::Format(B5("資源-%s不足"), TCY_OrganManage::ResourceName(1)), 1200);
  const int64_t tax = rtl::Round(double(salary) * 0.05);
  army_kit::AskConfirm(rtl::Format(B5("確定使用 %d 貢獻度 換取薪水 %d 金，稅金 %d 金"), points, salary, tax),
                       [this, points] {
                         // The points were captured by value, so editing the field while the
                         // question is open doesn't change what is sent.
                         if (FConnect) {
                           FConnect->State.Army.SalaryPoints = points;
                           FConnect->SedMsg(39, 63);
                         }
                         Hide();
                       });
}
