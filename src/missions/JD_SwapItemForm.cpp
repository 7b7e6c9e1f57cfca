/*
 * Lets the player pick a reward from one category of swap offers, compares its cost with what is
 * carried and sends the exchange request. ShowKind fills the list, and SelectOffer loads the
 * chosen offer and its requirement record into Offer and Require, which the drawing and the checks
 * read. Paint refreshes the requirement icons before it lays them out, so changes in the bag show
 * up while the window is open. EventManage->ServiceOpen is shared with the event: it has to be
 * true while the window is up, and CloseClick clears it and asks for the event to end.
 */
#include "missions/JD_SwapItemForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ThingManage.h"
#include "map/EventManage.h"
#include "missions/PassWidgets.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "trade/LH_LifeItemImage.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint8_t kSwapContainer = 31;

void Announce(const char* Text) {
  if (NoticeBox) NoticeBox->ShowText(B5(Text), 2000, false, false);
}

std::string ItemName(uint16_t Id) {
  return FItem ? FItem->GetName(Id) : std::string();
}

// Counts as 0 while there is no ThingManage, so item costs then appear as not met.
int Carried(uint16_t Id) {
  return ThingManage ? ThingManage->CountItem(Id) : 0;
}

}  // namespace

TJD_SwapItemForm::TJD_SwapItemForm() {
  Name = "TJD_SwapItemForm";
  SetupPicture("Form_SwapItem", int32_t(ScreenWidth) / 2 - 144, int32_t(ScreenHeight) / 2 - 258, 288, 516,
               false);
  Offers = new TLH_SelectText(this);
  Offers->SetBounds(28, 131, 221, 170);
  Offers->HoverBarOn = false;
  Offers->FrameOn = false;
  Offers->OnLineChoose = [this](int32_t index) { SelectOffer(index); };
  const pass_widgets::TBarWithArrows offers = pass_widgets::ScrollBar(this, 255, 130, 161, 119, 289, nullptr);
  OfferBar = offers.Bar;
  Offers->SetScrollButton(OfferBar);
  Reward = pass_widgets::Icon(this, 30, 77);
  Reward->SetSize(34, 34);
  Reward->Draggable = false;
  Reward->SlotKind = kSwapContainer;
  Reward->Visible = true;
  // The ten icons get no position here and start hidden; DrawRequirementNames places the ones on
  // view at each paint.
  for (auto& icon : Needs) {
    icon = new TLH_LifeItemImage(this);
    icon->SetSize(34, 34);
    icon->SlotKind = kSwapContainer;
    icon->Draggable = false;
    icon->Visible = false;
  }
  const pass_widgets::TBarWithArrows needs = pass_widgets::ScrollBar(this, 255, 344, 53, 331, 396, nullptr);
  NeedBar = needs.Bar;
  NeedBar->Picture = -1;  // the track is not drawn
  NeedBar->SetRange(0, 2);
  PlayerMoney = new TSe_Editor(this);
  PlayerMoney->SetPosition(65, 448);
  PlayerMoney->SetSize(130, 16);
  PlayerMoney->SetAlignment(2);
  PlayerMoney->ReadOnly = true;
  NeededMoney = new TSe_Editor(this);
  NeededMoney->SetPosition(88, 418);
  NeededMoney->SetSize(75, 15);
  NeededMoney->SetAlignment(2);
  NeededMoney->ReadOnly = true;
  NeededMoney->TextColor = 0;
  SwapButton = pass_widgets::Button(this, "btn_SwapItem", 182, 412, 72, 25);
  SwapButton->OnLeftUp = [this] { SwapClick(); };
  CloseButton = pass_widgets::Button(this, "btn_Close", (Width - 72) / 2, Height - 47, 72, 25);
  CloseButton->OnLeftUp = [this] { CloseClick(); };
  SmallClose = pass_widgets::Button(this, "Btn_Close_s", Width - 25, 15, 17, 17);
  SmallClose->OnLeftUp = [this] { CloseClick(); };
  Visible = false;
}

