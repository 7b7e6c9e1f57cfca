/*
 * Checks the decisions of the auto-play object TCL_Cheat: which command it sends in a fight, when
 * it flees, where it walks on the map, and how it replaces weapons, repairs gear and stops. The
 * fixture loads small skill, status and item tables once for the suite, then replaces the outgoing
 * connection and the CheatHooks with recorders. A test fills in Settings and the player's state,
 * calls one entry point such as AutoAct, MapTick or AfterFight, and compares what was recorded.
 * Fight tests go through StartWith first, because it builds the field and clears the messages sent
 * so far.
 */
#include "FightFixture.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "net/CatalogueFixture.h"
#include "tables/CalcFixture.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "tables/FStatusSkill.h"
#include "widgets/MouseInfo.h"

namespace fight_test {
namespace {

// Skills: the plain commands, one aimed at enemies, one cast on the caster itself (cast kind 1),
// a sealing status (kind 115). Items: a sword for job 1 at level 10 and one at level 50, a repair
// item (class 38, sub-class 10), the town-return scroll 20001 and a worn robe.
constexpr uint16_t kEnemySkill = 700, kSelfSkill = 703, kSeal = 710;
constexpr uint16_t kSword = 900, kHighSword = 901, kRepair = 902, kScroll = 20001, kRobe = 903;

// Starts from the shared skill record and overwrites byte 66 with the target kind and byte 28 with
// the cast kind; both offsets have to agree with the row layout that TFSkill loads.
std::string SkillRecord(uint16_t id, uint8_t target, uint8_t cast = 0) {
  std::string r = calc_test::Skill{.id = id, .maxLevel = 10}.Record();
  tables_test::PutU8(r, 66, target);
  tables_test::PutU8(r, 28, cast);
  return r;
}
std::string ItemRecord(uint16_t id, uint8_t cls, uint8_t sub, uint16_t level = 0) {
  std::string r = tables_test::Record(table_rows::kItem, id);
  tables_test::PutU8(r, 21, cls);
  tables_test::PutU8(r, 22, sub);
  tables_test::PutU16(r, 96, level);
  return r;
}

class CheatDecisionsTest : public FightTest {
 protected:
  // The tables are shared by all tests of the suite, so a test that changed them would affect the
  // ones after it. FSkill comes first because FStatusSkill is handed its raw pointer.
  static void SetUpTestSuite() {
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(tables_test::WriteFile(
        table_rows::kSkill,
        {SkillRecord(10000, 1), SkillRecord(10001, 1), SkillRecord(10002, 21), SkillRecord(10003, 21),
         SkillRecord(kEnemySkill, 1), SkillRecord(kSelfSkill, 21, 1), SkillRecord(kSeal, 0)}));
    FStatusSkill = std::make_unique<TFStatusSkill>(FSkill.get());
    // The seal needs a row in both tables under the same id, 710: a skill row above and this
    // status row, whose byte 2 holds the kind 115.
    std::string seal = tables_test::Record(table_rows::kStatusSkill, kSeal);
    tables_test::PutU8(seal, 2, 115);
    FStatusSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kStatusSkill, {seal}));
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(
        table_rows::kItem,
        {ItemRecord(kSword, 1, 2, 10), ItemRecord(kHighSword, 1, 2, 50), ItemRecord(kRepair, 38, 10),
         ItemRecord(kScroll, 5, 1), ItemRecord(kRobe, 2, 1)}));
  }
  // Releases in reverse order, so FSkill outlives the status table that was given its pointer.
  static void TearDownTestSuite() {
    FItem.reset();
    FStatusSkill.reset();
    FSkill.reset();
  }
  void SetUp() override {
    FightTest::SetUp();
    SendGate = 1;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(HexOf(payload)); };
    MouseInfo = std::make_unique<TMouseInfo>();
    Player->SP = 100;
    Player->Level = 40;
    CheatHooks.EquipFromBag = [this](uint8_t slot, uint8_t owner) { equips.push_back({slot, owner}); };
    // The hook's fourth argument is dropped, so a test sees only bag slot, position and owner.
    CheatHooks.Repair = [this](uint8_t slot, uint8_t position, uint8_t owner, uint8_t) {
      repairs.push_back({slot, position, owner});
    };
    CheatHooks.UseItem = [this](uint8_t slot) { used.push_back(slot); };
    CheatHooks.SendStopped = [this] { stops++; };
    CheatHooks.WalkTowardScreen = [this](int32_t x, int32_t y) { walks.push_back({x, y}); };
    cheat = std::make_unique<TCL_Cheat>();
    cheat->Settings.SetDefaults();
    cheat->Running = 1;
  }
  void TearDown() override {
    // The hooks capture this fixture and are global, so they are emptied before it goes away; the
    // auto-play object goes first, while its hooks and the connection still exist.
    cheat.reset();
    CheatHooks = {};
    MouseInfo.reset();
    FConnect.reset();
    SendGate = 0;
    FightTest::TearDown();
  }
  // The player on (3, 2) against enemies on the given places.
  void StartWith(const std::vector<std::pair<uint8_t, uint8_t>>& enemies) {
    std::vector<Rec> recs = {{1, 2, kOwnId, 0, 0, 3, 2}};
    int32_t id = 3001;
    for (const auto& [c, r] : enemies) recs.push_back({1, 6, id++, 0, 0, c, r});
    Send(StartMessage(101, recs));
    // Leaves slot 0 as the only fighter owned by the player, so that AutoAct has just one fighter
    // to act for.
    for (int s = 0; s < TFightField::kSlots; ++s) FightField->Fighter(s).OwnerId = 0;
    FightField->Fighter(0).OwnerId = kOwnId;
    connect.RevMsg(52, std::string(1, char(1)));
    // Drops whatever was sent while the fight started, so the tests see only what the decision
    // itself sends.
    sent.clear();
  }
  // The command the acting player sent: the command word and the target's place.
  std::string Command(uint16_t skill, uint8_t column, uint8_t row) const {
    return HexOf(std::string{char(50), char(3), char(3), char(2), char(column), char(row), char(skill & 0xFF),
                             char(skill >> 8)})
        .substr(0, 23);
  }
  // An empty string stands for "nothing sent", so a missing command fails the comparison instead
  // of reading the back of an empty vector.
  std::string LastCommand() const { return sent.empty() ? "" : sent.back().substr(0, 23); }
  // A slot takes two bytes followed by the skill as a word. CountN does not depend on the slot, so
  // each call overwrites the one N that is there.
  void SetSlot(size_t slot, uint16_t skill, uint8_t n = 0) {
    TCheatSettings& s = cheat->Settings;
    s.Role(false, slot) = 1;
    s.Role(false, slot + 1) = 2;
    s.SetRoleWord(false, slot + 2, skill);
    s.Role(false, TCheatSettings::CountN) = n;
  }

  std::unique_ptr<TCL_Cheat> cheat;
  std::vector<std::string> sent;
  std::vector<std::pair<uint8_t, uint8_t>> equips;
  std::vector<std::array<uint8_t, 3>> repairs;
  std::vector<uint8_t> used;
  std::vector<std::pair<int32_t, int32_t>> walks;
  int stops = 0;
};

