/*
 * Sends the server's notices through the registered routes and checks what the player gets to see:
 * chat lines, timed boxes, rising notices, a turned NPC, and the replies that go out. Two cases go
 * on from there by calling the hooks that wiring has filled, as a window would. The control object
 * must exist before wiring, so it is made in BeforeWiring and not in SetUp. Chat and boxes pile up
 * during a case, so a check on the whole list depends on what was sent or cleared before.
 */
#include <cstring>

#include "RoutedFixture.h"
#include "characters/LineMoveSeams.h"
#include "characters/MapNpc.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/Se_SelectServer.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "shell/FCtrl.h"
#include "shell/ProtocolWiring.h"
#include "widgets/CY_MsgFlash.h"

using characters_test::I32;
using characters_test::RoutedTest;

namespace {

namespace cs = character_seams;

// The player's notices through the routes start-up registers, with what goes out recorded.
class ServerNoticesTest : public RoutedTest {
 protected:
  void BeforeWiring() override { FCtrl = std::make_unique<TFCtrl>(); }
  // The line-move hooks hold references to locals of a test body that has ended by now, so they
  // are emptied before another case could call them.
  void TearDown() override {
    cs::LineMoveHooks = {};
    quest_seams::ActionHooks = {};
    LineSwitchWindow.reset();
    Se_SelectServer.reset();
    FCtrl.reset();
    RoutedTest::TearDown();
  }
  // The second number, always 7 here, is checked as OnlineTime.Second.
  void OnlineTime(int32_t minutes) { Send(71, "\x03" + I32(minutes) + I32(7)); }
};

TEST_F(ServerNoticesTest, TheQuizAsksAnswersAndReportsClosing) {
  // The explicit length matters: without it the string would end at the zero byte.
  Send(16, std::string("\x20\x00", 2));
  EXPECT_EQ(Player->QuizOpen, 1);
  EXPECT_TRUE(Player->QuizQuestion[0].empty()) << "length 0 shows nothing";

  // The length byte 3 covers "Q?!", and what remains of the message becomes the second text.
  Send(16, std::string("\x20\x03", 2) + "Q?!" + "A|B");
  EXPECT_EQ(Player->QuizQuestion[0], "Q?!");
  EXPECT_EQ(Player->QuizQuestion[1], "A|B");
  ASSERT_TRUE(quest_seams::ActionHooks.QuizSelect && quest_seams::ActionHooks.QuizClose);
  // The option index counts from 0 but goes out counting from 1, so 0 is sent as 1.
  quest_seams::ActionHooks.QuizSelect(0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], std::string("\x10\x31\x01", 3)) << "16/49 with the first option";
  quest_seams::ActionHooks.QuizClose();
  EXPECT_EQ(out.back(), std::string("\x10\x32", 2));
  EXPECT_EQ(Player->QuizOpen, 0);

  // Result 1 carries the experience, which is told twice: in chat on channel 10 and as a rising
  // notice.
  Send(16, std::string("\x21\x01", 2) + I32(1500));
  EXPECT_EQ(chat, std::vector<std::string>{"10:" + B5("恭喜您挑戰成功！獲得經驗值 1500")});
  ASSERT_EQ(MsgFlash->Messages.size(), 1u);
  EXPECT_EQ(MsgFlash->Messages[0].Text, B5("獲得經驗值 1500"));
  Send(16, std::string("\x21\x02", 2));  // wrong: no experience
  EXPECT_EQ(chat.size(), 1u);
}

// The rows run in order on one player, and just the recorded boxes and chat are cleared between
// them. So 90 shows the one-hour box and 91, coming after it, shows nothing. 179 still counts as 2
// full hours, since 179 / 60 is 2. The "/60000" is the display time in milliseconds that the
// fixture appends.
TEST_F(ServerNoticesTest, OnlineTimeWarnsByTheHour) {
  const struct {
    int32_t minutes;
    std::vector<std::string> boxes;
  } cases[] = {
      {59, {}},
      {90, {B5("您累計在線時間已滿 1 小時") + "/60000"}},
      {91, {}},
      {179, {B5("您累計在線時間已滿 2 小時") + "/60000"}},
      {200,
       {B5("您累計在線時間已滿 3 小時，請您下線休息，做適當身體活動") + "/60000",
        B5("您已經進入疲勞遊戲時間，您的遊戲收益將降為正常值的50％，為了您的健康，請儘快下線休息，做適當身體"
           "活動，"
           "合理安排學習生活") +
            "/60000"}},
      {400,
       {B5("您已進入不健康遊戲時間，為了您的健康，請您立即下線休息。如不下線，您的身體將受到損害，您的收益已"
           "降為零，"
           "直到您的累計下線時間滿5小時後，才能恢復正常") +
        "/60000"}},
  };
  for (const auto& c : cases) {
    boxes.clear();
    chat.clear();
    OnlineTime(c.minutes);
    EXPECT_EQ(boxes, c.boxes) << c.minutes;
    // Every box is matched by one chat line.
    EXPECT_EQ(chat.size(), c.boxes.size()) << c.minutes;
    EXPECT_EQ(HumManage->OnlineTime.Minutes, c.minutes);
    EXPECT_EQ(HumManage->OnlineTime.Second, 7);
  }
}