void TJD_SwapItemForm::ShowKind(uint8_t Category) {
  // Has to be set before the window is painted, because Paint closes the window as soon as it
  // finds the flag false.
  if (EventManage) EventManage->ServiceOpen = true;
  FillOffers(Category);
  OfferBar->SetScrollPos(0);
  Offers->SelectItem(0);
  // Loads the first offer directly rather than waiting for a click. With an empty category
  // SelectOffer just clears the old offer and its costs.
  SelectOffer(0);
  Show();
}

void TJD_SwapItemForm::FillOffers(uint8_t Category) {
  Offers->Clear();
  if (!FSwapItem) return;
  for (uint32_t slot = 1; slot <= TFSwapItem::kLastRecord; ++slot) {
    const rSwapItem r = FSwapItem->RecordAt(slot);
    // Slots without an id, offers whose lowest flag bit is clear and offers of other categories
    // are skipped.
    if (r.OfferId == 0 || (r.OfferFlags & 1) == 0 || r.Category != Category) continue;
    // The row's tag carries the offer id, not the slot; SelectOffer uses it to find the record
    // again.
    Offers->AddItem(ItemName(r.RewardItem), r.OfferId, 0x91E8F4, 0x1E2F40, 2);
  }
}

void TJD_SwapItemForm::SelectOffer(int32_t Index) {
  // Cleared before the index is checked, so a bad index or an empty list leaves no earlier offer
  // behind for SwapClick to read.
  Offer = {};
  Require = {};
  Reward->ClearItem();
  if (Offers->LineCount() == 0 || Index < 0 || Index >= Offers->LineCount()) return;
  if (FSwapItem) Offer = FSwapItem->GetRecord(Offers->ItemTag(Index));
  if (FSwapRequire) Require = FSwapRequire->GetRecord(uint16_t(Offer.RequireId));
  RefreshRequirements();
}

int32_t TJD_SwapItemForm::NeedCount() const {
  return int32_t(
      std::count_if(Require.NeedItem.begin(), Require.NeedItem.end(), [](uint16_t i) { return i != 0; }));
}

// Runs on selection and on each paint. It makes every icon with a needed item visible again, also
// those that DrawRequirementNames hid because they were scrolled out of view.
void TJD_SwapItemForm::RefreshRequirements() {
  Reward->SetItem(Offer.RewardItem, Offer.RewardCount);
  Reward->Count = Offer.RewardCount;
  int32_t k = 0;
  for (size_t n = 0; n < Needs.size(); ++n) {
    TLH_LifeItemImage& icon = *Needs[n];
    icon.Visible = false;
    icon.ClearItem();
    // Empty entries may lie between filled ones; their icons stay hidden and do not count towards
    // the rows.
    if (Require.NeedItem[n] == 0) continue;
    icon.SetItem(Require.NeedItem[n], 0);
    icon.Count = 0;
    icon.Visible = true;
    icon.RequiredCount = Require.NeedCount[n];
    icon.CarriedCount = Carried(Require.NeedItem[n]);
    ++k;
  }
  // The bar counts rows of two icons, rounded up: 5 needed items make (5 + 1) / 2 = 3 rows.
  NeedBar->SetCount((k + 1) / 2);
}

