#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/Human.h"
#include "characters/InnGeneral.h"
#include "items/BankThing.h"
#include "items/Thing.h"
#include "tables/CalcCharacter.h"

class TLight;
class TCondition;

// The local player: a player figure that also holds everything the client keeps about its own
// character. Windows of every subsystem read and change these fields directly. Indexes noted 1..N
// are used from 1; element 0 exists but is not used unless said otherwise.
class TPlayer : public TBasePlayer {
 public:
  // The id is the party leader's or one of the party's members'.
  bool IsTeamMember(int32_t MemberId) const;
  // What worn and costume items the server puts on or takes off.
  void RevGeneralEquip(std::string_view Payload);       // 23/24
  void RevSwapEquipSet(std::string_view Payload);       // 23/71
  void RevCostumeWear(std::string_view Payload);        // 67/1
  void RevCostumeTakeOff(std::string_view Payload);     // 67/2
  void RevCostumeFlags(std::string_view Payload);       // 67/3
  void RevCostumeList(std::string_view Payload);        // 67/4
  void RevCostumeRemoved(std::string_view Payload);     // 67/5
  void RevHealReport(std::string_view Payload);         // 23/37
  void RevGeneralHealReport(std::string_view Payload);  // 23/40
  void RevTitles(std::string_view Payload);             // 89/12
  void RevChatBan(std::string_view Payload);            // 16/7
  void SetGeneralEquip(int32_t GeneralSlot, const std::array<uint8_t, 49>& Item);
  // The stats recomputed, the worn-item totals kept first for the notice.
  void RecalcOwnStats();
  // The notice of what putting on (Mode 1) or taking off (2) an item changed.
  void ShowEquipStatChanges(uint16_t ItemId, int Mode);
  // A 49-byte item record kept outside any slot object (consigned items).
  using TItemRecord = std::array<uint8_t, 49>;
  struct TQuestSlot {
    uint16_t QuestId = 0;
    std::array<uint8_t, 20> Counters{};  // counters and start time
  };
  struct TQuestTimer {
    uint16_t QuestId = 0;  // 0 = free
    int32_t LimitMs = 0;
    uint32_t StartTick = 0;
  };
  struct TBankPage {
    uint8_t State = 0;
    std::array<TBankThing, 26> Slots{};  // 1..25
  };
  struct TExtraBag {
    uint16_t BagItemId = 0;  // 0 = no bag
    uint8_t Usable = 0;
    uint8_t State = 0;
    std::array<TThing, 26> Slots{};  // 0..25
  };
  struct TLifeSkill {
    std::array<uint8_t, 55> Bytes{};
  };
  struct rNavStep {
    uint16_t MapNo = 0;
    uint8_t DoorNo = 0;
    int32_t X = 0, Y = 0;
  };
  struct TBonusSkill {
    uint16_t SkillId = 0;  // 0 ends the list
    uint8_t Level = 0;
    uint8_t Extra = 0;
  };
  struct TBuffSlot {
    uint8_t Kind = 0;
    uint16_t Id = 0;
    uint8_t A = 0;
    uint16_t B = 0;
    uint8_t C = 0;
  };
  struct TMallBox {
    std::array<uint8_t, 68> Bytes{};
  };
  struct TRelation {
    int32_t Id = 0;
    std::string Name;  // at most 14 characters
    uint16_t Line = 0;
  };
  struct TTimedTitle {
    uint16_t TitleId = 0;
    double Expiry = 0;
  };
  struct TDailyCount {
    int32_t Key = 0;
    int32_t Count = 0;
  };
  using TEffectBlock = std::array<int32_t, 256>;

  explicit TPlayer(int32_t PickIndex = 0);
  ~TPlayer() override;

  // Back to the state of a fresh login, keeping the object (a line switch).
  void Reset();
  // The slot 1..50 of the quest's timer, 0 when none.
  int FindQuestTimer(uint16_t QuestId) const;
  // The quest's timer slot, a new one taken when it has none; 0 when all 50 are in use.
  int AddQuestTimer(uint16_t QuestId, int32_t LimitMs);
  int FreeQuestTimerSlot() const;
  void RemoveQuestTimer(uint16_t QuestId);
  // The slot 1..150 of a learned skill, 0 for skill 0 or one not learned.
  int FindSkillSlot(uint16_t SkillId) const;
  bool OnNoPkMap() const { return MapNo == 12901 || MapNo == 15901; }
  static bool IsPoseItem(uint16_t ItemId);
  void FreeTimedObjects();

