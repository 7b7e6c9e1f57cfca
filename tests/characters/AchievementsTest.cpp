// Achievements, titles and achievement statistics, and the server's flag bits, role counters and
// collections.
#include <cstring>
#include <limits>

#include "PurseFixture.h"
#include "items/EquipFormSeams.h"
#include "items/ItemSeams.h"
#include "shell/WardrobeWiring.h"
#include "tables/FCollect.h"
#include "tables/FEffortData.h"
#include "tables/FMark.h"
#include "tables/FNpc.h"
#include "tables/FTitleData.h"
#include "tables/RoleCountRd.h"
#include "tables/TableRows2.h"

namespace characters_test {
namespace {

// Gives the tests a small title table and a small achievement table, built byte by byte, and hooks
// that write what the player would show into one list of strings.
class AchievementsTest : public PurseTest {
 protected:
  // One row of the title table: a kind and two effects, each a code with its value. A code of 0
  // means that the title has no such effect.
  struct Title {
    uint16_t Id;
    uint8_t Kind, Code1;
    int32_t Value1;
    uint8_t Code2;
    int32_t Value2;
  };
  void SetUp() override {
    PurseTest::SetUp();
    using namespace tables_test;
    std::vector<std::string> titles;
    // Titles 1 and 2 share kind 3 and title 3 has kind 4, which is what the test of worn titles
    // needs; only title 1 has two effects.
    for (const Title& t : {Title{1, 3, 28, 5, 29, 6}, Title{2, 3, 30, 7, 0, 0}, Title{3, 4, 31, 8, 0, 0}}) {
      std::string r = Record(table_rows::kTitle, t.Id);
      PutText(r, 2, "T" + std::to_string(t.Id));
      PutU8(r, 20, t.Kind);
      PutU8(r, 24, t.Code1);
      PutU32(r, 25, uint32_t(t.Value1));
      PutU8(r, 29, t.Code2);
      PutU32(r, 30, uint32_t(t.Value2));
      titles.push_back(r);
    }
    FTitleData = std::make_unique<TFTitleData>();
    FTitleData->LoadFromBytes(WriteFile(table_rows::kTitle, titles));
    std::vector<std::string> efforts;
    // Each of the six differs in one respect: 1 is announced in the chat, 2 in the system window,
    // 3 belongs to window group 2, and 6 is not recorded by the client. 4 and 5 are plain.
    for (uint16_t id : {1, 2, 3, 4, 5, 6}) {
      std::string r = Record(table_rows::kEffort, id);
      PutText(r, 2, "E" + std::to_string(id));
      PutU8(r, 30, 1);                              // category
      PutU8(r, 33, id == 6 ? 0 : 1);                // recorded by the client
      PutU8(r, 34, id == 1 ? 1 : id == 2 ? 2 : 0);  // announced in the chat, the system window
      PutU8(r, 35, id == 3 ? 2 : 1);                // window group
      efforts.push_back(r);
    }
    FEffortData = std::make_unique<TFEffortData>();
    FEffortData->LoadFromBytes(WriteFile(table_rows::kEffort, efforts));
    namespace ps = purse_seams;
    // The hook reads the member at each call, so a test can turn the switch off and on between
    // messages.
    ps::SwitchHooks.AchievementsOn = [this] { return on; };
    ps::AchievementHooks.ShowNewTitle = [this](uint16_t id) {
      shown.push_back("popup " + std::to_string(id));
    };
    ps::AchievementHooks.RefreshInfoPanel = [this](uint16_t id) {
      shown.push_back("panel " + std::to_string(id));
    };
  }
  void TearDown() override {
    FTitleData.reset();
    FEffortData.reset();
    // Some tests fill this table and none of them clears it, so it is dropped here for the next
    // test.
    RoleCountRd.reset();
    PurseTest::TearDown();
  }
  bool on = true;
};

TEST_F(AchievementsTest, WithTheSwitchOffNothingChangesButAchievementsStillRead) {
  Send(89, "\x01" + U16(4) + "\x01");
  Send(89, "\x02" + U16(9) + "\x01");
  on = false;
  Send(89, "\x01" + U16(5) + "\x01");
  Send(89, "\x02" + U16(10) + "\x01");
  Send(89, "\x04" + U16(1) + U32(77));
  // The seven zero bytes and 0x40 are the double 2.0, an expiry other than 0. The entry is
  // therefore refused because of the switch and not because of its value.
  Send(89, "\x0B" + U16(3) + std::string(7, '\0') + "\x40");
  EXPECT_TRUE(Player->HasAchievement(4)) << "achievements read whatever the switch";
  EXPECT_FALSE(Player->HasAchievement(5));
  // Title 9 was stored before the switch went off and only reads as missing; it is back once the
  // switch is on again. Title 10 arrived in between and was never stored.
  EXPECT_FALSE(Player->HasTitle(9));
  EXPECT_EQ(Player->EffortStatValue(1), 0);
  EXPECT_EQ(Player->TimedTitles[0].TitleId, 0);
  on = true;
  EXPECT_TRUE(Player->HasTitle(9));
  EXPECT_FALSE(Player->HasTitle(10));
}

TEST_F(AchievementsTest, AchievementsNeedTheirRecordAndKeepTheThreeNewest) {
  for (uint16_t id : {1, 2, 3, 4}) Send(89, "\x01" + U16(id) + "\x01");
  // Slot 0 stays unused and the newest stands last. The fourth achievement pushes 1 out of the
  // recent list, yet 1 remains owned.
  EXPECT_EQ(Player->RecentAchievements, (std::array<uint16_t, 4>{0, 2, 3, 4}))
      << "the fourth drops the oldest";
  EXPECT_EQ(shown, std::vector<std::string>{"panel 3"}) << "window group 2 refreshes the panel";
  Send(89, "\x01" + U16(6) + "\x01");  // not recorded by the client
  Send(89, "\x01" + U16(7) + "\x01");  // no record
  Send(89, "\x01" + U16(801) + "\x01");
  EXPECT_FALSE(Player->HasAchievement(6));
  EXPECT_FALSE(Player->HasAchievement(7));
  // A flag of 0 takes the achievement away. The zero byte is built with a count because a "\0"
  // literal would be read as an empty string and add nothing.
  Send(89, "\x01" + U16(2) + std::string(1, '\0'));
  EXPECT_FALSE(Player->HasAchievement(2));
  EXPECT_TRUE(Player->HasAchievement(1));
  EXPECT_FALSE(Player->HasAchievement(0));
}

TEST_F(AchievementsTest, AnOwnedTitleShowsThePopupAgainWithoutAnotherRecentEntry) {
  // Title 9 has no record in the title table and is accepted all the same; only achievements
  // depend on a record.
  Send(89, "\x02" + U16(9) + "\x01");
  Send(89, "\x02" + U16(9) + "\x01");
  // The recent titles fill up from slot 1, and slot 0 stays 0 as in the list of achievements.
  EXPECT_EQ(Player->RecentTitles, (std::array<uint16_t, 4>{0, 9, 0, 0}));
  EXPECT_EQ(shown, (std::vector<std::string>{"popup 9", "popup 9"}));
  Send(89, "\x02" + U16(9) + std::string(1, '\0'));
  EXPECT_FALSE(Player->HasTitle(9));
  Send(89, "\x02" + U16(505) + "\x01");  // past the addressed bytes
  EXPECT_FALSE(Player->HasTitle(505));
}

TEST_F(AchievementsTest, WornTitlesGiveEffectsOnlyAloneOrOfOneKind) {
  const struct {
    int16_t first, second;
    std::array<uint8_t, 4> codes;
  } cases[] = {{1, 0, {28, 29, 0, 0}}, {1, 2, {28, 29, 30, 0}}, {1, 3, {0, 0, 0, 0}}, {0, 0, {0, 0, 0, 0}}};
  // Title 1 alone gives its codes 28 and 29. With title 2, of the same kind, 30 follows directly
  // behind them and the empty second effect of title 2 adds nothing. Titles 1 and 3 differ in
  // kind, so neither has an effect.
  for (const auto& c : cases) {
    Send(89, "\x03" + U16(uint16_t(c.first)) + U16(uint16_t(c.second)));
    std::array<TPlayer::TTitleEffect, 4> effects{};
    Player->TitleEffects(effects);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(effects[i].Code, c.codes[i]) << c.first << "+" << c.second << " " << i;
  }
  // The names of both worn titles are joined without a space. The 89/7 below takes off both and
  // empties the text.
  Send(89, "\x03" + U16(1) + U16(2));
  EXPECT_EQ(Player->TitleText, "T1T2");
  Send(89, std::string("\x07", 1));
  EXPECT_EQ(Player->TitleId1, 0);
  EXPECT_TRUE(Player->TitleText.empty());
}

TEST_F(AchievementsTest, StatisticsAreKeptAtTheirWidths) {
  const struct {
    int32_t code;
    uint32_t value;
    int64_t read;
  } cases[] = {{1, 0x12345, 0x2345}, {23, 300, 44},       {25, 0x10002, 2}, {27, 9, 9},
               {33, 70000, 4464},    {43, 0xFFFFFFFF, 0}, {45, 258, 2},     {79, 0x1FFFF, 0xFFFF},
               {38, 5, 5},           {61, 5, 0},          {80, 5, 0},       {2, 5, 0}};
  // A value is cut to the width of its field: 0x12345 keeps the 16 bits 0x2345, 70000 becomes
  // 70000 - 65536 = 4464, and in a byte 300 becomes 44 and 258 becomes 2. Codes 61, 80 and 2 read
  // 0 although a 5 was sent.
  for (const auto& c : cases) {
    Send(89, "\x04" + U16(uint16_t(c.code)) + U32(c.value));
    EXPECT_EQ(Player->EffortStatValue(c.code), c.read) << c.code;
  }
  // Code 34 has no stored statistic of its own; it reads the player's gold at the moment of the
  // call.
  Player->Gold = 4321;
  EXPECT_EQ(Player->EffortStatValue(34), 4321);
  // Forty bytes are twenty 16-bit words, so index 19 is the last one the block reaches.
  Send(89, "\x08" + std::string(40, '\x01'));
  EXPECT_EQ(Player->CounterWords[19], 0x0101);
  // The explicit length is needed because the payload holds a zero byte, at which a plain literal
  // would end. The word 5 is read back as code 26 and the byte 7 as code 24; the next message
  // replaces the 2 that code 25 kept from the table above.
  Send(89, std::string("\x09\x05\x00\x07", 4));
  Send(89, std::string("\x0A\x06\x00\x08", 4));
  EXPECT_EQ(Player->EffortStatValue(26), 5);
  EXPECT_EQ(Player->EffortStatValue(24), 7);
  EXPECT_EQ(Player->EffortStatValue(25), 6);
}

TEST_F(AchievementsTest, CombatValuesAddTheEquipmentAndBonusBlocks) {
  // Without a formula table only the flat bonuses remain of each formula.
  Player->EquipEffects[78] = 3, Player->SkillEffects[78] = 2;   // physical critical rate
  Player->SkillEffects[79] = -4;                                // magic critical rate, never below 0
  Player->EquipEffects[76] = 10, Player->SkillEffects[98] = 5;  // physical defence and its extra
  const struct {
    int32_t code;
    int64_t value;
  } cases[] = {{11, 5}, {12, 0}, {15, 16}, {16, 1}};
  // Code 11 adds 3 + 2, and code 12 would be -4 but stops at 0. Code 16 reads 1 without a bonus
  // set, and code 15 has the same 1 on top of 10 + 5.
  for (const auto& c : cases) EXPECT_EQ(Player->EffortStatValue(c.code), c.value) << c.code;
}

TEST_F(AchievementsTest, ScoresCardsAndLadderRanksComeFromTheirOwners) {
  namespace ps = purse_seams;
  // The score is taken straight from byte 2 of the record, so a test can choose the score of each
  // worn item.
  ps::AchievementHooks.EquipScore = [](const uint8_t* record) { return int32_t(record[2]); };
  // The item id must not be 0, or the slot would count as empty and its score would be left out.
  const auto wear = [](THuman& h, size_t slot, uint8_t score) {
    h.Equip[slot].Record[0] = 1;  // an item id
    h.Equip[slot].Record[2] = score;
  };
  wear(*Player, 0, 100);  // slot 0 is not worn equipment
  wear(*Player, 1, 5);
  wear(*Player, 13, 7);
  // 5 + 7 from slots 1 and 13; the 100 in slot 0 would show at once if it were added.
  EXPECT_EQ(Player->EffortStatValue(35), 12);

  EXPECT_EQ(Player->EffortStatValue(36), 0) << "no fighting general";
  std::string npc = tables_test::Record(table_rows::kNpc, 30001);
  // Byte 15 of the record is the general's kind, which brings the 200 points in the sum below.
  tables_test::PutU8(npc, 15, 38);
  FNpc = std::make_unique<TFNpc>();
  FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, {npc}));
  TFollowNpc& g = AddGeneral(2, 30001);
  // The score is that of the general in this slot, so it must name the slot given to AddGeneral.
  Player->FightingGeneralSlot = 2;
  wear(g, 3, 4);
  g.Level = 10;
  // Two skills by id and the one flagged slot set next make the three skills of the sum.
  g.GeneralSkills[1].Id = 1, g.GeneralSkills[4].Id = 2;
  g.SkillSlotFlags[3] = 1;
  g.UpgradeStar = 2;
  g.Talent = 2;
  // 4 worn + level 10 + 5 x 3 skills + 10 x (2 + 4) + talent 60 + kind 38's 200.
  EXPECT_EQ(Player->EffortStatValue(36), 349);
  // The fixture's TearDown does not reset this table, so the test drops it itself.
  FNpc.reset();

