/*
 * Copies the values staged by the item and trade windows into request payloads, with the fields
 * chosen by family and sub-code. Build writes the small families itself and passes the larger ones
 * to Items, Trade, ShopsAndBank and Wardrobe. The order of the writer calls is the order of the
 * fields in the request. An unlisted sub-code leaves before anything is put in out, while Build
 * still returns true because the family is covered. The stages are only read, except by the card
 * sale, which empties its two text boxes.
 */
#include "net/ItemMessages.h"

#include <string.h>

#include "net/PayloadWriter.h"
#include "net/SendState.h"

namespace {

using P = TPayloadWriter;

// The view points into block and copies nothing, so block must outlive its use.
std::string_view Bytes(const std::array<uint8_t, 16>& block) {
  return {reinterpret_cast<const char*>(block.data()), block.size()};
}

// Empties a text box that held a secret, overwriting its bytes first.
void WipeBox(std::string& box) {
  box.assign(10, ' ');  // a text of ten characters first, so the box redraws
  explicit_bzero(box.data(), box.size());
  box.clear();
}

}  // namespace

bool TItemMessages::Build(TSendState& s, const TPreparedArgs& args, uint8_t family, uint8_t sub,
                          TBuildResult& out) {
  const TItemStage& i = s.Item;
  switch (family) {
    case 23:
      Items(s, args, sub, out);
      break;
    case 25:
      Trade(s, args, sub, out);
      break;
    case 26:
      // The amount comes from the GM stage, not from the item or trade stage.
      if (sub == 1 || sub == 2) out.Put(P(26, sub).I(s.Gm.MoneyAmount));
      break;
    case 27:
    case 30:
    case 66:
    case 84:
    case 90:
      ShopsAndBank(s, family, sub, out);
      break;
    case 47: {
      // Each sub-code has its own field list. Sub-code 7 matches no branch and is put without
      // fields; the break in the last branch leaves the whole switch, so other values such as 5
      // put nothing.
      P p(47, sub);
      if (sub == 1)
        p.B(i.UpgradeSlot).B(i.Material1).B(i.Material2).Bool(i.Option1).Bool(i.Option2);
      else if (sub == 2)
        p.B(i.UpgradeSlot).B(i.SpecialOption).Bool(i.SpecialSwitch);
      else if (sub == 3 || sub == 4)
        p.B(i.UpgradeSlot).B(i.Material1).B(i.Material2);
      else if (sub == 6)
        p.B(i.UpgradeSlot).B(i.ClearValue1).B(i.ClearValue2);
      else if (sub == 8)
        p.B(i.IconSlot1).B(i.IconSlot2);
      else if (sub == 9)
        p.B(i.IconSlot1);
      else if (sub != 7)
        break;
      out.Put(p);
      break;
    }
    case 67: {
      // No sub-code goes without fields here: anything outside 1 to 4 breaks out of the switch
      // before the Put.
      P p(67, sub);
      if (sub == 1)
        p.B(i.CostumeSlot);
      else if (sub == 2)
        p.B(i.CostumeSet).B(i.CostumeSlot);
      else if (sub == 3)
        p.B(i.CostumeDisplay);
      else if (sub == 4)
        p.B(i.CostumeSet);
      else
        break;
      out.Put(p);
      break;
    }
    case 83:
      Wardrobe(s, sub, out);
      break;
    default:
      return false;
  }
  // True means the family is handled here, not that out was filled.
  return true;
}

