/*
 * Builds general messages of family 15 and 28 byte by byte, sends them through the registered
 * routes and reads the result from the local player's slots, another player's slots or the inn
 * places. SetUp loads a small NPC table before a message is sent, and gives the local player id
 * 10, the id the messages carry to mean him. The record builders write lengths in front of names,
 * so a reader that loses its place in one record shows up in the next. State carries over from one
 * Send to the next within a case.
 */
#include <cstring>
#include <string>
#include <vector>

#include "RoutedFixture.h"
#include "characters/FNpcManage.h"
#include "characters/FollowNpc.h"
#include "runtime/Big5Text.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

using characters_test::I32;
using characters_test::RoutedTest;
using characters_test::U16;

namespace {

// The cast keeps the bit pattern, so the four bytes are the same as for an unsigned write.
std::string U32(uint32_t v) {
  return I32(static_cast<int32_t>(v));
}

// One full general record of 15/8: the fields the tests read, the rest zero.
std::string FullRecord(uint8_t slot, uint16_t id, const std::string& name, uint16_t level, uint8_t star,
                       uint32_t unbindMs) {
  // Starting with char(slot) plus a std::string keeps this string concatenation. The name length
  // byte lands at offset 34 (1 + 2 + 8 + 2 + 21), and everything behind it moves with the name.
  std::string r = char(slot) + U16(id) + std::string(8, '\0') + U16(level) + std::string(21, '\0');
  r += char(name.size()) + name;
  r += char(3);                        // strengthen level
  r += std::string(6, '\0');           // general bytes
  r += U16(501) + char(2);             // skill 1
  r += std::string(9, '\0');           // skills 2..4
  r += std::string(13 * 40, '\0');     // equipment
  r += U16(90) + U16(80);              // vitality maximum and value
  r += std::string{1, 0, 1};           // skill slot flags
  r += std::string{char(star), 0, 2};  // star, aura, talent
  // The second single byte is read back as BindState and the U32 after it is the countdown in
  // milliseconds, where 0 means no countdown.
  r += U32(0) + char(0) + char(1) + U32(unbindMs) + U16(0) + char(0) + std::string(8, '\0');
  return r;
}

// A short record of 15/4 and 15/7.
std::string ShortRecord(uint8_t slot, int32_t id, uint8_t talent, const std::string& name) {
  // A record takes 11 bytes plus the name, so an empty name still leaves a length byte of 0.
  return char(slot) + I32(id) + std::string{0, 1, 2, 0, char(talent)} + char(name.size()) + name;
}

// The general messages through the routes, with the local player (id 10) and others on the map.
class RosterTest : public RoutedTest {
 protected:
  // The base runs first because it wires the routes and Player is used right after it.
  void SetUp() override {
    RoutedTest::SetUp();
    FNpcManage = std::make_unique<TFNpcManage>();
    Player->SetId(10);
    // The NPC table knows the generals the cases use.
    std::vector<std::string> rows;
    // 7011 and 7999 are left out on purpose of no table need: the cases put 7011 straight into an
    // inn place, and 7999 stands for a general nobody has.
    for (const uint16_t id : {7001, 7002, 7003, 7004, 7005, 7006, 7007, 7010, 8001, 8002, 8003, 8004, 8005}) {
      std::string r = tables_test::Record(table_rows::kNpc, id);
      tables_test::PutU16(r, 16, id);
      rows.push_back(r);
    }
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, rows));
  }
  void TearDown() override {
    FNpc.reset();
    FNpcManage.reset();
    RoutedTest::TearDown();
  }
  // Dereferences without a check, so use it for slots 1 to 4. An empty slot still gives an object,
  // one whose Id is 0, which is how the cases test for "no general".
  TFollowNpc& Mine(int slot) { return *Player->General(slot); }
};

