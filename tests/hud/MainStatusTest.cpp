// The status panel: the fight slide, the main buttons' refusals, what a player of level 0 sees,
// the emblem index and the figure menus.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/Se_MainStatus.h"
#include "map/Map.h"
#include "missions/PassDocUI.h"
#include "missions/PassHooks.h"
#include "runtime/Big5Text.h"
#include "tables/Calculator.h"
#include "tables/FormulaFixture.h"
#include "text/FontFixture.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/WidgetFixture.h"

namespace {

using widgets_test::WidgetTest;

// Replaces the panel's outside calls with recorders. Messages, sends and toggles share one log, so
// a test can check their order and that nothing else happened; hints are kept apart.
class MainStatusTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Player = std::make_unique<TPlayer>();
    Player->Id = 7;
    Player->Level = 12;
    // A reference to the global hooks, so the assignments below change what the panel itself
    // calls.
    TMainStatusHooks& h = MainStatusHooks;
    h.GmKind = [this] { return gm; };
    h.ShowMessage = [this](const std::string& text, int32_t ms) {
      log.push_back(text + "," + std::to_string(ms));
    };
    h.Send = [this](uint8_t f, uint8_t s) {
      log.push_back("send " + std::to_string(f) + "/" + std::to_string(s));
    };
    h.ToggleLadder = [this] { log.push_back("ladder"); };
    h.ToggleGeneralExp = [this] { log.push_back("general exp"); };
    h.ToggleBackPack = [this] { log.push_back("bags"); };
    h.ToggleActivityList = [this] { log.push_back("activities"); };
    h.UIHidden = [this] { return uiHidden; };
    h.RestoreButton = [this](bool show) { log.push_back(show ? "restore shown" : "restore hidden"); };
    h.ShowHint = [this](const std::string& text, int32_t, int32_t) { hints.push_back(text); };
    // The pass button's frames, found once when the panel is built.
    Picture("Anim_Pass_S", 26, 260, [](int, int y) { return widgets_test::Rgb{uint8_t(y), 0, 0}; });
    panel = std::make_unique<TSe_MainStatus>();
    // The registry is given a plain pointer while the fixture keeps ownership, so the panel is
    // destroyed before the base class tears down.
    registry().AddWindow(panel.get());
    panel->Show();
  }
  void TearDown() override {
    panel.reset();
    FightField.reset();
    Player.reset();
    MainStatusHooks = TMainStatusHooks{};
    WidgetTest::TearDown();
  }
  // Each paint moves a running slide by one frame; X is recorded after the paint, so xs[0] is the
  // position of the first frame moved to.
  void Paints(int n, std::vector<int32_t>* xs = nullptr) {
    for (int i = 0; i < n; ++i) {
      panel->Paint();
      if (xs) xs->push_back(panel->X);
    }
  }

  std::unique_ptr<TSe_MainStatus> panel;
  uint8_t gm = 0;
  bool uiHidden = false;
  std::vector<std::string> log;
  std::vector<std::string> hints;
};

// Frame 1 still stands at 0. The steps fall from 40 pixels at the start to a few at the end, and
// the panel overshoots to -331 at frame 14 before settling at -328.
TEST_F(MainStatusTest, SlideFramesFollowTheSineOfThePanelWidth) {
  std::vector<int32_t> xs;
  for (int f = 1; f <= 15; ++f) xs.push_back(TSe_MainStatus::SlideX(f));
  EXPECT_EQ(xs, (std::vector<int32_t>{0, -40, -80, -119, -156, -190, -222, -245, -270, -291, -308, -321, -328,
                                      -331, -328}));
}