// A case that breaks reaches the shared Put at the end, and the default returns before it. The
// state is not const because 23/39 changes it through SellCard.
void TItemMessages::Items(TSendState& s, const TPreparedArgs& args, uint8_t sub, TBuildResult& out) {
  const TItemStage& i = s.Item;
  const TTradeStage& t = s.Trade;
  P p(23, sub);
  switch (sub) {
    case 2:
      p.W(i.GroundItem);
      break;
    case 3:
      p.B(i.DropSlot).B(i.DropCount);
      break;
    case 4:
      // Both values are read from the GM stage, unlike the other item fields.
      p.W(s.Gm.ItemNumber).W(s.Gm.ItemCount);
      break;
    case 10:
      p.B(i.MoveSource).B(i.MoveCount).B(i.MoveTarget);
      break;
    // 17, 18 and 19 carry the fields of 11, 12 and 13 with EquipTarget in place of EquipKind. The
    // order differs in the first pair: 11 writes the carried slot before the kind, while 17 writes
    // the target first.
    case 11:
      p.B(i.EquipCarried).B(i.EquipKind);
      break;
    case 17:
      p.B(i.EquipTarget).B(i.EquipCarried);
      break;
    case 12:
      p.B(i.EquipKind).B(i.EquipSlot).B(i.EquipCarried);
      break;
    case 18:
      p.B(i.EquipTarget).B(i.EquipSlot).B(i.EquipCarried);
      break;
    case 13:
      p.B(i.EquipKind).B(i.EquipSlot);
      break;
    case 19:
      p.B(i.EquipTarget).B(i.EquipSlot);
      break;
    case 15:
      // The bytes go out in array order, so the order of Use is part of the request's layout.
      for (uint8_t v : i.Use) p.B(v);
      break;
    case 16:
      p.I(i.ThrowMoney);
      break;
    case 20:
      // These five values come from the HUD's state, not from the item stage.
      p.B(s.Hud.UseKind)
          .W(s.Hud.UseNumber)
          .B(s.Hud.UseTargetKind)
          .B(s.Hud.UseTargetIndex)
          .I(s.Hud.UseTargetId);
      break;
    case 30:
      p.S8(t.StallName).B(t.StallOption).Add(t.StallOffers);
      break;
    case 31:
    case 45:
    case 71:
    case 80:
    case 88:
    case 89:
      // These requests have no fields but are still put; without their labels they would reach the
      // default and nothing would be sent.
      break;
    case 32:
      p.I(t.StallOwnerId);
      break;
    case 33:
      p.I(t.StallOwnerId).B(t.StallEntry).B(t.StallQuantity);
      break;
    case 34:
    case 35:
      p.Add(i.TreasuryList);
      break;
    case 36:
    case 37:
      p.Add(i.BagList);
      break;
    case 38:
      p.Add(i.DyeValues);
      break;
    case 39:
      // SellCard puts a payload of its own, so this case returns; a break would go on to put the
      // empty p as well.
      SellCard(s, out);
      return;
    case 46:
      p.B(i.BagItemSlot).B(i.BagSlot);
      break;
    case 47:
      p.B(i.BagSlot);
      break;
    case 49:
    case 50:
    case 51:
      for (uint8_t v : i.SlotRequest) p.B(v);
      break;
    case 73:
      p.Add(i.ScrollEntry);
      break;
    case 74:
      p.B(i.TimedAction);
      break;
    case 75:
      p.B(i.ElementItem).B(i.Element);
      break;
    case 76:
      p.B(i.BirthplaceItem).B(i.Birthplace);
      break;
    case 77:
      p.B(i.DailyItem).W(i.DailyDungeon);
      break;
    case 78:
    case 79:
    case 81:
    case 82:
      p.Add(i.TrashList);
      break;
    case 83:
      p.I(i.SwapNumber);
      break;
    case 84:
      // Sends only the first byte of the record that 49 to 51 send whole.
      p.B(i.SlotRequest[0]);
      break;
    case 85:
    case 86:
      p.I(t.CityMoney);
      break;
    case 87:
      p.W(i.StageDestination);
      break;
    case 90:
      // The award bytes arrive ready in args instead of being read from a stage.
      p.Add(args.Award);
      break;
    default:
      return;
  }
  out.Put(p);
}

void TItemMessages::SellCard(TSendState& s, TBuildResult& out) {
  TTradeStage& t = s.Trade;
  // The payload must take both texts before the boxes are wiped below. Reserve asks for 2 + 512 +
  // 4 = 518 bytes before any card text is written.
  out.Put(P(23, 39).Reserve(2 + 2 * 256 + 4).S8(t.CardNumber).S8(t.CardPassword).U(t.CardPrice));
  // Marks the result because it carries the card's password.
  out.Secret = true;
  WipeBox(t.CardNumber);
  WipeBox(t.CardPassword);
}

// Steps shared by several kinds of trade are grouped: 1, 10 and 51 name the partner, and 3, 12 and
// 53 send the answer.
void TItemMessages::Trade(const TSendState& s, const TPreparedArgs& args, uint8_t sub, TBuildResult& out) {
  const TTradeStage& t = s.Trade;
  P p(25, sub);
  switch (sub) {
    case 1:
    case 10:
    case 51:
      p.I(t.PartnerId);
      break;
    case 2:
      p.I(t.OfferMoney).Add(t.OfferSlots);
      break;
    case 3:
    case 12:
    case 53:
      p.B(t.Answer);
      break;
    case 4:
    case 5:
    case 13:
    case 14:
    case 54:
    case 55:
    case 56:
    case 59:
    case 60:
      break;
    case 11:
      p.I(t.OfferMoney).B(t.OfferGeneral);
      break;
    case 31:
      p.I(t.GiftRecipientId);
      break;
    case 41:
      p.B(s.Player.TradeRequestValue);
      break;
    case 52:
      // The widest offer: 2 sends money and slots, 11 money and a general, and this one all of
      // these plus OfferThird. The slot list comes last, after the single values.
      p.I(t.OfferMoney).B(t.OfferGeneral).W(t.OfferThird).Add(t.OfferSlots);
      break;
    case 57:
      p.W(t.Quantity).I(t.Price);
      break;
    case 58:
      // Sends the quantity and price of 57 too, but with the order byte and order id ahead of
      // them.
      p.B(t.OrderByte).I(t.OrderId).W(t.Quantity).I(t.Price);
      break;
    case 61:
    case 62:
    case 63:
    case 64:
    case 65:
      // The bytes were prepared by the caller and come through args.
      p.Add(args.FightSoul);
      break;
    default:
      return;
  }
  out.Put(p);
}