// With enemies on (0, 2) and (1, 1) the attack goes to the second, (1, 1); a lone enemy on (0, 3)
// is taken as he is.
TEST_F(CheatDecisionsTest, APlainAttackGoesToTheSecondLivingEnemyOrTheOnlyOne) {
  StartWith({{0, 2}, {1, 1}});
  cheat->AutoAct();
  EXPECT_EQ(LastCommand(), Command(10000, 1, 1));
  FightField.reset();
  StartWith({{0, 3}});
  cheat->AutoAct();
  EXPECT_EQ(LastCommand(), Command(10000, 0, 3));
}

TEST_F(CheatDecisionsTest, FightModesAndSlotsChooseByTheirConditions) {
  const struct {
    const char* name;
    uint8_t mode;
    size_t slot;  // 0: none
    uint8_t n;
    uint16_t rounds;
    size_t enemies;
    uint16_t expected;  // 0: nothing sent
  } cases[] = {
      {"manual", 0, 0, 0, 1, 2, 0},
      {"always defend", 2, 0, 0, 1, 2, 10002},
      {"slot A in the first phase", 1, TCheatSettings::SlotA, 0, 1, 2, kEnemySkill},
      {"slot A not later", 1, TCheatSettings::SlotA, 0, 2, 2, 10000},
      {"slot C with N 3 and four enemies", 1, TCheatSettings::SlotC, 3, 2, 4, kEnemySkill},
      {"slot C with N 3 and three enemies", 1, TCheatSettings::SlotC, 3, 2, 3, 10000},
      {"slot C with a blank N", 1, TCheatSettings::SlotC, 0, 2, 1, kEnemySkill},
      {"slot B every phase", 1, TCheatSettings::SlotB, 0, 5, 1, kEnemySkill},
  };
  const std::vector<std::pair<uint8_t, uint8_t>> places = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cheat->Settings.SetDefaults();
    cheat->Settings.Role(false, TCheatSettings::Mode) = c.mode;
    if (c.slot) SetSlot(c.slot, kEnemySkill, c.n);
    Player->Skills = {};
    // The skill is learned in skill slot 1, and it is this index, not the id 700, that the
    // expected command carries.
    Player->Skills[1] = {kEnemySkill, 1};
    FightField.reset();
    // Takes the first c.enemies places, so a case can have at most four enemies.
    StartWith({places.begin(), places.begin() + std::ptrdiff_t(c.enemies)});
    // Has to follow StartWith, which builds the fighter anew for each case.
    FightField->Fighter(0).RoundsFought = c.rounds;
    cheat->AutoAct();
    if (!c.expected) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_FALSE(sent.empty());
    // A learned skill goes out as 50/1 with its skill slot (1), the basic actions as 50/3.
    const std::string expected =
        c.expected == kEnemySkill
            ? "32 01 01 00"
            : "32 03 " + HexOf(std::string{char(c.expected & 0xFF), char(c.expected >> 8)});
    // Joins the first two bytes with bytes seven and eight and skips the places between them.
    // Defending with 10002 (0x2712) therefore reads "32 03 12 27".
    EXPECT_EQ(sent.back().substr(0, 6) + sent.back().substr(18, 5), expected) << sent.back();
  }
}

