/*
 * Creates the three item managers and ties them to the protocol, the use bar and the rest of the
 * game. Messages come in as named routes that forward their text to a handler of the bag, bank or
 * equipment manager. In the other direction the item code asks PlayerFact for one value at a time
 * and asks OpenWindow to open or refresh something, so it need not know the classes that own those
 * values and windows. Owners are looked up through global pointers at call time, and a missing one
 * leads to a default answer or to no action.
 */
#include "shell/ItemManageWiring.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "army/CityManage.h"
#include "characters/BuffItem.h"
#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/GarNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/QuestSeams.h"
#include "characters/RosterSeams.h"
#include "fight/CL_Cheat.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/MR_FlyScrollSForm.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_TeamForm.h"
#include "items/BankThingManage.h"
#include "items/CL_FittingRoom.h"
#include "items/EquipManage.h"
#include "items/FightSoulUI.h"
#include "items/Hairdye_Form1.h"
#include "items/ItemSeams.h"
#include "items/LH_BlissBagList.h"
#include "items/LH_EQUpgrade.h"
#include "items/MS_PersonTrashCan.h"
#include "items/SM_BackPackForm.h"
#include "items/SM_BankForm.h"
#include "items/SM_EquipForm.h"
#include "items/Thing.h"
#include "items/ThingManage.h"
#include "map/EventManage.h"
#include "minigames/CL_ChangeBirthplace.h"
#include "minigames/CL_Gather.h"
#include "missions/LH_DelDailyCountForm.h"
#include "missions/SM_OnLineTip.h"
#include "missions/SelectItemForm.h"
#include "missions/ZW_BlissBagContinue.h"
#include "net/FConnect.h"
#include "runtime/RunTime.h"
#include "shell/FCtrl.h"
#include "shell/FuncsManage.h"
#include "shell/MainInputHooks.h"
#include "skills/INNManage.h"
#include "social/MS_AddFriendlyForm.h"
#include "tables/Calculator.h"
#include "tables/FBlissBag.h"
#include "tables/FItem.h"
#include "tables/FMark.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "tables/RoleCountRd.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/MS_OpportunityAndFateForm.h"
#include "trade/MS_TradePlusMenu.h"
#include "widgets/LH_TimeBar.h"

namespace is = item_seams;
using is::TUseFact;
using is::TUseWindow;