TEST_F(ServerNoticesTest, ALineSwitchKeepsTheTicketForTheReLogin) {
  Se_SelectServer = std::make_unique<TSe_SelectServer>();
  rServerGroup other, lines;
  other.ServerCount = 1;
  other.Servers[0] = {101, "A1", "10.0.0.9"};
  lines.GroupName = "B";
  lines.ServerCount = 2;
  lines.Servers[0] = {201, "B-One", "10.0.0.1"};
  lines.Servers[1] = {215, "B-Fifteen%E1", "10.0.0.2"};
  Se_SelectServer->Groups = {other, lines};
  // The list in use is group 1, so the server in group 0 must not be found even though the first
  // message names its address.
  Se_SelectServer->GroupIndex = 1;
  LineSwitchWindow = std::make_unique<TLH_ChangeBranchForm>();
  LineSwitchWindow->ChosenLine = 15;
  std::vector<std::string> connected;
  int backToLogin = 0;
  cs::LineMoveHooks.ConnectToLine = [&](const std::string& a) { connected.push_back(a); };
  cs::LineMoveHooks.ReturnToLogin = [&] { ++backToLogin; };
  const std::string ticket("\x11\x22\x33\x44\x55\x66\x77\x88", 8);

  // Sub-code 11, four address bytes, then the eight ticket bytes. With no match in the current
  // group the player goes back to login and no ticket is marked for use.
  Send(1, std::string("\x0B\x0A\x00\x00\x09", 5) + ticket);  // an address of another group
  EXPECT_TRUE(connected.empty());
  EXPECT_EQ(backToLogin, 1);
  EXPECT_EQ(Player->RelogFlag, 0);

  Send(1, std::string("\x0B\x0A\x00\x00\x02", 5) + ticket);
  EXPECT_EQ(connected, std::vector<std::string>{"10.0.0.2"});
  // The matched entry becomes the selected server: index 1, the second of the group.
  EXPECT_EQ(Se_SelectServer->ServerIndex, 1);
  EXPECT_EQ(std::string(Player->RelogToken.begin(), Player->RelogToken.end()), ticket);
  EXPECT_EQ(Player->RelogFlag, 1);
  connect.SedMsg(1, 52);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().substr(out.back().size() - 8), ticket) << "1/52 presents the ticket";

  OnlineTime(90);
  EXPECT_TRUE(boxes.empty()) << "the first 71/3 after a switch";
  // The same minutes again now show the hour box, so the suppressed message did not use up the
  // warning.
  OnlineTime(90);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ServerNoticesTest, SmallNoticesAndNpcFacing) {
  TMapNpc npc(3000);
  // The table holds a plain pointer to this local object, so it must be cleared before the test
  // returns.
  HumManage->MapNpcs[7] = &npc;
  npc.MapX = 200, npc.MapY = 100;
  Player->SetMapPos(100, 100);
  // Taken before the first message, because a sprite row is action plus direction and the turns
  // may change the direction part alone.
  const uint8_t action = THuman::SpriteRowAction(npc.SpriteRow);
  Send(22, std::string("\x09\x07\x00\x09", 4));
  EXPECT_EQ(npc.SpriteRow, action + npc.DirectionTo(100, 100, 200, 100)) << "turned away: east";
  Send(22, std::string("\x09\x07\x00\x08", 4));
  EXPECT_EQ(npc.SpriteRow, action + npc.DirectionTo(200, 100, 100, 100)) << "toward the player";
  Send(22, std::string("\x09\x65\x00\x02", 4));  // NPC 101: none
  HumManage->MapNpcs[7] = nullptr;

  Player->Name = "Me";
  Send(53, std::string("\x0C\x05", 2) + I32(1));
  EXPECT_TRUE(chat.empty()) << "byte 5 names nobody";
  Send(53, std::string("\x0C\x00", 2) + I32(1));
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0], "0:" + rtl::Format(B5("%s 使用 %s 抵消一次死亡懲罰"), "Me", ""));
  // Of the codes 2 and 3, one raises the box and the other stays silent.
  Send(53, std::string("\x10\x02", 2));
  Send(53, std::string("\x10\x03", 2));
  EXPECT_EQ(boxes, std::vector<std::string>{B5("傳送失敗") + "/2000"});

  int64_t target = 5000;
  std::string coupon(18, '\0');
  std::memcpy(coupon.data(), &target, 8);
  // The coupon's target (5000) lies in bytes 0 to 7 and its reward (30) at byte 16. Both are kept
  // from this message for the first notice below.
  coupon[16] = 30;
  Send(23, "\x4D" + coupon);
  chat.clear();
  ASSERT_TRUE(cs::WorldPlayerHooks.ShowExpCouponNotice);
  cs::WorldPlayerHooks.ShowExpCouponNotice(std::string("\x39\x08\x02", 3));
  // This notice brings its own amount, 0x0C = 12, instead of using the stored 30.
  cs::WorldPlayerHooks.ShowExpCouponNotice(std::string("\x39\x08\x03\x0C\x00", 5));
  EXPECT_EQ(chat, (std::vector<std::string>{"0:" + B5("歡迎使用經驗值獎勵券從現在開始，當經驗值取得累計至5000"
                                                      "時，便可獲得30枚的五銖作為達成累計目標的獎勵"),
                                            "0:" + B5("恭喜你達成經驗值目標，可獲得12枚的五銖作為獎勵")}));
}

}  // namespace
