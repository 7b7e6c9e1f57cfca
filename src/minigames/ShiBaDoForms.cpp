/*
 * Builds the windows of a three-dice betting table: the table itself, the dialog that sets the
 * stake and the page of rules. The forms keep no game state of their own. Button clicks go out
 * through the global SBDManager, and Paint reads the result amount, stake and cash back from it
 * each time, so a new stake shows on the next paint. Handlers and Paint test the globals at the
 * moment of use, because the manager may not exist then.
 */
#include "minigames/ShiBaDoForms.h"

#include <cstdio>
#include <string>

#include "minigames/SBDManager.h"
#include "minigames/TableGameKit.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/wb_Chinese.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr uint32_t kYellow = 0xFFFF;
constexpr uint32_t kSayMs = 1200;
constexpr int32_t kLowest = 100, kHighest = 10000;

TSe_Button* AddButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->SetTextColor(kYellow);
  return b;
}

}  // namespace

TShiBaDoMain::TShiBaDoMain() {
  Name = "TShiBaDoMain";
  SetupPicture("", 0, 0, 800, 600, false);
  Draggable = false;
  CanMinimise = false;
  ReadmeButton = AddButton(this, "btn_readme", 700, 10, 70, 25);
  ReadmeButton->OnLeftUp = [] {
    if (MR_ShiBaDouHelp) MR_ShiBaDouHelp->ToggleVisible();
  };
  LeaveButton = AddButton(this, "btn_Leave_Blue", 700, 50, 72, 25);
  LeaveButton->OnLeftUp = [] {
    if (SBDManager) SBDManager->Leave();
  };
  ThrowButton = AddButton(this, "Btn_TDice1", 620, 430, 42, 36);
  ThrowButton->OnLeftUp = [] {
    if (SBDManager) SBDManager->Throw();
  };
  StakeButton = AddButton(this, "", 440, 500, 120, 25);
  StakeButton->PixelHit = false;  // no picture: its whole rectangle takes the click
  StakeButton->OnLeftUp = [] {
    if (SBDManager) SBDManager->ToggleStakeDialog();
  };
  Visible = false;
}

void TShiBaDoMain::Show() {
  TSe_Form::Show();
  ThrowButton->Visible = true;
}

void TShiBaDoMain::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // Pinned to the origin again on every frame. The call below goes straight to TSe_panel and
  // bypasses TSe_Form::Render.
  X = Y = 0;
  TSe_panel::Render(Input);
}

void TShiBaDoMain::Paint() {
  TSe_Form::Paint();
  if (Se_UIHandler) Se_UIHandler->MoveWindowTo(this, 0);
  if (!Se_CachePicDB) return;
  // Looked up when first drawn: a table that never opens costs no look-up.
  if (PlatePic < 0 && !PicturesLooked) {
    // Set before the look-ups, so a missing picture is not searched for again on every paint.
    PicturesLooked = true;
    for (int i = 1; i <= 4; ++i)
      PriceIcons[size_t(i)] = table_game::Picture("Icon_Price" + std::to_string(i));
    PlatePic = table_game::Picture("panel16");
  }
  // Slot 0 is a filler that lets plate i read values[i] and ends[i].
  const int32_t values[4] = {0, SBDManager ? SBDManager->ResultAmount : 0, SBDManager ? SBDManager->Stake : 0,
                             SBDManager ? SBDManager->Cash : 0};
  const int32_t ends[4] = {0, 364, 545, 726};
  for (int i = 1; i <= 3; ++i) {
    Se_CachePicDB->Draw(PriceIcons[size_t(i)], 180 * i + 40, 503);
    Se_CachePicDB->Draw(PlatePic, 180 * i + 78, 500);
    Se_CachePicDB->Draw(PriceIcons[4], 180 * i + 80, 505);
    const std::string text = std::to_string(values[i]);
    // Right-aligned by allowing 8 pixels a character: on plate 1 a stake-sized text of three
    // digits starts at 364 - 24 = 340.
    Twb_Chinese::TextOut(ends[i] - 8 * int32_t(text.size()), 503, 0, TextColor, 0, 0, 12, text, nullptr, 0);
  }
}

TStakesMoeny::TStakesMoeny() {
  Name = "TStakesMoeny";
  SetupPicture("Form_ThrowMoney", 300, 400, 200, 90, false);
  OkButton->OnLeftUp = [this] { Confirm(); };
}

void TStakesMoeny::Show() {
  // The table game itself asks for the dialog, so the base dialog's refusal does not apply.
  TSe_Form::Show();
  AmountBox->SetText(std::to_string(kLowest));
}

// With less than the lowest stake in hand nothing happens and the dialog stays open. Text that is
// no plain number also keeps it open, reset to 0. A parsed amount closes it, whether taken or
// refused with a message.
void TStakesMoeny::Confirm() {
  const int64_t money = table_game::Money();
  if (money < kLowest) return;
  const std::string& text = AmountBox->GetText();
  // Digits only and ten at most, so stoll meets neither a sign nor a number out of its range.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
    AmountBox->SetText("0");
    return;
  }
  const int64_t amount = std::stoll(text);
  // Both limits are inclusive and come before the purse: 20000 with 500 in hand reports the upper
  // limit, not the lack of money.
  if (amount < kLowest) {
    table_game::Say("賭金下限為100金", kSayMs);
  } else if (amount > kHighest) {
    table_game::Say("賭金上限為10000金", kSayMs);
  } else if (amount > money) {
    table_game::Say("你身上金錢不足喔!", kSayMs);
  } else if (SBDManager) {
    SBDManager->Stake = static_cast<int32_t>(amount);
  }
  Hide();
}

TMR_ShiBaDouHelp::TMR_ShiBaDouHelp()
    : TTableRulesForm(
          "TMR_ShiBaDouHelp",
          {"擲骰子規則：", "ㄧ.玩法為3顆骰子。",
           "二.必須有兩顆以上骰子為同點數,則比另一顆骰子點數大小,若無兩顆以上骰子為同點數,則需再擲一次,"
           "直到有點數為止,三顆骰子相同點數,為一色。",
           "三.賭注下限為 100金,上限為 10000金。", "四.玩家可點選賭注修改賭金。", "五.由玩家先擲,莊家後擲。",
           "六.點數大者獲勝。", "七.賠率1：1,若擲出一色則直接獲勝,賠率1：3。", "八.點數若相同,則莊家獲勝。",
           "九.中途隨時可以離開賭局,但擲出骰子後至賭局結束前離開,則莊家直接獲勝。"},
          427, 5, 17) {}

void TMR_ShiBaDouHelp::ToggleVisible() {
  if (Visible) return Hide();
  Show();
}
