/*
 * Sends messages through the registered routes and checks the fields, boxes, chat lines and window
 * hooks they reach. Each notice hook is replaced by a recorder that adds a line of text to calls,
 * so one comparison covers which hooks ran, with what values and in what order. Tests clear calls
 * between messages where an earlier entry would blur the next check.
 */
#include <string>
#include <vector>

#include "RoutedFixture.h"
#include "characters/NoticeSeams.h"
#include "characters/WHumManage.h"
#include "runtime/Big5Text.h"

using characters_test::F64;
using characters_test::I32;
using characters_test::RoutedTest;
using characters_test::U16;

namespace {

namespace cs = character_seams;

// New names, transformation looks and the small notices that reach other parts' windows, through
// the routes start-up registers; the local player is 10, another player 20 stands near.
class LookNoticesTest : public RoutedTest {
 protected:
  void SetUp() override {
    RoutedTest::SetUp();
    // The world table is separate from the nearby figures in HumManage: a player can have an entry
    // in one, both or neither.
    WHumManage = std::make_unique<TWHumManage>();
    Player->SetId(10);
    Player->Name = "old";
    other = HumManage->ShowPlayer(20);
    other->Present = 1;
    auto& n = cs::NoticeHooks;
    n = {};
    n.MovePlayerFolder = [this](const std::string& name) { calls.push_back("folder " + name); };
    // The three rename hooks share a signature, so one recorder serves them all, each with its own
    // label.
    for (auto [hook, what] :
         {std::pair{&n.RenameFriend, "friend"}, {&n.RenameArmyMember, "army"}, {&n.RenameCouple, "couple"}})
      *hook = [this, what = what](int32_t id, const std::string& name) {
        calls.push_back(std::string(what) + " " + std::to_string(id) + " " + name);
      };
    n.RecheckZones = [this] { calls.push_back("zones"); };
    n.SyncTreasureWindow = [this](uint8_t stage) { calls.push_back("treasure " + std::to_string(stage)); };
    n.ShowBattleTalk = [this](uint16_t a, uint16_t b, bool own) {
      calls.push_back("talk " + std::to_string(a) + "/" + std::to_string(b) + (own ? " own" : ""));
    };
    n.HideBattleTalk = [this] { calls.push_back("talk hidden"); };
    n.EventBuffName = [](uint8_t group, uint16_t entry, std::string& name) {
      name = "buff" + std::to_string(group) + "." + std::to_string(entry);
      // The name is filled in for any group, but only group 3 reports success. A caller has to go
      // by the result, not by whether the text is empty.
      return group == 3;
    };
  }
  void TearDown() override {
    cs::NoticeHooks = {};
    WHumManage.reset();
    RoutedTest::TearDown();
  }
  TPlayers* other = nullptr;
};

TEST_F(LookNoticesTest, ANewNameReachesTheFigureTheRecordAndEveryList) {
  WHumManage->Entries[1] = std::make_unique<TWorldPlayer>(1, WHumManage.get());
  TWorldPlayer& record = *WHumManage->Entries[1];
  record.SetId(20);
  // After the sub-code come the id and then the name, which runs to the end of the message.
  Send(1, std::string("\x23") + I32(20) + "knight");
  EXPECT_EQ(other->Name, "knight");
  EXPECT_EQ(record.Name, "knight");
  EXPECT_EQ(calls, (std::vector<std::string>{"friend 20 knight", "army 20 knight", "couple 20 knight"}));

  calls.clear();
  Send(1, std::string("\x23") + I32(30) + "far");  // neither near nor in the world table
  EXPECT_EQ(calls, (std::vector<std::string>{"friend 30 far", "army 30 far", "couple 30 far"}));

  calls.clear();
  Send(1, std::string("\x23") + I32(10) + "a name longer than seventeen");
  EXPECT_EQ(Player->Name, std::string("a name longer than seventeen").substr(0, 17));
  // The name is cut to 17 bytes, "a name longer tha", before it is passed on, so folder and army
  // get the short form. The player's own rename moves the folder and leaves the friend and couple
  // lists alone.
  EXPECT_EQ(calls, (std::vector<std::string>{"folder " + Player->Name, "army 10 " + Player->Name}));
  EXPECT_EQ(boxes, std::vector<std::string>{B5("改名成功") + "/2000"});
}

TEST_F(LookNoticesTest, AnEndedTransformationTakesTheWorldRecordsLook) {
  // Entry 0 is the local player's own world record. Its values differ from the figure's, so each
  // field checked below shows that it was copied.
  TWorldPlayer& own = *WHumManage->Entry(0);
  own.BodySet = 1;
  own.BodyId = 5;
  own.DyeDigits[0] = 7;
  Player->BodySet = 0;
  Player->BodyId = 900;
  Player->ShadowStyle = 2;
  // The transformation never began; ending it restores the record's look anyway.
  Send(5, std::string("\x14") + I32(10) + U16(0));
  EXPECT_EQ(Player->BodySet, 1);
  EXPECT_EQ(Player->BodyId, 5);
  EXPECT_EQ(Player->DyeDigits[0], 7);
  EXPECT_EQ(Player->TransformId, 0);
  EXPECT_EQ(Player->ShadowStyle, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"zones"});

