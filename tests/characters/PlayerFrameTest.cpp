/*
 * Steps the local player's timed effects by hand and checks each at the ticks where it changes:
 * glow, auto pills, countdown, magic bean and escorts, along with the head mark and guest banner.
 * Tests set the shared ticks and then call the player's update or draw method, so no real time
 * passes. Drawing and message boxes are recorded as text through hooks, which TearDown clears
 * because they capture the fixture. A start call has to come before the updates that advance or
 * end its effect.
 */
#include "CharacterFixtures.h"
#include "characters/Light.h"
#include "characters/PlayerSeams.h"
#include "runtime/Big5Text.h"

using characters_test::CharacterTest;

class PlayerFrameTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    RecordDrawing();
    // A number is kept as value@x,y, for example 9@400,300. CountdownAt cuts it at the @ when only
    // the value matters.
    player_seams::FrameHooks.DrawCountdownNumber = [this](int32_t x, int32_t y, int32_t v) {
      shown.push_back(std::to_string(v) + "@" + std::to_string(x) + "," + std::to_string(y));
    };
    character_seams::HudHooks.MessageBox = [this](const std::string& t, uint32_t ms) {
      calls.push_back(t + " " + std::to_string(ms));
    };
  }
  void TearDown() override {
    player_seams::FrameHooks = {};
    CharacterTest::TearDown();
  }
  // One frame's countdown at tick t; what it showed, "-" for nothing.
  std::string CountdownAt(uint32_t t) {
    ticks = t;
    shown.clear();
    Player->DrawCountdown();
    return shown.empty() ? "-" : shown.front().substr(0, shown.front().find('@'));
  }
  std::vector<std::string> shown;
};

TEST_F(PlayerFrameTest, EachGlowMessageAddsOneMinuteFromTheFirst) {
  ticks = 10000;
  Player->StartGlow();
  // The later messages lengthen the glow but must not move its start. Three minutes from 10000 end
  // at 190000: at 189999 it still glows, and at 190000 it is gone along with its light.
  ticks = 20000;
  Player->StartGlow();
  Player->StartGlow();
  EXPECT_EQ(Player->GlowStart, 10000u);
  ticks = 10000 + 180000 - 1;
  Player->UpdateGlow();
  EXPECT_EQ(Player->GlowState, 1);
  EXPECT_NE(Player->GlowLight, nullptr);
  ticks = 10000 + 180000;
  Player->UpdateGlow();
  EXPECT_EQ(Player->GlowState, 0);
  EXPECT_EQ(Player->GlowLight, nullptr);
}

TEST_F(PlayerFrameTest, AutoPillsCountUpToTwoHundredFiftyFiveAndDownAtEachFightsEnd) {
  Player->AddAutoPill(1, 200);
  // 200 + 100 would be 300, which does not fit the count, so it stops at 255.
  Player->AddAutoPill(1, 100);
  EXPECT_EQ(Player->AutoPillCount, 255);
  EXPECT_EQ(calls.back(), B5("使用自動攻擊丸") + "255" + B5("次") + " 1500");
  // Adding 0 pills of another kind keeps the count of 255 and changes only the kind named in the
  // message.
  Player->AddAutoPill(2, 0);
  EXPECT_EQ(calls.back(), B5("使用自動F1丸") + "255" + B5("次") + " 1500");

  Player->AutoPillCount = 1;
  // The skip lasts for one call: the first UseAutoPill clears it and keeps the pill, and the
  // second uses the pill. A count of 0 also clears the kind.
  Player->AutoPillSkip = 1;
  Player->UseAutoPill();  // a round that must not use a pill
  EXPECT_EQ(Player->AutoPillCount, 1);
  EXPECT_EQ(Player->AutoPillSkip, 0);
  Player->UseAutoPill();
  EXPECT_EQ(Player->AutoPillCount, 0);
  EXPECT_EQ(Player->AutoPillKind, 0);
}

TEST_F(PlayerFrameTest, CountdownsStepByWholeSecondsAndNeverShowANegative) {
  // A frame shows the value it finds and steps it down afterwards. From 5, the frame at 3000 still
  // shows 5 and then drops to 2; the one at 6000 shows 2 and then falls below zero, so at 6500
  // nothing is drawn.
  struct Case {
    uint8_t start;
    std::vector<uint32_t> frames;  // ticks after the start
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {0, {500, 1000, 1500}, {"0", "0", "-"}},             // 0 shows for one second
      {5, {999, 3000, 6000, 6500}, {"5", "5", "2", "-"}},  // slow frames drop by 3 at once
      {3, {1000, 2000, 3000, 4000, 4100}, {"3", "2", "1", "0", "-"}},
  };
  for (const Case& c : cases) {
    ticks = 50000;
    Player->StartCountdown(c.start);
    std::vector<std::string> got;
    for (uint32_t f : c.frames) got.push_back(CountdownAt(50000 + f));
    EXPECT_EQ(got, c.shown) << int(c.start);
  }
}

