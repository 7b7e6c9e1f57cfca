// The short replies the dispatcher handles itself, through the started client's routes: each shows
// its text where the player sees it, or keeps its value in the player object, at the login as well
// as after a reset to it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/SM_SysTemBar.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/ResetToLogin.h"
#include "social/TalkMsgForm.h"
#include "support/ShellFixture.h"
#include "trade/MS_OpportunityAndFateForm.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

namespace cs = character_seams;

// The two ids differ from each other and from 0, so a speaker check can tell the player, his
// general and no speaker apart.
constexpr int32_t kOwnId = 1001, kGeneralId = 5001;

// Builds a payload byte by byte, so zero bytes stay in it: M({55, 1, 0, 0, 0}) is five bytes long,
// where a plain C string would end at the first zero.
std::string M(std::initializer_list<int> bytes) {
  std::string m;
  for (int b : bytes) m.push_back(static_cast<char>(b));
  return m;
}

// Joins the lines with nothing between them, so a text the box holds in several lines still
// compares equal to the whole sentence.
std::string BoxText(const TSe_TalkMsgFormPlus& box) {
  std::string text;
  for (int i = 0; i < box.Lines.Count(); ++i) text += box.Lines[i];
  return text;
}

// The size test must come first: with a text shorter than the ending, the subtraction would wrap
// round and compare would throw. The chat checks use this so that whatever stands before the reply
// in the line does not matter.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The sound the player hook was last asked for; the hook outlives the fixture, so it keeps no
// pointer to it.
std::string& PlayedSound() {
  static std::string played;
  return played;
}

// The defaults mean that nothing arrived. An empty text is a box that stayed hidden, and the chat
// fields start at -1 because 0 is a channel the table expects.
struct Seen {
  std::string box, talk, chat, sound;
  int32_t boxMs = 0, talkMs = 0, chatSpeaker = -1, chatChannel = -1, talkSpeaker = 0, talkKind = 0;
};

class InlineReplies : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    Prepare();
  }

  // Kept apart from SetUp because the reset test needs it a second time, for the player that
  // exists then. Only general slot 2 is filled here; the table uses slot 3 as its empty one.
  void Prepare() {
    ASSERT_TRUE(FConnect && Player && NoticeBox && DialogBox && TalkMsgForm && MS_OpportunityAndFateForm);
    Player->SetId(kOwnId);
    Player->Name = "Tester";
    TFollowNpc& general = *Player->General(2);
    general.Id = kGeneralId;
    general.Present = 1;
    general.Name = B5("關羽");
    cs::PlayerHooks.PlaySound = [](const std::string& file) { PlayedSound() = file; };
  }

  // What one message leaves on the screen: the newest text of the two boxes and the chat log.
  Seen Receive(uint8_t family, const std::string& payload) {
    // Both boxes are hidden and the speaker is cleared first, so a visible box or a speaker id
    // afterwards comes from this message and not from the case before it.
    NoticeBox->Hide();
    DialogBox->Hide();
    DialogBox->SetSpeaker(nullptr, false, false);
    PlayedSound().clear();
    // The log is not emptied, so its length before the message is what tells a new line from an
    // old one.
    const size_t lines = TalkMsgForm->Messages().size();
    FConnect->RevMsg(family, payload);
    Seen s;
    // The comma makes both assignments the body of the if; a hidden box leaves its text empty and
    // its time 0.
    if (NoticeBox->Visible) s.box = BoxText(*NoticeBox), s.boxMs = int32_t(NoticeBox->Duration);
    if (DialogBox->Visible) s.talk = BoxText(*DialogBox), s.talkMs = int32_t(DialogBox->Duration);
    s.talkSpeaker = DialogBox->Speaker.Id;
    s.talkKind = DialogBox->Speaker.Kind;
    if (TalkMsgForm->Messages().size() > lines) {
      const Tse_MsgData& line = TalkMsgForm->Messages().back();
      s.chat = line.Text;
      s.chatSpeaker = line.SenderId;
      s.chatChannel = line.Channel;
    }
    s.sound = PlayedSound();
    return s;
  }

  void RunTable();
};