  // ---- Quests (PlayerQuests.cpp, PlayerMissions.cpp) ----
  // A quest slot's fields: +2 counter, +3 time limit in minutes, +5 start time, +13..+15 goal
  // counters, +16 state (offsets within the 22-byte record).
  static uint8_t& QuestStep(TQuestSlot& Slot) { return Slot.Counters[0]; }
  static uint8_t QuestStep(const TQuestSlot& Slot) { return Slot.Counters[0]; }
  static uint16_t QuestLimitMinutes(const TQuestSlot& Slot);
  static double QuestStartTime(const TQuestSlot& Slot);
  static void SetQuestTime(TQuestSlot& Slot, uint16_t Minutes, double Start);
  static uint8_t& GoalCounter(TQuestSlot& Slot, int Goal) { return Slot.Counters[size_t(10 + Goal)]; }
  static uint8_t& QuestState(TQuestSlot& Slot) { return Slot.Counters[14]; }
  int AddQuestCount(uint16_t QuestId, uint8_t Count);
  int SubQuestCount(uint16_t QuestId, uint8_t Count);
  int RemoveQuest(uint16_t QuestId);
  void SetQuestDone(uint16_t QuestId, uint8_t Done);
  // The message from its byte 2 on.
  void SetQuestTimes(std::string_view Data);
  void LoadQuestTimers(std::string_view Data);
  void ClearQuestTime(std::string_view Data);
  int FindQuestSlot(uint16_t QuestId) const;
  int FreeQuestSlot(uint8_t Kind) const;
  uint8_t QuestDone(uint16_t QuestId) const;
  int FindTimedQuestSlot(uint16_t QuestId) const;
  double QuestTimeLeft(uint16_t QuestId) const;
  int32_t QuestTimerLeftMs(uint16_t QuestId) const;
  void ClearQuestRecord(uint16_t QuestId);
  static std::string ByteToBits(uint8_t Value);
  // Payloads below start with the sub-code.
  void RevQuestCounters(std::string_view Payload);
  void RevQuestState(std::string_view Payload);
  void RevQuestClosed(std::string_view Payload);
  void RevDailyCounts(std::string_view Payload);
  void RevDailyCount(std::string_view Payload);
  void RevDailyCountsReset();
  int FindDailyCountSlot(uint16_t Key) const;
  int FirstFreeDailySlot() const;
  uint8_t DailyCount(uint16_t Key) const;
  bool CanDoDailyMission(uint16_t MissionId) const;
  uint16_t CountMissionsOfKind(uint8_t Kind) const;
  // Marks the quests of kinds 4 and 15 done while it counts.
  bool MissionLogFull(uint8_t Kind);
  uint8_t GoalCountFor(uint16_t Target, uint8_t Kind) const;
  bool StepGoalsMet(uint16_t MissionId, uint8_t Step) const;
  void QuestStepHooks(uint16_t MissionId, uint8_t Step);
  // The carried count of an item (bag slots 1..25).
  int32_t CarriedCount(uint16_t ItemId) const;
  // The carried slot 1..25 of the ridden mount, 0 when not riding or not known: the riding byte of
  // 15/5 counts only when it names a carried slot that holds a mount item.
  uint8_t MountSlot() const;