TEST_F(PlayerFrameTest, TheCountdownMovesToTheCornerForACityWarGuest) {
  Player->StartCountdown(9);
  Player->DrawCountdown();
  Player->CityWarOut = 1;
  Player->DrawCountdown();
  EXPECT_EQ(shown, (std::vector<std::string>{"9@400,300", "9@735,8"}));
}

TEST_F(PlayerFrameTest, TheMagicBeanIsRefusedWhileRidingAndCarriesThePlayerUpOtherwise) {
  Player->Riding = 1;
  Player->StartBean();
  EXPECT_EQ(Player->HideOverlay, 0);
  EXPECT_EQ(Player->BeanLight, nullptr);

  Player->Riding = 0;
  Player->MapY = 40;
  Player->StartBean();
  ASSERT_EQ(Player->HideOverlay, 1);
  EXPECT_EQ(Player->ShowShadow, 0);
  int ended = 0;
  // The hook refers to a local counter, so it must not be called once the test body has ended;
  // TearDown clears it.
  player_seams::FrameHooks.SendBeanEnded = [&] { ++ended; };
  ticks += 5000;
  Player->UpdateBean();
  EXPECT_EQ(Player->BeanRising, 1);
  // Each pass advances 200 ms, draws both phases and updates. The limit of ten passes makes a bean
  // that never ends fail the checks below instead of looping forever.
  for (int i = 0; i < 10 && Player->HideOverlay; ++i) {
    ticks += 200;
    Player->DrawPhase(true);
    Player->DrawPhase(false);
    Player->UpdateBean();
  }
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Player->HideOverlay, 0);
  EXPECT_EQ(Player->ShowShadow, 1);
  EXPECT_EQ(Player->BeanRise, 0);
}

TEST_F(PlayerFrameTest, EscortsWalkInAndOutAndOneForAnUnknownGeneralStandsThenGoes) {
  std::string payload("\x19\x15", 2);
  // The id is stored low byte first: 39 30 00 00 is 0x3039, or 12345. The byte appended at each
  // call picks how the escort walks.
  payload += std::string("\x39\x30\x00\x00", 4);  // NPC 12345
  Player->MapX = 300;
  Player->MapY = 200;
  Map->MapWidth = 2000;

  // With no such general the escort stands idle, and the next update frees it even though no time
  // has passed.
  Player->StartEscort1(payload + '\x01');  // no general with that id
  ASSERT_NE(Player->Escort1, nullptr);
  EXPECT_EQ(Player->Escort1->Idle, 1);
  Player->UpdateEscort1();
  EXPECT_EQ(Player->Escort1, nullptr);

  // The general of that NPC id is escorted off to the map's right edge, its name hidden.
  ASSERT_TRUE(Player->SetGeneral(1, 12345));
  Player->General(1)->Id = 12345;
  Player->General(1)->Present = 1;
  // Turned on first, so that the escort's hiding of the name can be seen.
  Player->General(1)->ShowName = 1;
  Player->StartEscort1(payload + '\x01');
  ASSERT_NE(Player->Escort1, nullptr);
  EXPECT_EQ(Player->General(1)->ShowName, 0);
  EXPECT_EQ(Player->Escort1->TargetX, 2000);
  EXPECT_EQ(Player->Escort1->Idle, 0);
  Player->Escort1.reset();

  // The escort starts at 700, 400 to the right of the player's 300, and walks to the player. On
  // arrival its mode drops to 0 and the target becomes the map's edge at 2000.
  Player->StartEscort1(payload + '\x02');  // comes from the right, then leaves to the edge
  ASSERT_NE(Player->Escort1, nullptr);
  EXPECT_EQ(Player->Escort1->MapX, 700);
  EXPECT_EQ(Player->Escort1->TargetX, 300);
  ticks += 5000;
  Player->UpdateEscort1();
  ASSERT_NE(Player->Escort1, nullptr);
  EXPECT_EQ(Player->Escort1Mode, 0);
  EXPECT_EQ(Player->Escort1->TargetX, 2000);
  ticks += 10000;
  Player->UpdateEscort1();
  EXPECT_EQ(Player->Escort1, nullptr);

  Player->StartEscort2(payload + '\x01');  // leaves, comes back, then is freed
  EXPECT_EQ(Player->Escort2->Zoom1Tenths, 5);
  EXPECT_EQ(Player->Escort2->TargetX, 2000);
  // Each 10000 ms step is enough to finish one leg: out to 2000, back to the player's 300, and
  // then the escort is freed.
  ticks += 10000;
  Player->UpdateEscort2();
  EXPECT_EQ(Player->Escort2->TargetX, 300);
  ticks += 10000;
  Player->UpdateEscort2();
  ticks += 10000;
  Player->UpdateEscort2();
  EXPECT_EQ(Player->Escort2, nullptr);
}