TEST_F(MainStatusTest, EnteringRunsOutAndStaysLeavingRunsBackAndStops) {
  FightField = std::make_unique<TFightField>(0, 0);
  panel->SlideForFight(1);
  panel->SetFightLayout(1);  // the field's entry may end before the slide is half-way
  std::vector<int32_t> xs;
  // The paints run through frames 1 to 15, and the sixteenth shows that the panel stays at -328.
  // Index 13 is therefore frame 14, the overshoot.
  Paints(16, &xs);
  EXPECT_EQ(xs.front(), 0);
  EXPECT_EQ(xs[13], -331);
  EXPECT_EQ(xs.back(), -328);
  EXPECT_EQ(panel->SlideFrame, 15);
  EXPECT_EQ(panel->LayoutFlag, 1) << "the layout turns half-way out";
  panel->SlideForFight(0);
  xs.clear();
  // The way back starts one frame below the resting one, at frame 14 with -331. The fourteenth
  // paint reaches frame 1 at X 0, and the fifteenth brings frame 0, where the slide ends.
  Paints(15, &xs);
  EXPECT_EQ(xs.front(), -331);
  EXPECT_EQ(xs[13], 0);
  EXPECT_EQ(panel->SlideFrame, 0);
  EXPECT_EQ(panel->LayoutFlag, 0) << "and back half-way in";
}

TEST_F(MainStatusTest, ExperienceBarStaysWithinItsLevel) {
  // Level n costs 1000 + n: level 12 starts at 11077 and spans 1013.
  TFormula formula;
  formula.LoadFromBytes(formula_test::StoredFile(formula_test::DistinctBlock()));
  // The calculator is handed the address of the local formula, which is why it is reset before the
  // test returns.
  Calculator = std::make_unique<TCalculator>(TCalcTables{&formula, nullptr, nullptr, nullptr});
  // The bar shows experience within the level: 11577 gives 500. A total 5000 past the start is
  // held at the span of 1013, and 100, which lies below the start, gives 0 instead of a negative
  // value.
  const struct { int64_t Experience, Shown; } cases[] = {{11077 + 500, 500}, {11077 + 5000, 1013}, {100, 0}};
  for (const auto& c : cases) {
    Player->Experience = c.Experience;
    panel->Render(input());
    EXPECT_EQ(panel->PlayerExp.Value, c.Shown) << c.Experience;
    EXPECT_EQ(panel->PlayerExp.Maximum, 1013) << c.Experience;
  }
  Calculator.reset();
}

TEST_F(MainStatusTest, LeavingAFightWhoseFieldIsGonePutsThePanelBackAtOnce) {
  FightField = std::make_unique<TFightField>(0, 0);
  panel->SlideForFight(1);
  // Ten paints bring the panel to frame 10 at -291, so the assertion below makes sure there is a
  // real distance to return from.
  Paints(10);
  ASSERT_LT(panel->X, -200);
  FightField.reset();
  panel->SlideForFight(0);
  // With the field gone a single paint must restore X 0 and frame 0, where the ordinary way back
  // takes fifteen.
  Paints(1);
  EXPECT_EQ(panel->X, 0);
  EXPECT_EQ(panel->SlideFrame, 0);
}

// The first slide happens with the interface visible and must not log anything. With it hidden,
// entering a fight hides the restore button and leaving shows it again.
TEST_F(MainStatusTest, TheRestoreButtonGivesWayToTheFightWhileTheInterfaceIsHidden) {
  panel->SlideForFight(1);
  uiHidden = true;
  panel->SlideForFight(1);
  panel->SlideForFight(0);
  EXPECT_EQ(log, (std::vector<std::string>{"restore hidden", "restore shown"}));
}