TEST_F(RosterTest, FullRecordsPlaceEveryFieldByTheirNameLength) {
  // The records take 605 bytes plus the name: 607 for "Ab" and 616 for "Longer name". A wrong name
  // length in the first would shift every field of the second.
  Send(15, "\x08" + FullRecord(1, 7001, "Ab", 12, 4, 0) + FullRecord(2, 7002, "Longer name", 30, 5, 0));
  EXPECT_EQ(Mine(1).Id, 7001);
  EXPECT_EQ(Mine(1).Name, "Ab");
  EXPECT_EQ(Mine(1).Level, 12);
  EXPECT_EQ(Mine(2).Name, "Longer name");
  EXPECT_EQ(Mine(2).Level, 30);
  for (const int slot : {1, 2}) {
    TFollowNpc& g = Mine(slot);
    EXPECT_EQ(g.StrengthenLevel, 3) << slot;
    EXPECT_EQ(g.GeneralSkills[1].Id, 501) << slot;
    EXPECT_EQ(g.GeneralSkills[1].Level, 2) << slot;
    EXPECT_EQ(g.MaxVitality, 90) << slot;
    EXPECT_EQ(g.Vitality, 80) << slot;
    EXPECT_EQ(g.SkillSlotFlags[1], 1) << slot;
    EXPECT_EQ(g.SkillSlotFlags[2], 0) << slot;
    EXPECT_EQ(g.Talent, 2) << slot;
    EXPECT_EQ(g.BindState, 1) << slot;
    EXPECT_EQ(g.UnbindAt, 0) << slot;
  }
  EXPECT_EQ(Mine(2).UpgradeStar, 5);
  EXPECT_TRUE(chat.empty()) << "no countdown, no line";

  // A slot above 4 and a general another slot holds are skipped; the next record is still read.
  Send(15, "\x08" + FullRecord(7, 7003, "X", 1, 0, 0) + FullRecord(3, 7001, "Dup", 1, 0, 0) +
               FullRecord(1, 7001, "Ab2", 13, 0, 0) + FullRecord(4, 7004, "Cd", 9, 0, 1500));
  // General 7001 already sits in slot 1, so the record that offers it to slot 3 leaves that slot
  // empty. The same id sent for slot 1 is taken as an update.
  EXPECT_EQ(Mine(3).Id, 0);
  EXPECT_EQ(Mine(1).Name, "Ab2") << "a refresh of the slot's own general";
  EXPECT_EQ(Mine(1).Level, 13);
  // The countdown is stored as a point in time, the current tick plus 1500, and it alone causes
  // the chat line.
  EXPECT_EQ(Mine(4).UnbindAt, double(ticks + 1500));
  EXPECT_EQ(chat, std::vector<std::string>{"0:" + B5("您的武將即將在倒數時間到達時解除綁定")});
}

TEST_F(RosterTest, JoiningAndLeavingKeepSlotsInRange) {
  // After the sub-code come player id, slot, general id, state and talent. Here talent 9 is above
  // the highest accepted value, while the 4 sent next is kept.
  Send(15, "\x01" + I32(10) + char(2) + I32(7005) + char(1) + char(9));
  EXPECT_EQ(Mine(2).Id, 7005);
  EXPECT_EQ(Mine(2).GeneralState, 1);
  EXPECT_EQ(Mine(2).Talent, 0) << "a talent of 5 or more is stored as none";
  Send(15, "\x01" + I32(10) + char(3) + I32(7006) + char(0) + char(4));
  EXPECT_EQ(Mine(3).Talent, 4);
  Send(15, "\x01" + I32(10) + char(9) + I32(7007) + char(0) + char(1));  // slot 9: dropped
  EXPECT_EQ(Player->FindGeneralById(7007), 0);
  // Leaving empties slot 2 without moving the general in slot 3 down.
  Send(15, "\x02" + I32(10) + char(2));
  EXPECT_EQ(Mine(2).Id, 0);
  EXPECT_EQ(Mine(3).Id, 7006);

  // Slot 3 is followed by triplets of skill place, id and level; place 9 is out of range. The
  // std::string(1, 3) makes the first plus join strings instead of moving a pointer.
  Send(28, "\x02" + std::string(1, 3) + char(1) + U16(601) + char(5) + char(4) + U16(604) + char(7) +
               char(9) + U16(1) + char(1));
  EXPECT_EQ(Mine(3).GeneralSkills[1].Id, 601);
  EXPECT_EQ(Mine(3).GeneralSkills[4].Id, 604);
  EXPECT_EQ(Mine(3).GeneralSkills[4].Level, 7);
}