// The cases run in order on one player and nothing is undone between them, so a case that needs a
// starting value sets it in before, different from the expected result. The 41/12 case without its
// byte starts from 2, so the 0 it finds must have been written. The lambdas capture nothing and
// read the globals when they run, which lets the same table serve after a reset.
void InlineReplies::RunTable() {
  struct Case {
    const char* what;
    uint8_t family;
    std::string payload;
    std::function<void()> before;
    std::function<void(const Seen&)> check;
  };
  const std::function<void()> none = [] {};
  const Case cases[] = {
      {"53/10: the general is already the player's", 53, M({10}), none,
       [](const Seen& s) {
         EXPECT_EQ(s.box, B5("玩家已有該武將"));
         EXPECT_EQ(s.boxMs, 2000);
       }},
      {"23/25: the item cannot be picked up", 23, M({25}), none,
       [](const Seen& s) {
         EXPECT_EQ(s.box, B5("該物品暫時無法撿取"));
         EXPECT_EQ(s.boxMs, 1200);
       }},
      {"53/11: the protective return after three deaths", 53, M({11}), none,
       [](const Seen& s) {
         EXPECT_TRUE(EndsWith(s.chat, B5("死亡保護回城(二十分鐘內死亡三次)"))) << s.chat;
         EXPECT_EQ(s.chatSpeaker, kOwnId);
         EXPECT_EQ(s.chatChannel, 0);
       }},
      {"53/13: the return from a fight left without answers", 53, M({13}), none,
       [](const Seen& s) {
         EXPECT_TRUE(EndsWith(s.chat, B5("戰鬥太久無回應,保護回城"))) << s.chat;
         EXPECT_EQ(s.chatSpeaker, kOwnId);
         EXPECT_EQ(s.chatChannel, 0);
       }},
      {"53/18: the enemy's random place", 53, M({18, 200}), none,
       [](const Seen& s) {
         // The place is an unsigned byte: 200 read as a signed one would show as -56.
         EXPECT_TRUE(EndsWith(s.chat, B5("敵方亂數位置:200"))) << s.chat;
         EXPECT_EQ(s.chatSpeaker, kOwnId);
         EXPECT_EQ(s.chatChannel, 10);
       }},
      {"53/18 without its byte: place 0", 53, M({18}), none,
       [](const Seen& s) { EXPECT_TRUE(EndsWith(s.chat, B5("敵方亂數位置:0"))) << s.chat; }},
      {"11/2: the general in slot 2 complains", 11, M({2, 2}), [] { Player->GeneralComplaint.fill(0); },
       [](const Seen& s) {
         // The second payload byte is the index of the mark, here 2, the slot that Prepare gave a
         // general, so the talk box also gets his id as speaker.
         EXPECT_EQ(Player->GeneralComplaint[2], 1);
         EXPECT_EQ(s.talk, B5("主人好像不太重視我！這個主人值得為他出生入死嗎？"));
         EXPECT_EQ(s.talkMs, 1000);
         EXPECT_EQ(s.talkSpeaker, kGeneralId);
         EXPECT_EQ(s.talkKind, 4);
       }},
      {"11/2: an empty slot complains without a speaker", 11, M({2, 3}),
       [] { Player->GeneralComplaint.fill(0); },
       [](const Seen& s) {
         EXPECT_EQ(Player->GeneralComplaint[3], 1);
         EXPECT_FALSE(s.talk.empty());
         EXPECT_EQ(s.talkSpeaker, 0);
       }},
      {"11/2: slot 5 is no general slot", 11, M({2, 5}), [] { Player->GeneralComplaint.fill(0); },
       [](const Seen& s) {
         // The array has five entries, 0 to 4, so 5 is the first index past its end. Comparing the
         // whole array shows that no other slot was marked instead.
         EXPECT_EQ(Player->GeneralComplaint, (std::array<uint8_t, 5>{}));
         EXPECT_EQ(s.talk, "");
       }},
      {"11/9 shown: the automatic potions left", 11, M({9, 7, 1}), [] { Player->AutoPillCount = 4; },
       [](const Seen& s) {
         EXPECT_EQ(Player->AutoPotionCount, 7);
         EXPECT_EQ(Player->AutoPillCount, 4) << "the auto-attack pill is another count";
         EXPECT_EQ(s.box, B5("使用自動補血丸7次"));
         EXPECT_EQ(s.boxMs, 2000);
       }},
      {"11/9 quiet: only the count", 11, M({9, 3, 0}), none,
       [](const Seen& s) {
         // The count was 7 after the case before, so 3 shows that the quiet form still stores its
         // value.
         EXPECT_EQ(Player->AutoPotionCount, 3);
         EXPECT_EQ(s.box, "");
       }},
      {"23/36: the pick-up sound", 23, M({36}), none,
       [](const Seen& s) { EXPECT_EQ(s.sound, "sound\\WA0014.ogg"); }},
      {"23/65: the record flag is cleared", 23, M({65}), [] { Player->RecordFlag = 1; },
       [](const Seen&) { EXPECT_EQ(Player->RecordFlag, 0); }},
      {"41/12: byte 1 is the city of the player's war", 41, M({12, 3}), [] { Player->WarCityNo = 0; },
       [](const Seen&) { EXPECT_EQ(Player->WarCityNo, 3); }},
      {"41/12 without its byte: no war", 41, M({12}), [] { Player->WarCityNo = 2; },
       [](const Seen&) { EXPECT_EQ(Player->WarCityNo, 0); }},
      {"41/14: the second city-war mark is cleared", 41, M({14}),
       [] {
         Player->SecondCityWarMark = 3;
         Player->WarCityNo = 2;
       },
       [](const Seen&) {
         EXPECT_EQ(Player->SecondCityWarMark, 0);
         EXPECT_EQ(Player->WarCityNo, 2) << "the city-war mark of 41/12 stays";
       }},
      {"66/55 with 1: the discount shop's period", 66, M({55, 1, 0, 0, 0}) + "7/1-7/7",
       [] { MS_OpportunityAndFateForm->Schedule.clear(); },
       [](const Seen&) { EXPECT_EQ(MS_OpportunityAndFateForm->Schedule, "7/1-7/7"); }},
      {"66/55 with 2: the period is kept", 66, M({55, 2, 0, 0, 0}) + "8/1-8/7",
       [] { MS_OpportunityAndFateForm->Schedule = "7/1-7/7"; },
       [](const Seen&) { EXPECT_EQ(MS_OpportunityAndFateForm->Schedule, "7/1-7/7"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    // Receive runs before check is entered, so a check can look both at what was seen and at the
    // player's values after the message.
    c.check(Receive(c.family, c.payload));
  }
}

TEST_F(InlineReplies, EachReplyReachesWhatThePlayerSeesOrTheValueItKeeps) {
  RunTable();
}

// 11/7 in a fight: the pill runs the waiting fighters' attack and the command panel comes in again
// from its first frame, even when it was open already.
TEST_F(InlineReplies, AnAutoPillInAFightSlidesTheCommandPanelInAgain) {
  ASSERT_TRUE(SM_SysTemBar);
  // The field has to exist before the message arrives, since the pill's effect is read from it
  // afterwards.
  FightField = std::make_unique<TFightField>(0, 0);
  SM_SysTemBar->FightPanelOpen = 1;
  // Frame 0 with the panel already open is the starting point that tells the outcomes apart: a
  // reply that skipped an open panel would leave the frame at 0, while a new slide sets it to 1.
  SM_SysTemBar->SlideFrame = 0;
  FConnect->RevMsg(11, M({7, 1, 2}));
  EXPECT_EQ(FightField->AutoAttack, 1);
  EXPECT_EQ(SM_SysTemBar->FightPanelOpen, 1);
  EXPECT_EQ(SM_SysTemBar->SlideFrame, 1);
  EXPECT_TRUE(SM_SysTemBar->FightPanel->Visible);
  // FightField is a global that outlives this test's body, so the fight is ended here and not left
  // for what runs next.
  FightField.reset();
}

TEST_F(InlineReplies, AfterAResetToTheLoginTheNewPlayerTakesThem) {
  ResetClientToLogin(0);
  // The id, name and general are set again after the reset, because the table's speaker checks
  // compare with kOwnId and kGeneralId.
  Prepare();
  RunTable();
}

}  // namespace
