#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the item and equipment managers ask of owners built elsewhere: the player's values no
// object keeps yet, the windows an item use opens, the capacity tests of other windows, the fight
// turn and the escort and wardrobe records. An empty hook answers 0 / false / nothing.
class TSe_GrBasic;

namespace item_seams {

// Player and general values the use checks read. The second and third values are arguments.
enum class TUseFact : uint8_t {
  MarchingTent,  // the marching tent is in use
  SexValue,      // 0 transformed, 1 male, 2 female
  MagicBeanInUse,
  CityVisited,       // (city) the quest-done bit of the city
  ScrollAllowed,     // (scroll parameter, use value): the scroll check passes (shows its refusal)
  FortuneEffect,     // the running fortune-god effect number, 0 none
  FortuneHoursLeft,  // whole hours left
  Fatigue,
  VoucherInUse,       // either experience-voucher value non-zero
  GeneralExpOpen,     // the general experience window is open
  LevelTotalExp,      // (level) total experience of a level
  LicenceLevel,       // the licence held, 0 none
  LicenceDaysLeft,    // days until the licence's end date, a part day counted whole; 0 none
  RidingSkillLevel,   // (skill) 0 when not learned
  SceneForbidsMount,  // the scene's rule byte has 8
  Gathering,
  NotBusy,         // TPlayer.CheckNotBusy (shows its reason)
  RiddenSlot,      // carried slot of the ridden mount, 0 when not riding or not known
  LuckyBagSlots,   // (item) empty carried slots the lucky bag needs, 0 when not a lucky bag
  GeneralSupreme,  // (general)
  GeneralRoom,     // the player may carry another general
  HasGeneralNpc,   // (npc)
  InnKeepsNpc,     // (npc)
  UseCounter1,
  UseCounter2,
  UseCounter3,
  BankDaysLeft,   // whole days left on the portable bank, a part day not counted
  SkillsLearned,  // the skill-learning counter
  CoupleState,
  Intimacy,
  MarkKnown,      // (mark)
  MarkDailyFull,  // (mark)
  MissionInLog,   // (mark)
  MissionDone,    // (mark)
  LogHasRoom,     // (mark)
  MarkDigPlace,   // (mark) the mission's current step has a digging place
  EventBusy,      // the map event engine is busy
  TeamMember,     // team state 2
  AutoPlayHoursLeft,
  VipDays,  // VIP days left, the last day counted
  AutoPlaySwitch,
  BoxMissionDone,
  AutoPlayCardDays,  // days until the auto-play card's end date, a part day counted whole
  FiveCoinSwitch,
  FiveCoins,
  EffectSlotKind1,    // (buff item) minutes of the kind-1 effect slot holding it, -1 none
  EffectSlotFree,     // a free effect slot exists
  EffectGroupActive,  // (buff item) an active effect already raises one of its effect codes
  TransformEffect,    // the buff item of the kind-2 effect slot
  GeneralFeedReady,   // (general)
  CabinetSlots,       // open wardrobe cabinet slots
  StableSlots,        // the stable's usable slots
  Navigating,
  GeneralSkillsFull,  // (general)
  FightSoulRoom,
  RoleCountValid,    // (id)
  RoleCountAccepts,  // (id, new total)
  RoleCounter,       // (id) the player's counter
  GeneralOut,        // a general is out in the fight team
  StallOpen,         // the player's item stall is open
  GeneralInTrade,    // (general) in a trade confirmation
  FightState,        // the player's fight state (0 none, 4 watching)
  SiegeScene,        // the player's siege-scene flag
  WarSide,           // the player's side in the city war (1 defender, 2 attacker)
  EngineRoom,        // the stationed-engine test passes
  NearGate,          // the player stands too near a city gate
  BeyondWarLine,     // the player stands beyond the city-war line
  InCampArea,        // the player's camp-area test passes
  OnRiver,           // the ground under the player is a river
  GatherSkill,       // one of the six gathering life skills is learned
  GeneralSexFlags,   // (general) the NPC table's sex flags: 8 male-only items, 4 female-only
  RefiningBusy,      // the equipment window's refining tab is at work
  FeatureSwitch,     // (byte) the server's feature-switch byte
  FeatureMinLevel,   // the feature switches' minimum level (bytes 35..36, 30 when 0)
  Riding,            // the player rides a mount
};

// The windows a use opens or a drop hands on to, and the lucky-bag opener.
enum class TUseWindow : uint8_t {
  DailyCountReset,
  ItemSelection,     // (item)
  CardFlip,          // (item)
  GeneralUpgrade,    // (general, slot)
  SkillForgetting,   // (slot)
  HairDye,           // (slot)
  FlyingScroll,      // (slot)
  Birthplace,        // (slot)
  ElementChange,     // (slot)
  Friendship,        // (item)
  StartDigging,      // (slot)
  NoteUsedItem,      // (item) the continuous lucky-bag opener
  StopLuckyBags,     // the continuous lucky-bag opener stops
  HideLuckyBagList,  // (item) when shown and at most one is carried
  ActivateAutoPlayCard,
  Gather,          // (item) the gathering window takes the tool and shows
  TrashDiscard,    // (slot, count) TMS_PersonTrashCan.DiscardSlot
  OnlineTipOnce,   // (help number) TSM_OnLineTip.ShowHelpOnce
  SiegeEngineBar,  // the kind-4 bar of 5000 ms that sends the staged drop
  EscortReload,    // the escort window reloads its slots
  SpecialActionRefresh,
  HotKeyRefresh,  // (item)
  ImproveWindowReset,
  PokeGameTold,  // (item)
};

struct Owners {
  std::function<int64_t(TUseFact Fact, int64_t A, int64_t B)> Fact;
  std::function<void(TUseWindow Window, int64_t A, int64_t B)> Open;
  // Capacity tests a use asks with the slot: bank pages (1, 2), inn (5), bag position (8), team (9);
  // each shows its own refusal.
  std::function<bool(uint8_t SubClass, int Slot)> CapacityAllows;
  std::function<std::string(uint32_t Mark)> MarkName;
  std::function<std::string(uint16_t Skill)> SkillName;
  // Fight: the acting fighter is the character (0 the player, 1..4 a general) and may still act;
  // marks its action spent and passes the turn. False refuses.
  std::function<bool(int General)> TakeFightTurn;
  // Places 7 and 9..11 of 23/123 and 23/146: the consigned items and the wardrobe.
  std::function<void(uint8_t Place, uint8_t A, uint8_t B, uint8_t Value, bool Flags)> SetOuterRecord;
  std::function<bool()> SlotMachineSpinning;
  std::function<bool()> AddWarMsgOn;  // the chat log's AddWarMsg setting
  std::function<bool()> PokeGameShown;
  // A drop of a carried item on a hot-key slot: the slot takes the item (true); false elsewhere.
  std::function<bool(TSe_GrBasic* Target, uint16_t ItemId)> AssignHotKey;
};
inline Owners OwnerHooks;

inline int64_t Fact(TUseFact F, int64_t A = 0, int64_t B = 0) {
  return OwnerHooks.Fact ? OwnerHooks.Fact(F, A, B) : 0;
}
inline void Open(TUseWindow W, int64_t A = 0, int64_t B = 0) {
  if (OwnerHooks.Open) OwnerHooks.Open(W, A, B);
}

}  // namespace item_seams