TEST_F(RosterTest, OtherPlayersListsSkipUnknownPlayersByTheirNameLengths) {
  TPlayers* a = HumManage->ShowPlayer(20);
  // Player 99 is not on the map, yet his two records (22 and 11 bytes) must be stepped over to
  // reach player 20.
  Send(15, "\x04" + I32(99) + char(2) + char(1) + ShortRecord(1, 8001, 1, "Unknown one") +
               ShortRecord(2, 8002, 1, "") + I32(20) + char(1) + char(1) + ShortRecord(1, 8003, 3, "Kept"));
  EXPECT_EQ(a->General(1)->Id, 8003);
  EXPECT_EQ(a->General(1)->Name, "Kept");
  EXPECT_EQ(a->General(1)->Talent, 3);
  EXPECT_EQ(a->FightingGeneralId, 8003);

  // 15/7 names other players only.
  Send(15, "\x07" + I32(10) + char(1) + ShortRecord(1, 8004, 0, "Mine"));
  EXPECT_EQ(Mine(1).Id, 0);
  Send(15, "\x07" + I32(20) + char(0) + ShortRecord(2, 8005, 0, "B"));
  EXPECT_EQ(a->General(2)->Id, 8005);
}

TEST_F(RosterTest, BindingsFallBackToTheInnGenerals) {
  Send(15, "\x01" + I32(10) + char(1) + I32(7010) + char(0) + char(0));
  // The general is put into the inn directly, so that he is found there and not in a slot of the
  // player.
  Player->InnGenerals[2].Place(3).NpcNo = 7011;
  Send(15, "\x25" + U16(7010) + char(1) + U32(0));
  Send(15, "\x25" + U16(7011) + char(0) + U32(2000));
  Send(15, "\x25" + U16(7999) + char(0) + U32(0));  // nobody: no notice
  EXPECT_EQ(Mine(1).BindState, 1);
  const double unbind = Player->InnGenerals[2].Place(3).UnbindTime;
  // The inn place also keeps a point in time: 2000 ms from the current tick.
  EXPECT_EQ(unbind, double(ticks + 2000));
  EXPECT_EQ(Flashes(), (std::vector<std::string>{B5("武將綁定成功"), B5("武將解除綁定成功")}));
}

TEST_F(RosterTest, DatesFallBackToTheFirstInnGeneral) {
  const auto date = [](double v) {
    std::string b(8, '\0');
    std::memcpy(b.data(), &v, 8);
    return b;
  };
  Send(15, "\x01" + I32(10) + char(1) + I32(7010) + char(0) + char(0));
  // The same general stands in two inns, to show which place gets the date.
  Player->InnGenerals[2].Place(3).NpcNo = 7011;
  Player->InnGenerals[3].Place(1).NpcNo = 7011;
  Send(15, "\x27" + U16(7010) + date(41000.5));
  Send(15, "\x27" + U16(7011) + date(42000.25));
  // Seven of eight date bytes. Had they been used, the 42000.25 checked below would have been
  // overwritten.
  Send(15, "\x27" + U16(7011) + date(1).substr(0, 7));  // cut short: nothing
  EXPECT_EQ(Mine(1).GeneralDate, 41000.5);
  // The search ends at the first match, inn 2 place 3, so inn 3 keeps 0.
  const double first = Player->InnGenerals[2].Place(3).Date, other = Player->InnGenerals[3].Place(1).Date;
  EXPECT_EQ(first, 42000.25);
  EXPECT_EQ(other, 0);
}

}  // namespace
