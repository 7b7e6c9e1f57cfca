/*
 * Builds the dice table's windows: the full-screen form with its buttons and value plates, the
 * stake dialog and the rules. The round itself lives in RE_BiDaXiao, which the handlers test for
 * null before use. Clicks go to its methods, and the plates read its numbers afresh on every
 * paint. The dialog writes Stake itself, but only after CheckStake has accepted the amount.
 */
#include "minigames/RE_BiDaXiaoForms.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "minigames/RE_BiDaXiao.h"
#include "minigames/RulesWindow.h"
#include "minigames/TableGameKit.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/wb_Chinese.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr uint32_t kPlateText = 21;
constexpr int32_t kLineHeight = 20;

TSe_Button* AddButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

// The amount in the box; false for text that is not a number.
bool AmountIn(const std::string& Text, int64_t& Amount) {
  // Ten digits at most always fit in 64 bits, so stoll below cannot throw. Signs and spaces are
  // refused too; "0050" reads as 50.
  if (Text.empty() || Text.size() > 10 || Text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  Amount = std::stoll(Text);
  return true;
}

int64_t DiceCash() {
  // Uses the table's own Cash when there is one, the same figure CheckStake compares with.
  return RE_BiDaXiao ? RE_BiDaXiao->Cash : table_game::Money();
}

}  // namespace

TRE_BackGround::TRE_BackGround() {
  Name = "TRE_BackGround";
  SetupPicture("", 0, 0, ScreenWidth, ScreenHeight, false);
  Draggable = false;
  CanMinimise = false;
  ReadmeButton = AddButton(this, "btn_readme", 700, 20, 70, 25);
  ReadmeButton->OnLeftUp = [] {
    if (RE_BiDaXiaoHelp) RE_BiDaXiaoHelp->ToggleVisible();
  };
  LeaveButton = AddButton(this, "btn_Leave_Blue", 700, 55, 72, 25);
  LeaveButton->OnLeftUp = [] {
    if (RE_BiDaXiao) RE_BiDaXiao->Leave();
  };
  // Lies over plate 2, the one Paint fills with Stake, so a click on the shown stake opens the
  // dialog.
  StakeButton = AddButton(this, "", PlateX(2), PlateY(), 120, 21);
  StakeButton->PixelHit = false;  // no picture: its whole rectangle takes the click
  StakeButton->SetHintText(B5("設定賭金(10~1000)"));
  StakeButton->OnLeftUp = [] {
    if (RE_BiDaXiao) RE_BiDaXiao->OpenStakeDialog();
  };
  BigButton = AddButton(this, "BiDaXiao_Da", 90, 314, 248, 188);
  BigButton->OnLeftUp = [] {
    if (RE_BiDaXiao) RE_BiDaXiao->ChooseSide(1);
  };
  SmallButton = AddButton(this, "BiDaXiao_Xiao", 460, 314, 250, 188);
  SmallButton->OnLeftUp = [] {
    if (RE_BiDaXiao) RE_BiDaXiao->ChooseSide(2);
  };
  // The areas' pictures are frames round the table's felt: the whole face takes the bet.
  BigButton->PixelHit = SmallButton->PixelHit = false;
  // Stays hidden until the table's Start shows it.
  Visible = false;
}

void TRE_BackGround::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // Pinned to the origin on every frame, because the plates are drawn at screen positions and must
  // stay in line with the buttons.
  X = Y = 0;
  TSe_panel::Render(Input);
}

int32_t TRE_BackGround::PlateX(int Plate) const {
  // On a screen 800 wide, plates 1, 2 and 3 start at 320, 480 and 640.
  return (ScreenWidth / 10) * (2 + 2 * Plate);
}

int32_t TRE_BackGround::PlateY() const {
  return ScreenHeight - 80;
}

