/*
 * Shows the next timed reward and lets the player claim it with a double-click. RevRewardList
 * stores the reward block, SyncCounters shows or hides the form from the player's counters, and
 * Show picks the reward after the last one claimed. Paint also drives the countdown, so the
 * remaining time runs down as the form is painted.
 */
#include "items/MS_OnlineTreasureForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "items/LH_CarryOnBank.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/MS_ItemImg.h"
#include "text/DrawFont.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Button.h"

namespace tk = item_talk;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 8421504;
constexpr uint8_t kRewardKind = 22;

}  // namespace

TMS_OnlineTreasureForm::TMS_OnlineTreasureForm() {
  Name = "TMS_OnlineTreasureForm";
  SetupPicture("panel4-1", ScreenWidth - 250, 100, kWidth, kHeight, true);
  SetMargins(5, 5, 5, 5);
  SetSize(kWidth, kHeight);
  // Looked up before the icon is placed, because GridX and GridY take the picture's size and fall
  // back to 40 without it.
  if (Se_CachePicDB) GridPicture = Se_CachePicDB->FindPicture("icon_ItemGrid_01");
  RewardIcon = new TMS_ItemImg(this);
  RewardIcon->SetSize(34, 34);
  RewardIcon->SetSlotKind(kRewardKind, 0);
  RewardIcon->Tag = 0;
  RewardIcon->OnDblClickTag = [this](int32_t) { Claim(); };
  BackgroundButton = new TSe_Button(this);
  BackgroundButton->SetupPicture("btn_046", kWidth - 18, 5, 13, 13, false);
  BackgroundButton->SetHintText(B5("切換背景顯示"));
  BackgroundButton->OnLeftUp = [this] { BackgroundOff = BackgroundOff ? 0 : 1; };
  RewardIcon->SetPosition(GridX() + 3, GridY() + 3);
  Visible = false;
}

int32_t TMS_OnlineTreasureForm::GridX() const {
  const int32_t w = GridPicture >= 0 && Se_CachePicDB ? Se_CachePicDB->PictureWidth(GridPicture) : 40;
  return (kWidth - w) / 2;
}

int32_t TMS_OnlineTreasureForm::GridY() const {
  const int32_t h = GridPicture >= 0 && Se_CachePicDB ? Se_CachePicDB->PictureHeight(GridPicture) : 40;
  return kHeight - 5 - h;
}

// Parts that are zero are dropped: 3725 seconds give 01, 02 and 05 with their units, 3600 gives
// the hours alone, and 0 gives an empty string.
std::string TMS_OnlineTreasureForm::TimeText(uint16_t Seconds) {
  const int hours = Seconds / 3600, minutes = (Seconds / 60) % 60, seconds = Seconds % 60;
  if (hours == 0 && minutes == 0 && seconds == 0) return {};
  std::string text = B5("剩餘時間:");
  if (hours) text += rtl::Format("%.2d", hours) + B5("時");
  if (minutes) text += rtl::Format("%.2d", minutes) + B5("分");
  if (seconds) text += rtl::Format("%.2d", seconds) + B5("秒");
  return text;
}

void TMS_OnlineTreasureForm::ShowReward(int N) {
  // Emptied first, so a number out of range, a zero id or count, or an unknown item leaves a blank
  // icon.
  RewardIcon->Empty();
  if (N < 1 || N > RewardCount() || N > int(kEntries)) return;
  const size_t at = kFirstEntry + size_t(N) * kEntrySize;
  const uint16_t id = uint16_t(RewardBlock[at] | RewardBlock[at + 1] << 8);
  const uint8_t count = RewardBlock[at + 2];
  rItemInfo item;
  if (id == 0 || count == 0 || !FindItemInfo(id, item)) return;
  RewardIcon->SetItemNumber(id, count);
}

void TMS_OnlineTreasureForm::Show() {
  TSe_Form::Show();
  // Restarts the running second, so the next decrement comes at least 1000 ms after this call.
  TickStamp = platform::GetTickCount();
  if (!Player) return;
  const int available = Player->TreasureA, claimed = Player->TreasureStage;
  RewardIcon->SetHintText(claimed < available ? B5("可雙擊領取") : std::string());
  if (available == 0 || RewardCount() >= claimed + 1) ShowReward(claimed + 1);
}

void TMS_OnlineTreasureForm::Claim() {
  if (!Player || Player->TreasureA == 0 || Player->TreasureStage >= Player->TreasureA) return;
  if (!ThingManage || ThingManage->FirstFreeSlot() == 0) return tk::Notice("身上空間不足");
  // Just asks the server; the counters and the icon are left as they are.
  if (FConnect) FConnect->SedMsg(23, 88);
}

void TMS_OnlineTreasureForm::RevRewardList(std::string_view Payload) {
  RewardBlock.fill(0);
  // A short list fills the cleared block as far as it reaches.
  const std::string_view block = Payload.size() > 1 ? Payload.substr(1, kBlockSize) : std::string_view{};
  std::copy(block.begin(), block.end(), RewardBlock.begin());
  if (RewardCount() == 0) Hide();
}

void TMS_OnlineTreasureForm::SyncCounters() {
  if (!Player) return;
  // A stage equal to the reward count means nothing is left to claim: with 3 rewards, stage 3
  // hides the form and stage 2 shows it.
  if (RewardCount() == 0 || RewardCount() == Player->TreasureStage)
    Hide();
  else
    Show();
}

void TMS_OnlineTreasureForm::CountDown() {
  if (!Player || RewardCount() == 0 || Player->TreasureValue == 0 || TickStamp == 0) return;
  const uint32_t now = platform::GetTickCount();
  // Unsigned subtraction survives the tick counter's wrap: from FFFFFF00 to 000002E8 is 1000 ms.
  if (now - TickStamp < 1000) return;
  --Player->TreasureValue;
  TickStamp = now;
}

void TMS_OnlineTreasureForm::Paint() {
  Picture = BackgroundOff ? -1 : (Se_CachePicDB ? Se_CachePicDB->FindPicture("panel4-1") : -1);
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (!BackgroundOff) DrawDarkVeil(*this, 2, 2);
  if (GridPicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(GridPicture, at.X + GridX(), at.Y + GridY());
  CountDown();
  if (!Player || !DrawFont) return;
  const std::string line = Player->TreasureStage < Player->TreasureA ? B5("可領取") : TimeText(Player->TreasureValue);
  // Counts 8 pixels per byte, so a two-byte Big5 character takes 16: a 6-byte text is 48 wide and
  // starts at 76 in a width of 200.
  const int32_t x = at.X + (Width - int32_t(line.size()) * 8) / 2;
  DrawFont->TextOut16(x, at.Y + 16, line, kWhite, kGrey, 2, false);
}