// Collects the visible icons, hides them all and shows up to four again. It needs
// RefreshRequirements to have run just before, otherwise it would see just the four icons left
// from the last paint.
void TJD_SwapItemForm::DrawRequirementNames() {
  // The icons with an item, in order; two a row, two rows from the bar's row on.
  std::array<TLH_LifeItemImage*, kNeeds> used{};
  size_t count = 0;
  for (auto* icon : Needs) {
    if (icon->Visible) used[count++] = icon;
    icon->Visible = false;
  }
  const TPoint at = GetAbsolutePos();
  // The bar moves by rows, so position 1 skips two icons and shows the third to the sixth. A
  // negative position counts as 0.
  const size_t first = size_t(std::max(0, NeedBar->Position)) * 2;
  for (size_t j = 1; j <= 4 && first + j - 1 < count; ++j) {
    TLH_LifeItemImage& icon = *used[first + j - 1];
    const int32_t row = int32_t(j - 1) / 2;
    const bool odd = j % 2 == 1;
    // Icon positions are relative to the form, while the text below needs screen coordinates and
    // so adds the form's absolute position.
    icon.SetPosition(odd ? 29 : 144, 333 + 40 * row);
    icon.Visible = true;
    if (!DrawFont) continue;
    const uint32_t colour = icon.CarriedCount < icon.RequiredCount ? 0xA4A0A0 : kWhite;
    const int32_t x = at.X + (odd ? 75 : 191);
    const std::string name = ItemName(icon.ItemId());
    // A name over 8 bytes, which is four double-byte characters, is split over two lines at 337
    // and 351; a shorter one sits between them at 344.
    if (name.size() > 8) {
      DrawFont->TextOut12(x, at.Y + 337 + 39 * row, name.substr(0, 8), colour, 0, 2, false);
      DrawFont->TextOut12(x, at.Y + 351 + 39 * row, name.substr(8), colour, 0, 2, false);
    } else {
      DrawFont->TextOut12(x, at.Y + 344 + 39 * row, name, colour, 0, 2, false);
    }
  }
}

void TJD_SwapItemForm::Paint() {
  // The flag may be cleared elsewhere to end the service; the window then closes itself at its
  // next paint.
  if (EventManage && !EventManage->ServiceOpen) {
    CloseClick();
    return;
  }
  RefreshRequirements();
  TSe_Form::Paint();
  DrawRequirementNames();
  const TPoint at = GetAbsolutePos();
  if (DrawFont) {
    DrawFont->TextOut16(at.X + 80, at.Y + 84, ItemName(Offer.RewardItem), kWhite, 0, 2, false);
    DrawFont->TextOut16(at.X + 28, at.Y + 54, B5("請選擇想要兌換的獎勵:"), kWhite, 0, 1, false);
    DrawFont->TextOut16(at.X + 28, at.Y + 310, B5("所需物品:"), 0, 0, 0, false);
    DrawFont->TextOut16(at.X + 28, at.Y + 416, B5("所需金錢"), 0, 0, 0, false);
    DrawFont->TextOut16(at.X + 158, at.Y + 416, B5("金"), 0, 0, 0, false);
  }
  PlayerMoney->SetText(std::to_string(Player ? Player->Gold : 0));
  NeededMoney->SetText(std::to_string(Require.Money));
}

// Checks money, then items, then bag space, and the first failure is announced and ends the click.
// Nothing is taken from the player here, and the window stays open after the request.
void TJD_SwapItemForm::SwapClick() {
  if (Require.Money > 0 && (!Player || Player->Gold < Require.Money))
    return Announce("兌換獎勵所需金錢不足!");
  for (size_t n = 0; n < Needs.size(); ++n)
    if (Require.NeedItem[n] != 0 && Require.NeedCount[n] > 0 &&
        Carried(Require.NeedItem[n]) < Require.NeedCount[n])
      return Announce("兌換獎勵所需物品不足!");
  const int free = ThingManage ? ThingManage->FreeSlotCount() : (Player ? Player->FreeBagSlots() : 0);
  if (free == 0) return Announce("物品欄已滿!");
  if (!FConnect) return;
  // SedMsg gets just the two message codes, so the offer number has to be in the shared state
  // before the call.
  FConnect->State.Item.SwapNumber = Offer.OfferId;
  FConnect->SedMsg(23, 83);
}

// Both close buttons and Paint end here, so however the window is closed through them, the waiting
// event is released as well.
void TJD_SwapItemForm::CloseClick() {
  Hide();
  if (EventManage) {
    EventManage->ServiceOpen = false;
    EventManage->EndRequest = true;
  }
}