void TRE_BackGround::Paint() {
  TSe_Form::Paint();
  if (Se_UIHandler) Se_UIHandler->MoveWindowTo(this, 0);
  if (!Se_CachePicDB) return;
  // Looked up when first drawn: a table that never opens costs no look-up.
  if (PlatePic < 0 && !PicturesLooked) {
    // Set before the look-up, so a picture that is not found is not searched for again on every
    // paint.
    PicturesLooked = true;
    PlatePic = table_game::Picture("panel16");
    for (int i = 1; i <= 4; ++i) IconPics[size_t(i)] = table_game::Picture("icon_price" + std::to_string(i));
  }
  const int32_t plateWidth = Se_CachePicDB->PictureWidth(PlatePic);
  const int32_t iconWidth = Se_CachePicDB->PictureWidth(IconPics[1]);
  // The field width in characters, at 9 pixels each, which sets the numbers to the right: a plate
  // 120 wide gives 13. It is at least 1 when the plate has no width.
  const int width = std::max(plateWidth / 9, 1);
  // Entry 0 is unused, so that the index is also the number of the plate and of its icon: shown
  // amount, stake, cash.
  const int32_t values[4] = {0, RE_BiDaXiao ? RE_BiDaXiao->Shown : 0, RE_BiDaXiao ? RE_BiDaXiao->Stake : 0,
                             RE_BiDaXiao ? RE_BiDaXiao->Cash : 0};
  for (int i = 1; i <= 3; ++i) {
    const int32_t x = PlateX(i), y = PlateY();
    Se_CachePicDB->Draw(PlatePic, x, y);
    Se_CachePicDB->Draw(IconPics[size_t(i)], x - iconWidth - 3, y + 2);
    Se_CachePicDB->Draw(IconPics[4], x + 3, y + 2);
    char text[32];
    std::snprintf(text, sizeof text, "%*d", width, values[i]);
    Twb_Chinese::TextOut(x + 5, y + 2, 0, kPlateText, OutlineColor, 0, kLineHeight, text, nullptr, 0);
  }
}

TRE_Bet::TRE_Bet() {
  Name = "TRE_Bet";
  // Relies on the base constructor having set the size and made the buttons. The dialog is centred
  // on x 400 with its lower edge at y 300.
  SetPosition(400 - Width / 2, 300 - Height);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton->OnLeftUp = [this] { Cancel(); };
  UpButton->OnLeftUp = [this] { StepUp(); };
  DownButton->OnLeftUp = [this] { StepDown(); };
}

void TRE_Bet::Show() {
  // The table game itself asks for the dialog, so the base dialog's refusal does not apply.
  TSe_Form::Show();
  // Offers the last accepted stake again, or 10 before there is one.
  AmountBox->SetText(std::to_string(std::max<int32_t>(LastStake, 10)));
}

void TRE_Bet::Release() {
  if (Se_UIHandler) Se_UIHandler->RemoveWindow(this);
}

void TRE_Bet::StepUp() {
  int64_t amount = 0;
  if (!AmountIn(AmountBox->GetText(), amount)) return;
  // Capped at the cash only; the table's limit of 1000 is left to Confirm. Text that is no number
  // leaves the box as it is.
  AmountBox->SetText(std::to_string(std::min(DiceCash(), amount + Step)));
}

void TRE_Bet::StepDown() {
  int64_t amount = 0;
  if (!AmountIn(AmountBox->GetText(), amount)) return;
  // The amount stays above 0 but may fall below 10, which Confirm then refuses.
  if (amount > Step) AmountBox->SetText(std::to_string(amount - Step));
}

void TRE_Bet::Confirm() {
  int64_t amount = 0;
  // The state is tested again because the round can open while the dialog is still up, and the
  // stake must not change under a running bet.
  if (!RE_BiDaXiao || RE_BiDaXiao->State != TRE_BiDaXiao::kBetting) return;
  // A refused amount leaves the dialog open for another try.
  if (!AmountIn(AmountBox->GetText(), amount) || !RE_BiDaXiao->CheckStake(amount)) return;
  // CheckStake has held the amount to 10 to 1000, so the narrowing loses nothing.
  RE_BiDaXiao->Stake = LastStake = static_cast<int32_t>(amount);
  Hide();
}

void TRE_Bet::Cancel() {
  Hide();
}

TRE_Readme::TRE_Readme() {
  Name = "TRE_Readme";
  static constexpr TRulesLayout kLayout{400, 360, 20,  35, 355, 270,       30,      40,
                                        340, 270, 375, 35, 270, "Panel10", "bar_h4"};
  // Flush with the right edge of the screen, a quarter of the way down.
  SetPosition(ScreenWidth - kLayout.Width, ScreenHeight / 4);
  Memo = LayOutRules(*this, kLayout, {});
  AddHideButton(*this, "btn_close", 165, 325, 72, 25);
  Visible = false;
}

void TRE_Readme::Release() {
  if (Se_UIHandler) Se_UIHandler->RemoveWindow(this);
}

TRE_BiDaXiaoHelp::TRE_BiDaXiaoHelp() {
  Name = "TRE_BiDaXiaoHelp";
  // These lines repeat rules kept in the table's code: the limits 10 and 1000 from CheckStake and
  // the split between 10 and 11 from the announcement. A change there needs one here.
  for (const char* line :
       {" 賭大小說明：", " 1、玩法為3顆骰子。", " 2、由莊家搖骰，玩家注骰子點數總合為大", "    或小。",
        " 3、點數總合為3~10為小，11~18為大。", " 4、賭注下限為10金，上限為1000金。", " 5、賠率為1：1。",
        " 6、中途可以隨時離開賭局。"})
    Memo->AddLine(B5(line));
}
