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

bool Fails(const TFollowNpc& g, uint8_t Number, TCheck Check) {
  switch (Check) {
    case TCheck::Quest:
      return g.GeneralState == 0 && (tk::Notice("任務的Npc不能交易"), true);
    case TCheck::Retired:
      return g.Retired != 0 && (tk::Box("武將已下野", 1200), true);
    case TCheck::Souls:
      return ts::Ask(ts::TradeHooks.CountSoulsOf, 0, g.Id) > 0 && (NoticeText(kFightSoulText), true);
    case TCheck::Equipment:
      for (int p = 1; p <= 13; ++p) {
        const TItemBytes& r = g.Equip[size_t(p)].Record;
        if (item_stack::ItemIdOf(r) != 0 && !TThingManage::IsTradable(r))
          return tk::Notice("穿著不可交易裝備無法進行交易"), true;
      }
      return false;
    case TCheck::Bound:
      return (g.BindState & TFollowNpc::kBound) && (tk::Box("武將綁定不能交易", 1200), true);
    case TCheck::Fallen:
      return Player && Number <= 4 && Player->FallenGenerals[Number] != 0 &&
             (tk::Box("城戰期間,陣亡武將不能交易", 1200), true);
    case TCheck::TradeDate: {
      const double now = ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0;
      return !(now > g.GeneralDate) && (NoticeText(kTradeDateText), true);
    }
  }
  return false;
}

}  // namespace

bool ReadTradeGeneral(std::string_view Payload, size_t SkillWidth, TFollowNpc& g, rTradeGeneral& Out,
                      const char* What) {
  TWorldPayload p(Payload, false);
  Out.Money = p.I32(2);
  const uint16_t npc = p.U16(6);
  const uint16_t level = p.U16(8);
  std::array<uint16_t, 6> attrs{};
  for (size_t k = 0; k < 6; ++k) attrs[k] = p.U16(10 + 2 * k);
  const int32_t maxHp = p.U16(22), hp = p.U16(24), maxSp = p.U16(26), sp = p.U16(28);
  size_t at = 30;
  std::string name;
  if (p.Failed() || !p.ReadName(at, name))
    return Memo1.Add(std::string(What) + ": the general record ends early"), false;
  const uint8_t loyalty = p.U8(at);
  const uint16_t maxVigour = p.U16(at + 1), vigour = p.U16(at + 3);
  Out.Stars = p.U8(at + 5);
  Out.Grade = p.U8(at + 6);
  Out.Aura = p.U8(at + 7);
  Out.Badges = p.U8(at + 8);
  Out.SoulSlot = p.U8(at + 9);
  size_t cursor = at + 10;
  for (size_t k = 0; k < 4; ++k, cursor += SkillWidth) {
    Out.Skills[k] = p.U16(cursor);
    Out.SkillLevels[k] = p.U8(cursor + 2);  // the low byte of a two-byte level
  }
  for (size_t k = 0; k < 3; ++k) Out.Innate[k] = p.U8(cursor + k);
  const uint8_t count = p.U8(cursor + 3);
  if (p.Failed()) return Memo1.Add(std::string(What) + ": the general record ends early"), false;
  cursor += 4;
  for (size_t k = 0; k < count; ++k, cursor += kWireItem) {
    if (!p.Has(cursor, kWireItem))
      return Memo1.Add(std::string(What) + ": the items end before their count"), false;
    const TItemBytes record = ReadWireItem(Payload, cursor - 1);
    const uint8_t position = FItem ? FItem->EquipSlot(item_stack::ItemIdOf(record)) : 0;
    // Positions past the thirteenth have no icon and no place on a general.
    if (position >= 1 && position <= 13) Out.Equipment[position] = record;
  }
  Out.End = cursor;
  if (npc != 0) g.LoadNpcLook(npc);
  g.NpcNo = npc;
  g.Name = name.substr(0, kNameKept);
  g.Level = level;
  g.SixAttrs = attrs;
  g.MaxHP = maxHp;
  g.HP = hp;
  g.MaxSP = maxSp;
  g.SP = sp;
  g.MaxVitality = maxVigour;
  g.Vitality = vigour;
  const uint8_t npcLevel = FNpc ? FNpc->GetLevel(npc) : 0;
  g.Loyalty = uint8_t(TCalculator::CalcGeneralLoyalty(Player ? Player->Level : 0, npcLevel, loyalty));
  g.SetAura(Out.Aura);
  for (size_t k = 0; k < 4; ++k) g.GeneralSkills[k + 1] = {Out.Skills[k], Out.SkillLevels[k], 0};
  for (size_t k = 0; k < 3; ++k) g.SkillSlotFlags[k + 1] = Out.Innate[k];
  for (size_t p2 = 1; p2 <= 13; ++p2) g.Equip[p2].Record = Out.Equipment[p2];
  g.RecalcGeneralBonusAttrs();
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
  return std::any_of(Order.begin(), Order.end(), [&](TCheck c) { return Fails(General, Number, c); });
}

}  // namespace trade_general