TEST_F(CheatDecisionsTest, ASealedFighterWithOnlySelfCastSlotsDefends) {
  SetSlot(TCheatSettings::SlotB, kSelfSkill);
  StartWith({{0, 2}});
  // The seal is put on the fighter, so it can only be set once StartWith has created him.
  FightField->Fighter(0).FaintStatus->SetFaint(kSeal, 1, 2);
  ASSERT_TRUE(FightField->Fighter(0).IsSkillSealed());
  cheat->AutoAct();
  ASSERT_FALSE(sent.empty());
  // "12 27" is 10002, the defence, low byte first; neither the slot's skill nor the plain attack
  // goes out.
  EXPECT_EQ(sent.back().substr(18, 5), "12 27");
}

TEST_F(CheatDecisionsTest, FlightByLevelGapAndLowHp) {
  const struct {
    const char* name;
    uint16_t enemyLevel;
    int32_t hp;
    // The player is level 40, so levels 42 and 43 give gaps of 2 and 3, and flight starts at 3.
    // The HP cases use a level 10 enemy, whose negative gap must not count, so HP alone decides
    // there: 31 stays, 30 flees.
    bool flees;
  } cases[] = {
      {"gap 2 of 3", 42, 100, false},
      {"gap 3 of 3", 43, 100, true},
      {"HP 31 of 100", 10, 31, false},
      {"HP 30 of 100", 10, 30, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cheat->Settings.Safe(5) = 1;
    cheat->Settings.Safe(6) = 2;
    FightField.reset();
    StartWith({{0, 2}});
    FightField->Fighter(FightField->FighterAt(0, 2)).Level = c.enemyLevel;
    Player->InFight = 1;
    Player->HP = c.hp;
    Player->MaxHP = 100;
    cheat->AutoAct();
    ASSERT_FALSE(sent.empty());
    // "13 27" is 10003, the flight command; the cases that stay must still send some other
    // command.
    EXPECT_EQ(sent.back().substr(18, 5) == "13 27", c.flees) << sent.back();
  }
}

TEST_F(CheatDecisionsTest, OnlyAPartyLeaderOrALoneWalkerAnchorsAndWanders) {
  cheat->Settings.Fight(0) = 1;
  Player->MapX = Player->TargetX = 500;
  Player->MapY = Player->TargetY = 400;
  Player->TeamLeaderId = 99;
  // Running is 1 from SetUp, so two toggles switch it off and on again. Auto-play is thus started
  // freshly while 99 leads the party, and it must not walk.
  cheat->ToggleRunning();
  cheat->ToggleRunning();
  cheat->MapTick();
  EXPECT_TRUE(walks.empty());
  Player->TeamLeaderId = 0;
  cheat->Running = 0;
  cheat->ToggleRunning();
  EXPECT_EQ(cheat->FightPage->AnchorX, 500);
  // The first walk comes from switching on, before MapTick has been called again.
  EXPECT_EQ(walks, (std::vector<std::pair<int32_t, int32_t>>{{400, 300}}));
  cheat->MapTick();
  EXPECT_EQ(walks.back(), (std::pair<int32_t, int32_t>{300, 400}));
}

TEST_F(CheatDecisionsTest, ABrokenWeaponIsReplacedOnlyWhenThePositionIsEmpty) {
  cheat->Settings.Role(false, TCheatSettings::ReplaceWeapon) = 1;
  Player->Profession = 1;
  Player->Level = 20;
  // Writes the id low byte first, then the count: 900 is 0x0384 and becomes 0x84, 0x03.
  auto put = [](TThing& t, uint16_t id, uint8_t count) {
    t.Record = {};
    t.Record[0] = uint8_t(id);
    t.Record[1] = uint8_t(id >> 8);
    t.Record[2] = count;
  };
  // The level 50 sword lies earlier in the bag but is beyond a level 20 player, so the search has
  // to go on to the level 10 sword in bag slot 4.
  put(Player->BagItems[2], kHighSword, 1);
  put(Player->BagItems[4], kSword, 1);
  // Position 8 is filled while 6 is empty, and later the other way round: it is position 6 that
  // decides whether a weapon is put on.
  Player->Equip[8].Record[0] = uint8_t(kRobe);
  Player->Equip[8].Record[1] = uint8_t(kRobe >> 8);
  cheat->FightPage->ReplaceBrokenWeapon();
  EXPECT_EQ(equips, (std::vector<std::pair<uint8_t, uint8_t>>{{4, 0}}));
  equips.clear();
  Player->Equip[6].Record[0] = uint8_t(kSword);
  Player->Equip[6].Record[1] = uint8_t(kSword >> 8);
  Player->Equip[8].Clear();
  cheat->FightPage->ReplaceBrokenWeapon();
  EXPECT_TRUE(equips.empty());
}

TEST_F(CheatDecisionsTest, RepairsTakeThePositionsInOrderAndTheScrollEndsAutoPlay) {
  // Sets only the item id and the maximum in byte 3; the rest of the record stays zero. The
  // maximum must fit in one byte.
  auto broken = [](TEquip& e, uint16_t max) {
    e.Record = {};
    e.Record[0] = uint8_t(kRobe);
    e.Record[1] = uint8_t(kRobe >> 8);
    e.Record[3] = uint8_t(max);
  };
  broken(Player->Equip[2], 50);
  broken(Player->Equip[3], 50);
  broken(Player->Equip[1], 10);  // never repaired
  Player->Kind = kKindLocalPlayer;
  Player->BagItems[5].Record = {uint8_t(kRepair), uint8_t(kRepair >> 8), 1};
  Player->BagItems[7].Record = {uint8_t(kScroll & 0xFF), uint8_t(kScroll >> 8), 1};
  TCheatSettings& s = cheat->Settings;
  s.FixByte(false, 0) = 1;
  s.FixByte(false, 29) = 1;
  s.SetFixWord(false, 30, kRepair);
  s.Safe(4) = 1;
  cheat->AfterFight();
  // Positions 2 and 3 are both worn out, yet one AfterFight call repairs only the first of them,
  // using the item in bag slot 5.
  EXPECT_EQ(repairs, (std::vector<std::array<uint8_t, 3>>{{5, 2, 1}}));
  EXPECT_EQ(used, std::vector<uint8_t>{7});
  // The same call that uses the scroll in bag slot 7 also switches auto-play off, reports the stop
  // once and leaves a line in the log.
  EXPECT_EQ(cheat->Running, 0);
  EXPECT_EQ(stops, 1);
  ASSERT_FALSE(cheat->StatisticsPage->Log->LogLines.empty());
}

}  // namespace
}  // namespace fight_test
