/*
 * Applies the general-stall messages to the players' figures and to the two stall windows. The
 * handlers keep nothing in this class: what lasts goes into the figures, the own-stall window or
 * the buying window. RevStallGoods fills the buying window from generals the owner's figure
 * already holds, and RevStallGeneral later replaces the chosen entry with fuller data, so it has
 * an effect only once an entry is chosen. A window or player that does not exist is passed over.
 */
#include "trade/FNpcVenderManage.h"

#include <string>

#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemTalk.h"
#include "platform/Clock.h"
#include "runtime/MemoLines.h"
#include "trade/MS_BuyFNpcVenderMenu.h"
#include "trade/MS_FNpcVenderImg.h"
#include "trade/MS_FNpcVenderMenu.h"
#include "trade/StallParts.h"
#include "trade/TradeGeneralView.h"
#include "widgets/Se_Editor.h"
#include "widgets/VenderItem.h"

namespace tk = item_talk;

namespace {

constexpr size_t kTitleBytes = 14;
// Number (1 byte), price (4), badges (1) and soul slot (1).
constexpr size_t kGoodsEntry = 7;

// Finds the figure for an id, trying the own player first. Slots count from 1, so the 0 used when
// there is no HumManage fails the range test like an unknown id. The result may be null, and the
// caller does not own it.
TBasePlayer* KnownPlayer(int32_t Id) {
  if (Player && Id == Player->Id) return Player.get();
  const int32_t slot = HumManage ? HumManage->FindHumanSlot(Id) : 0;
  if (slot < 1 || slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(slot)].get();
}

}  // namespace

void TFNpcVenderManage::RevOwnStallOpened(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t length = p.U8(2);
  const std::string title(p.From(3).substr(0, length));
  const uint8_t logo = p.U8(3 + size_t(length));
  const uint8_t count = p.U8(4 + size_t(length));
  // The fields are read first and the length is tested once for all of them, so a truncated head
  // changes nothing.
  if (p.Short("15/30") || !Player) return;
  // Big5 characters can take two bytes, so the title is shortened by a Big5 helper and not by a
  // plain substr.
  const std::string kept = CutBig5(title, kTitleBytes);
  if (MS_FNpcVenderMenu) MS_FNpcVenderMenu->SetStallOpen(kept);
  // The offset uses the sent title length, not the shortened one. With a 6-byte title the logo is
  // at 9, the count at 10 and the first entry at 11.
  size_t at = 5 + size_t(length);
  // Ends at the stated count or at the first incomplete entry, whichever comes first.
  for (size_t k = 0; k < count && p.Has(at, 5); ++k, at += 5) {
    const uint8_t number = p.U8(at);
    const int32_t price = p.I32(at + 1);
    if (MS_FNpcVenderMenu) MS_FNpcVenderMenu->AddServerGeneral(number, price);
  }
  Player->OpenGeneralStall(kept, logo);
  if (!MS_FNpcVenderMenu) return;
  MS_FNpcVenderMenu->LogoNo = logo;
  MS_FNpcVenderMenu->Show();
  // RevStallSold adds each sale to this total, so a newly opened stall starts from zero.
  MS_FNpcVenderMenu->ProfitTotal = 0;
}

void TFNpcVenderManage::RevStallList(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  size_t at = 2, handled = 0;
  while (p.Has(at, 5) && handled < kMaxStalls) {
    const int32_t id = p.I32(at);
    const uint8_t length = p.U8(at + 4);
    // The extra byte is the logo. Entries vary in length, so the walk cannot find the next one
    // after an incomplete entry and ends.
    if (!p.Has(at + 5, size_t(length) + 1)) break;
    const std::string title(p.From(at + 5).substr(0, length));
    const uint8_t logo = p.U8(at + 5 + length);
    at += 6 + size_t(length);
    // Entries of unknown owners count too, so the limit bounds the entries read and not the stalls
    // opened.
    ++handled;
    if (TBasePlayer* owner = KnownPlayer(id); owner && owner != Player.get())
      owner->OpenGeneralStall(CutBig5(title, kTitleBytes), logo);
  }
  // Leftover bytes alone could also mean a truncated last entry; the second test limits the note
  // to a walk ended by the limit.
  if (p.Has(at, 1) && handled == kMaxStalls) Memo1.Add("15/31: entries past the first 1000 ignored");
}