  // One bit stands for one card: four in the first byte and one in byte 200 make 5.
  Player->CardBits[0] = 0x0F, Player->CardBits[200] = 0x80;
  EXPECT_EQ(Player->EffortStatValue(37), 5);

  std::vector<std::string> sent;
  character_seams::WorldHooks.SendMessage = [&](uint8_t f, uint8_t s) {
    sent.push_back(std::to_string(f) + "/" + std::to_string(s));
  };
  // Only list 37 knows the player, at place 3. Code 39 asks that list; code 40 asks another one
  // and gets 0.
  ps::AchievementHooks.LadderPosition = [](int32_t list, const std::string& name) {
    return list == 37 && name == Player->Name ? 3 : 0;
  };
  Player->Name = "Hero";
  EXPECT_EQ(Player->EffortStatValue(39), 3);
  EXPECT_EQ(Player->EffortStatValue(40), 0);
  EXPECT_EQ(sent, std::vector<std::string>{"81/1"}) << "the ladder is asked for once";
}

TEST_F(AchievementsTest, LifeSkillLevelsAndMaskedQuestsAreTheirOwnStatistics) {
  auto& b = Player->LifeSkills[2].Bytes;
  // The skill id takes two bytes, low byte first, and the level follows. The entry is found by its
  // id: it sits at index 2 and answers code 19, while code 17 looks for a skill that is not there.
  b[0] = uint8_t(25003 & 0xFF), b[1] = uint8_t(25003 >> 8), b[2] = 6;  // life skill 25003, level 6
  EXPECT_EQ(Player->EffortStatValue(19), 6);
  EXPECT_EQ(Player->EffortStatValue(17), 0);
  // Quests 10001 and 10009 are of counted kinds, 10002 is not.
  std::vector<std::string> marks;
  for (auto [id, kind] : {std::pair<uint16_t, uint8_t>{10001, 1}, {10002, 2}, {10009, 10}}) {
    std::string r = tables_test::Record(table_rows::kMark, id);
    tables_test::PutU8(r, 255, kind);
    marks.push_back(r);
  }
  EXPECT_EQ(Player->EffortStatValue(41), 0) << "no mark table";
  FMark = std::make_unique<TFMark>();
  FMark->LoadFromBytes(tables_test::WriteFile(table_rows::kMark, marks));
  // Bit 0 of the first byte is quest 10001, so 10009 is eight further on, bit 0 of the second
  // byte. Three quests are done, and 10002 drops out because of its kind.
  Player->QuestDoneBits[0] = 0x03;  // 10001, 10002
  Player->QuestDoneBits[1] = 0x01;  // 10009
  EXPECT_EQ(Player->EffortStatValue(41), 2);
  FMark.reset();
}