  // ---- Timed actions and buffs (PlayerActions.cpp), busy checks (PlayerBusy.cpp) ----
  void StartTimedAction(uint8_t Kind);
  void StartTimedAction60() { StartTimedAction(1); }
  // Tells the server (45/4 for the 60-second action, else 86/1) and stands the player up.
  void EndTimedAction();
  void AskStopAction();
  void RevActionStart(std::string_view Payload);
  void RevActionNotice(std::string_view Payload);
  void RevActionBagFull(std::string_view Payload);
  // 45/4: code 1 start, 2 end, 3 a notice.
  void RevTimedAction45(std::string_view Payload);
  void RevBuffSlots(std::string_view Payload);
  void RevBuffEnded(std::string_view Payload);
  void RecalcBuffEffects();
  int FindBuffSlot(uint8_t Kind, uint16_t Id) const;
  bool CanUseBuffItem(uint16_t ItemIndex) const;
  // False, with the reason in the message box, while something keeps the player busy.
  bool CheckNotBusy();
  void StartDigging(uint8_t Slot);
  void FinishDigging();
  void AskQuizAgain();
  void QuizSolved();
  void ShowPendingQuiz();
  // The daily quiz: 16/32 puts a question, 16/33 gives the verdict; the answer goes out as 16/49,
  // closing without one as 16/50.
  void RevQuizQuestion(std::string_view Payload);
  void RevQuizVerdict(std::string_view Payload);
  void QuizAnswer(int32_t Index);
  void QuizClosed();
  // Small server notices: teleport refusals (53/16), a death penalty avoided (53/12), the experience
  // coupon (23/77 and world notice 23/57 number 8).
  void RevTeleportRefusal(std::string_view Payload);
  void RevDeathPenaltyItem(std::string_view Payload);
  void RevExpCoupon(std::string_view Payload);
  void ShowExpCouponNotice(std::string_view Payload);
  // Couples and weddings: the answers of 45/2, the love points of 45/5 and the event condition
  // whether the partner is a present member of the player's party (Kind 1 lovers, 2 married).
  void RevWedding(std::string_view Payload);
  void RevLovePoints(std::string_view Payload);
  void AddLovePoints(int32_t Amount);
  void SubLovePoints(int32_t Amount);
  bool PartnerInParty(uint8_t Kind) const;
  // Party questions (20/48, 20/49, 20/52, 20/53), answered with 21/1 and 21/2.
  void RevPartyQuestion(std::string_view Payload);
  void RevPartyQuestionEnd();
  void RevPartyNpcQuestion(std::string_view Payload);
  void RevPartyNpcQuestionEnd();
  void AnswerPartyYes();
  void AnswerPartyNo();
  void AnswerNpcYes();
  void AnswerNpcNo();
  // Master and apprentices (14/16, 14/18, 14/19) and escort consignments (73/1 to 73/3).
  void RevMentorBlock(std::string_view Payload);
  // The other side of the mentor link (bytes 9..12 of the mentor block).
  int32_t MentorPartnerId() const;
  void RevMentorMade(std::string_view Payload);
  void RevMasterAndApprentices(std::string_view Payload);
  void RevEscortItems(std::string_view Payload);
  void RevEscortTaken(std::string_view Payload);
  void RevEscortAnswer(std::string_view Payload);
  void ShowStoredNotice(const std::string& Text);
  void ShowProfessionTip();
  // A new profession during the six-attribute reset talk tells the player to set them again.
  void ShowSixAttrResetPrompt();
  bool HasPointCurrency(uint16_t ItemId, int32_t Amount) const;
  int32_t CurrencyAmountFor(uint16_t ItemId) const;
  int32_t HornCount() const;
  int32_t ExpiryDaysLeft() const;
  uint16_t FirstActiveBuffItem() const;
  void SendEnterGameNotice();
  // Empties extra bags 1..5 before the item manager refills them.
  void ClearExtraBags();

  // ---- Skills (PlayerSkills.cpp) and life skills (PlayerLifeSkills.cpp) ----
  void RecalcBonusAttrs();
  void AddSkillEffects(uint16_t SkillId, uint8_t Level);
  // The stat calculator's refresh of the player's effect totals and equipment skills.
  void RecalcStats();
  // One effect block of a status skill at a level, for the player.
  int32_t StatusEffectValue(const uint8_t* Block, int32_t Level);
  // The index 1..5 of the strictly highest (lowest) Attr50 entry, 0 when shared; Value the extreme.
  int HighestAttr50(int32_t& Value) const;
  int LowestAttr50(int32_t& Value) const;
  int32_t CountBagItemsByEffect(uint8_t Code, int32_t Value, uint8_t Mode) const;
  void RaiseGeneralCarryLimit(std::string_view Payload);
  uint16_t LifeSkillId(int Slot) const;
  // Recipe byte 1..50 of life-skill slot 1..2.
  uint8_t& RecipeByte(int Slot, int Index);
  int FindLifeSkillSlot(uint16_t Id) const;
  int FreeLifeSkillSlot() const;
  uint8_t LifeSkillLevel(uint16_t Id) const;
  uint8_t LifeSkillProficiency(uint16_t Id) const;
  bool LifeSkillRecipeKnown(uint16_t Id, uint16_t RecipeNo) const;
  bool CanLearnRecipeScroll(uint16_t Id, uint16_t RecipeNo) const;
  static bool IsLifeSkill(uint16_t SkillId) { return SkillId >= 25001 && SkillId <= 25006; }
  uint8_t SkillLevel(uint16_t SkillId) const;
  uint16_t SkillSpCost(uint16_t SkillId) const;
  bool HasSpFor(uint16_t SkillId) const;
  bool CanPaySkillCost(uint16_t SkillId) const;
  int FindBonusSkill(uint16_t SkillId) const;
  void CountLearnedSkills();
  void AssignLook(const THuman& Source) override;
  void RevLifeSkills(std::string_view Payload);
  void RevLifeSkillLearnt(std::string_view Payload);
  void RevRecipeByte(std::string_view Payload);
  void RevLifeSkillForgotten(std::string_view Payload);

