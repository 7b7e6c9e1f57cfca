/*
 * Sends small state messages through the registered routes and checks where each lands: a player
 * field, the talk dialog, a rising notice, a chat line, the system window or an outgoing answer. A
 * message is a family number plus a payload whose first byte is the sub-code, followed by
 * little-endian values. Several tests repeat a message cut short or aimed at an unknown target and
 * expect the earlier state to survive. Hooks and tables set up inside a test are globals, so they
 * are put back before the objects they refer to disappear.
 */
#include <array>
#include <cstring>

#include "RoutedFixture.h"
#include "characters/PlayerStateNotices.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "shell/ProtocolWiring.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

using characters_test::F64;
using characters_test::RoutedTest;
using characters_test::U16;

namespace {

// The small state messages through the routes start-up registers.
class StateNoticesTest : public RoutedTest {
 protected:
  // The dialog starts hidden, so finding it visible later proves that a message opened it.
  void BeforeWiring() override {
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    DialogBox->Visible = false;
  }
  void SetUp() override {
    RoutedTest::SetUp();
    quest_seams::WindowHooks.RefreshMissionWindows = [this](uint16_t quest) { refreshed.push_back(quest); };
  }
  // The window hook captures this fixture, so it is cleared while the fixture still exists.
  void TearDown() override {
    quest_seams::WindowHooks = {};
    DialogBox.reset();
    RoutedTest::TearDown();
  }

  std::vector<uint16_t> refreshed;
};

TEST_F(StateNoticesTest, BlessingsAndInsightsSpeakOnlyForTheirKinds) {
  // The length is given explicitly in such payloads because a zero byte would otherwise end the
  // literal early.
  Send(23, std::string("\x84\x04", 2));
  EXPECT_FALSE(DialogBox->Visible) << "kind 4 shows nothing";
  EXPECT_EQ(DialogBox->Speaker.Id, 0) << "and has no speaker";
  EXPECT_TRUE(Flashes().empty());

  Send(23, std::string("\x84\x03\x05", 3));
  EXPECT_TRUE(DialogBox->Visible);
  EXPECT_EQ(DialogBox->Speaker.Id, 25021);
  EXPECT_TRUE(Flashes().empty()) << "only kind 1 adds the rising notice";
  // Kind 1 adds the rising notice. Each expected list from here on holds just the notice of the
  // latest message, not those checked before.
  Send(23, std::string("\x84\x01", 2));
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("已成功領取經驗值加倍!")});

  // Skill number 0 means the insight failed; another number is reported as gained, with the
  // skill's name between the brackets.
  Send(23, "\x83" + U16(0));
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("領悟失敗")});
  Send(23, "\x83" + U16(77));
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("領悟[]")}) << "an unknown skill has no name";
}

TEST_F(StateNoticesTest, ValuesAreStoredWhereTheWindowsReadThem) {
  // Sub-code 0x85 has one byte ahead of the eight-byte double, while 0x87 below has the double
  // straight after the sub-code. Both values are exact in binary, so plain equality works.
  Send(23, "\x85\x01" + F64(46000.5));
  EXPECT_EQ(Player->ExpiryDate, 46000.5);
  Send(23, "\x87" + F64(47000.0));
  EXPECT_EQ(Player->VipUntil, 47000.0);
  Send(23, "\x89" + U16(321));
  EXPECT_EQ(Player->DispatchedTroopItem, 321);
  // The bytes 10 27 00 00 read low byte first are 0x2710, or 10000.
  Send(26, std::string("\x09\x10\x27\x00\x00", 5));
  EXPECT_EQ(Player->CityMoney, 10000);
  Send(91, std::string("\x02\x03", 2));
  Send(91, std::string("\x06\x04", 2));
  EXPECT_EQ(Player->ExpSlotState, 3);
  EXPECT_EQ(Player->PopInfoState, 4);
  Send(91, std::string("\x06", 1));  // too short: kept
  EXPECT_EQ(Player->PopInfoState, 4);

  // The counter message finds its slot by quest id, so the quest has to be present in a slot
  // before the message arrives.
  Player->QuestSlots[4].QuestId = 12000;
  Send(24, "\x13" + U16(12000) + "\x07");
  EXPECT_EQ(Player->QuestSlots[4].Counters[11], 7) << "byte 13 of the quest record";
  // No slot holds quest 12001, so nothing is stored and no window refresh is asked for.
  Send(24, "\x13" + U16(12001) + "\x08");
  EXPECT_EQ(refreshed, std::vector<uint16_t>{12000}) << "an inactive quest is left alone";
}

TEST_F(StateNoticesTest, BossesWithoutTableEntriesAreNotAnnounced) {
  // The test loads neither an NPC nor a scene table, so the boss announcement finds no names and
  // leaves no chat line.
  Send(2, "\x0F" + U16(5) + U16(6) + "\x01");
  // The item notice behaves differently: it is still written, on channel 19, with the count 3 and
  // an empty name.
  Send(23, "\x86" + U16(9) + "\x03");
  EXPECT_EQ(chat, std::vector<std::string>{"19:" + rtl::Format(B5("使用 %d 個%s"), 3, "")});
}

