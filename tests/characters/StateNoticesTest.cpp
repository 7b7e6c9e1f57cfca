#include <cstring>

#include "RoutedFixture.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "shell/ProtocolWiring.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

using characters_test::F64;
using characters_test::RoutedTest;
using characters_test::U16;

namespace {

// The small state messages through the routes start-up registers.
class StateNoticesTest : public RoutedTest {
 protected:
  void BeforeWiring() override {
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    DialogBox->Visible = false;
  }
  void SetUp() override {
    RoutedTest::SetUp();
    quest_seams::WindowHooks.RefreshMissionWindows = [this](uint16_t quest) { refreshed.push_back(quest); };
  }
  void TearDown() override {
    quest_seams::WindowHooks = {};
    DialogBox.reset();
    RoutedTest::TearDown();
  }

  std::vector<uint16_t> refreshed;
};

TEST_F(StateNoticesTest, BlessingsAndInsightsSpeakOnlyForTheirKinds) {
  Send(23, std::string("\x84\x04", 2));
  EXPECT_FALSE(DialogBox->Visible) << "kind 4 shows nothing";
  EXPECT_EQ(DialogBox->Speaker.Id, 0) << "and has no speaker";
  EXPECT_TRUE(Flashes().empty());

  Send(23, std::string("\x84\x03\x05", 3));
  EXPECT_TRUE(DialogBox->Visible);
  EXPECT_EQ(DialogBox->Speaker.Id, 25021);
  EXPECT_TRUE(Flashes().empty()) << "only kind 1 adds the rising notice";
  Send(23, std::string("\x84\x01", 2));
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("已成功領取經驗值加倍!")});

  Send(23, "\x83" + U16(0));
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("領悟失敗")});
  Send(23, "\x83" + U16(77));
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("領悟[]")}) << "an unknown skill has no name";
}

TEST_F(StateNoticesTest, ValuesAreStoredWhereTheWindowsReadThem) {
  Send(23, "\x85\x01" + F64(46000.5));
  EXPECT_EQ(Player->ExpiryDate, 46000.5);
  Send(23, "\x87" + F64(47000.0));
  EXPECT_EQ(Player->VipUntil, 47000.0);
  Send(23, "\x89" + U16(321));
  EXPECT_EQ(Player->WarScore, 321);
  Send(26, std::string("\x09\x10\x27\x00\x00", 5));
  EXPECT_EQ(Player->CityMoney, 10000);
  Send(91, std::string("\x02\x03", 2));
  Send(91, std::string("\x06\x04", 2));
  EXPECT_EQ(Player->ExpSlotState, 3);
  EXPECT_EQ(Player->PopInfoState, 4);
  Send(91, std::string("\x06", 1));  // too short: kept
  EXPECT_EQ(Player->PopInfoState, 4);

  Player->QuestSlots[4].QuestId = 12000;
  Send(24, "\x13" + U16(12000) + "\x07");
  EXPECT_EQ(Player->QuestSlots[4].Counters[11], 7) << "byte 13 of the quest record";
  Send(24, "\x13" + U16(12001) + "\x08");
  EXPECT_EQ(refreshed, std::vector<uint16_t>{12000}) << "an inactive quest is left alone";
}

TEST_F(StateNoticesTest, BossesWithoutTableEntriesAreNotAnnounced) {
  Send(2, "\x0F" + U16(5) + U16(6) + "\x01");
  Send(23, "\x86" + U16(9) + "\x03");
  EXPECT_EQ(chat, std::vector<std::string>{"19:" + rtl::Format(B5("使用 %d 個%s"), 3, "")});
}

}  // namespace