  // Plans and starts a walk to the mouse point; tells the server with 6/1.
  void WalkToMouse();
  // Plans the route to TargetX/TargetY inside the 81 x 81 window; no route leaves the target on
  // the player's own position.
  void PlanLocalPath();
  // The server's (1) or a plain (0) stop: stops a walk and sends 6/2; nothing while locked.
  void SetMoveLock(uint8_t Value);
  // Reports the walk target (6/1) or a stop (6/2) unless it is the one last reported.
  void SendMove(uint8_t SubCode);
  // The connection forgets the target it reported last as well.
  void ForgetSentTarget() override;
  // Walk starts of the keyboard (to TargetX/TargetY), the minimap, the map window and navigation.
  void WalkToTarget();
  void WalkToMapPoint(int32_t X, int32_t Y);
  // Whether a local route reaches the cell of the point; the player is left standing.
  bool CanWalkTo(int32_t X, int32_t Y);
  // The city-war lines: where the player may walk, and whether it may use an item where it stands.
  bool CityWarAllowsPoint(int32_t X, int32_t Y) const;
  bool CityWarAllowsHere() const;
  // Leaves the army production job (39/50).
  void StopProduction();
  // The seat questions' answers: board or camp (41/3), leave (41/4), station at a camp post (41/6)
  // or leave it (41/7), garrison an army-battle post (41/1) or leave it (41/2).
  void RequestBoard();
  void RequestLeaveSeat();
  void ConfirmStation();
  void ConfirmLeaveStation();
  void ConfirmGarrison();
  void ConfirmLeaveGarrison();
  // Turns the running pose toward a screen point.
  void TurnPoseToward(int32_t X, int32_t Y);
  // Whether the player may start walking now (not busy, not in a state that forbids walking).
  bool MayWalk() const { return true; }
  // Navigation between scenes (PlayerNavigation.cpp): a chain of maps over the scene-link table,
  // walked door by door; on arrival the map NPC numbered Tag (0 none) is clicked.
  void StartNavigation(uint16_t Scene, int32_t X, int32_t Y, uint16_t Tag);
  void StopNavigation();
  void NavigationStep();
  // False, with the reason shown where there is one, while something forbids starting a walk.
  bool CanMoveNow();
  // One event condition of the quest prompts against the player (PlayerPrompts.cpp): a
  // TConditionOutcome of the event engine.
  uint8_t EvaluateCondition(const TCondition& Condition);
  TSkillSlot* SkillSlot(int32_t Slot) override { return Slot >= 1 && Slot <= 150 ? &Skills[Slot] : nullptr; }

  // The frame's update of the player: its timed effects, then its figure and escorts.
  void UpdateAndDraw();
  void DrawNameOverlay() override;
  // Lifts the figure while the magic bean carries it up.
  void DrawPhase(bool Before) override;
  void StartGlow();
  void UpdateGlow();
  void StartBean();
  void UpdateBean();
  void EndBean();
  void StartEscort1(std::string_view Payload);
  void StartEscort2(std::string_view Payload);
  void UpdateEscort1();
  void UpdateEscort2();
  void AddAutoPill(uint8_t PillKind, uint8_t Count);
  void UseAutoPill();
  // 11/2: the general in slot byte 1 complains in the talk box; 11/9: the automatic-potion count.
  void RevGeneralComplaint(std::string_view Payload);
  void RevAutoPotionCount(std::string_view Payload);
  void SetArmyDutyValue(std::string_view Payload);
  void DrawCountdown();
  // 41/50: a countdown of Seconds starting now.
  void StartCountdown(uint8_t Seconds);

