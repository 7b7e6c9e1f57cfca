/*
 * Draws one lot of the auction window and keeps the two numbers the player types for it. SetLot
 * copies a lot in, shows its item and turns the countdown's elapsed time into start stamps; Paint
 * then reads that copy, and DrawBulbs asks BulbLit which bulbs have come due. Changes in the boxes
 * go through ClampBid and ClampRaise, which keep BidValue and RaiseValue in step with the text.
 * Clear returns the panel to its empty state, with both buttons hidden.
 */
#include "trade/CC_AuctionPanel.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "trade/TradeCommon.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr int32_t kWidth = 567, kHeight = 57;
constexpr uint8_t kLotKind = 21;
constexpr int32_t kMaxBox = 9'999'999;
constexpr uint32_t kLabel = 0xF6F6F6;
constexpr uint32_t kOutline = 0x1E2F40;

TSe_Editor* Box(TSe_GrBasic* Parent, int32_t Y) {
  auto* e = new TSe_Editor(Parent);
  e->Alignment = 2;
  e->SetInputFilter(1);
  e->SetMaxLength(8);
  SetupNineSlice(*e, "Editor_S", 233, Y, 67, 22);
  e->SetTextColor(kLabel);
  e->OutlineColor = kOutline;
  return e;
}

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t Y) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, 301, Y, 46, 25, false);
  b->Visible = false;
  return b;
}

// The number in a box limited to 0..9,999,999 and written back.
int32_t ClampBox(TSe_Editor& Box) {
  const std::string text = Box.GetText();
  // An empty box counts as 0 and stays empty, so the player can delete the number and type afresh.
  if (text.empty()) return 0;
  // The box takes 8 characters but the cap has 7 digits, so 12345678 becomes 9999999, and 007 is
  // rewritten as 7. The text is set only when it differs, so a change event raised by the write
  // would find nothing left to correct.
  const int32_t value = int32_t(std::min<int64_t>(trade_common::ReadAmount(text), kMaxBox));
  if (std::to_string(value) != text) Box.SetText(std::to_string(value));
  return value;
}

void Centred(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour) {
  DrawFont->TextOut12(X - TDrawFont::TextWidth(Text, 12) / 2, Y, Text, Colour, kOutline, 2, false);
}

}  // namespace

uint32_t LotNameColour(uint16_t ItemId) {
  constexpr uint32_t kPlain = 16185078;
  if (!FItem) return kPlain;
  const uint8_t slot = FItem->EquipSlot(ItemId);
  // Grades colour only items with an equip slot of 1..13; the rest stay plain.
  if (slot < 1 || slot > 13) return kPlain;
  switch (FItem->Grade(ItemId)) {
    case 1:
      return 392115;
    case 2:
      return 16490757;
    case 3:
      return 16646633;
    case 4:
      return 1414399;
    default:
      return kPlain;
  }
}

TCC_AuctionPanel::TCC_AuctionPanel(TSe_GrBasic* Parent, int PanelIndex)
    : TSe_panel(Parent), Index(PanelIndex) {
  // Panels count from 1 and are 57 high at a step of 59: panel 1 is at 80, panel 7 at 434.
  SetupPicture("", 209, 80 + 59 * (PanelIndex - 1), kWidth, kHeight, false);
  Icon = new TCY_ItemImage(this);
  Icon->SetupPicture("", 3, 12, 32, 32, false);
  Icon->SetSlotKind(kLotKind, 255);
  Icon->Draggable = false;
  BidBox = Box(this, 2);
  BidBox->OnChange = [this] { ClampBid(); };
  RaiseBox = Box(this, 32);
  RaiseBox->OnChange = [this] { ClampRaise(); };
  BidButton = Button(this, "Btn_BidPrice", 1);
  RaiseButton = Button(this, "Btn_AddPrice", 30);
}