void TFNpcVenderManage::RevStallClosed(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t id = p.I32(2);
  if (p.Short("15/32")) return;
  if (Player && id == Player->Id) {
    Player->CloseGeneralStall();
    if (MS_FNpcVenderMenu) MS_FNpcVenderMenu->Show();
    return;
  }
  TBasePlayer* owner = KnownPlayer(id);
  if (!owner) return;
  owner->CloseGeneralStall();
  // The buying window closes only if it is showing this owner's stall; browsing another stall goes
  // on undisturbed.
  if (MS_BuyFNpcVenderMenu && MS_BuyFNpcVenderMenu->Visible && MS_BuyFNpcVenderMenu->OwnerId == id) {
    tk::Box("對方收攤摟！", 1500);
    MS_BuyFNpcVenderMenu->Hide();
  }
}

void TFNpcVenderManage::RevStallGoods(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t id = p.I32(2);
  const uint8_t count = p.U8(6);
  if (p.Short("15/33")) return;
  TBasePlayer* owner = KnownPlayer(id);
  if (!owner || !MS_BuyFNpcVenderMenu) return;
  TMS_BuyFNpcVenderMenu& menu = *MS_BuyFNpcVenderMenu;
  menu.OwnerId = id;
  // A count above 4 leaves GeneralCount as it was, but the list is still emptied before the
  // handler returns.
  if (count <= 4) menu.GeneralCount = count;
  menu.ClearList();
  if (count > 4) return;
  size_t skipped = 0;
  for (size_t k = 0; k < count; ++k) {
    // The head takes 7 bytes, so the third entry (k = 2) starts at 7 + 14 = 21.
    const size_t at = 7 + kGoodsEntry * k;
    if (!p.Has(at, kGoodsEntry)) break;
    const uint8_t number = p.U8(at);
    const int32_t price = p.I32(at + 1);
    const uint8_t badges = p.U8(at + 5), soul = p.U8(at + 6);
    // The number is tested before it is used to ask the figure for a general.
    const TFollowNpc* g = number >= 1 && number <= 4 ? owner->General(number) : nullptr;
    if (!g) {
      ++skipped;
      continue;
    }
    // The list's places count from 1 and follow the entry's position in the message, so a skipped
    // entry leaves a gap and later ones do not move up.
    TMS_FNpcVenderImg& image = *menu.ListImages[k + 1];
    image.SetGeneral(*g, number);
    image.SlotNo = uint8_t(k + 1);
    image.Badges = badges;
    image.SoulSlot = soul;
    stall_parts::SetText(*menu.ListPrices[k + 1], std::to_string(price));
  }
  if (skipped)
    Memo1.Add("15/33: " + std::to_string(skipped) + " entries outside general numbers 1..4 ignored");
}

void TFNpcVenderManage::RevStallGeneral(std::string_view Payload) {
  TFollowNpc general(-2);
  trade_general::rTradeGeneral record;
  if (!trade_general::ReadStallGeneral(Payload, general, record)) return;
  general.BindState = record.BindState;
  // Turns the time left into a tick to compare with: 3000 ms left at tick 50000 gives 53000. Zero
  // stays zero, meaning no release time.
  general.UnbindAt = record.UnbindMs != 0 ? double(platform::GetTickCount()) + record.UnbindMs : 0;
  general.UpgradeStar = record.Stars;
  general.Talent = record.Grade;
  general.StrengthenLevel = record.Badges;
  if (!MS_BuyFNpcVenderMenu) return;
  TMS_FNpcVenderImg* image = MS_BuyFNpcVenderMenu->Chosen();
  if (!image) return;
  // Number and id are saved before SetGeneral, which replaces the general they are read from.
  const uint8_t number = image->GeneralNo;
  const int32_t id = image->General->Id;
  image->SetGeneral(general, number);
  // The record carries no id; the listed general keeps the one its owner's figure gave it.
  image->General->SetId(id);
  image->SoulSlot = record.SoulSlot;
  MS_BuyFNpcVenderMenu->ShowChosen();
}

void TFNpcVenderManage::RevStallSold(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t number = p.U8(2);
  const int32_t price = p.I32(3);
  if (p.Short("15/35") || !MS_FNpcVenderMenu) return;
  MS_FNpcVenderMenu->RemoveSoldGeneral(number);
  MS_FNpcVenderMenu->ProfitTotal += price;
}

void TFNpcVenderManage::RevStallRefusal(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  switch (p.U8(2)) {
    case 1:
      return tk::Notice("自己有重覆的武將在客棧,無法購買此武將！");
    case 2:
      return tk::Notice("武將綁定不能交易");
    case 3:
      return tk::Notice("武將穿著異常裝備，不可購買！");
    default:
      return;
  }
}