  // Families 3 and 4: the player record; the local player's own is applied, another player's
  // goes to the world-player table.
  void ReadPlayerRecord(std::string_view Payload);
  // 5/3: the stats block and the learned skills.
  void ReadStatsRecord(std::string_view Payload);
  // At the end of a scene change: hides the windows that belong to the scene left.
  void CloseSceneWindows();

  // Purse and bags (PlayerPurse.cpp). Money stays within 0..9,999,999; a refused change changes
  // nothing.
  static constexpr int32_t kMoneyCap = 9999999;
  bool AddMoney(int32_t Amount);
  bool SpendMoney(int32_t Amount);
  bool AddBankMoney(int32_t Amount);
  bool TakeBankMoney(int32_t Amount);
  bool CanAddGold(int32_t Amount) const;
  // Fills matching stacks first; a full bag or bank page keeps the rest undelivered. An item not
  // yet Usable, or a wearable, takes a slot of its own in the bank.
  void PutItemInBag(const TItemRecord& Item, int32_t Count);
  void PutInBank(int32_t Page, const TItemRecord& Item, int32_t Count, bool Usable);
  void SplitBagStack(int32_t FromSlot, int32_t Count, int32_t ToSlot);
  void RemoveItemCount(uint16_t ItemId, int32_t Count);
  void RemoveFromBagSlot(int32_t Slot, int32_t Count);
  int32_t FreeBagSlots() const;
  bool BankWindowClosed() const;
  bool NoMoneyWindowOpen() const;
  TFollowNpc* ActiveGeneral() const;
  // Payloads without the family byte, sub-code first.
  void OnQuestList(std::string_view Payload);
  void OnQuestFlags(std::string_view Payload);
  void OnMoneyValues(std::string_view Payload);
  void OnBankMoney(std::string_view Payload);

  // Counters and values the server sets (PlayerCounters.cpp).
  void RevBuffTimer(std::string_view Payload);
  void RevExtraBagUsable(std::string_view Payload);
  void RevExtraBagReturned(std::string_view Payload);
  void RevGeneralTimer(std::string_view Payload);
  void RevHornCounts(std::string_view Payload);
  void RevEscortUses(std::string_view Payload);
  void RevGroceryUses(std::string_view Payload);
  void RevVipValue(std::string_view Payload);
  void RevGeneralExpA(std::string_view Payload);
  void RevGeneralExp(std::string_view Payload);
  void RevCreditMoney(std::string_view Payload);
  void RevAllyFlag(std::string_view Payload);
  void CloseGeneralStall() override;

  // Dropping worn items, extra bags and item stalls (PlayerDrops.cpp).
  void AskDropWornItem(int32_t Slot, int32_t Source, int32_t GeneralOrder);
  void ConfirmDrop();
  void ConfirmGeneralDrop();
  void AddToFirstExtraBag(const TItemRecord& Item, int32_t Count);
  void AddToExtraBag(int32_t Page, const TItemRecord& Item, bool MatchBind, int32_t Count);
  void RevExtraBagHeaders(std::string_view Payload);
  void ReplaceObsoleteItems();
  void RevOwnStallOpen(std::string_view Payload);
  void RevStallTradeFailed(std::string_view Payload);
  void RevGeneralItemRefused(std::string_view Payload);
  void CloseItemStall() override;

  // Treasure boxes, gifts, the trash can and compensation notices (PlayerBoxes.cpp). A treasure box
  // place: the item record (bytes 0..48), the gift flag (49) and the sender's name (50..67).
  int32_t FreeMallBoxSlots() const;
  uint8_t FirstFreeTrashSlot() const;
  int32_t TrashItemCount() const;
  void PutTrashItem(const TItemRecord& Item, int32_t Place);
  void ClearTrashSlot(int32_t Place);
  void ClearTrash();
  void ConfirmDiscardToTrash();
  void RevMallBoxes(std::string_view Payload);
  void RevMallBoxPlace(std::string_view Payload);
  void RevMallBoxEmptied(std::string_view Payload);
  void RevTrashItems(std::string_view Payload);
  void RevTrashItem(std::string_view Payload);
  void RevTrashEmptied(std::string_view Payload);
  void RevCompensation(std::string_view Payload);