// 2/15 names the boss and the scene in the system message window, with the system notice's channel,
// and leaves the chat window alone.
TEST_F(StateNoticesTest, ABossAnnouncementGoesToTheSystemWindow) {
  using namespace tables_test;
  std::string npc = Record(table_rows::kNpc, 5);
  PutText(npc, 0, "Lu");
  FNpc = std::make_unique<TFNpc>();
  FNpc->LoadFromBytes(WriteFile(table_rows::kNpc, {npc}));
  std::string scene = Record(table_rows::kSceneSet, 0);
  // The message's scene 6 is matched against the number at offset 34; the record itself is built
  // with 0.
  PutU16(scene, 34, 6);
  PutText(scene, 13, "Ye");
  FSceneSet = std::make_unique<TFSceneSet>();
  FSceneSet->LoadFromBytes(WriteFile(table_rows::kSceneSet, {scene}));
  std::vector<std::string> system;
  // The channel is put in front of the text, so the expected "0:" checks the system notice's
  // channel together with the wording.
  character_seams::WorldPlayerHooks.SystemLine = [&system](const std::string& text, uint8_t channel) {
    system.push_back(std::to_string(channel) + ":" + text);
  };
  Send(2, "\x0F" + U16(5) + U16(6) + "\x02");
  EXPECT_EQ(system,
            std::vector<std::string>{
                "0:" + rtl::Format(B5("外族首領 %s 已經出現在 %s ，想與之一較高下嗎？！"), "Lu", "Ye")});
  EXPECT_TRUE(chat.empty());
  // The tables are globals, and the test for bosses without table entries depends on finding none,
  // so they must not outlive this one.
  FSceneSet.reset();
  FNpc.reset();
}

// 19/6 marks a roster general fallen in the city war, or back; other slots are ignored.
TEST_F(StateNoticesTest, FallenGeneralsFollowTheirSlot) {
  int refreshes = 0;
  character_seams::PlayerHooks.RefreshPartyWindow = [&refreshes] { ++refreshes; };
  // The rows build on each other, so their order matters. Slots 1 to 4 are accepted and 0 and 5
  // refused. In the third row the value 7 clears slot 2 and still counts as a refresh, while
  // refused or short messages leave the count at 4.
  const struct {
    std::string Payload;
    std::array<uint8_t, 5> Fallen;
    int Refreshes;
  } cases[] = {
      {std::string("\x06\x02\x01", 3), {0, 0, 1, 0, 0}, 1},
      {std::string("\x06\x04\x01", 3), {0, 0, 1, 0, 1}, 2},
      {std::string("\x06\x02\x07", 3), {0, 0, 0, 0, 1}, 3},  // only a 1 is true
      {std::string("\x06\x04\x00", 3), {0, 0, 0, 0, 0}, 4},
      {std::string("\x06\x00\x01", 3), {0, 0, 0, 0, 0}, 4},
      {std::string("\x06\x05\x01", 3), {0, 0, 0, 0, 0}, 4},
      {std::string("\x06\x01", 2), {0, 0, 0, 0, 0}, 4},  // short
  };
  for (const auto& c : cases) {
    Send(19, c.Payload);
    EXPECT_EQ(Player->FallenGenerals, c.Fallen) << int(c.Payload[1]);
    EXPECT_EQ(refreshes, c.Refreshes) << int(c.Payload[1]);
  }
  // The hook refers to the local counter, so it has to go before the test returns.
  character_seams::PlayerHooks.RefreshPartyWindow = nullptr;
}

// 1/40 keeps its byte; 25/41 is answered at once with the player's check byte.
TEST_F(StateNoticesTest, TheAccountByteIsKeptAndTheCheckAnswered) {
  Send(1, std::string("\x28\x03", 2));
  EXPECT_EQ(player_notices::AccountKind, 3);
  Send(1, std::string("\x28", 1));  // short: kept
  EXPECT_EQ(player_notices::AccountKind, 3);
  // The low byte of this id is 0x34, the value that the last expectation says must not appear
  // unchanged.
  Player->SetId(0x1234);
  out.clear();
  Send(25, std::string("\x29", 1));
  ASSERT_EQ(out.size(), 1u);
  // The answer repeats family 25 and sub-code 41 as 0x19 and 0x29 and adds one check byte.
  EXPECT_EQ(out[0], std::string("\x19\x29", 2) + char(player_notices::CheckAnswer(*Player)));
  EXPECT_NE(player_notices::CheckAnswer(*Player), 0x34) << "the id's byte goes out masked";
}

// 11/6 shows emote 118 over the player it names, the local player too.
TEST_F(StateNoticesTest, Emote118GoesOverTheNamedPlayer) {
  Player->SetId(10);
  TPlayers* other = HumManage->ShowPlayer(20);
  ASSERT_NE(other, nullptr);
  // The id takes four bytes, low byte first: 0x14 is player 20, and 0x0A further down is the local
  // player 10.
  Send(11, "\x06" + std::string("\x14\x00\x00\x00", 4));
  EXPECT_EQ(other->EmoteCode, 118);
  EXPECT_EQ(Player->EmoteCode, 0);
  Send(11, "\x06" + std::string("\x0A\x00\x00\x00", 4));
  EXPECT_EQ(Player->EmoteCode, 118);
  // Reset so that an emote wrongly shown by either of the next two messages would be noticed.
  other->EmoteCode = 0;
  Send(11, "\x06" + std::string("\x15\x00\x00\x00", 4));  // nobody known
  Send(11, std::string("\x06\x14\x00", 3));               // short
  EXPECT_EQ(other->EmoteCode, 0);
}

}  // namespace
