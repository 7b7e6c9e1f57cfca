#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "items/ItemStack.h"

class TCY_EquipImage;
class TFollowNpc;
class TSM_TradSkilBtn;

// What the general and combined trade windows share: the partner's general record, the tests of the
// own general before an offer, and filling skill and equipment icons.
namespace trade_general {

// The partner's general as a trade record carries it, besides the fields that go into the general.
struct rTradeGeneral {
  int32_t Money = 0;
  uint8_t Stars = 0, Grade = 0, Aura = 0, Badges = 0, SoulSlot = 0;
  std::array<uint16_t, 4> Skills{};
  std::array<uint8_t, 4> SkillLevels{};
  std::array<uint8_t, 3> Innate{};
  // The equipment items at their positions 1..13 (others are read over and dropped).
  std::array<TItemBytes, 14> Equipment{};
  size_t End = 0;         // the position after the equipment items
  bool ItemsCut = false;  // the payload ended inside the equipment items
  uint8_t LoyaltyBase = 0;
  uint16_t MaxVigour = 0, Vigour = 0;
  uint8_t BindState = 0;  // the stall record's bind state
  uint32_t UnbindMs = 0;  // and its remaining unbinding time, 0 for none
};

// Reads a record (payload from the sub-code; the money at position 2) into General and Out; the
// learned skills take SkillWidth bytes each (4 in 25/12, 3 in 25/53). False, with one memo line
// naming What, when the payload ends before the equipment list does.
bool ReadTradeGeneral(std::string_view Payload, size_t SkillWidth, TFollowNpc& General, rTradeGeneral& Out,
                      const char* What);

// Reads a stall general record of 15/34 (payload from the sub-code; the NPC number at position 2)
// into General and Out. Equipment items are read as far as the payload holds them whole; the bind
// state and unbinding time after them read 0 when missing. False when the record ends before its
// item count.
bool ReadStallGeneral(std::string_view Payload, TFollowNpc& General, rTradeGeneral& Out);

// The k-th (1..3) innate skill of an NPC number, 0 when the NPC table does not know it.
uint16_t InnateSkill(uint16_t Npc, int K);
void ShowSkill(TSM_TradSkilBtn& Icon, uint16_t Skill, uint8_t Level);
void ShowEquip(TCY_EquipImage& Icon, const TItemBytes& Record);

enum class TCheck : uint8_t { Quest, Retired, Souls, Equipment, Bound, Fallen, TradeDate };
// Runs the tests of an own general (number 1..4) in Order and shows the first refusal; true when
// one refused.
bool Refused(const TFollowNpc& General, uint8_t Number, std::initializer_list<TCheck> Order);

}  // namespace trade_general
