/*
 * Feeds hand-built couple and wedding messages through the wired protocol routes and checks what
 * the player sees. Each payload goes to route 45, and its effects show up in three places: the
 * recorded chat lines, the flash messages and the count of opened couple windows. The last test
 * sends nothing and asks the player directly whether the partner is in the party. Chat and flashes
 * pile up within a test, so they are cleared between cases.
 */
#include "CharacterFixtures.h"
#include "characters/CoupleSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/ProtocolWiring.h"
#include "widgets/CY_MsgFlash.h"

using characters_test::CharacterTest;

namespace {

namespace cs = character_seams;

class CoupleTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // Notices are read back from this global list, so it has to exist before a message is sent.
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    WireProtocol(connect);
    // The two chat hooks write different formats, so a line sent through the speaker hook cannot
    // pass for one that has no speaker.
    cs::WorldPlayerHooks.AddChatLine = [this](int32_t speaker, const std::string& text, uint8_t channel) {
      chat.push_back("from " + std::to_string(speaker) + " " + std::to_string(channel) + ":" + text);
    };
    cs::CoupleHooks.ChatLine = [this](const std::string& text, uint8_t channel, uint16_t style) {
      chat.push_back(std::to_string(channel) + "/" + std::to_string(style) + ":" + text);
    };
    cs::CoupleHooks.ShowCoupleWindows = [this] { ++windows; };
  }
  void TearDown() override {
    cs::WorldPlayerHooks = {};
    cs::CoupleHooks = {};
    MsgFlash.reset();
    CharacterTest::TearDown();
  }
  // This goes straight to the route, so the payload starts with its sub-code and not with the
  // message number.
  void Send(const std::string& payload) { connect.Routes().Dispatch(45, payload); }
  std::vector<std::string> Flashes() const {
    std::vector<std::string> texts;
    for (const auto& m : MsgFlash->Messages) texts.push_back(m.Text);
    return texts;
  }

  TFConnect connect;
  std::vector<std::string> chat;
  int windows = 0;
};

TEST_F(CoupleTest, LovePointsStayInAByteAndTheNoticeSaysWhatWasSent) {
  // 250 + 10 stops at 255 and 3 - 10 stops at 0, yet both notices give the 10 that was sent.
  // Direction 3 changes no points and shows nothing.
  const struct {
    uint8_t married, before, direction, amount, after;
    const char* notice;
  } cases[] = {
      {2, 250, 1, 10, 255, "恩愛值增加 10"},
      {0, 3, 2, 10, 0, "親密值減少 10"},
      {1, 7, 3, 10, 7, nullptr},
  };
  for (const auto& c : cases) {
    MsgFlash->Messages.clear();
    Player->MarriedState = c.married;
    Player->LovePoints = c.before;
    Send(std::string{0x05, char(c.direction), char(c.amount), 42});
    EXPECT_EQ(Player->LovePoints, c.after) << int(c.before);
    // The last byte is stored even when the direction is not a known one.
    EXPECT_EQ(Player->CoupleValue, 42);
    EXPECT_EQ(Flashes(), c.notice ? std::vector<std::string>{B5(c.notice)} : std::vector<std::string>{});
  }
}

