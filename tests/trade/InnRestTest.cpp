/*
 * Feeds the inn's server replies, as raw payloads of message 31, to the real forms and checks what
 * the question and answer windows show and what is sent back. The rest scene runs against hooks
 * instead of the real shell: they append to one ordered list and hold back the end of the fade. A
 * test therefore plays the scene itself, by calling the tick and moving the clock, and reads the
 * list to check the order of the steps.
 */
#include <gtest/gtest.h>

#include "TradeFixture.h"
#include "map/EventManage.h"
#include "net/EventReplySeams.h"
#include "net/ShortReplies.h"
#include "shell/NpcServiceWiring.h"
#include "trade/INNAnsForm.h"
#include "trade/INNAskForm.h"
#include "trade/NpcServiceSeams.h"
#include "widgets/Se_Memo.h"

namespace {

using trade_test::TradeTest;
using trade_test::U32;

// The inn's replies wired as at start-up, a male player, and the rest scene's shell recorded.
class InnRestTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    TShortReplies::Register(*FConnect);
    WireNpcServices(*FConnect);
    INNAskForm = std::make_unique<TINNAskForm>();
    INNAnsForm = std::make_unique<TINNAnsForm>();
    EventManage = std::make_unique<TEventManage>();
    event_seams::Player.Sex = [] { return uint8_t{1}; };
    auto& h = npc_service_seams::ServiceHooks;
    h.SetRestPause = [this](bool on) { scene.push_back(on ? "pause" : "resume"); };
    h.StartTransition = [this](uint8_t kind, std::function<void()> done) {
      scene.push_back("transition " + std::to_string(kind));
      // The callback is kept rather than run, so the fade stays unfinished until a test calls
      // fadeDone.
      fadeDone = std::move(done);
    };
    h.ClearTransitionDone = [this] { scene.push_back("clear"); };
    h.PlayingMusic = [] { return std::string("WC0002.ogg"); };
    h.PlaySecondMusic = [this](const std::string& f) { scene.push_back("second " + f); };
    h.PlayMapMusic = [this](const std::string& f) { scene.push_back("map " + f); };
    Player->SceneNumber = 1003;
  }
  void TearDown() override {
    // These hooks capture the fixture, so they are emptied before it is destroyed; the player and
    // window seams are reset so that no later test inherits them.
    npc_service_seams::ServiceHooks = {};
    event_seams::Player = {};
    event_seams::Windows = {};
    EventManage.reset();
    FreeNpcServiceForms();
    TradeTest::TearDown();
  }
  void Inn(const std::string& payload) { FConnect->RevMsg(31, payload); }
  // Builds a price reply: the sub-code byte, the cost, then a byte that brings up the question
  // even when the cost is 0.
  static std::string Cost(uint8_t sub, int32_t cost, uint8_t ask) {
    return std::string(1, char(sub)) + U32(uint32_t(cost)) + char(ask);
  }
  std::vector<std::string> Lines(const TSe_Memo& memo) const { return memo.Lines; }

  std::vector<std::string> scene;
  std::function<void()> fadeDone;
};

TEST_F(InnRestTest, AFreeRestWithoutQuestionAnswersThatNoneIsNeeded) {
  Inn(Cost(2, 0, 0));
  EXPECT_FALSE(INNAskForm->Visible);
  ASSERT_TRUE(INNAnsForm->Visible);
  EXPECT_EQ(Lines(*INNAnsForm->AnswerMemo), std::vector<std::string>{T("少俠精神飽滿,不需要休息")});
  Inn(Cost(2, 0, 1));
  ASSERT_TRUE(INNAskForm->Visible);
  EXPECT_EQ(Lines(*INNAskForm->TextMemo), std::vector<std::string>{T("您休息需要 0金")});
  // Sub-code 18 prices the rest in contribution where 2 uses gold. A cost above 0 brings up the
  // question although the ask byte is 0.
  Inn(Cost(18, 25, 0));
  EXPECT_EQ(Lines(*INNAskForm->TextMemo), std::vector<std::string>{T("您休息需要 25 貢獻度")});
  INNAskForm->Confirm();
  EXPECT_EQ(sent, std::vector<std::string>{"31/5"});
  EXPECT_FALSE(INNAskForm->Visible);
}