namespace {

using TThingHandler = void (TThingManage::*)(std::string_view);
using TEquipHandler = void (TEquipManage::*)(std::string_view);

// There is one table per manager because a pointer to member fits only its own class. A new
// message that carries text needs just one more row in the right table.
void WireRoutes(TDispatcher& routes) {
  const struct {
    const char* Name;
    TThingHandler Handler;
  } things[] = {
      {"TThingManage.RevCarriedList", &TThingManage::RevCarriedList},
      {"TThingManage.RevItemGained", &TThingManage::RevItemGained},
      {"TThingManage.RevItemConsumed", &TThingManage::RevItemConsumed},
      {"TThingManage.RevItemPut", &TThingManage::RevItemPut},
      {"TThingManage.RevSlotDecrease", &TThingManage::RevSlotDecrease},
      {"TThingManage.RevMoveDone", &TThingManage::RevMoveDone},
      {"TThingManage.RevEquipped", &TThingManage::RevEquipped},
      {"TThingManage.RevGeneralEquipped", &TThingManage::RevGeneralEquipped},
      {"TThingManage.RevDigResult", &TThingManage::RevDigResult},
      {"TThingManage.RevWornDurability", &TThingManage::RevWornDurability},
      {"TThingManage.RevGeneralDurability", &TThingManage::RevGeneralDurability},
      {"TThingManage.RevEquipForced", &TThingManage::RevEquipForced},
      {"TThingManage.RevTreasuryList", &TThingManage::RevTreasuryList},
      {"TThingManage.RevTreasuryPut", &TThingManage::RevTreasuryPut},
      {"TThingManage.RevTreasuryClear", &TThingManage::RevTreasuryClear},
      {"TThingManage.RevBagList", &TThingManage::RevBagList},
      {"TThingManage.RevBagPut", &TThingManage::RevBagPut},
      {"TThingManage.RevBagClear", &TThingManage::RevBagClear},
      {"TThingManage.RevBagDecrease", &TThingManage::RevBagDecrease},
      {"TThingManage.RevGeneralEquipClear", &TThingManage::RevGeneralEquipClear},
      {"TThingManage.RevUsedItems", &TThingManage::RevUsedItems},
      {"TThingManage.RevItemGainedEx", &TThingManage::RevItemGainedEx},
      {"TThingManage.RevRepaired", &TThingManage::RevRepaired},
      {"TThingManage.RevItemsGot", &TThingManage::RevItemsGot},
      {"TThingManage.RevItemsDeferred", &TThingManage::RevItemsDeferred},
      {"TThingManage.RevValueGained", &TThingManage::RevValueGained},
      {"TThingManage.RevItemList", &TThingManage::RevItemList},
      {"TThingManage.RevCarriedDurability", &TThingManage::RevCarriedDurability},
      {"TThingManage.RevSetBinding", &TThingManage::RevSetBinding},
      {"TThingManage.RevSetFlags", &TThingManage::RevSetFlags},
  };
  // The tables are locals that end with this function while the registered lambdas live on, so
  // each lambda copies the member pointer instead of referring to its row. The manager is looked
  // up on each call: a message that arrives while there is none is dropped.
  for (const auto& row : things)
    routes.Register(row.Name, [handler = row.Handler](const TRouteCall& call) {
      if (ThingManage) (ThingManage.get()->*handler)(call.Text);
    });
  using TBankHandler = void (TBankThingManage::*)(std::string_view);
  const struct {
    const char* Name;
    TBankHandler Handler;
  } bank[] = {
      {"TBankThingManage.RevBankList", &TBankThingManage::RevBankList},
      {"TBankThingManage.RevBankPut", &TBankThingManage::RevBankPut},
      {"TBankThingManage.RevBankNotice", &TBankThingManage::RevBankNotice},
      {"TBankThingManage.RevBankPutFirstPage", &TBankThingManage::RevBankPutFirstPage},
      {"TBankThingManage.RevBankTake", &TBankThingManage::RevBankTake},
      {"TBankThingManage.RevBankCapacity", &TBankThingManage::RevBankCapacity},
      {"TBankThingManage.RevBankCapacityFull", &TBankThingManage::RevBankCapacityFull},
  };
  for (const auto& row : bank)
    routes.Register(row.Name, [handler = row.Handler](const TRouteCall& call) {
      if (BankThingManage) (BankThingManage.get()->*handler)(call.Text);
    });
  // ClearPages is static and takes no text, so it fits no table row and runs even without a bank
  // manager.
  routes.Register("TBankThingManage.ClearPages", [](const TRouteCall&) { TBankThingManage::ClearPages(); });
  const struct {
    const char* Name;
    TEquipHandler Handler;
  } equips[] = {
      {"TEquipManage.RevEquipList", &TEquipManage::RevEquipList},
      {"TEquipManage.RevUnequip", &TEquipManage::RevUnequip},
      {"TEquipManage.RevUnequipToBag", &TEquipManage::RevUnequipToBag},
      {"TEquipManage.RevClearWorn", &TEquipManage::RevClearWorn},
      {"TEquipManage.RevEquipNotice", &TEquipManage::RevEquipNotice},
      {"TEquipManage.RevGeneralUnequip", &TEquipManage::RevGeneralUnequip},
      {"TEquipManage.RevGeneralUnequipToBag", &TEquipManage::RevGeneralUnequipToBag},
      {"TEquipManage.RevSpiritLevel", &TEquipManage::RevSpiritLevel},
  };
  for (const auto& row : equips)
    routes.Register(row.Name, [handler = row.Handler](const TRouteCall& call) {
      if (EquipManage) (EquipManage.get()->*handler)(call.Text);
    });
}

// The kind-4 bar sends the staged drop; the dig's bar ends with the dig slot staged for 23/15.
void WireTimeBar() {
  TimeBarHooks.StagedSlot = [] { return ThingManage ? int32_t(ThingManage->DropSlot) : 0; };
  // Both classes are written only on success; on false the caller's variables keep their old
  // values. A slot whose Count is 0 is empty even when a TThing object exists for it.
  TimeBarHooks.CarriedItemClass = [](int32_t slot, uint8_t& itemClass, uint8_t& subClass) {
    const TThing* t = ThingManage ? ThingManage->Carried(slot) : nullptr;
    if (!t || t->Count() == 0 || !FItem) return false;
    itemClass = FItem->ItemClass(t->ItemId());
    subClass = FItem->ItemSubClass(t->ItemId());
    return true;
  };
  // Clearing is a StageUse with four zeros. SetPendingUse below goes through the same call with a
  // real slot and 1 as the second argument.
  TimeBarHooks.ClearStagedItem = [] {
    if (ThingManage) ThingManage->StageUse(0, 0, 0, 0);
  };
  quest_seams::ActionHooks.SetPendingUse = [](uint8_t slot) {
    if (ThingManage) ThingManage->StageUse(slot, 1, 0, 0);
  };
}

// The clock for all date facts, counted in days. The server's time is preferred because the dates
// are compared with it; character_seams::Now stands in while the hook is not set.
double ServerNow() {
  return quest_seams::ActionHooks.ServerNow ? quest_seams::ActionHooks.ServerNow() : character_seams::Now();
}

// Days until a date with a part day counted as a whole one: above N exactly when the date lies
// more than N days ahead.
int64_t DaysUntilRoundedUp(double Date) {
  // With 2.25 days left the result is 3, with exactly 2 days left it is 2. A date already past
  // gives 0, not a negative count.
  const double now = ServerNow();
  return Date > now ? rtl::Ceil(Date - now) : 0;
}

// Whole days that remain until a date, a part day not counted: N or more exactly when at least N
// days remain.
int64_t WholeDaysLeft(double Date) {
  // With 2.25 days left the result is 2, and with 0.9 days left it is 0, the same as for a date
  // already past.
  const double now = ServerNow();
  return Date > now ? rtl::Floor(Date - now) : 0;
}

// One of the six skills is enough. Like the other helpers here that read Player, it does not test
// the pointer and relies on PlayerFact having done so.
bool HasGatherSkill() {
  for (uint16_t id = 25001; id <= 25006; ++id)
    if (Player->FindLifeSkillSlot(id) != 0) return true;
  return false;
}

// The effect slots in use here are numbered 1 to 5, so index 0 is left out. Kind 0 marks a free
// slot.
bool HasFreeEffectSlot() {
  for (size_t i = 1; i <= 5; ++i)
    if (Player->BuffSlots[i].Kind == 0) return true;
  return false;
}

constexpr uint8_t kBuffItemClass = 46;

// Minutes of the kind-1 effect slot holding the buff item, -1 when none does.
int64_t EffectSlotMinutes(int64_t Item) {
  // The Id alone is not enough: a slot of another kind may hold the same number. The -1 keeps an
  // effect that is not running apart from one with 0 minutes left.
  for (size_t i = 1; i <= 5; ++i) {
    const TPlayer::TBuffSlot& b = Player->BuffSlots[i];
    if (b.Kind == 1 && b.Id == Item) return buff_item::Minutes(b.A, b.B, b.C);
  }
  return -1;
}

// The player's buff test judges the buff items (class 46); an effect number that names no buff item
// is not known, and no group counts as active.
bool BuffGroupActive(uint16_t Item) {
  // The class test comes first, so CanUseBuffItem is only asked about real buff items. It takes
  // the record index in the item table, not the item number, and its answer is turned round: a
  // buff that cannot be used now counts as an active group.
  if (!FItem || FItem->ItemClass(Item) != kBuffItemClass) return false;
  return !Player->CanUseBuffItem(FItem->RecordIndex(Item));
}

bool VoucherRunning() {
  // Two 64-bit values lie one behind the other in ExpCoupon, and memcpy reads them whatever their
  // alignment. One nonzero value is enough, so a voucher with a target and a progress of 0 counts
  // as running.
  int64_t target = 0, progress = 0;
  std::memcpy(&target, Player->ExpCoupon.data(), sizeof target);
  std::memcpy(&progress, Player->ExpCoupon.data() + sizeof target, sizeof progress);
  return target != 0 || progress != 0;
}

// The gate posts are siege posts 1 and 2: too near is less than 50 px across and 200 px up or down
// from the first, or less than 230 px both ways from the second.
bool NearCityGate() {
  if (!HumManage) return false;
  // Both limits are exclusive and both must hold. At post 1 a player 49 px across and 199 px down
  // is near, one 50 px across is not. A missing post is never near, which leaves the decision to
  // the other one.
  const auto near = [](const TGarNpc* post, int32_t dx, int32_t dy) {
    return post && std::abs(Player->MapX - post->MapX) < dx && std::abs(Player->MapY - post->MapY) < dy;
  };
  return near(HumManage->Engine(1), 50, 200) || near(HumManage->Engine(2), 230, 230);
}

// The general has learned as many skills as its NPC-table entry offers, the fourth counted on both
// sides (the entry's fourth innate skill, the general's fourth skill slot).
bool LearnedOfferedSkills(const TFollowNpc& G) {
  // An Id outside 1 to 65535 becomes 0 instead of being cut to some other NPC's number. That, a
  // missing table or an NPC without a record answers false, so a general of unknown kind is not
  // reported as full. Where the entry offers 3 skills, a general with 2 answers false and one with
  // 3 answers true.
  const uint16_t npc = G.Id > 0 && G.Id <= 0xFFFF ? uint16_t(G.Id) : 0;
  if (!FNpc || npc == 0 || FNpc->RecordIndex(npc) == 0) return false;
  return G.CountSkills(true) >= FNpc->SkillCount(npc, true);
}

// Gives 0 on a map that is no city's main scene. SiegeScene tests just that, and BeyondWarLine
// passes the number on.
uint8_t CityOfMap() {
  return TCityManage::CityOfScene(Player->MapNo, TCityManage::kMainScene);
}

constexpr uint8_t kSupremeGrade = 4;  // 極品
// Separate bits, so one answer can carry both: 8 | 4 gives 12.
constexpr int64_t kMaleOnlyFlag = 8, kFemaleOnlyFlag = 4;
constexpr uint16_t kBoxMission = 10268;
constexpr uint8_t kNoMountRule = 8;
constexpr uint8_t kRiverGround = 2;

// Every value the use, drop and equip checks ask, from its owner. A value nothing carries answers
// so that nothing is refused, and the server decides.
int64_t PlayerFact(TUseFact fact, int64_t a, int64_t b) {
  // This test has to stay ahead of the switch, because the cases and their helpers use Player
  // without checking it. With no player each fact is 0.
  if (!Player) return 0;
  // The meaning of a and b changes with the fact: an item, mission, skill or NPC number, a
  // general's position, an amount. Yes and no come back as 1 and 0. Where a number is cut to 16
  // bits, the range test before it matters: without it 65537 would be looked up as number 1.
  switch (fact) {
    case TUseFact::FightState:
      return Player->InFight;
    case TUseFact::WarSide:
      return CityManage ? CityManage->WarSideOf(Player->CityCamp, Player->ArmyId) : 0;
    case TUseFact::EngineRoom:
      return CityManage && CityManage->CanPlaceSiegeObject(Player->CityCamp, Player->ArmyId);
    case TUseFact::StallOpen:
      return Player->ItemStallOpen;
    case TUseFact::GeneralOut:
      return Player->PresentGeneralCount() > 0;
    case TUseFact::HasGeneralNpc:
      // The player's generals stand at positions 1 to 4. A position can hold a general that is not
      // present, so the pointer and the Present flag are both tested.
      for (int k = 1; k <= 4; ++k)
        if (const TFollowNpc* g = Player->General(k); g && g->Present && g->NpcNo == a) return 1;
      return 0;
    case TUseFact::GeneralRoom:
      // The comparison is strict: with a limit of 3, two present generals leave room for one more
      // and three leave none.
      return Player->PresentGeneralCount() < Player->GeneralCarryLimit;
    case TUseFact::SexValue:
      return Player->BodySet;
    case TUseFact::MagicBeanInUse:
      return Player->BeanLight != nullptr;
    case TUseFact::CityVisited:
      return a > 0 && a <= 0xFFFF && Player->QuestDone(uint16_t(a)) != 0;
    case TUseFact::MissionInLog:
      return a > 0 && a <= 0xFFFF && Player->FindQuestSlot(uint16_t(a)) != 0;
    case TUseFact::MissionDone:
      return a > 0 && a <= 0xFFFF && Player->QuestDone(uint16_t(a)) != 0;
    case TUseFact::BoxMissionDone:
      return Player->QuestDone(kBoxMission) != 0;
    case TUseFact::MarkKnown:
      return FMark && a > 0 && a <= 0xFFFF && FMark->RecordIndex(uint16_t(a)) != 0;
    case TUseFact::MarkDailyFull:
      // CanDoDailyMission is turned round here, and a number out of range answers 0, that is, not
      // full.
      return a > 0 && a <= 0xFFFF && !Player->CanDoDailyMission(uint16_t(a));
    case TUseFact::LogHasRoom:
      // Room in the log depends on the kind of mission, so the mark table is needed to look the
      // kind up; without it the answer is no room.
      return FMark && a > 0 && a <= 0xFFFF && !Player->MissionLogFull(FMark->Kind(uint16_t(a)));
    case TUseFact::MarkDigPlace:
      // Unknown: nothing carries a step's digging place; digging starts and the server decides.
      return 1;
    case TUseFact::NotBusy:
      return Player->CheckNotBusy();
    case TUseFact::FightSoulRoom:
      return FightSoulUI && FightSoulUI->HasRoom();
    case TUseFact::Gathering:
      return Player->Gathering != 0;
    case TUseFact::GatherSkill:
      return HasGatherSkill();
    case TUseFact::RidingSkillLevel:
      return a > 0 && a <= 0xFFFF ? Player->SkillLevel(uint16_t(a)) : 0;
    case TUseFact::Riding:
      return Player->Riding != 0;
    case TUseFact::RiddenSlot:
      return Player->MountSlot();
    case TUseFact::SceneForbidsMount:
      return FSceneSet && FSceneSet->HasRuleFlags(Player->SceneNumber, kNoMountRule);
    case TUseFact::MarchingTent:
      return Player->HeadMarkOn != 0;
    case TUseFact::Fatigue:
      return Player->Attr39;
    case TUseFact::VoucherInUse:
      return VoucherRunning();
    case TUseFact::LicenceLevel:
      // Unknown: nothing carries the licence's level; no level is refused.
      return 0;
    case TUseFact::LicenceDaysLeft:
      // Rounded up, so a licence in its last hours still counts as 1 day.
      return DaysUntilRoundedUp(Player->StallLicenceUntil);
    case TUseFact::SkillsLearned:
      return Player->SkillLimit;
    case TUseFact::UseCounter1:
    case TUseFact::UseCounter2:
    case TUseFact::UseCounter3:
      // Unknown: nothing carries the three use counters; they count as 0.
      return 0;
    case TUseFact::FortuneEffect:
    case TUseFact::FortuneHoursLeft:
      // Unknown: nothing carries the fortune-god effect; none is taken to run.
      return 0;
    case TUseFact::LuckyBagSlots:
      return FBlissBag && a > 0 && a <= 0xFFFF ? FBlissBag->GetNeedSlots(uint16_t(a)) : 0;
    case TUseFact::EventBusy:
      return EventManage && EventManage->EventRunning;
    case TUseFact::TeamMember:
      return Player->PartyRole == 2;
    case TUseFact::Navigating:
      return Player->Navigating;
    case TUseFact::CoupleState:
      return Player->MarriedState;
    case TUseFact::Intimacy:
      return Player->LovePoints;
    case TUseFact::VipDays:
      return Player->ExpiryDaysLeft();
    case TUseFact::AutoPlayHoursLeft:
      return CL_Cheat ? CL_Cheat->HoursLeft() : 0;
    case TUseFact::AutoPlaySwitch:
      return FuncsManage && FuncsManage->Flag(2) != 0;
    case TUseFact::AutoPlayCardDays:
      return DaysUntilRoundedUp(Player->VipUntil);
    case TUseFact::BankDaysLeft:
      // Rounded down, unlike the licence and the auto-play card: with 12 hours left this answers 0
      // where those answer 1.
      return WholeDaysLeft(Player->BankRentUntil);
    case TUseFact::FiveCoins:
      return Player->WuzhuCoins;
    case TUseFact::LevelTotalExp:
      return Calculator ? Calculator->TotalLevelExp(int32_t(a)) : 0;
    case TUseFact::RoleCountValid:
      return TRoleCountRd::IsValidId(a);
    case TUseFact::RoleCountAccepts:
      // Here a is the counter and b the value held against its limit. The id is checked before it
      // is cut to 16 bits.
      return RoleCountRd && TRoleCountRd::IsValidId(a) && RoleCountRd->WithinLimit(uint16_t(a), b);
    case TUseFact::RoleCounter:
      // The id is checked before it becomes an index into the player's counters.
      return TRoleCountRd::IsValidId(a) ? Player->RoleCountValues[size_t(a)] : 0;
    case TUseFact::EffectSlotKind1:
      // The answer is in minutes, with -1 for an effect that is not running, so a caller must not
      // read it as a plain yes or no.
      return EffectSlotMinutes(a);
    case TUseFact::EffectSlotFree:
      return HasFreeEffectSlot();
    case TUseFact::EffectGroupActive:
      return a > 0 && a <= 0xFFFF && BuffGroupActive(uint16_t(a));
    case TUseFact::TransformEffect:
      return Player->FirstActiveBuffItem();
    case TUseFact::GeneralInTrade:
      // Either trade window can hold the general. Without the test for 0, a window whose
      // ConfirmedGeneral is 0 would match a general number of 0.
      return a != 0 && ((CY_TradeFNpcMenu && CY_TradeFNpcMenu->ConfirmedGeneral == a) ||
                        (MS_TradePlusMenu && MS_TradePlusMenu->ConfirmedGeneral == a));
    case TUseFact::CabinetSlots:
      return CL_FittingRoom ? CL_FittingRoom->TotalCabinetSlots() : 0;
    case TUseFact::StableSlots:
      return CL_FittingRoom ? CL_FittingRoom->Cabinets[TCL_FittingRoom::kStable].UsableSlots : 0;
    case TUseFact::RefiningBusy:
      return SM_EquipForm && SM_EquipForm->RefineBusy();
    case TUseFact::InnKeepsNpc:
      return INNManage && a > 0 && a <= 0xFFFF && INNManage->FindStoredGeneral(uint16_t(a)) != 0;
    case TUseFact::FeatureSwitch:
      // A negative a is refused because the cast to size_t would turn it into a huge index.
      return FuncsManage && a >= 0 ? FuncsManage->Flag(size_t(a)) : 0;
    case TUseFact::ScrollAllowed:
      // Unlike in the number lookups above, 0 passes here for both values.
      return a >= 0 && a <= 0xFFFF && b >= 0 && b <= 0xFFFF &&
             Player->CanLearnRecipeScroll(uint16_t(a), uint16_t(b));
    case TUseFact::GeneralSupreme: {
      // Here and in the feed and skill cases below, a is a position from 1 to 4, not a general's
      // number; any other value finds no general.
      const TFollowNpc* g = a >= 1 && a <= 4 ? Player->General(int(a)) : nullptr;
      return g && g->Talent == kSupremeGrade;
    }
    case TUseFact::GeneralExpOpen:
      return TeamFormHooks.ExpSlotVisible && TeamFormHooks.ExpSlotVisible();
    case TUseFact::GeneralSexFlags:
      // Unknown: the NPC table's sex flags sit where no record layout says; both sexes pass and
      // the server decides.
      return kMaleOnlyFlag | kFemaleOnlyFlag;
    case TUseFact::GeneralFeedReady: {
      const TFollowNpc* g = a >= 1 && a <= 4 ? Player->General(int(a)) : nullptr;
      // No general at that position counts as ready, so the feed is not refused on that ground.
      // Otherwise the timer's end is inclusive: with GeneralTimerEnd at 5000 the general is ready
      // from tick 5000 on.
      return !g || character_seams::Ticks() >= g->GeneralTimerEnd;
    }
    case TUseFact::GeneralSkillsFull: {
      const TFollowNpc* g = a >= 1 && a <= 4 ? Player->General(int(a)) : nullptr;
      return g && LearnedOfferedSkills(*g);
    }
    case TUseFact::FiveCoinSwitch:
      return FuncsManage && FuncsManage->Flag(TFuncsManage::ByteMallTab6) != 0;
    case TUseFact::FeatureMinLevel: {
      // The level comes from flag word 35. A word of 0, or no flags at all, falls back to level
      // 30.
      const uint16_t least = FuncsManage ? FuncsManage->FlagWord(35) : 0;
      return least != 0 ? least : 30;
    }
    case TUseFact::SiegeScene:
      // The scene is a siege scene while it is a city's main scene.
      return CityOfMap() != 0;
    case TUseFact::NearGate:
      return NearCityGate();
    case TUseFact::BeyondWarLine:
      return TFCtrl::BeyondCityWarLine(Player->MapX, Player->MapY, CityOfMap(), 3);
    case TUseFact::InCampArea:
      return Player->CityWarAllowsHere();
    case TUseFact::OnRiver:
      return Player->CellAttr == kRiverGround;
  }
  // Reached only by a fact that has no case above.
  return 0;
}

// Carries out a request from the item code; a and b hold whatever the window needs, such as an
// item number, a bag slot or a general. A request whose window does not exist does nothing, and
// the caller gets no sign of it.
void OpenWindow(TUseWindow window, int64_t a, int64_t b) {
  namespace ps = purse_seams;
  namespace cs = character_seams;
  switch (window) {
    case TUseWindow::OnlineTipOnce:
      if (SM_OnLineTip) SM_OnLineTip->ShowHelpOnce(int32_t(a));
      break;
    case TUseWindow::CardFlip:
      if (MS_OpportunityAndFateForm) MS_OpportunityAndFateForm->Start(uint16_t(a));
      break;
    case TUseWindow::HideLuckyBagList:
      // The list is hidden only while it shows bag a; a list open on another bag stays.
      if (LH_BlissBagList && LH_BlissBagList->Visible && LH_BlissBagList->Current == a)
        LH_BlissBagList->Hide();
      break;
    case TUseWindow::NoteUsedItem:
      if (ZW_BlissBagContinue) ZW_BlissBagContinue->NoteUseSent(uint16_t(a));
      break;
    case TUseWindow::StopLuckyBags:
      if (ZW_BlissBagContinue) ZW_BlissBagContinue->StopAutoOpen();
      break;
    case TUseWindow::SpecialActionRefresh:
      cs::Call(cs::HudHooks.RefreshSpecialAction);
      break;
    case TUseWindow::HotKeyRefresh:
      ps::Call(ps::BagHooks.ClearUsedUpItem, uint16_t(a));
      break;
    case TUseWindow::ImproveWindowReset:
      if (LH_EQUpgrade && LH_EQUpgrade->Visible) LH_EQUpgrade->Reset();
      break;
    case TUseWindow::HairDye:
      if (Hairdye_Form1) Hairdye_Form1->OpenWithItem(int(a));
      break;
    case TUseWindow::TrashDiscard:
      if (MS_PersonTrashCan) MS_PersonTrashCan->DiscardSlot(int(a), int(b));
      break;
    case TUseWindow::StartDigging:
      if (Player) Player->StartDigging(uint8_t(a));
      break;
    case TUseWindow::ItemSelection:
      // The window takes the item's table record, not its number, so the item table must be there
      // too.
      if (SelectItemForm && FItem) SelectItemForm->Open(FItem->GetRecord(uint16_t(a)));
      break;
    case TUseWindow::DailyCountReset:
      if (LH_DelDailyCountForm) LH_DelDailyCountForm->Show();
      break;
    case TUseWindow::Gather:
      if (CL_Gather) {
        // The tool goes in before Show, so the window already has it when it appears. The flying
        // scroll and friendship cases keep the same order.
        CL_Gather->PutTool(uint16_t(a));
        CL_Gather->Show();
      }
      break;
    case TUseWindow::Birthplace:
      if (CL_ChangeBirthplace) CL_ChangeBirthplace->Open(uint8_t(a));
      break;
    case TUseWindow::FlyingScroll:
      if (MR_FlyScrollSForm) {
        MR_FlyScrollSForm->ScrollSlot = uint8_t(a);
        MR_FlyScrollSForm->Show();
      }
      break;
    case TUseWindow::ActivateAutoPlayCard:
      if (CL_Cheat) CL_Cheat->EnableVipRefill(false);
      break;
    case TUseWindow::GeneralUpgrade:
      // An upgrade item opens the upgrade window on the chosen general with the item in its slot.
      if (CL_FNpcUpGradeForm) {
        // Here a is the general and b the bag slot of the upgrade item.
        CL_FNpcUpGradeForm->SelectGeneral(int32_t(a));
        CL_FNpcUpGradeForm->TakeBagItem(int(b));
        CL_FNpcUpGradeForm->Show();
      }
      break;
    case TUseWindow::Friendship:
      if (MS_AddFriendlyForm) {
        MS_AddFriendlyForm->ItemNumber = uint16_t(a);
        MS_AddFriendlyForm->Show();
      }
      break;
    default:
      break;
  }
}

}  // namespace