// Map 10701 is checked ahead of the button's own conditions: tag 8 gets the place text there,
// although its missing quest would otherwise be reported. The war mark refuses tag 11 but lets
// tags 3 and 6 through, and of the gm kinds tried, 5 still opens the bags with tag 2.
TEST_F(MainStatusTest, ButtonRefusalsInTheirOrder) {
  const std::string map = B5("在此地本功能暫時無法使用") + ",1200";
  const std::string refused = B5("禁止使用該功能") + ",1200";
  struct Case {
    uint8_t gm;
    uint16_t mapNo;
    bool warMark;
    int tag;
    std::string expected;
  } cases[] = {
      {3, 1002, false, 6, "ladder"}, {3, 1002, false, 2, refused},     {4, 1002, false, 3, refused},
      {6, 1002, false, 0, refused},  {5, 1002, false, 2, "bags"},      {3, 10701, false, 7, map},
      {0, 10701, false, 8, map},     {0, 1002, false, 7, "send 65/5"}, {0, 1002, true, 3, "general exp"},
      {0, 1002, true, 6, "ladder"},  {0, 1002, true, 11, refused},     {0, 1002, false, 11, "send 90/1"},
  };
  for (const Case& c : cases) {
    gm = c.gm;
    Player->MapNo = c.mapNo;
    Player->CityWarOut = c.warMark ? 1 : 0;
    Player->WarCityNo = 3;  // the running war's city alone refuses nothing
    // Each row expects exactly one entry, so a press that was refused but acted all the same would
    // fail.
    log.clear();
    panel->MainButtonClick(c.tag);
    EXPECT_EQ(log, std::vector<std::string>{c.expected}) << "gm " << int(c.gm) << " tag " << c.tag;
  }
}

// As gm 3, tag 2 is refused, yet its flag is cleared; tag 0 is then pressed as an ordinary player.
// The flags at 1, 3 and 4 must keep their value.
TEST_F(MainStatusTest, APressClearsTheHighlightEvenWhenRefused) {
  panel->HighlightFlags = {1, 1, 1, 1, 1};
  gm = 3;
  panel->MainButtonClick(2);
  gm = 0;
  panel->MainButtonClick(0);
  EXPECT_EQ(panel->HighlightFlags, (std::array<uint8_t, 5>{0, 1, 0, 1, 1}));
}

TEST_F(MainStatusTest, RurNeedsItsQuest) {
  panel->MainButtonClick(8);
  EXPECT_EQ(log, std::vector<std::string>{B5("尚未完成任務：製作rur") + ",1500"});
}

// The mouse and the map position stay the same for both frames and only the level changes, so the
// empty lines and the missing hint can only come from level 0.
TEST_F(MainStatusTest, LevelZeroShowsThePanelButNoLinesOrHints) {
  Player->MapX = 12;
  Player->MapY = 345;
  MoveMouse(130, 60);  // hint area 1
  Player->Level = 0;
  Frame();
  EXPECT_TRUE(panel->SceneLine->GetText().empty() && panel->CoordinatesLine->GetText().empty());
  EXPECT_TRUE(hints.empty());
  Player->Level = 3;
  Frame();
  // Numbers are padded with spaces, so that 12 and 345 take the same width.
  EXPECT_EQ(panel->CoordinatesLine->GetText(), "X:  12 Y: 345");
  EXPECT_EQ(hints, std::vector<std::string>{B5("生命力")});
}

// The line is empty before the frame and stays so: in the fight layout the position is not
// written, although the player's level 12 would allow it.
TEST_F(MainStatusTest, TheFightLayoutKeepsTheLocationLines) {
  panel->SetFightLayout(1);
  Player->MapX = 5;
  Frame();
  EXPECT_TRUE(panel->CoordinatesLine->GetText().empty());
}