TEST_F(PlayerFrameTest, TheFrameRunsTheQuizAgainOnceAndHidesAGuestsFigure) {
  int quiz = 0;
  player_seams::FrameHooks.ShowPendingQuiz = [&] { ++quiz; };
  Player->QuizAskAgain = 1;
  Player->BodySet = 1;
  Player->SetMapPos(300, 200);
  Player->UpdateAndDraw();
  // The second frame must not ask again, as the first one cleared QuizAskAgain.
  Player->UpdateAndDraw();
  EXPECT_EQ(quiz, 1);
  EXPECT_EQ(Player->QuizAskAgain, 0);
  EXPECT_FALSE(drawn.empty());
  drawn.clear();
  Player->CityWarOut = 1;
  Player->UpdateAndDraw();
  EXPECT_TRUE(drawn.empty());
}

// The camp mark sits over the player's head while 23/41 holds it; the guest banner shows for a
// city-war guest outside fights.
TEST_F(PlayerFrameTest, TheCampMarkAndTheGuestBannerFollowTheirFlags) {
  HumManage->CampPicture = 7;
  HumManage->GuestWarPicture = 9;
  Player->ScreenX = 400;
  Player->ScreenY = 300;
  struct Case {
    uint8_t headMark, guest, inFight;
    std::vector<std::string> drawn;
  };
  // The mark is drawn at the player's own screen position. The banner's 376,277 lies 24 to the
  // left of and 23 above 400,300.
  const Case cases[] = {
      {0, 0, 0, {}},
      {1, 0, 0, {"pic7@400,300/0"}},
      {0, 1, 0, {"pic9@376,277/0"}},
      {0, 1, 1, {}},
  };
  for (const Case& c : cases) {
    drawn.clear();
    Player->HeadMarkOn = c.headMark;
    Player->CityWarOut = c.guest;
    Player->InFight = c.inFight;
    HumManage->DrawHeadMark();
    HumManage->DrawWarGuestBanner();
    EXPECT_EQ(drawn, c.drawn) << int(c.headMark) << int(c.guest) << int(c.inFight);
  }
}

TEST_F(PlayerFrameTest, TheGlowPlaysOverAndOverForItsWholeMinute) {
  Player->ScreenX = 300;
  Player->ScreenY = 200;
  Player->StartGlow();
  const uint32_t start = ticks;
  int running = 0, frames = 0;
  for (; ticks < start + 60000 - 40; ticks += 40, ++frames) {
    Player->UpdateGlow();
    ASSERT_NE(Player->GlowLight, nullptr);
    // Counts the frames in which the light's Number is not 0. If it equals frames at the end, the
    // light did not stop once during the minute.
    if (Player->GlowLight->Number != 0) ++running;
  }
  EXPECT_EQ(running, frames);
  ticks = start + 60000;
  Player->UpdateGlow();
  EXPECT_EQ(Player->GlowLight, nullptr);
}

TEST_F(PlayerFrameTest, TheBeanOpensWhenItsRisingSpriteHasRunOutAndThenBursts) {
  Player->MapY = 400;
  Player->ScreenX = 300;
  Player->StartBean();
  ASSERT_NE(Player->BeanLight, nullptr);
  EXPECT_EQ(Player->BeanLight->PictureName, "MagicBean1");
  // Four pictures of 1000 ms: the rising sprite has run out after about five seconds.
  for (int i = 0; i < 60 && Player->BeanLight->PictureName == "MagicBean1"; ++i) {
    ticks += 100;
    Player->UpdateBean();
  }
  EXPECT_EQ(Player->BeanLight->PictureName, "MagicBean2");
  EXPECT_FALSE(Player->BeanLight->Loop);
  // Waits for Loop to turn on, which marks the burst. The limit of 120 steps, 12 seconds of ticks,
  // ends the loop if that never happens.
  for (int i = 0; i < 120 && !Player->BeanLight->Loop; ++i) {
    ticks += 100;
    Player->UpdateBean();
  }
  EXPECT_TRUE(Player->BeanLight->Loop);  // the burst
  EXPECT_EQ(Player->BeanLight->DelayMs, 100u);
}