// A manager that already exists is kept with its contents, so calling this again only sets the
// routes and hooks anew.
void WireItemManagers(TFConnect& Connect) {
  if (!ThingManage) ThingManage = std::make_unique<TThingManage>();
  if (!EquipManage) EquipManage = std::make_unique<TEquipManage>();
  if (!BankThingManage) BankThingManage = std::make_unique<TBankThingManage>();
  WireRoutes(Connect.Routes());
  WireTimeBar();
  // Both functions look up their owners on each call, so they can be hooked in before the windows
  // and tables exist.
  is::OwnerHooks.Fact = PlayerFact;
  is::OwnerHooks.Open = OpenWindow;
  // A click on the map ends the use bar of a class 53/1 item; the item-use flag that also gates it
  // is kept by no object, so the running bar alone decides.
  MainInputHooks.CancelItemUseBar = [] {
    // A kind-4 bar alone does not settle it; the item in the use slot must also be of class 53,
    // subclass 1. True tells the caller that a bar was cancelled, false that the click found
    // nothing to end.
    if (!ActionTimeBar || ActionTimeBar->Kind != 4 || !ThingManage || !FItem || !Player) return false;
    const int slot = ThingManage->UseSlot;
    // The slot is checked against 1 to 25 before it indexes BagItems, which also catches a use
    // slot of 0.
    if (slot < 1 || slot > 25) return false;
    const uint16_t id = Player->BagItems[size_t(slot)].ItemId();
    if (FItem->ItemClass(id) != 53 || FItem->ItemSubClass(id) != 1) return false;
    ActionTimeBar->Cancel();
    return true;
  };
  // A mark above 65535 gets an empty name; cut to 16 bits it would show the name of another mark.
  is::OwnerHooks.MarkName = [](uint32_t mark) {
    return FMark && mark <= 0xFFFF ? FMark->GetName(uint16_t(mark)) : std::string();
  };
  character_seams::RosterHooks.HasItemForGeneral = [](uint16_t id) {
    return ThingManage && ThingManage->HasItemForTarget(id);
  };
  // The status panel's bag button and the use check of an item opening a bag position.
  MainStatusHooks.ToggleBackPack = [] {
    if (SM_BackPackForm) SM_BackPackForm->ToggleVisible();
  };
  // The subclass picks who judges the item: 1 and 2 the bank, the inn's own value the inn manager,
  // 9 the team window, 8 the backpack. The bank and team checks are static and need no window,
  // while the inn and backpack checks answer false without their object. A subclass that matches
  // none is refused.
  is::OwnerHooks.CapacityAllows = [](uint8_t sub, int slot) {
    if (sub == 1 || sub == 2) return TSM_BankForm::CanExpandBank(slot);
    if (sub == TINNManage::kExpansionSubClass) return INNManage && INNManage->CanUseInnExpansion(slot);
    if (sub == 9) return TSe_TeamForm::CheckCapacityItem(slot);
    return sub == 8 && SM_BackPackForm && SM_BackPackForm->CanOpenBagPosition(slot);
  };
  // A protected worn item's drop question brings the trash can's help page, once.
  purse_seams::BagHooks.ShowOnlineTip = [] {
    if (SM_OnLineTip) SM_OnLineTip->ShowHelpOnce(1);
  };
  // The worn-item drop's question hands the staged owner, position and set to the trash can.
  purse_seams::BagHooks.DiscardToTrash = [] {
    if (MS_PersonTrashCan)
      MS_PersonTrashCan->DiscardWorn(PendingDrop.Target, PendingDrop.Slot, PendingDrop.Source);
  };
}