TEST_F(AchievementsTest, BlocksTimedTitlesAndAnnouncements) {
  // The second byte of 89/6 names the block that follows. Block 4 carries three recent
  // achievements, which go to slots 1 to 3.
  std::string recent = "\x06\x04" + U16(7) + U16(8) + U16(9);
  Send(89, recent);
  EXPECT_EQ(Player->RecentAchievements, (std::array<uint16_t, 4>{0, 7, 8, 9}));
  // A hundred bytes hold 800 bits, one for each achievement, so id 800 is the last bit of the
  // block.
  Send(89, "\x06\x01" + std::string(100, '\xFF'));
  EXPECT_TRUE(Player->HasAchievement(800));
  Send(89, "\x06\x06" + std::string(10, '\x01'));  // too short: kept
  EXPECT_EQ(Player->AchievementCounterBlock[0], 0);

  double expiry = 46100.5;
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &expiry, 8);
  Send(89, "\x0B" + U16(3) + std::string(8, '\0'));  // expiry 0 adds nothing
  // A title id of 0 is refused like an expiry of 0; otherwise it would use up a slot that reads as
  // free.
  Send(89, "\x0B" + U16(0) + bytes);
  EXPECT_EQ(Player->TimedTitles[0].TitleId, 0);
  // Six titles, 10 to 15, arrive for five slots. The last slot gets 14, and 15 is dropped, so its
  // expiry reads 0.
  for (int i = 0; i < 6; ++i) Send(89, "\x0B" + U16(uint16_t(10 + i)) + bytes);
  EXPECT_EQ(Player->TimedTitles[4].TitleId, 14) << "none when all five are used";
  EXPECT_EQ(Player->TitleExpiry(12), 46100.5);
  EXPECT_EQ(Player->TitleExpiry(15), 0);

  // The name comes behind a 32-bit length and the achievement id after it. Achievement 3 is
  // announced nowhere, so only two lines are expected from three messages.
  Send(89, "\x05" + U32(3) + "Bob" + U32(1));
  Send(89, "\x05" + U32(3) + "Bob" + U32(2));
  Send(89, "\x05" + U32(3) + "Bob" + U32(3));
  EXPECT_EQ(shown, (std::vector<std::string>{"chat20:" + B5("恭喜") + "Bob" + B5("達成成就：") + "E1",
                                             "system21:" + B5("恭喜") + "Bob" + B5("達成成就：") + "E2"}));
}