  // Achievements, titles and their statistics (PlayerAchievements.cpp). While the server's switch
  // is off the messages change nothing and the queries answer 0, except HasAchievement.
  struct TTitleEffect {
    uint8_t Code = 0;
    int32_t Value = 0;
  };
  bool HasAchievement(int32_t Id) const;
  bool HasTitle(int32_t Id) const;
  void SetAchievement(int32_t Id, bool On);
  void SetTitle(int32_t Id, bool On);
  void PushRecentAchievement(uint16_t Id);
  void PushRecentTitle(uint16_t Id);
  double TitleExpiry(uint16_t TitleId) const;
  void TitleEffects(std::array<TTitleEffect, 4>& Out) const;
  void EffortStatStore(int32_t Code, uint32_t Value);
  // The first ladder rank asked sends 81/1 once.
  int64_t EffortStatValue(int32_t Code);
  int32_t EquipScoreSum() const;
  int32_t FightingGeneralScore() const;
  int32_t CardBitCount() const;
  int32_t LadderRankA();
  int32_t LadderRankB();
  void OnAchievementFlag(std::string_view Payload);
  void OnTitleFlag(std::string_view Payload);
  void OnWearTitles(std::string_view Payload);
  void OnStatValue(std::string_view Payload);
  void AnnounceAchievement(std::string_view Payload);
  void OnAchievementBlock(std::string_view Payload);
  void OnTakeOffTitles();
  void SetCounterWords(std::string_view Payload);
  void SetCounterTriple2(std::string_view Payload);
  void SetCounterTriple1(std::string_view Payload);
  void AddTimedTitle(std::string_view Payload);

  // Server flag bits, role counters and collections (PlayerFlags.cpp).
  using TCollectEffect = std::array<uint8_t, 15>;
  static bool IsValidFlagKey(int32_t Key) { return Key >= 1 && Key <= 10000; }
  bool FlagBit(int32_t Key) const;
  void SetFlagBit(int32_t Key, bool On);
  void FillFlagBytes(int32_t First, int32_t Last, uint8_t Value);
  void SetFlagRange(int32_t First, int32_t Last, bool Value);
  int32_t CompletedCollectionCount() const;
  bool CollectionEntryFlag(int32_t Index) const;
  void SetCollectionEntryFlag(int32_t Index, bool On);
  int32_t CollectedItemCount() const;
  bool HasCollectedItem(int32_t Id) const;
  void SetCollectedItem(int32_t Id, bool On);
  void CollectionSetEffect(TCollectEffect& Out) const;
  void CollectedStyleEffect(TCollectEffect& Out) const;
  void SetCollectedStyle(std::string_view Payload);
  void ApplyAchieveValues();
  void LoadAchieveValues(uint16_t Index, int32_t Value);
  void OnRoleCounts(std::string_view Payload);
  void OnFlagBits(std::string_view Payload);
  void OnCollectedItems(std::string_view Payload);
  void OnPeriodReset(std::string_view Payload);

