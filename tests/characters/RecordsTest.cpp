/*
 * Tests how the player reads its own entry record and its stats record, both built here byte by
 * byte. RecordHooks and the message box are replaced by recorders that append to one shared list,
 * so a test can check which steps ran and in what order. The fixture's player has id 77: a record
 * with that id places the player and enters the world, while another id is passed on as a world
 * player. The stats tests check which parts are still stored when a later part of the record is
 * refused.
 */
#include <cmath>
#include <limits>
#include <memory>

#include "CharacterFixtures.h"
#include "characters/PlayerSeams.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "runtime/Big5Text.h"
#include "support/Bytes.h"

using characters_test::CharacterTest;

namespace {

using testsupport::Bytes;

// An own record: id, set 1, map 1002 at (300, 200), body 2, the worn items, arena wins 7, the
// portable bank's end date, the name.
std::string OwnRecord(int32_t id, std::vector<uint16_t> items, const std::string& name,
                      double bankUntil = 0) {
  // With no worn items the count is byte 29 and the arena wins start at byte 30. Each item moves
  // everything behind it by two bytes, so three items put the wins at 36. The name has no length
  // of its own and runs to the end of the record.
  Bytes r;
  r.U8(3).U32(uint32_t(id)).U8(1).U8(0).U8(0).U16(1002).U16(1002).U16(300).U16(200).U16(0);
  r.U8(3).U8(4).U8(2).U32(0).U32(0).U8(int(items.size()));
  for (uint16_t i : items) r.U16(i);
  r.U16(7).U8(2).U8(3).U8(0).U8(5).F64(bankUntil).U8(0).U8(0).U8(0).U8(0).U16(0).Text(name);
  return r.b;
}

// 5/3 with a block of the given length, level 12, and the skill records (slot, id).
std::string Stats(int length, int count, std::vector<std::pair<int, int>> skills) {
  Bytes r;
  r.U8(5).U8(3).U16(length);
  // The block is 74 bytes whatever length is declared, so Stats(73, ...) tests the declared length
  // alone. Level is at byte 22 of the block and the skill count at bytes 38 and 39. Likewise,
  // count may differ from the number of nine-byte skill records that follow.
  std::string block(74, '\0');
  block[22] = 12;
  block[38] = char(count);
  block[39] = char(count >> 8);
  r.Text(block);
  for (auto [slot, id] : skills) r.U16(slot).U16(id).U8(3).U32(99);
  return r.b;
}

}  // namespace

class RecordsTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    namespace cs = character_seams;
    cs::RecordHooks.FirstEntry = [this] { calls.push_back("first"); };
    cs::RecordHooks.EnterWorld = [this] { calls.push_back("enter"); };
    cs::RecordHooks.OwnWorldEntry = [this](uint8_t set, uint16_t body) {
      calls.push_back("entry " + std::to_string(set) + " " + std::to_string(body));
    };
    cs::RecordHooks.WorldPlayerRecord = [this](std::string_view) { calls.push_back("world"); };
    cs::RecordHooks.EquipSlot = [](uint16_t id) { return int32_t(id / 100); };
    cs::RecordHooks.ModalMessage = [this](const std::string& t) { calls.push_back(t); };
    cs::RecordHooks.RecalcBonusAttrs = [this] { calls.push_back("bonus"); };
    cs::HudHooks.MessageBox = [this](const std::string& t, uint32_t ms) {
      calls.push_back(t + " " + std::to_string(ms));
    };
    // The own record is recognised by this id, so it must be set before a record is read.
    Player->Id = 77;
  }
  void TearDown() override {
    character_seams::RecordHooks = {};
    CharacterTest::TearDown();
  }
};

TEST_F(RecordsTest, TheOwnRecordPlacesThePlayerAndReadsAfterTheWornItems) {
  Player->ReadPlayerRecord(OwnRecord(77, {}, "abc"));
  EXPECT_EQ(Player->ArenaWins, 7);  // offset 30 with no worn items
  EXPECT_EQ(Player->ArenaRank, 2);
  EXPECT_EQ(Player->Profession, 5);
  EXPECT_EQ(Player->Name, "abc");
  EXPECT_EQ(Player->MapNo, 1002);
  EXPECT_EQ(Player->BodySet, 1);
  EXPECT_EQ(Player->BodyId, 2);
  EXPECT_EQ(Player->MapX, 300);
  EXPECT_EQ(Player->MapY, 200);
  EXPECT_EQ(Player->Idle, 1);
  EXPECT_EQ(Player->Present, 1);

  // Slots come from the item table; one outside the 14 Equip objects is skipped.
  Player->ReadPlayerRecord(OwnRecord(77, {305, 1399, 1499}, "abc"));
  EXPECT_EQ(Player->Equip[3].ItemId(), 305);
  EXPECT_EQ(Player->Equip[13].ItemId(), 1399);  // 1499 would be slot 14
  // Still found behind three items, so the skipped third one was also stepped over in the record.
  EXPECT_EQ(Player->ArenaWins, 7);
}