// 89/11 adds one timed title and 89/6 sends all five: both read the expiry as a date, so a
// value that is none stores nothing the title list would count days from.
TEST_F(AchievementsTest, TimedTitleExpiriesAreReadAsDatesByBothMessages) {
  const double cases[] = {
      46100.5, 1e20, -1e20, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
      0};
  for (const double expiry : cases) {
    std::string bits(8, '\0');
    std::memcpy(bits.data(), &expiry, 8);
    // A block holds five entries of ten bytes, a 16-bit id and an 8-byte expiry. Title 3 takes the
    // first entry and 40 zero bytes fill the other four.
    Send(89, "\x06\x03" + U16(3) + bits + std::string(40, '\0'));
    const double fromBlock = Player->TitleExpiry(3);
    // The slots are emptied between the two messages; otherwise the second reading could still
    // find what the block had stored.
    Send(89, "\x06\x03" + std::string(50, '\0'));
    Send(89, "\x0B" + U16(3) + bits);
    // A NaN is not equal to itself, so this comparison also fails if both messages keep the NaN.
    EXPECT_EQ(Player->TitleExpiry(3), fromBlock) << expiry;
    Send(89, "\x06\x03" + std::string(50, '\0'));
  }
  EXPECT_EQ(Player->TitleExpiry(3), 0);
}