  int16_t EventNpcX = 0, EventNpcY = 0;
  uint8_t EnterMapFlag = 0;
  std::array<uint8_t, 5> FallenGenerals{};  // 1..4
  uint16_t MapNo = 0;
  uint16_t SceneNumber = 0;
  uint8_t MoveLock = 0;
  std::array<TQuestSlot, 41> QuestSlots{};  // 1..40
  uint16_t QuestCount = 0;
  std::array<uint8_t, 400> QuestDoneBits{};
  std::array<TQuestTimer, 51> QuestTimers{};  // 1..50
  uint8_t QuestTimerCount = 0;
  uint8_t QuestListChanged = 0;
  uint8_t QuestDoneChanged = 0;
  std::array<TThing, 26> BagItems{};  // 1..25 items, 0 a spare
  double BankRentUntil = 0;
  std::array<TBankPage, 5> BankPages{};
  std::array<rInn, 4> InnGenerals{};  // inns 1..3
  std::array<TExtraBag, 6> ExtraBags{};
  std::array<TThing, 26> TrashItems{};     // 1..25
  std::array<TThing, 26> TreasuryItems{};  // 1..25: the army city treasury store
  std::array<TSkillSlot, 151> Skills{};    // 1..150
  std::array<TLifeSkill, 3> LifeSkills{};  // 1..2
  int16_t CurrentZoneNo = 0;
  int16_t CurrentNpcAreaNo = 0;
  int32_t Gold = 0;
  int32_t WuzhuCoins = 0;
  int32_t BankMoney = 0;
  uint32_t CreditMoney = 0;
  int32_t CityMoney = 0;
  uint8_t FightFieldFlag = 0;
  uint8_t AutoPillKind = 0;
  uint8_t AutoPillCount = 0;
  uint8_t AutoPillSkip = 0;
  // Kept as the server sends them; nothing reads them yet: the complaint flags of the generals
  // (11/2), the automatic-potion count (11/9, not the auto-attack pill's), the record flag that
  // 23/65 clears and the second city-war mark that 41/14 clears.
  std::array<uint8_t, 5> GeneralComplaint{};  // 1..4
  uint8_t AutoPotionCount = 0;
  uint8_t RecordFlag = 0;
  uint8_t SecondCityWarMark = 0;
  uint8_t GlowState = 0;
  std::unique_ptr<TLight> GlowLight;
  uint32_t GlowStart = 0;
  int32_t GlowDuration = 0;
  uint32_t ArmyDutyValue = 0;
  std::unique_ptr<THuman> Escort1;
  uint8_t Escort1Mode = 0;
  std::unique_ptr<THuman> Escort2;
  uint8_t Escort2Mode = 0;
  std::unique_ptr<TLight> BeanLight;
  uint8_t BeanBurst = 0, BeanBurstDone = 0;
  uint8_t ProductionJob = 0;
  std::array<std::unique_ptr<TLight>, 5> TimedObjects;  // 1..4
  uint8_t TimedObjectCount = 0;
  uint32_t CountdownBaseTick = 0;
  uint8_t CountdownSeconds = 0;
  uint32_t CountdownTick = 0;  // 0 = no countdown
  uint8_t HeadMarkOn = 0;
  uint8_t SiegeSide = 0;
  uint8_t SiegeRideRequest = 0;
  uint8_t WarCityNo = 0;
  // 23/137's u16: the item id of the troop token dispatched in a city war, 0 none; the roster's row
  // fighting reads it as the city-war counter (non-zero).
  uint16_t DispatchedTroopItem = 0;
  uint8_t ArmyBattleScene = 0;
  uint8_t BattleSide = 0;
  uint32_t SceneReadyTick = 0;  // tick of the last 5/4
  uint8_t LovePoints = 0;
  uint8_t CoupleValue = 0;
  double WeddingDate = 0;
  uint8_t MarriedState = 0;
  uint8_t StallState = 0;
  std::vector<rNavStep> NavSteps;
  uint16_t NavStepCount = 0;
  uint8_t Navigating = 0;
  uint8_t NavByEvent = 0;
  uint16_t NavNpcTag = 0;
  std::array<TBonusSkill, 15> BonusSkills{};  // 1..14
  TEffectBlock EquipEffects{};
  TEffectBlock StatSnapshot{};  // EquipEffects before the last change
  TEffectBlock SkillEffects{};
  TEffectBlock StatBlock3{};
  TEffectBlock AchieveValueBlock{};
  std::array<TBuffSlot, 6> BuffSlots{};      // 1..5
  std::array<uint32_t, 6> BuffStartTicks{};  // 1..5
  TEffectBlock BuffEffects{};
  TEffectBlock EventBuffEffects{};
  TEffectBlock FightEffects{};         // the fight's statuses and fight skills
  uint8_t FightStatus127 = 0;          // disarmed in the fight
  TEquipSkillList EquipSkills;         // skills the worn items grant
  std::array<TEquip, 14> Equipment{};  // the second set, 0..13
  int32_t OfficialSilver = 0;
  std::array<TMallBox, 51> MallBoxes{};       // 1..50
  std::array<std::string, 26> EscortNames{};  // 1..25
  std::array<TItemRecord, 26> EscortItems{};  // 1..25
  int32_t BuffTimerValue = 0;
  uint16_t BuffTimerCount = 0;
  uint32_t BuffTimerTick = 0;
  std::array<uint8_t, 18> ExpCoupon{};
  std::array<uint8_t, 28> MentorBlock{};
  TRelation MasterRecord;
  std::array<TRelation, 6> ApprenticeRecords{};  // 1..5
  uint16_t MentorStatus = 0;
  std::array<uint8_t, 100> TitleBits{};
  std::array<uint16_t, 4> RecentTitles{};  // 1..3, newest last
  std::array<TTimedTitle, 5> TimedTitles{};
  uint16_t StatCode1 = 0;
  std::array<uint8_t, 100> AchievementBits{};
  std::array<uint8_t, 200> AchievementCounterBlock{};
  std::array<uint16_t, 4> RecentAchievements{};  // 1..3, newest last
  std::array<uint16_t, 20> CounterWords{};
  std::array<uint8_t, 3> CounterGroupA{}, CounterGroupB{};
  std::array<TDailyCount, 151> DailyCounts{};  // 1..150
  uint8_t RidingState = 0;
  uint8_t SkillCount = 0;
  uint8_t SkillLimit = 0;
  uint8_t MartialCapStep = 0;
  int32_t VipValueA = 0, VipValueB = 0;
  int16_t ActivityType = 0;
  uint8_t WelfareHorns = 0;
  uint16_t Horns = 0;
  uint16_t EscortUses = 0, GroceryUses = 0;
  uint8_t ResetsToday = 0;
  uint32_t GeneralExpA = 0, GeneralExpB = 0, GeneralExpC = 0;
  uint8_t ActionOn = 0, ActionKind = 0;
  uint32_t ActionStart = 0;
  int32_t ActionDuration = 0;
  uint8_t BusyState = 0;
  uint8_t DigSlot = 0;
  uint8_t TeamAnswer = 0;
  std::array<uint8_t, 8> RelogToken{};
  uint8_t RelogFlag = 0;
  uint8_t QuizChoice = 0, QuizOpen = 0;
  std::array<std::string, 2> QuizQuestion{};
  uint8_t QuizAskAgain = 0;
  double ExpiryDate = 0;
  double VipUntil = 0;
  uint16_t CollectionEffectId = 0;
  std::array<uint8_t, 201> CollectionStates{};  // 1..200
  uint16_t CollectedStyleId = 0;
  uint8_t LadderRequested = 0;
  std::array<uint8_t, 200> MemoirBits{};  // the memoir book's unlock set (5/6, 5/7)
  std::array<uint8_t, 100> CollectedBits{};
  uint8_t ExpSlotState = 0, PopInfoState = 0;
  uint8_t TreasureA = 0, TreasureStage = 0;
  uint16_t TreasureValue = 0;
  std::array<uint8_t, 1250> FlagBits{};
  std::vector<int32_t> RoleCountValues = std::vector<int32_t>(4001);  // 1..4000

