// The one-byte Booleans of the server's messages, through the started client's routes: only a 1
// sets them, so a 2 reads as false everywhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/FollowNpc.h"
#include "characters/InnGeneral.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "skills/INNManage.h"
#include "support/ShellFixture.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kGeneralId = 5001;

std::string Bytes(std::initializer_list<int> bytes) {
  std::string m;
  for (int b : bytes) m.push_back(static_cast<char>(b));
  return m;
}

// 31/6 with inn 1 holding one place: a nameless general whose three switches are Flag.
std::string InnList(uint8_t Flag) {
  std::string entry(594, '\0');
  entry[0] = 1, entry[1] = 1, entry[2] = 7;  // inn 1, place 1, NPC 7
  for (size_t k = 0; k < 3; ++k) entry[56 + k] = char(Flag);
  return Bytes({6, 1, 1, 1}) + entry;
}

class BooleanBytes : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    ASSERT_TRUE(FConnect && Player && MsgFlash && NoticeBox);
    TFollowNpc& general = *Player->General(2);
    general.Id = kGeneralId;
    general.Present = 1;
    general.Name = B5("關羽");
  }
  std::string NewestFlash() const { return MsgFlash->Messages.empty() ? "" : MsgFlash->Messages.back().Text; }
};

TEST_F(BooleanBytes, OnlyAOneIsTrue) {
  struct Case {
    const char* what;
    uint8_t family;
    std::function<std::string(uint8_t)> payload;
    std::function<bool()> read;  // the value the message left where the client keeps it
  };
  TFollowNpc& general = *Player->General(2);
  const Case cases[] = {
      {"19/6 fallen general", 19,
       [](uint8_t b) {
         return Bytes({6, 2, b});
       },
       [] { return Player->FallenGenerals[2] != 0; }},
      {"19/7 retired general", 19,
       [](uint8_t b) {
         return Bytes({7, kGeneralId & 0xFF, kGeneralId >> 8, 0, 0, b});
       },
       [&general] { return general.Retired; }},
      {"15/20 innate skill slots", 15,
       [](uint8_t b) {
         return Bytes({20, 2, b, b, b});
       },
       [&general] {
         return general.SkillSlotFlags[1] != 0 && general.SkillSlotFlags[2] != 0 &&
                general.SkillSlotFlags[3] != 0;
       }},
      {"31/6 inn switches", 31, [](uint8_t b) { return InnList(b); },
       [] {
         const rInnGeneral& r = *TINNManage::Place(1, 1);
         return r.Switches[0] != 0 && r.Switches[1] != 0 && r.Switches[2] != 0;
       }},
      {"10/3 code check", 10,
       [](uint8_t b) {
         return Bytes({3, 3, b});
       },
       [this] { return NewestFlash() == B5("驗證成功"); }},
  };
  for (const Case& c : cases) {
    for (const uint8_t byte : {1, 0, 2, 255, 1}) {
      FConnect->RevMsg(c.family, c.payload(byte));
      EXPECT_EQ(c.read(), byte == 1) << c.what << " with byte " << int(byte);
    }
  }
  // A retirement is told only when the byte is 1.
  NoticeBox->Hide();
  FConnect->RevMsg(19, Bytes({7, kGeneralId & 0xFF, kGeneralId >> 8, 0, 0, 2}));
  EXPECT_FALSE(NoticeBox->Visible);
}

}  // namespace