TEST_F(AchievementsTest, FlagKeysStayWithinOneToTenThousand) {
  for (int32_t key : {0, 10001, -3}) {
    Player->SetFlagBit(key, true);
    EXPECT_FALSE(Player->FlagBit(key)) << key;
  }
  // 10000 keys are 1250 bytes, and all of them must still be 0: a key out of range may not set a
  // bit elsewhere in the array.
  EXPECT_EQ(std::count(Player->FlagBits.begin(), Player->FlagBits.end(), 0), 1250);
  // This form lists keys with their values. Key 1 is bit 0 of byte 0, and key 10000 is bit 7 of
  // byte 1249, since 9999 = 1249 * 8 + 7. Key 10001 is one too far and is skipped.
  Send(8,
       std::string("\x0B\x01\x00", 3) + U16(3) + U16(1) + "\x01" + U16(10000) + "\x01" + U16(10001) + "\x01");
  EXPECT_TRUE(Player->FlagBit(1));
  EXPECT_TRUE(Player->FlagBit(10000));
  EXPECT_EQ(Player->FlagBits[0], 1);
  EXPECT_EQ(Player->FlagBits[1249], 0x80);
  int refreshed = 0;
  purse_seams::AchievementHooks.RefreshManager = [&] { ++refreshed; };
  // With a 0 in the second byte the message carries raw bytes that are copied over the array from
  // its start, here three of them.
  Send(8, std::string("\x0B\x00\x01", 3) + U16(3) + "\x0F\xF0\x55");
  EXPECT_EQ(Player->FlagBits[1], 0xF0);
  EXPECT_EQ(refreshed, 1);
  // The full server's answer to 95/4: a count of 0 that ends the message copies nothing.
  Send(8, std::string("\x0B\x00\x01", 3) + U16(0));
  EXPECT_EQ(Player->FlagBits[1], 0xF0);
  EXPECT_EQ(refreshed, 2);
  // The message announces 5000 bytes and holds 1300, both more than the array, so the copy has to
  // stop at the array's own size.
  Send(8, std::string("\x0B\x00\x00", 3) + U16(5000) + std::string(1300, '\x11'));
  EXPECT_EQ(Player->FlagBits[1249], 0x11) << "at most the 1250 bytes";
}