  // Fields of this client that the records and the walk keep.
  uint16_t StatusValue = 0;
  bool EnteredWorld = false;  // an own record arrived since login
  uint8_t SceneKind = 0;
  uint8_t InFight = 0;
  // The old-data warning of the walk shows once per run.
  static inline bool WalkWarningShown = false;

 private:
  void CloseQuestGap(int Slot);
  void AddBuffItemEffects(uint16_t ItemId);
  void StartWalk(int32_t X, int32_t Y, bool LongRoute);
  // Drops the route and keeps the figure where it stands.
  void StandStill();
  // Points the walk at (TargetX, TargetY) by cells; false, with nothing to plan, when the player
  // walks out of a taken cell (the route and its current point are kept).
  bool ReadyToPlan();
  // Heads for the planned route's last point, facing along its last step, and tells the server.
  void SetOffAlongRoute();
  void CreateSlotObjects();
  void ClearSlotObjects();
  void ResetFigurePart();
  void StartGlowLight();
  // Starts an escort at (FromX, FromY) on the map walking to (ToX, ToY).
  void SendEscort(THuman& Escort, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);

 public:
  // After a costume or equipment change: dye, fighter, stats, the handler's own step, windows and party room.
  void LookChanged(const std::function<void(THuman&)>& OnFighter, const std::function<void()>& OwnStep);
};

inline std::unique_ptr<TPlayer> Player;
