// The mall's item box: two pages of 25 icons over the player's 50 box slots, taking items out
// into the bag, and the names of gift senders announced when the window next draws.
#include <algorithm>

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "trade/MallTalk.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallItemImg.h"
#include "widgets/Se_FixedButton.h"

// Both latches are set together, so one page button is down at a time. Other page numbers are
// ignored, which keeps the slot formula within 1..50. The same 25 icons serve both pages, so they
// are emptied here and RefreshBox has to run to fill them from the new page.
void TSM_MallForm::SelectBoxPage(int NewPage) {
  if (NewPage < 1 || NewPage > 2) return;
  BoxPageButtons[1]->Latched = NewPage == 1;
  BoxPageButtons[2]->Latched = NewPage == 2;
  BoxPage = NewPage;
  ClearBoxIcons();
}

void TSM_MallForm::ClearBoxIcons() {
  for (int i = 1; i <= kBoxIcons; ++i) BoxIcons[size_t(i)]->Empty();
}

void TSM_MallForm::RefreshBox() {
  if (!Player) return;
  for (int i = 1; i <= kBoxIcons; ++i) {
    TSM_MallItemImg& icon = *BoxIcons[size_t(i)];
    // Slots count from 1 across both pages: icon 3 on page 2 reads slot 25 * 1 + 3 = 28.
    const auto& bytes = Player->MallBoxes[size_t(kBoxIcons * (BoxPage - 1) + i)].Bytes;
    const uint16_t id = uint16_t(bytes[0] | bytes[1] << 8);
    // An empty slot or an item missing from the table leaves the icon empty.
    if (id == 0 || !FItem || FItem->RecordIndex(id) == 0) {
      if (icon.ItemId() != 0) icon.Empty();
      continue;
    }
    std::copy_n(bytes.begin(), TSM_MallItemImg::kRecordSize, icon.Record);
    icon.Picture = FItem->GetPicture(id);
    icon.Count = bytes[2];
  }
}

void TSM_MallForm::TakeOutSelected() {
  if (!ThingManage || ThingManage->FirstFreeSlot() == 0) {
    mall_talk::Notice(B5("角色物品欄已滿，虛寶無法納入物品欄"));
    return;
  }
  std::string slots;
  for (int i = 1; i <= kBoxIcons; ++i) {
    TSM_MallItemImg& icon = *BoxIcons[size_t(i)];
    if (icon.Selected) slots += char(kBoxIcons * (BoxPage - 1) + i);
    // The mark goes as soon as its slot is collected, so a second press does not ask for the same
    // item again.
    icon.Selected = false;
  }
  // The request is a count byte followed by one byte per slot: icons 2 and 5 on page 2 give 2, 27,
  // 30.
  BuyRequest = char(slots.size()) + slots;
  if (!FConnect) return;
  // SedMsg is handed just the message numbers, so the list has to be in the trade state before the
  // call.
  FConnect->State.Trade.PurchaseList = BuyRequest;
  FConnect->SedMsg(66, 2);
}

void TSM_MallForm::TakeOutSlot(int Icon) {
  if (Icon < 1 || Icon > kBoxIcons) return;
  // Unmarks the other icons too, so the take-out request carries this one slot.
  for (int i = 1; i <= kBoxIcons; ++i) BoxIcons[size_t(i)]->Selected = i == Icon;
  TakeOutSelected();
}

void TSM_MallForm::AddGiftSender(const std::string& Name) {
  if (int(GiftSenders.size()) >= kMaxSenders) return;
  // The 17-byte cut matches the limit GiftSenderOf puts on a stored name.
  GiftSenders.push_back(Name.substr(0, 17));
}

void TSM_MallForm::ShowGiftNotices() {
  for (const std::string& name : GiftSenders)
    mall_talk::Notice(item_talk::Format("%s 玩家寄送了禮物給您，請查看聚寶閣百寶箱", name), 24);
  // Cleared after the announcement, or the names would be repeated at the next call.
  GiftSenders.clear();
}

std::string TSM_MallForm::GiftSenderOf(const TSe_ItemImage& Icon) const {
  if (!Player) return {};
  for (int i = 1; i <= kBoxIcons; ++i) {
    if (BoxIcons[size_t(i)] != &Icon) continue;
    const auto& bytes = Player->MallBoxes[size_t(kBoxIcons * (BoxPage - 1) + i)].Bytes;
    // Byte 49 equal to 1 marks a gift, byte 50 holds the name length and the name starts at byte
    // 51. The length is held to 17 so a larger value cannot read past byte 67.
    if (bytes[49] != 1) return {};
    const size_t n = std::min<size_t>(bytes[50], 17);
    return std::string(bytes.begin() + 51, bytes.begin() + 51 + long(n));
  }
  return {};
}