TEST_F(InnRestTest, InAFreeRestSceneTheRestIsConfirmedAtOnce) {
  Player->SceneNumber = 48001;
  Inn(Cost(18, 40, 1));
  EXPECT_FALSE(INNAskForm->Visible);
  EXPECT_EQ(sent, std::vector<std::string>{"31/5"});
  // The sub-code of the price reply picks the confirmation sent: 18 gave 31/5 above, 2 gives 31/1.
  Inn(Cost(2, 40, 1));
  EXPECT_EQ(sent, (std::vector<std::string>{"31/5", "31/1"}));
}

TEST_F(InnRestTest, DecliningEndsTheTalkAndLeavesTheFarewellForLater) {
  // The memo gets a text of its own first, so the farewell read at the end can only have been
  // written by Decline, while the window stayed hidden.
  INNAnsForm->ShowAnswer("x");
  INNAnsForm->CloseAnswer();
  Inn(Cost(2, 30, 0));
  INNAskForm->Decline();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(EventManage->EndRequest);
  EXPECT_FALSE(INNAnsForm->Visible);
  EXPECT_EQ(Lines(*INNAnsForm->AnswerMemo), std::vector<std::string>{T("謝謝,歡迎再來.")});
}

TEST_F(InnRestTest, RestResultsShowInTheAnswerWindow) {
  struct Case {
    uint8_t sub, code;
    const char* text;
  } cases[] = {{1, 0, "休憩完畢!"},
               {1, 1, "你身上金錢不夠喔!"},
               {1, 2, "少俠精神飽滿,不需要休息"},
               {17, 0, "休憩完畢!"},
               {17, 1, "貢獻度不足"}};
  for (const Case& c : cases) {
    Inn(std::string{char(c.sub), char(c.code)});
    EXPECT_EQ(Lines(*INNAnsForm->AnswerMemo), std::vector<std::string>{T(c.text)})
        << int(c.sub) << "/" << int(c.code);
  }
}

TEST_F(InnRestTest, TheRestScenePausesForSevenSecondsThenFadesBackIn) {
  Inn("\x0A");
  EXPECT_TRUE(INNAnsForm->Resting);
  EXPECT_EQ(scene, std::vector<std::string>{"pause"});
  INNAnsForm->RestTick();
  EXPECT_EQ(scene, (std::vector<std::string>{"pause", "transition 1", "second Sound\\WC0029.ogg"}));
  ASSERT_TRUE(fadeDone);
  fadeDone();
  INNAnsForm->RestTick();
  EXPECT_EQ(scene.back(), "clear");
  // The pause lasts 7000 ticks from the tick that saw the fade finished. At 6999 two more calls
  // must add nothing to the four recorded steps.
  ticks += 6999;
  INNAnsForm->RestTick();
  INNAnsForm->RestTick();
  EXPECT_EQ(scene.size(), 4u) << "still resting";
  ticks += 1;
  INNAnsForm->RestTick();
  INNAnsForm->RestTick();
  // Skips the four entries checked above. The map music that returns is the name PlayingMusic
  // reported, not a fixed one.
  EXPECT_EQ(std::vector<std::string>(scene.begin() + 4, scene.end()),
            (std::vector<std::string>{"map WC0002.ogg", "transition 2", "resume"}));
  EXPECT_FALSE(INNAnsForm->Resting);
}

// Only the world's tick would play the scene and end its pause: out of the world no rest starts.
TEST_F(InnRestTest, OutOfTheWorldNoRestStarts) {
  character_seams::ShellHooks.InWorld = [] { return false; };
  Inn("\x0A");
  EXPECT_FALSE(INNAnsForm->Resting);
  INNAnsForm->RestTick();
  EXPECT_TRUE(scene.empty());
}

}  // namespace
