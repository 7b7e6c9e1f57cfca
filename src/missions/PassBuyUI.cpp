/*
 * Shows what buying the season pass gives and costs, and sends the purchase request. The
 * constructor builds the widgets and sums the reward list once from the pass tables, while showing
 * the window reads the price again and fills the rows. Scrolling slides eight rows over the list,
 * and painting refills them when the bar has moved. The buy click makes its checks locally, leaves
 * the pass id in the shared PassArgs and sends message 95/1; it does not close the window itself.
 */
#include "missions/PassBuyUI.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "missions/PassDocUI.h"
#include "missions/PassWidgets.h"
#include "missions/Read_PassDocument.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"

namespace {

using namespace pass_widgets;

constexpr uint32_t kYellow = 65535;
constexpr uint32_t kWhite = 0xFFFFFF;

std::string ItemName(uint16_t ItemId) {
  return FItem ? FItem->GetName(ItemId) : std::string();
}

}  // namespace

// Merges awards by item with a linear search, skipping those whose PaidItem is 0. Two awards of
// item 7 with counts 200 and 60 become one entry of 260.
std::vector<TPassBuyItem> TPassBuyUI::BuildRewardList(const std::vector<const RD_PassAward*>& Awards) {
  std::vector<TPassBuyItem> list;
  for (const RD_PassAward* a : Awards) {
    if (a->PaidItem == 0) continue;
    auto e = std::find_if(list.begin(), list.end(),
                          [a](const TPassBuyItem& i) { return i.ItemId == a->PaidItem; });
    // insert may move the vector's storage, so e is taken from its result before it is used.
    if (e == list.end()) e = list.insert(list.end(), {a->PaidItem, 0});
    e->Count = uint16_t(e->Count + a->PaidCount);
  }
  // Item ids are unique after the merge, so the id settles equal counts and the order does not
  // depend on the table.
  std::stable_sort(list.begin(), list.end(), [](const TPassBuyItem& x, const TPassBuyItem& y) {
    return x.Count != y.Count ? x.Count < y.Count : x.ItemId < y.ItemId;
  });
  return list;
}

TPassBuyUI::TPassBuyUI() {
  Name = "TPassBuyUI";
  SetupPicture("Form_PassDocument_03", 0, 0, 331, 640, false);
  SetPosition((int32_t(ScreenWidth) - 331) / 2, int32_t(ScreenHeight) / 2 - 320);
  SetCloseButtonPos(Width - 25, 4);
  for (int i = 1; i <= 2; ++i) Gifts[size_t(i - 1)] = pass_widgets::Icon(this, 69 * i + 50, 89);
  for (int i = 1; i <= kRows; ++i) Rows[size_t(i - 1)] = pass_widgets::Icon(this, 50, 40 * i + 255);
  const pass_widgets::TBarWithArrows scroll =
      pass_widgets::ScrollBar(this, 300, 235, 365, 222, 600, [this] { FillRows(); });
  ScrollBar = scroll.Bar;
  Arrows = scroll.Arrows;
  BuyButton = Button(this, "btn_Buy_M", 118, 148, 46, 25);
  BuyButton->OnLeftUp = [this] { Buy(); };
  CancelButton = Button(this, "btn_Cancel_M", 185, 148, 46, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  // Gifts and rewards are read here and not again in Show, so RD_PassDocMgr must be filled before
  // the window is built.
  if (const RD_PassInfo* info = RD_PassDocMgr ? RD_PassDocMgr->Info(1) : nullptr) {
    pass_widgets::ShowItem(Gifts[0], info->GiftItem1, info->GiftCount1);
    pass_widgets::ShowItem(Gifts[1], info->GiftItem2, info->GiftCount2);
  }
  Rewards =
      BuildRewardList(RD_PassDocMgr ? RD_PassDocMgr->AwardsOfKind(2) : std::vector<const RD_PassAward*>{});
  ScrollBar->SetRange(int32_t(Rewards.size()), kRows);
  const bool bar = Rewards.size() > size_t(kRows);
  ScrollBar->Visible = bar;
  for (auto* a : Arrows) a->Visible = bar;
  Visible = false;
}

void TPassBuyUI::Show() {
  TLH_Form::Show();
  for (auto* g : Gifts) g->Visible = g->ItemId() != 0;
  const RD_PassInfo* info = RD_PassDocMgr ? RD_PassDocMgr->Info(1) : nullptr;
  Price = info ? info->Price : 0;
  FillRows();
}

void TPassBuyUI::FillRows() {
  const int32_t p = std::max(0, ScrollBar->Position);
  for (int i = 0; i < kRows; ++i) {
    const size_t index = size_t(p + i);
    TLH_ItemImage* row = Rows[size_t(i)];
    row->Visible = index < Rewards.size();
    if (!row->Visible) continue;
    // SetItem gets a count capped to 8 bits; the full count is written after it, so 260 goes in as
    // 255 and ends as 260.
    row->SetItem(Rewards[index].ItemId, uint8_t(std::min<uint16_t>(Rewards[index].Count, 255)));
    row->Count = Rewards[index].Count;
  }
  filledFrom_ = p;
}

// With no Player the bought check is passed over and the silver check refuses. Price is the one
// Show read, so Show has to run first.
void TPassBuyUI::Buy() {
  const RD_PassInfo* info = RD_PassDocMgr ? RD_PassDocMgr->Info(1) : nullptr;
  if (!info) return MessageBox(rtl::Format(B5("通行証錯誤碼: %d"), 100));
  if (Player && Player->FlagBit(info->BoughtFlag)) return MessageBox(B5("通行証已經購買過了"));
  if (!Player || Player->OfficialSilver < int32_t(Price)) return MessageBox(B5("伺服器官銀不足"));
  PassArgs.clear();
  // Lowest byte first: id 0x01020304 goes out as 04 03 02 01.
  for (int b = 0; b < 4; ++b) PassArgs.push_back(char(PassId >> (8 * b)));
  if (FConnect) FConnect->SedMsg(95, 1);
}

void TPassBuyUI::Paint() {
  if (filledFrom_ != ScrollBar->Position) FillRows();
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const uint16_t item1 = Gifts[0]->ItemId(), item2 = Gifts[1]->ItemId();
  DrawFont->TextOut12(at.X + 35, at.Y + 40, rtl::Format(GetGameText(4522), int(Price)), kYellow, 0, 0, false);
  DrawFont->TextOut12(at.X + 35, at.Y + 60,
                      rtl::Format(GetGameText(4523), int(Gifts[0]->Count), ItemName(item1),
                                  int(Gifts[1]->Count), ItemName(item2)),
                      kYellow, 0, 0, false);
  DrawFont->TextOut12(at.X + 85, at.Y + 130, GetGameText(4524), kYellow, 0, 0, false);
  DrawFont->TextOut16(at.X + 42, at.Y + 250, GetGameText(4529), kYellow, 0, 0, false);
  for (const TLH_ItemImage* row : Rows) {
    if (!row->Visible) continue;
    DrawFont->TextOut16(at.X + row->X + 40, at.Y + row->Y + 5,
                        rtl::Format("%s  * %d", ItemName(row->ItemId()), int(row->Count)), kWhite, 0, 0,
                        false);
  }
}