TEST_F(AchievementsTest, ThePeriodResetClearsItsRanges) {
  std::string file = U32(3);
  // A record has 13 bytes, and the byte behind the two 32-bit fields is the kind. Counters 5, 6
  // and 7 get kinds 1, 2 and 3, so each shows which reset reached it.
  for (auto [id, kind] : {std::pair<uint16_t, uint8_t>{5, 1}, {6, 2}, {7, 3}})
    file += U16(id) + U32(0) + U32(0) + std::string(1, char(kind)) + U16(0);
  RoleCountRd = std::make_unique<TRoleCountRd>();
  RoleCountRd->LoadFromBytes(file);
  // Sets all flags and gives the three counters a 9 before each message, so that whatever a reset
  // clears stands out from what it leaves.
  const auto fill = [&] {
    Player->FlagBits.fill(0xFF);
    for (int id : {5, 6, 7}) Player->RoleCountValues[size_t(id)] = 9;
  };
  fill();
  // The three bytes behind 0x27 are separate booleans, and here only the middle one is set. It
  // clears the keys from 401 to 700 and the counters of kind 2; the neighbours 400 and 701 show
  // the edges.
  Send(1, std::string("\x27\x00\x01\x00", 4));
  EXPECT_TRUE(Player->FlagBit(400));
  EXPECT_FALSE(Player->FlagBit(401));
  EXPECT_FALSE(Player->FlagBit(697));
  EXPECT_FALSE(Player->FlagBit(700));
  EXPECT_TRUE(Player->FlagBit(701)) << "B keeps 701..704";
  EXPECT_TRUE(Player->FlagBit(704));
  EXPECT_EQ(Player->RoleCountValues[6], 0);
  EXPECT_EQ(Player->RoleCountValues[5], 9);
  fill();
  // With the first and the third set and the middle one off, the picture is reversed: the checked
  // keys of 1 to 400 and 701 to 1000 are cleared along with kinds 1 and 3, while 401, 1001 and
  // kind 2 stay.
  Send(1, std::string("\x27\x01\x00\x01", 4));
  EXPECT_FALSE(Player->FlagBit(1));
  EXPECT_FALSE(Player->FlagBit(400));
  EXPECT_TRUE(Player->FlagBit(401));
  EXPECT_FALSE(Player->FlagBit(701));
  EXPECT_FALSE(Player->FlagBit(1000));
  EXPECT_TRUE(Player->FlagBit(1001));
  EXPECT_EQ(Player->RoleCountValues[5], 0);
  EXPECT_EQ(Player->RoleCountValues[7], 0);
  EXPECT_EQ(Player->RoleCountValues[6], 9);
  fill();
  Send(1, std::string("\x27\x02\x02\x02", 4));
  EXPECT_TRUE(Player->FlagBit(1)) << "only a 1 is a set boolean";
  EXPECT_TRUE(Player->FlagBit(401));
  EXPECT_TRUE(Player->FlagBit(701));
  EXPECT_EQ(Player->RoleCountValues[5], 9);
}

