/*
 * Decodes the general records of trades and stalls into a TFollowNpc and an rTradeGeneral, and
 * runs the tests that can refuse an own general. Both readers go through ReadHead, ReadTail and
 * Apply. Apply comes last, so a rejected record leaves the general untouched, although Out may
 * already be partly filled. Positions count from 1, with the sub-code at 1. A run of fields is
 * read first and p.Failed() is asked once after it.
 */
#include "trade/TradeGeneralView.h"

#include <algorithm>
#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemTalk.h"
#include "items/ThingManage.h"
#include "items/WireItem.h"
#include "runtime/MemoLines.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/TextDataManager.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/TradeCommon.h"
#include "trade/TradeSeams.h"
#include "widgets/CY_EquipImage.h"
#include "widgets/ItemHooks.h"

namespace tk = item_talk;
namespace ts = trade_seams;

namespace trade_general {

namespace {

constexpr size_t kWireItem = 40;
constexpr size_t kNameKept = 17;
constexpr uint16_t kFightSoulText = 9394;
constexpr uint16_t kTradeDateText = 4508;

void NoticeText(uint16_t Id) {
  if (TextData) tk::NoticeB5(TextData->GetText(Id));
}

// Each test is joined to its message by && and a comma expression, so the message appears only
// when the test refuses, and the result is then true.
bool Fails(const TFollowNpc& g, uint8_t Number, TCheck Check) {
  switch (Check) {
    case TCheck::Quest:
      return g.GeneralState == 0 && (tk::Notice("任務的Npc不能交易"), true);
    case TCheck::Retired:
      return g.Retired != 0 && (tk::Box("武將已下野", 1200), true);
    case TCheck::Souls:
      // Without a hook the count is 0 and the test passes.
      return ts::Ask(ts::TradeHooks.CountSoulsOf, 0, g.Id) > 0 && (NoticeText(kFightSoulText), true);
    case TCheck::Equipment:
      for (int p = 1; p <= 13; ++p) {
        // An empty position has item id 0 and is skipped; the first item that may not be traded
        // ends the search.
        const TItemBytes& r = g.Equip[size_t(p)].Record;
        if (item_stack::ItemIdOf(r) != 0 && !TThingManage::IsTradable(r))
          return tk::Notice("穿著不可交易裝備無法進行交易"), true;
      }
      return false;
    case TCheck::Bound:
      return (g.BindState & TFollowNpc::kBound) && (tk::Box("武將綁定不能交易", 1200), true);
    case TCheck::Fallen:
      // The bound on Number comes before the lookup and keeps the index within the four generals.
      return Player && Number <= 4 && Player->FallenGenerals[Number] != 0 &&
             (tk::Box("城戰期間,陣亡武將不能交易", 1200), true);
    case TCheck::TradeDate: {
      const double now = ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0;
      // Now must be strictly later: with a date of 100, a clock of 100 still refuses and 100.5
      // passes. Without a server clock now is 0, which refuses any date of 0 or later.
      return !(now > g.GeneralDate) && (NoticeText(kTradeDateText), true);
    }
  }
  return false;
}

}  // namespace

namespace {

// The fields before the loyalty base, which the trade and stall records lay out differently.
struct rGeneralHead {
  uint16_t Npc = 0, Level = 0;
  std::array<uint16_t, 6> Attrs{};
  int32_t MaxHp = 0, Hp = 0, MaxSp = 0, Sp = 0;
};

// The head takes 24 bytes. In a trade record it starts at 6, after the money, and the name follows
// at 30; in a stall record it starts at 2 and the loyalty base follows at 26. The four HP and SP
// values are 16 bits wide on the wire.
rGeneralHead ReadHead(TWorldPayload& p, size_t At) {
  rGeneralHead h;
  h.Npc = p.U16(At);
  h.Level = p.U16(At + 2);
  for (size_t k = 0; k < 6; ++k) h.Attrs[k] = p.U16(At + 4 + 2 * k);
  h.MaxHp = p.U16(At + 16);
  h.Hp = p.U16(At + 18);
  h.MaxSp = p.U16(At + 20);
  h.Sp = p.U16(At + 22);
  return h;
}

// From the loyalty base at At through the equipment items. Items that do not fit whole stop the
// reading (Out.ItemsCut) with one memo line naming What.
bool ReadTail(TWorldPayload& p, std::string_view Payload, size_t At, size_t SkillWidth, rTradeGeneral& Out,
              const char* What) {
  // Out must come in freshly constructed: equipment positions without an item and ItemsCut are not
  // reset here.
  Out.LoyaltyBase = p.U8(At);
  Out.MaxVigour = p.U16(At + 1);
  Out.Vigour = p.U16(At + 3);
  Out.Stars = p.U8(At + 5);
  Out.Grade = p.U8(At + 6);
  Out.Aura = p.U8(At + 7);
  Out.Badges = p.U8(At + 8);
  Out.SoulSlot = p.U8(At + 9);
  // Ten bytes of single fields precede the skills. For a stall record with At 26 and three-byte
  // skills, the skills start at 36, the innate flags at 48, the item count at 51 and the items at
  // 52.
  size_t cursor = At + 10;
  for (size_t k = 0; k < 4; ++k, cursor += SkillWidth) {
    Out.Skills[k] = p.U16(cursor);
    Out.SkillLevels[k] = p.U8(cursor + 2);  // the low byte of a two-byte level
  }
  for (size_t k = 0; k < 3; ++k) Out.Innate[k] = p.U8(cursor + k);
  const uint8_t count = p.U8(cursor + 3);
  // Tested before the loop, so a count that could not be read is not used.
  if (p.Failed()) return Memo1.Add(std::string(What) + ": the general record ends early"), false;
  cursor += 4;
  for (size_t k = 0; k < count; ++k, cursor += kWireItem) {
    // A whole item must remain before it is read. On a cut, the items already read stay in Out.
    if (!p.Has(cursor, kWireItem)) {
      Memo1.Add(std::string(What) + ": the items end before their count");
      Out.ItemsCut = true;
      break;
    }
    // ReadWireItem takes an offset from 0, hence the - 1.
    const TItemBytes record = ReadWireItem(Payload, cursor - 1);
    // Without the item table the position is 0 and the item is dropped, but the cursor still moves
    // on by 40, so the following fields are found. Of two items for one position the later one
    // stays.
    const uint8_t position = FItem ? FItem->EquipSlot(item_stack::ItemIdOf(record)) : 0;
    // Positions past the thirteenth have no icon and no place on a general.
    if (position >= 1 && position <= 13) Out.Equipment[position] = record;
  }
  Out.End = cursor;
  return true;
}

void Apply(const rGeneralHead& h, const rTradeGeneral& Out, TFollowNpc& g) {
  // Done before the assignments below, so the record's own values are the last ones written.
  if (h.Npc != 0) g.LoadNpcLook(h.Npc);
  g.NpcNo = h.Npc;
  g.Level = h.Level;
  g.SixAttrs = h.Attrs;
  g.MaxHP = h.MaxHp;
  g.HP = h.Hp;
  g.MaxSP = h.MaxSp;
  g.SP = h.Sp;
  g.MaxVitality = Out.MaxVigour;
  g.Vitality = Out.Vigour;
  const uint8_t npcLevel = FNpc ? FNpc->GetLevel(h.Npc) : 0;
  // Worked out from the own player's level, not the partner's, together with the NPC's level and
  // the base from the record.
  g.Loyalty = uint8_t(TCalculator::CalcGeneralLoyalty(Player ? Player->Level : 0, npcLevel, Out.LoyaltyBase));
  g.SetAura(Out.Aura);
  // The record's arrays count from 0 and the general's from 1.
  for (size_t k = 0; k < 4; ++k) g.GeneralSkills[k + 1] = {Out.Skills[k], Out.SkillLevels[k], 0};
  for (size_t k = 0; k < 3; ++k) g.SkillSlotFlags[k + 1] = Out.Innate[k];
  for (size_t p2 = 1; p2 <= 13; ++p2) g.Equip[p2].Record = Out.Equipment[p2];
  // Runs last, once the level, the attributes and the equipment are all in place.
  g.RecalcGeneralBonusAttrs();
}

}  // namespace

bool ReadTradeGeneral(std::string_view Payload, size_t SkillWidth, TFollowNpc& g, rTradeGeneral& Out,
                      const char* What) {
  TWorldPayload p(Payload, false);
  Out.Money = p.I32(2);
  const rGeneralHead head = ReadHead(p, 6);
  size_t at = 30;
  std::string name;
  if (p.Failed() || !p.ReadName(at, name))
    return Memo1.Add(std::string(What) + ": the general record ends early"), false;
  // A trade record must hold all its items, while a stall record with cut items is still accepted.
  if (!ReadTail(p, Payload, at, SkillWidth, Out, What) || Out.ItemsCut) return false;
  Apply(head, Out, g);
  // Set after Apply, so nothing loaded there replaces it; at most 17 bytes are kept.
  g.Name = name.substr(0, kNameKept);
  return true;
}

bool ReadStallGeneral(std::string_view Payload, TFollowNpc& g, rTradeGeneral& Out) {
  TWorldPayload p(Payload, false);
  const rGeneralHead head = ReadHead(p, 2);
  if (p.Failed() || !ReadTail(p, Payload, 26, 3, Out, "15/34")) return false;
  Out.BindState = p.U8(Out.End);
  Out.UnbindMs = p.U32(Out.End + 1);
  // Both fields are cleared together, so a bind state is never kept without its time. The record
  // still counts as read.
  if (p.Failed()) Out.BindState = 0, Out.UnbindMs = 0;
  Apply(head, Out, g);
  return true;
}

uint16_t InnateSkill(uint16_t Npc, int K) {
  return FNpc ? FNpc->InnateSkill(Npc, K) : 0;
}

void ShowSkill(TSM_TradSkilBtn& Icon, uint16_t Skill, uint8_t Level) {
  if (Skill == 0) return Icon.ClearSlot();
  Icon.SetSkill(Skill, Level);
}

void ShowEquip(TCY_EquipImage& Icon, const TItemBytes& Record) {
  trade_common::ShowItemRecord(Icon, Record);
}

bool Refused(const TFollowNpc& General, uint8_t Number, std::initializer_list<TCheck> Order) {
  // Stops at the first test that refuses, so one message appears and Order decides which. An empty
  // Order refuses nothing.
  return std::any_of(Order.begin(), Order.end(), [&](TCheck c) { return Fails(General, Number, c); });
}

}  // namespace trade_general