// The portable bank's end date is taken only as a date; anything else reads as never rented.
TEST_F(RecordsTest, TheBankEndDateIsADateOrNone) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double sent, kept;
  } cases[] = {
      {46000.5, 46000.5}, {0, 0},    {-0.5, 0},  {5e-324, 0}, {std::nan(""), 0},
      {inf, 0},           {-inf, 0}, {1e300, 0}, {-1e300, 0}, {3e9, 0},
  };
  for (const auto& c : cases) {
    // Starts from a value that appears in no case, so a refused date must be written as 0 and not
    // merely left alone.
    Player->BankRentUntil = 123;
    Player->ReadPlayerRecord(OwnRecord(77, {}, "abc", c.sent));
    EXPECT_EQ(Player->BankRentUntil, c.kept) << c.sent;
    EXPECT_EQ(Player->Name, "abc") << "the rest of the record is read";
  }
}

TEST_F(RecordsTest, NamesAreSeventeenBytesWithoutHalfACharacter) {
  const std::string wide = B5("路人甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未");  // 20 characters
  const struct {
    const char* what;
    std::string sent, kept;
  } cases[] = {
      {"300 letters", std::string(300, 'n'), std::string(17, 'n')},
      {"20 two-byte characters", wide, wide.substr(0, 16)},
      {"a letter first", "a" + wide, "a" + wide.substr(0, 16)},
      {"a lone lead byte at the end", "ab\xA4", "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player->ReadPlayerRecord(OwnRecord(77, {}, c.sent));
    EXPECT_EQ(Player->Name, c.kept);
  }
}

TEST_F(RecordsTest, AGameMasterBodyReplacesTheRecordsButTheWorldEntryKeepsIt) {
  character_seams::ShellHooks.GmKindOf = [](int32_t id) -> uint8_t { return id == 77 ? 2 : 0; };
  Player->ReadPlayerRecord(OwnRecord(77, {}, "gm"));
  EXPECT_EQ(Player->BodySet, 0);
  EXPECT_EQ(Player->BodyId, 569);
  // The world entry hook still gets set 1 and body 2 from the record, although the player itself
  // now has set 0 and body 569.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "entry 1 2"), calls.end());
}

TEST_F(RecordsTest, ASecondOwnRecordEntersTheWorldAgainAndALineSwitchKeepsTheSilver) {
  Player->OfficialSilver = 40;
  Player->ReadPlayerRecord(OwnRecord(77, {}, "a"));
  EXPECT_EQ(Player->OfficialSilver, 0);
  Player->OfficialSilver = 40;
  // The flag spares the silver for one record only: reading that record sets it back to 0.
  Player->RelogFlag = 1;
  Player->ReadPlayerRecord(OwnRecord(77, {}, "a"));
  EXPECT_EQ(Player->OfficialSilver, 40);
  EXPECT_EQ(Player->RelogFlag, 0);
  // The first-entry step ran for one of the two own records, while entering the world ran for
  // both.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "first"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "enter"), 2);
  Player->ReadPlayerRecord(OwnRecord(78, {}, "other"));
  EXPECT_EQ(calls.back(), "world");
  EXPECT_EQ(Player->Name, "a");
}

TEST_F(RecordsTest, TheOwnRecordsStepsRunInTheirOrder) {
  namespace cs = character_seams;
  // Builds a recorder for hooks without arguments. The inner lambda copies the pointer, which
  // stays valid because the labels are string literals.
  auto note = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
  cs::RecordHooks.ResetBroadcast = note("broadcast");
  cs::RecordHooks.IsWarScene = [this](uint16_t scene) {
    calls.push_back("war? " + std::to_string(scene));
    return scene == 1002;
  };
  cs::RecordHooks.SetSceneWeather = [this](uint16_t scene) {
    calls.push_back("weather " + std::to_string(scene));
  };
  cs::RecordHooks.SceneName = [](uint16_t scene) { return "scene " + std::to_string(scene); };
  cs::RecordHooks.LayOutClouds = note("clouds");
  cs::RecordHooks.AskServerTime = note("time");
  cs::RecordHooks.ClearForumLists = note("forum");
  cs::RecordHooks.MarkStatusPanel = note("status");
  cs::RecordHooks.AfterEntry = note("folder");
  player_seams::LifeHooks.ResetGatherOnEntry = note("gather");
  cs::RecordHooks.ClearChessFlag = note("chess");
  cs::RecordHooks.SendEntryMessages = note("95/4 20/6");
  // The fixture's recorder is removed so that no "entry" line appears in the lists compared below.
  cs::RecordHooks.OwnWorldEntry = {};
  Player->QuizOpen = 1;

  Player->ReadPlayerRecord(OwnRecord(77, {}, "a"));  // map 1002 is a town: no clouds
  EXPECT_EQ(calls,
            (std::vector<std::string>{"first", "broadcast", "war? 1002", "weather 1002", "enter", "time",
                                      "forum", "status", "folder", "gather", "chess", "95/4 20/6"}));
  EXPECT_EQ(Player->ArmyBattleScene, 1);
  EXPECT_EQ(Player->QuizOpen, 0);
  EXPECT_EQ(HumManage->SceneName, "scene 1002");
  EXPECT_EQ(HumManage->SceneMapNo, 1002);

  // The world map (a map number of whole thousands) gets its clouds; the first entry is not repeated.
  calls.clear();
  std::string world = OwnRecord(77, {}, "a");
  // Bytes 8 and 9 hold the map number, bytes 10 and 11 the scene, both low byte first. The war
  // check, the weather and the scene name follow the scene, 3, while the clouds depend on the map
  // number, 11000.
  world[8] = char(11000 & 0xFF), world[9] = char(11000 >> 8);
  world[10] = char(3), world[11] = 0;
  Player->ReadPlayerRecord(world);
  EXPECT_EQ(calls, (std::vector<std::string>{"war? 3", "weather 3", "enter", "clouds", "time", "forum",
                                             "status", "folder", "gather", "chess", "95/4 20/6"}));
  EXPECT_EQ(Player->ArmyBattleScene, 0);
  EXPECT_EQ(HumManage->SceneName, "scene 3");

  // The registry forgets the name once the player stands on another map.
  HumManage->DropStaleSceneName();
  EXPECT_EQ(HumManage->SceneName, "scene 3");
  Player->MapNo = 1002;
  HumManage->DropStaleSceneName();
  EXPECT_EQ(HumManage->SceneName, "");
  // TearDown of this class empties RecordHooks, not LifeHooks, and the recorder set above points
  // to this test object.
  player_seams::LifeHooks = {};
}

TEST_F(RecordsTest, StatsRecordsAreCheckedBeforeTheyAreStored) {
  // A wrong block length stops the reading before anything is stored, so the level stays 0.
  Player->ReadStatsRecord(Stats(73, 0, {}));
  EXPECT_EQ(calls, std::vector<std::string>{B5("請更新Client端，玩家資料讀取錯誤")});
  EXPECT_EQ(Player->Level, 0);

  calls.clear();
  // There are 150 skill slots. A count of 151 is refused before the first skill is read, but the
  // level from the block has already been stored.
  Player->ReadStatsRecord(Stats(74, 151, {{1, 500}}));
  EXPECT_EQ(Player->Level, 12);
  EXPECT_EQ(Player->Skills[1].Id, 0);
  EXPECT_EQ(calls, std::vector<std::string>{B5("學習技能數讀取錯誤") + " 2000"});

  calls.clear();
  // Skills are stored as they are read: slot 1 is kept, slot 151 stops the reading, and the good
  // record for slot 2 behind it is never reached.
  Player->ReadStatsRecord(Stats(74, 3, {{1, 500}, {151, 501}, {2, 502}}));
  EXPECT_EQ(Player->Skills[1].Id, 500);
  EXPECT_EQ(Player->Skills[1].Experience, 99);
  EXPECT_EQ(Player->Skills[2].Id, 0);
  EXPECT_EQ(calls, std::vector<std::string>{B5("學習技能數讀取錯誤") + " 2000"});  // no bonus rebuild

  calls.clear();
  Player->ReadStatsRecord(Stats(74, 2, {{1, 500}, {150, 503}}));
  EXPECT_EQ(Player->Skills[150].Id, 503);
  EXPECT_EQ(calls, std::vector<std::string>{"bonus"});
  // A record cut short stores what fits and says so in the memo only.
  calls.clear();
  // Five skills are announced and one is present. It is stored, but neither a box nor the bonus
  // rebuild follows.
  Player->ReadStatsRecord(Stats(74, 5, {{3, 504}}));
  EXPECT_EQ(Player->Skills[3].Id, 504);
  EXPECT_TRUE(calls.empty());
}

TEST_F(RecordsTest, ACorrectStatsRecordGivesAutoPlayItsExperienceBaseline) {
  CL_Cheat = std::make_unique<TCL_Cheat>();
  // Larger than 32 bits, so a reader that took just the lower half would get 1000 and fail.
  const int64_t experience = (int64_t{3} << 32) + 1000;
  auto withExperience = [&](std::string record) {
    // Experience starts at byte 24 of the block, behind the four-byte header, low byte first.
    for (int i = 0; i < 8; ++i) record[size_t(4 + 24 + i)] = char(uint64_t(experience) >> (8 * i));
    return record;
  };
  struct Case {
    const char* name;
    std::string record;
    int64_t baseline;
  };
  const Case cases[] = {
      {"too many skills", withExperience(Stats(74, 151, {{1, 500}})), 7},
      {"a skill past the slots", withExperience(Stats(74, 2, {{151, 500}, {1, 501}})), 7},
      {"correct", withExperience(Stats(74, 1, {{1, 500}})), experience},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 7 marks a baseline nobody has touched. In the two refused cases Experience is already
    // stored, yet the baseline must stay 7, since it is set only after the skills were accepted.
    CL_Cheat->StatisticsPage->ExpBaseline = 7;
    Player->ReadStatsRecord(c.record);
    EXPECT_EQ(Player->Experience, experience);
    EXPECT_EQ(CL_Cheat->StatisticsPage->ExpBaseline, c.baseline);
  }
  CL_Cheat.reset();
}