TEST_F(AchievementsTest, RoleCountersSkipUnknownIds) {
  // The table knows only the ids 5 and 920. The eleven zero bytes fill each record up to its 13
  // bytes.
  std::string file = U32(2) + U16(5) + std::string(11, '\0') + U16(920) + std::string(11, '\0');
  RoleCountRd = std::make_unique<TRoleCountRd>();
  RoleCountRd->LoadFromBytes(file);
  std::vector<std::string> calls;
  auto& h = purse_seams::AchievementHooks;
  h.CounterChanged = [&](uint16_t id) { calls.push_back("counter " + std::to_string(id)); };
  h.PassEntryChanged = [&](uint16_t id) { calls.push_back("pass " + std::to_string(id)); };
  h.RoleCountAttr = [&](bool a, bool b) {
    calls.push_back(std::string("attr ") + (a ? "1" : "0") + (b ? "1" : "0"));
  };
  h.LoadAchieveValue = [&](std::array<int32_t, 256>&, uint16_t id, int32_t old) {
    calls.push_back("value " + std::to_string(id) + " from " + std::to_string(old));
  };
  // Counter 6 gets a value of its own first, so that skipping it can be told from setting it to 0.
  Player->RoleCountValues[6] = 3;
  // Behind the mode byte come the number of entries and then pairs of a 16-bit id and a 32-bit
  // value. An unknown id in the middle must not disturb the entry after it.
  Send(8, "\x0A\x03" + U16(3) + U16(5) + U32(11) + U16(6) + U32(12) + U16(920) + U32(13));
  EXPECT_EQ(Player->RoleCountValues[5], 11);
  EXPECT_EQ(Player->RoleCountValues[6], 3) << "an id the table does not know is skipped";
  EXPECT_EQ(calls, (std::vector<std::string>{"counter 5", "pass 5", "counter 920", "pass 920"}));
  calls.clear();
  Send(8, "\x0A\xC8" + U16(1) + U16(5) + U32(20));
  Send(8, "\x0A\x1A" + U16(1) + U16(920) + U32(1));
  // The mode byte decides which hooks run. Mode 0xC8 reports the value that was there before, 11,
  // and mode 0x1A ends with the attribute hook; neither calls the counter hook.
  EXPECT_EQ(calls, (std::vector<std::string>{"value 5 from 11", "pass 5", "pass 920", "attr 01"}));
  Send(8, "\x0A\x02" + U16(0));
  EXPECT_EQ(Player->RoleCountValues[5], 0) << "mode 2 zeroes every counter first";
}