// The play-time line drawn into a wide target with a font whose digit d lights only the pixel
// (d % 8, d / 8) of its glyph: the numbers are read back from the pixels.
TEST_F(MainStatusTest, ThePlayTimeLineCountsTheMinutesSinceItsRecord) {
  fixture::Fonts fonts;
  for (int d = 0; d < 10; ++d) fonts.Half(char('0' + d), d % 8, d / 8);
  DrawFont = std::make_unique<TDrawFont>("");
  fonts.InstallInto(*DrawFont);
  constexpr int kWide = 600;
  std::vector<uint16_t> wide(size_t(kWide) * kH, 0);
  DrawFont->SetMainTarget(kWide, kH, wide.data());
  HumManage = std::make_unique<THumManage>();
  uint32_t ticks = 0;
  character_seams::Clocks.Ticks = [&] { return ticks; };
  // Turns lit pixels back into digits: the column gives the cell and, with the row, the digit. A
  // pixel at x 89 on the second glyph row lies in cell 1 and reads as 1 * 8 + 1 = 9.
  const auto numbers = [&] {
    std::map<int, int> digits;  // by 8-px cell from x 80
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kWide; ++x)
        if (wide[size_t(y) * kWide + x] == 0xFFFF) digits[(x - 80) / 8] = (y - (kH - 52)) * 8 + (x - 80) % 8;
    std::string read;
    int last = -2;
    for (const auto& [cell, d] : digits) {
      // The map is ordered by cell, so a gap between neighbouring entries marks the start of
      // another number and becomes one space.
      if (cell != last + 1 && !read.empty()) read += ' ';
      read += char('0' + d);
      last = cell;
    }
    return read;
  };
  const struct {
    uint8_t received;
    int32_t minutes, offline;
    uint32_t elapsedMs;
    const char* shown;
  } cases[] = {{0, 98, 40, 0, ""}, {1, 98, 40, 119999, "99 40"}, {1, 98, 40, 120000, "100 40"}};
  // Only whole minutes count: 119999 ms adds one to the recorded 98, and 120000 ms adds two. The
  // second number stays at 40, and without a received record nothing is drawn.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Without clearing, digits from the previous row would still be lit and would be read again.
    wide.assign(wide.size(), 0);
    HumManage->OnlineTime.Received = c.received;
    HumManage->OnlineTime.Minutes = c.minutes;
    HumManage->OnlineTime.Second = c.offline;
    // The counter passes zero after 4096 ms, so the elapsed time comes out right only if it is
    // taken as an unsigned 32-bit difference.
    HumManage->OnlineTime.Tick = 0xFFFFF000;  // the tick count wraps in between
    ticks = 0xFFFFF000 + c.elapsedMs;
    panel->Render(input());
    EXPECT_EQ(numbers(), c.shown);
  }
  // The tick hook refers to a local variable of this test and must not remain after it returns.
  character_seams::Clocks = {};
  HumManage.reset();
  DrawFont.reset();
}

TEST_F(MainStatusTest, ThePassButtonPlaysItsTenFramesOnlyWhileAPassIsHeld) {
  // Without the picture there would be no frames to play, and the rows that expect zeros would
  // pass for the wrong reason.
  ASSERT_GE(panel->PassPicture, 0);
  uint32_t now = 5000;
  MainStatusHooks.Clock = [&] { return now; };
  bool switchOn = true;
  PassHooks.SwitchOn = [&](uint8_t byte) { return byte == pass_switch::kPass && switchOn; };
  // Either an id or a period counts as holding a pass. The switch being off or the mouse resting
  // on the button keeps the frame at 0.
  const struct {
    const char* name;
    bool on;
    uint32_t id;
    uint8_t period;
    bool over;
    bool plays;
  } cases[] = {{"held", true, 7, 0, false, true},
               {"a period only", true, 0, 2, false, true},
               {"switch off", false, 7, 1, false, false},
               {"no pass", true, 0, 0, false, false},
               {"mouse over", true, 7, 1, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    switchOn = c.on;
    PassId = c.id;
    PassPeriod = c.period;
    const TPoint at = panel->Buttons[14]->GetAbsolutePos();
    MoveMouse(c.over ? at.X + 3 : 5, c.over ? at.Y + 3 : 5);
    std::vector<int32_t> frames;
    // The clock advances 100 ms per render and is not set back between rows. Twelve renders are
    // enough to see the frame run from 9 to 0 and go on.
    for (int i = 0; i < 12; ++i, now += 100) {
      panel->Render(input());
      frames.push_back(panel->PassFrame);
    }
    EXPECT_EQ(frames, c.plays ? (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2})
                              : std::vector<int32_t>(12, 0));
    // The next row expects to start from frame 0, and this one may have ended on frame 2.
    panel->PassFrame = 0;
  }
  PassId = 0;
  PassPeriod = 0;
  PassHooks = TPassHooks{};
}