TEST_F(CoupleTest, WeddingAnswersShowOnlyWhatTheyName) {
  Player->Name = "Me";
  // Names carry a length byte. The literals are split because A and B are hex digits and would be
  // swallowed by the \x01 before them.
  Send(
      std::string("\x02\x09\x01"
                  "A\x01"
                  "B",
                  6));  // two other players marry
  EXPECT_EQ(chat, std::vector<std::string>{
                      "0/4:" + B5("恭喜 A 與 B 共結連理，祝福這段天賜良緣能長長久久、永結同心！")});
  EXPECT_EQ(windows, 0);
  // The same message now names the local player, and that is what opens the windows.
  Send(
      std::string("\x02\x09\x01"
                  "A\x02"
                  "Me",
                  7));
  EXPECT_EQ(windows, 1);
  chat.clear();
  // The guest id is 0x63 = 99, which the player gets only afterwards, so no name is found and no
  // line appears.
  Send(std::string("\x02\x0D\x63\x00\x00\x00\x10\x27\x00\x00", 10));  // a guest no longer here
  EXPECT_TRUE(chat.empty());
  Player->Id = 99;
  // The amount is low byte first: 0x00015028 is 86056, shown as 8 times 10000 plus 6056.
  Send(std::string("\x02\x0D\x63\x00\x00\x00\x28\x50\x01\x00", 10));  // 86056: 8萬6056金
  EXPECT_EQ(chat, std::vector<std::string>{"0/4:" + B5("來賓 Me 致贈禮金 8萬6056金 祝福新人百年好合！")});
  MsgFlash->Messages.clear();
  Send(std::string("\x02\x0A\x02", 3));
  Send(std::string("\x02\x13", 2));  // no such code
  // The length claims 5 characters but 2 follow. Like the unknown code before it, this adds no
  // notice, so just the first message shows.
  Send(
      std::string("\x02\x08\x05"
                  "AB",
                  5));  // a name past the end
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("您的等級未達 無法跟對方成為情侶！")});
}

TEST_F(CoupleTest, WeddingLinesComeFromNobodyAndNoticesAreOutlinedInWhite) {
  Player->Id = 99;
  Player->Name = "Me";
  // A null chat or notice means that this output must stay empty for the payload.
  const struct {
    std::string payload;
    const char* chat;    // channel/marquee style:text
    const char* notice;  // 16-px, colour 0, outline white
  } cases[] = {
      {std::string("\x02\x07\x05", 3), "0/4:婚禮會場將在 5 分鐘後關閉,請把握時間!", nullptr},
      {std::string("\x02\x0C\x01"
                   "G\x01"
                   "B",
                   6),
       "0/4: G 與 B 的婚禮開放入場，請玩家至結婚禮堂找[婚姻事務見證人]二賢哥入場！", nullptr},
      {std::string("\x02\x11", 2), "10/0:離婚成功", nullptr},
      {std::string("\x02\x01", 2), nullptr, "預約婚禮會場成功！"},
      {std::string("\x02\x0A\x04", 3), nullptr, "伺服器婚姻配對已滿！"},
  };
  for (const auto& c : cases) {
    chat.clear();
    MsgFlash->Messages.clear();
    Send(c.payload);
    const std::string line = c.chat ? std::string(c.chat) : std::string();
    // The split is at the first colon, so the channel and style prefix stays plain and the rest is
    // converted to Big5.
    const size_t colon = line.find(':');
    EXPECT_EQ(chat, c.chat ? std::vector<std::string>{line.substr(0, colon + 1) + B5(line.substr(colon + 1))}
                           : std::vector<std::string>{})
        << int(c.payload[1]);
    // This must be an ASSERT, because the first message is read below.
    ASSERT_EQ(MsgFlash->Messages.size(), c.notice ? 1u : 0u) << int(c.payload[1]);
    if (!c.notice) continue;
    const rMsgFlash& n = MsgFlash->Messages[0];
    EXPECT_EQ(n.Text, B5(c.notice));
    EXPECT_EQ(n.FontSize, 16);
    EXPECT_EQ(n.Color, 0u);
    EXPECT_EQ(n.OutlineColor, 0xFFFFFFu);
  }
}

TEST_F(CoupleTest, ThePartnerCountsOnlyAsAPresentPartyMember) {
  cs::CoupleHooks.PartnerId = [] { return 77; };
  Player->MarriedState = 2;
  EXPECT_FALSE(Player->PartnerInParty(2)) << "no party";
  Player->TeamLeaderId = 5;
  // The partner's id is in the party, but the second value of 0 means no figure is present; 3
  // makes it count.
  Player->TeamMembers[2] = {77, 0};
  EXPECT_FALSE(Player->PartnerInParty(2)) << "not present as a figure";
  Player->TeamMembers[2] = {77, 3};
  EXPECT_TRUE(Player->PartnerInParty(2));
  EXPECT_FALSE(Player->PartnerInParty(1)) << "married, not lovers";
  // The argument has to equal the married state, which is 2 here, so 1 and 3 both fail.
  EXPECT_FALSE(Player->PartnerInParty(3));
}

}  // namespace