TEST_F(AchievementsTest, CollectedItemsFollowTheirLengthRules) {
  // Each of the 100 bytes has two bits set, which makes 200 items. Bit 1 of the first byte is item
  // 2, the one removed below.
  const auto bits = std::string("\x0D\x00\x00", 3) + U16(0) + std::string(100, '\x03');
  Send(8, bits);
  EXPECT_EQ(Player->CollectedItemCount(), 200);
  Send(8, std::string("\x0D\x01\x00", 3) + U16(0) + U16(2));  // exactly 7 bytes: ignored
  EXPECT_TRUE(Player->HasCollectedItem(2));
  // One byte more than the message before, and now the removal goes through.
  Send(8, std::string("\x0D\x01\x00", 3) + U16(0) + U16(2) + std::string(1, '\0'));
  EXPECT_FALSE(Player->HasCollectedItem(2));
  // The block needs five bytes of header and 100 of bits. Had this one been copied, the count
  // would be 0 instead of the 199 left after the removal.
  Send(8, std::string("\x0D\x00\x00", 3) + U16(0) + std::string(99, '\0'));  // 104 bytes: too short
  EXPECT_EQ(Player->CollectedItemCount(), 199);
  // The 100 bytes end with item 800, so 801 is neither stored nor found.
  Player->SetCollectedItem(801, true);
  EXPECT_FALSE(Player->HasCollectedItem(801));

  // The collection book: entries 1 and 3 are flag entries of two parts, entry 2 is of kind 2.
  std::vector<std::string> book;
  for (uint16_t id : {1, 2, 3}) {
    std::string r = tables_test::Record(table_rows::kCollect, id);
    r[0] = 1;
    r[1] = char(id == 2 ? 2 : 1);
    r[4] = 2;
    book.push_back(r);
  }
  FCollect = std::make_unique<TFCollect>();
  FCollect->LoadFromBytes(tables_test::WriteFile(table_rows::kCollect, book));
  // Setting a flag goes through the book: only entry 1 has a record of the flag kind, so the calls
  // for 2 and 4 have no effect.
  Player->SetCollectionEntryFlag(1, true);
  Player->SetCollectionEntryFlag(2, true);
  Player->SetCollectionEntryFlag(4, true);
  EXPECT_TRUE(Player->CollectionEntryFlag(1));
  EXPECT_FALSE(Player->CollectionEntryFlag(2)) << "not a flag entry";
  EXPECT_FALSE(Player->CollectionEntryFlag(4)) << "no record";
  Player->CollectionStates[3] = 0x06;
  EXPECT_EQ(Player->CompletedCollectionCount(), 1);
  FCollect.reset();
  // The stored state alone is not enough; without the book's record the entry reads as not set.
  EXPECT_FALSE(Player->CollectionEntryFlag(1)) << "no book, no entries";
}

TEST_F(AchievementsTest, TheWardrobePassesTheAppliedEffectsToThePlayer) {
  WireWardrobe(connect);  // family 83 is the wardrobe's
  int recalcs = 0;
  character_seams::RecordHooks.RecalcBonusAttrs = [&recalcs] { ++recalcs; };
  // The style is stored and the bonus attributes are recalculated once. The mount effect after it
  // goes to a field of its own and recalculates again, while the short message does neither, so
  // the count ends at 2.
  Send(83, "\x16" + U16(7));
  EXPECT_EQ(Player->CollectedStyleId, 7);
  EXPECT_EQ(recalcs, 1);
  Send(83, "\x0F" + U16(9));                  // the applied mount effect
  Send(83, std::string("\x16", 1) + "\x01");  // too short
  EXPECT_EQ(Player->CollectedStyleId, 7);
  EXPECT_EQ(Player->CollectionEffectId, 9);
  EXPECT_EQ(recalcs, 2);
  // The hooks are global and outlive the test, and RecalcBonusAttrs refers to the local counter.
  // They are cleared here so that no later message calls into a variable that is gone.
  character_seams::RecordHooks = {};
  character_seams::GeneralHooks = {};
  equip_form_seams::WindowHooks = {};
  item_seams::OwnerHooks.SetOuterRecord = nullptr;
}

}  // namespace
}  // namespace characters_test
