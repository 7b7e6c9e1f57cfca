#pragma once
#include <cstdint>
#include <functional>

// What the equipment window asks of windows and states other subsystems own. An empty hook answers
// false / nothing: the button does nothing and the refusal it would check does not apply.
namespace equip_form_seams {

struct Windows {
  std::function<void()> OpenFightSoulWindow;  // the fight-soul button
  // TLH_EQUpgrade: takes a carried tool when it is one of its materials or charms (true).
  std::function<bool(int CarriedSlot)> UpgradePlaceFromBag;
  std::function<void()> ToggleUpgrade;  // the strengthening window shown or hidden
  std::function<void(int ToolSlot, int TargetSlot)> ClearFeatherSetEquipment;  // and shown
  std::function<void()> ToggleFittingRoom;
  // The fitting room's grids (kinds 24 and 25) and the carried slots (kind 1): a move, then its refresh.
  std::function<void(uint8_t FromKind, int From, uint8_t ToKind, int To)> FittingRoomMove;
  std::function<void()> QuickBuyRequestOpen;
  // TCL_FNpcUpGradeForm: the shown general's order and the first carried upgrade item (0 none).
  std::function<void(int Order, int CarriedSlot)> UpgradeSelectGeneral;
  std::function<void(uint16_t Item, uint8_t BindKind, int Order)> LearnSkillOpenForBook;
  std::function<void(int CarriedSlot)> BlissBagRightClick;  // the repeated bliss-bag opener
  // The hot-key bar: a clicked item waits for its target (cursor kind 15), then the figure's click
  // uses it on the player or on a general (slot 1..4).
  std::function<void(uint16_t Item, bool KeepCursor)> ArmItemUse;
  std::function<void()> UseOnSelf;
  std::function<void(int GeneralSlot)> UseOnGeneral;
};
inline Windows WindowHooks;

struct States {
  std::function<bool()> BoardGameActive;     // the player takes part in the board game
  std::function<bool()> OwnStallWindowOpen;  // the stall window is open or a stall runs
  std::function<bool()> TradeWindowOpen;
  std::function<bool()> SlotGameOpen;
  std::function<bool()> AnyCarriedSlotLocked;  // TCC_AuctionForm
  std::function<bool()> SecondBusy;            // the player's second busy byte
};
inline States StateHooks;

// Fight: the acting fighter takes the item as its choice (false with no acting fighter) and
// confirms its target; ActingFighter is -1 with none, 0 for the player, else the general's id.
struct Fight {
  std::function<bool(uint16_t Item)> ChooseItem;
  std::function<void()> ConfirmTarget;
  std::function<int32_t()> ActingFighter;
};
inline Fight FightHooks;

}  // namespace equip_form_seams