  calls.clear();
  // One message carries several pairs of id and transformation. Id 99 belongs to no figure here
  // and is passed over without stopping the others.
  Send(5, std::string("\x14") + I32(20) + U16(35671) + I32(10) + U16(1234) + I32(99) + U16(5));
  EXPECT_EQ(other->TransformId, 35671);
  EXPECT_EQ(other->BodySet, 0);
  EXPECT_EQ(other->ShowShadow, 0) << "35671 has no shadow";
  EXPECT_EQ(Player->TransformId, 1234);
  EXPECT_EQ(Player->ShowShadow, 1);
  EXPECT_TRUE(calls.empty()) << "only an ended transformation re-checks the zones";
}

TEST_F(LookNoticesTest, TheStallLicenceTreasureBlessingAndBattleTalk) {
  // The time counts days from 30 December 1899 with the fraction as time of day: 46000.5 is noon
  // on 9 December 2025.
  Send(23, "\x4F" + F64(46000.5) + "\x09");
  EXPECT_EQ(Player->StallLicenceUntil, 46000.5);
  EXPECT_EQ(Player->StallPlaceCount, 9);
  // The message carries just the 9 places; the group value is worked out from them.
  EXPECT_EQ(Player->StallPlaceGroups, 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], B5("已取得擺攤許可，到期日:") + "2025/12/09 12:00/2000");

  Send(23, "\x90\x01\x02" + U16(300));
  EXPECT_EQ(Player->TreasureA, 1);
  EXPECT_EQ(Player->TreasureStage, 2);
  EXPECT_EQ(Player->TreasureValue, 300);

  Send(23, "\x8F\x02\x03" + U16(4));
  Send(23, "\x8F\x02\x04" + U16(4));  // a group the table does not hold
  const std::string blessing = B5("恭喜得到 buff3.4 的祝福");
  EXPECT_EQ(Flashes(), std::vector<std::string>{blessing});
  EXPECT_EQ(chat, std::vector<std::string>{"18:" + blessing});

  // The explicit length 2 is needed because the text holds a zero byte, at which a plain literal
  // would end. Id 10 is the local player, so the first talk is marked as own and the one from 11
  // is not.
  Send(92, std::string("\x1E\x00", 2) + I32(10) + U16(3) + U16(4));
  Send(92, std::string("\x1E\x00", 2) + I32(11) + U16(5) + U16(6));
  Send(92, std::string("\x1E\x01", 2));
  Send(92, std::string("\x1E\x02", 2));
  // The last two messages together produce a single hide.
  EXPECT_EQ(calls, (std::vector<std::string>{"treasure 2", "talk 3/4 own", "talk 5/6", "talk hidden"}));
}

}  // namespace