void TCC_AuctionPanel::SetLot(const rAuctionSale& NewLot) {
  Lot = NewLot;
  trade_common::ShowItemRecord(*Icon, Lot.LotItem);
  const int32_t typed = int32_t(std::min<int64_t>(trade_common::ReadAmount(RaiseBox->GetText()), kMaxBox));
  // A larger raise already typed survives a refresh of the lot: with a minimum of 500, 800 stays
  // and 200 becomes 500.
  RaiseValue = std::max(Lot.MinIncrement, typed);
  RaiseBox->SetText(std::to_string(RaiseValue));
  const uint32_t now = character_seams::Ticks();
  // The stamp is the tick at which the countdown began: 12000 elapsed at tick 50000 gives 38000.
  // The comparison keeps the unsigned subtraction from going below zero.
  if (Lot.CountdownOn != 0 && Lot.CountdownElapsed < now) Stamps.fill(now - Lot.CountdownElapsed);
  const bool other = !Player || Lot.SellerId != Player->Id;
  // This only shows the buttons; hiding them is left to Clear.
  if (other) BidButton->Visible = RaiseButton->Visible = true;
}

void TCC_AuctionPanel::Clear() {
  Lot = {};
  Icon->Empty();
  BidBox->SetText("");
  RaiseBox->SetText("");
  BidValue = RaiseValue = 0;
  BidButton->Visible = RaiseButton->Visible = false;
  Stamps.fill(0);
}

void TCC_AuctionPanel::ClampBid() {
  BidValue = ClampBox(*BidBox);
}

void TCC_AuctionPanel::ClampRaise() {
  RaiseValue = ClampBox(*RaiseBox);
}

bool TCC_AuctionPanel::BulbLit(int K, uint32_t Now) const {
  if (Lot.CountdownOn == 0 || K < 1 || K > 3) return false;
  // Bulb K lights K times 10 seconds after its stamp, so 12000 ms into the countdown bulb 1 is lit
  // and bulbs 2 and 3 are not.
  return Now - Stamps[size_t(K - 1)] >= kBulbMs * uint32_t(K);
}

void TCC_AuctionPanel::DrawBulbs() {
  if (!Se_CachePicDB) return;
  if (BulbPicture < 0) BulbPicture = Se_CachePicDB->FindPicture("Icon_AuctionBulb");
  if (BulbPicture < 0) return;
  const TPoint at = GetAbsolutePos();
  const uint32_t now = character_seams::Ticks();
  for (int k = 1; k <= 3; ++k) {
    // The picture holds the lit bulb above the unlit one, each 20 by 19.
    const int32_t top = BulbLit(k, now) ? 0 : 19;
    Se_CachePicDB->DrawPart(BulbPicture, at.X + 30 + 30 * k, at.Y + 30, TRect{0, top, 20, top + 19});
  }
}

void TCC_AuctionPanel::Paint() {
  TSe_panel::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const uint16_t id = Lot.ItemId();
  if (id != 0) {
    const std::string name = item_talk::ItemName(id);
    DrawFont->TextOut12(at.X + 105 - 4 * int32_t(name.size()), at.Y + 7, name, LotNameColour(id), kOutline, 2,
                        false);
    DrawBulbs();
  }
  if (Lot.SellerId == 0) return;
  DrawFont->TextOut12(at.X + 169, at.Y + 7, item_talk::B5Text("目前價金"), kLabel, kOutline, 2, false);
  Centred(at.X + 196, at.Y + 34, std::to_string(Lot.CurrentPrice), kLabel);
  DrawFont->TextOut12(at.X + 368, at.Y + 7, item_talk::B5Text("拍賣玩家"), kLabel, kOutline, 2, false);
  Centred(at.X + 505, at.Y + 7, Lot.SellerName, kLabel);
  DrawFont->TextOut12(at.X + 360, at.Y + 37, item_talk::B5Text("最高出價者"), kLabel, kOutline, 2, false);
  Centred(at.X + 505, at.Y + 37, Lot.TopBidderName, kLabel);
}