void TItemMessages::ShopsAndBank(const TSendState& s, uint8_t family, uint8_t sub, TBuildResult& out) {
  const TTradeStage& t = s.Trade;
  P p(family, sub);
  // Family and sub-code make one key. The sub-code is below 256, so two pairs cannot collide: 27/1
  // gives 6913 and 30/10 gives 7690.
  switch (family * 256 + sub) {
    case 27 * 256 + 1:
    case 27 * 256 + 3:
      p.B(t.GoodsEntry).W(t.GoodsQuantity);
      break;
    case 27 * 256 + 2:
      p.Add(t.SaleList);
      break;
    case 30 * 256 + 1:
    case 30 * 256 + 2:
      p.B(t.BankPage).Add(t.BankList);
      break;
    case 30 * 256 + 3:
    case 30 * 256 + 4:
      p.I(t.BankMoney);
      break;
    case 30 * 256 + 7:
      p.B(t.RentalLength);
      break;
    case 30 * 256 + 10:
      p.U(t.MarketAmount);
      break;
    case 66 * 256 + 1:
    case 66 * 256 + 2:
      p.Add(t.PurchaseList);
      break;
    case 66 * 256 + 3:
      p.Add(t.CartList);
      break;
    case 66 * 256 + 12:
      p.Add(t.PurchaseEntry);
      break;
    case 66 * 256 + 50:
      p.W(t.OfferedGoods);
      break;
    case 84 * 256 + 4:
      p.B(t.CoinPackage);
      break;
    case 90 * 256 + 3:
      p.B(t.AuctionSlot).I(t.AuctionPrice);
      break;
    case 90 * 256 + 4:
      // The whole 16-byte record is sent, whatever it holds.
      p.Add(Bytes(t.BidRecord));
      break;
    case 27 * 256 + 4:
    case 30 * 256 + 5:
    case 30 * 256 + 6:
    case 30 * 256 + 8:
    case 30 * 256 + 9:
    case 66 * 256 + 4:
    case 66 * 256 + 5:
    case 66 * 256 + 11:
    case 66 * 256 + 51:
    case 66 * 256 + 52:
    case 66 * 256 + 53:
    case 84 * 256 + 1:
    case 84 * 256 + 2:
    case 84 * 256 + 3:
    case 84 * 256 + 5:
    case 84 * 256 + 6:
    case 90 * 256 + 1:
    case 90 * 256 + 2:
      // Requests without fields; a sub-code left out of this list would put nothing.
      break;
    default:
      return;
  }
  out.Put(p);
}

void TItemMessages::Wardrobe(const TSendState& s, uint8_t sub, TBuildResult& out) {
  const TItemStage& i = s.Item;
  P p(83, sub);
  switch (sub) {
    case 1:
      break;
    case 2:
      p.B(i.Cabinet).B(i.Place).B(i.Set);
      break;
    // 2, 3, 10 and 11 draw on the same slots in different orders. Here the set and Place2 come
    // before the cabinet and place, while 2 ends with the set.
    case 3:
      p.B(i.Set).B(i.Place2).B(i.Cabinet).B(i.Place);
      break;
    case 4:
    case 5:
      p.B(i.Tab).B(i.Cabinet).Add(i.WardrobeList);
      break;
    case 6:
    case 7:
    case 9:
      p.B(i.Tab).Add(i.WardrobeList);
      break;
    case 8:
      p.B(i.Set);
      break;
    case 10:
      p.B(i.Place).B(i.Set);
      break;
    case 11:
      p.B(i.Set).B(i.Place2).B(i.Place);
      break;
    case 12:
    case 20:
      // The pairs 12 and 20, 13 and 21, and 14 and 22 carry the same fields and differ only in the
      // sub-code.
      p.B(i.StyleValue).Add(i.StyleName);
      break;
    case 13:
    case 21:
      p.B(i.ColourValue).Add(i.ColourText);
      break;
    case 14:
    case 22:
      p.W(i.ColourNumber);
      break;
    default:
      return;
  }
  out.Put(p);
}