TEST_F(MainStatusTest, EmblemOfAnElementByte) {
  // The pairs sit on the edges of the ranges: 4 still maps to itself while 5 has no emblem, and
  // 251 and 254 give emblem 0 while 250 and 255 give -1.
  const std::pair<uint8_t, int32_t> cases[] = {{0, 0},    {3, 3},   {4, 4},   {5, -1},
                                               {250, -1}, {251, 0}, {254, 0}, {255, -1}};
  for (const auto& [value, emblem] : cases) {
    panel->SetStatusPicture(value);
    EXPECT_EQ(panel->EmblemIndex(), emblem) << int(value);
  }
  // The last value set was 255, so the 0 shows that hiding clears the element.
  panel->Hide();
  EXPECT_EQ(panel->Element, 0);
}

class MainStatusMenuTest : public MainStatusTest {
 protected:
  std::vector<std::string> Captions() {
    std::vector<std::string> out;
    for (const std::string& c : panel->MenuCaptions()) out.push_back(c);
    return out;
  }
  // Converts the expected captions from UTF-8 to Big5, the encoding in which the panel holds them.
  // Leading spaces are part of a caption and have to match.
  std::vector<std::string> Expect(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* u : utf8) out.push_back(B5(u));
    return out;
  }
  TPlayers target{1};
};

TEST_F(MainStatusMenuTest, AFightingTargetOffersJoiningAndWatchingOnly) {
  target.Id = 9;
  target.FightState = 1;
  panel->ShowPlayerMenu(target);
  EXPECT_EQ(Captions(), Expect({"  參戰", "  觀戰"}));
  EXPECT_TRUE(panel->Menu->Visible);
  target.PartyRole = 2;
  // The leader id is the player's own 7, which adds the two party entries. The full list is
  // compared, so the second call must rebuild the menu and not append to it.
  target.TeamLeaderId = 7;
  panel->ShowPlayerMenu(target);
  EXPECT_EQ(Captions(), Expect({"  參戰", "  觀戰", "更換隊長", "解散隊伍"}));
}

TEST_F(MainStatusMenuTest, AFreeTargetAndAGameMaster) {
  target.Id = 9;
  // Here 255 stands for a player who is not fighting, in contrast to the 1 in the test above.
  target.FightState = 255;
  panel->ShowPlayerMenu(target);
  EXPECT_EQ(Captions(),
            Expect({"  密語", "  切磋", "  交友", "  交易", "加入隊伍", "邀請加入", "戰魂交易", "觀摩裝備"}));
  gm = 4;
  panel->ShowPlayerMenu(target);
  EXPECT_EQ(Captions(), Expect({"  觀戰", "觀摩裝備"}));
  // A game master gets a refusal message in place of the NPC menu.
  panel->ShowNpcMenu();
  EXPECT_EQ(log.back(), B5("禁止使用該功能") + ",1200");
}

TEST_F(MainStatusMenuTest, AnEntryWithACursorModeSetsItAroundItsAction) {
  std::vector<int> modes;
  MainStatusHooks.SetupMouse = [&](uint8_t m) { modes.push_back(m); };
  // The action records 100 in the same list as the cursor modes, which shows the order: mode 1 is
  // set, the action runs, then mode 0 is restored.
  MainStatusHooks.PkClickedNpc = [&] { modes.push_back(100); };
  panel->ShowNpcMenu();
  panel->Menu->ItemChosen(0);
  EXPECT_EQ(modes, (std::vector<int>{1, 100, 0}));
}

}  // namespace
