// The system bar: the click's refusals, the Alt keys, the fight panel's slide and watch mode, the
// martial-points gauge; and the skill choosers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "hud/SM_SysTemBar.h"
#include "hud/SkillChoosers.h"
#include "map/CombineBitmapManage.h"
#include "map/PictureS.h"
#include "platform/Events.h"
#include "runtime/Big5Text.h"
#include "support/LightPackWriter.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetFixture.h"
#include "widgets/se_SkillButton.h"

namespace {

using pictures_test::Rgb;
using platform::ssAlt;
using platform::ssCtrl;
using widgets_test::WidgetTest;

// Replaces the bar's outward actions with hooks that write a line to log, so a test can compare
// what was triggered and in which order. Input arrives by Click, by the key handlers or, once the
// bar is registered, by whole frames. In a fight the commands depend on the acting fighter, which
// Acting sets up. The hooks are in place before the bar is built and are reset only after it is
// destroyed. The chooser tests build on the same fixture and log.
class SysTemBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Player = std::make_unique<TPlayer>();
    Player->Id = 7;
    TSysTemBarHooks& h = SysTemBarHooks;
    // Read through the fixture at each call, so a test can change gm after the bar is built.
    h.GmKind = [this] { return gm; };
    h.ShowMessage = [this](const std::string& text, int32_t ms) {
      log.push_back(text + "," + std::to_string(ms));
    };
    h.RisingNotice = [this](const std::string& text) { log.push_back("notice " + text); };
    h.ChooseSkill = [this](uint16_t id) { log.push_back("choose " + std::to_string(id)); };
    h.ConfirmActingTarget = [this] { log.push_back("confirm"); };
    h.SendStopWatching = [this] { log.push_back("send 11/1 result 3"); };
    h.ShowPlayerSkills = [this] { log.push_back("player skills"); };
    h.ShowGeneralSkills = [this] { log.push_back("general skills"); };
    h.ToggleFriends = [this] { log.push_back("friends"); };
    h.ToggleStatusWindow = [this] { log.push_back("status"); };
    Picture("Btn_InputBar09", 42, 168, [](int, int) { return pictures_test::Rgb{90, 90, 90}; });
    Picture("Anim_Cheat", 38, 328, [](int, int) { return pictures_test::Rgb{200, 0, 0}; });
    bar = std::make_unique<TSM_SysTemBar>();
  }
  void TearDown() override {
    bar.reset();
    FightField.reset();
    Player.reset();
    // Assigning a fresh object also removes the hooks that tests install themselves, many of which
    // refer to their own locals.
    SysTemBarHooks = TSysTemBarHooks{};
    WidgetTest::TearDown();
  }
  // A fight whose acting fighter is slot Slot of figure kind Kind.
  void Acting(int slot, uint8_t kind) {
    // The field is made once per test; later calls only move the turn and overwrite that slot's
    // kind, so other slots keep theirs.
    if (!FightField) FightField = std::make_unique<TFightField>(0, 0);
    FightField->ActingIndex = int8_t(slot);
    FightField->Fighter(slot).Kind = kind;
  }
  // Each paint advances a running slide by one frame, so the result is the panel's position frame
  // by frame.
  std::vector<int32_t> PanelXs(int paints) {
    std::vector<int32_t> xs;
    for (int i = 0; i < paints; ++i) {
      bar->Paint();
      xs.push_back(bar->FightPanel->X);
    }
    return xs;
  }

  std::unique_ptr<TSM_SysTemBar> bar;
  uint8_t gm = 0;
  std::vector<std::string> log;
};

TEST_F(SysTemBarTest, AltKeysActOnlyForExactlyAlt) {
  Acting(0, 2);
  // With Ctrl held as well, the key is reported as handled but does nothing, which keeps it from
  // being used elsewhere. Without Alt, or with a letter that has no command, it is left to others.
  EXPECT_TRUE(bar->HandleFightKey('A', ssAlt | ssCtrl));
  EXPECT_TRUE(log.empty()) << "consumed, not attacked";
  EXPECT_FALSE(bar->HandleFightKey('A', 0));
  EXPECT_FALSE(bar->HandleFightKey('Z', ssAlt));
  EXPECT_TRUE(bar->HandleFightKey('D', ssAlt));
  // The skill is chosen first and the target confirmed after it; the confirmation applies to what
  // was just chosen.
  EXPECT_EQ(log, (std::vector<std::string>{"choose 10002", "confirm"}));
  // The watch handler does not take the attack key, even with Alt.
  EXPECT_FALSE(bar->HandleWatchKey('A', ssAlt));
}

TEST_F(SysTemBarTest, ClickRefusals) {
  const std::string gmRefusal = B5("禁止使用") + ",1500";
  // The refusal covers window buttons and fight commands alike; tags from 11 up are commands of
  // the fight panel.
  for (int tag : {1, 11, 15, 17}) {
    gm = 2;
    log.clear();
    bar->Click(tag);
    EXPECT_EQ(log, std::vector<std::string>{gmRefusal}) << tag;
  }
  log.clear();
  bar->Click(4);
  EXPECT_EQ(log, std::vector<std::string>{"friends"}) << "relationships stay open to game masters";
  gm = 0;
  bool warWatch = true;
  // The hook reads warWatch by reference, so the same click can be tried with and without the city
  // war.
  SysTemBarHooks.WatchingCityWar = [&] { return warWatch; };
  log.clear();
  bar->Attention[1] = 1;
  bar->Click(1);
  EXPECT_EQ(log, std::vector<std::string>{B5("禁止使用該功能") + ",1200"});
  // A refused click keeps the attention mark. Only the click that really opens the window clears
  // it.
  EXPECT_EQ(bar->Attention[1], 1);
  warWatch = false;
  log.clear();
  bar->Click(1);
  EXPECT_EQ(log, std::vector<std::string>{"status"});
  EXPECT_EQ(bar->Attention[1], 0);
}

TEST_F(SysTemBarTest, CommandsByTheActingFightersKind) {
  struct Case {
    // Slot and kind together describe the fighter. For tag 13, kinds 2 and 9 lead to the player's
    // skills, 4 and 15 to the general's, and 6 to neither.
    int slot;
    uint8_t kind;
    int tag;
    std::vector<std::string> expected;
  } cases[] = {
      {0, 2, 11, {"choose 10000"}},
      {0, 2, 13, {"player skills"}},
      {3, 9, 13, {"player skills"}},
      {3, 4, 13, {"general skills"}},
      {3, 15, 13, {"general skills"}},
      {3, 6, 13, {}},
      {0, 2, 14, {"choose 10001"}},
      {3, 4, 14, {"notice " + B5("武將無法使用捕捉功能！")}},
      {0, 2, 15, {"choose 10003", "confirm"}},
  };
  for (const Case& c : cases) {
    Acting(c.slot, c.kind);
    log.clear();
    // Opened again for each case, because the click before has usually closed it.
    bar->SlideFightPanel(1);
    bar->Click(c.tag);
    EXPECT_EQ(log, c.expected) << "tag " << c.tag << " kind " << int(c.kind);
    // The panel closes even when the command did nothing, as with kind 6. It stays open only after
    // the capture notice, so that another command can be picked.
    EXPECT_EQ(bar->FightPanelOpen, c.tag == 14 && c.kind == 4 ? 1 : 0) << "tag " << c.tag;
  }
}

TEST_F(SysTemBarTest, WatchingShowsOnlyEscapeWhichStopsWatching) {
  // The value 4 marks a fight that is only watched. Opening the panel applies the layout, so the
  // change back to 1 below needs another SlideFightPanel call.
  Player->InFight = 4;
  bar->SlideFightPanel(1);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(bar->CommandButtons[size_t(k)]->Visible, k == 5) << k;
  // The lone button moves to 61 and returns to 214 when all the commands are shown again.
  EXPECT_EQ(bar->CommandButtons[5]->X, 61);
  EXPECT_TRUE(bar->HandleWatchKey('R', ssAlt));
  EXPECT_EQ(log, std::vector<std::string>{"send 11/1 result 3"});
  Player->InFight = 1;
  bar->SlideFightPanel(1);
  EXPECT_EQ(bar->CommandButtons[5]->X, 214);
  EXPECT_TRUE(bar->CommandButtons[1]->Visible);
}

TEST_F(SysTemBarTest, TheSlideComesInOverEightFramesAndOpeningTwiceKeepsIt) {
  const int32_t w = bar->Width;
  // The panel starts at the bar's right edge, X = w, and moves left by the offset of each frame: 0
  // in the first, 80 in the second, 327 in the seventh.
  bar->SlideFightPanel(1);
  const std::vector<int32_t> in = PanelXs(9);
  const std::vector<int32_t> offsets{0, 80, 155, 221, 269, 307, 327};
  for (size_t f = 0; f < offsets.size(); ++f) EXPECT_EQ(in[f], w - offsets[f]) << "frame " << f + 1;
  // Nine paints are one more than the slide needs; 0 means that no slide is running.
  EXPECT_EQ(bar->SlideFrame, 0);
  bar->SlideFightPanel(0);
  PanelXs(3);
  const uint8_t closing = bar->SlideFrame;
  // Repeating the same request must not reset the frame, or repeated calls would keep the panel
  // from ever getting out.
  bar->SlideFightPanel(0);
  EXPECT_EQ(bar->SlideFrame, closing) << "closing twice does not restart";
  bar->SlideFightPanel(1);
  // A request in the other direction does start over, from frame 1.
  EXPECT_EQ(bar->SlideFrame, 1) << "opening while it slides out starts again";
  bar->HideFightPanel(1);
  EXPECT_TRUE(bar->FightPanel->Visible);
  // Argument 0 hides the panel at once and clears the open flag, with no paint in between, whereas
  // 1 leaves it visible.
  bar->HideFightPanel(0);
  EXPECT_FALSE(bar->FightPanel->Visible);
  EXPECT_EQ(bar->FightPanelOpen, 0);
}

TEST_F(SysTemBarTest, SlideOffsetsFollowTheSineOfThePanelWidth) {
  const double fractions[] = {0, 0.24298, 0.47140, 0.67156, 0.81758, 0.93299, 0.99248};
  // Offsets are truncated, not rounded: frame 3 gives 330 * 0.47140 = 155.562, so 155, and frame 6
  // gives 307.88, so 307.
  for (int f = 1; f <= 7; ++f)
    EXPECT_EQ(TSM_SysTemBar::SlideOffset(f, 330), int32_t(330 * fractions[f - 1])) << f;
}

TEST_F(SysTemBarTest, WithTheInterfaceHiddenTheBarFollowsTheFight) {
  bool hidden = true;
  std::vector<bool> hotKeys;
  SysTemBarHooks.UIHidden = [&] { return hidden; };
  SysTemBarHooks.SetHotKeyBarVisible = [&](bool v) { hotKeys.push_back(v); };
  // Frame reaches the bar only through the registry; without this its visibility would never be
  // updated.
  registry().AddWindow(bar.get());
  Frame();
  EXPECT_FALSE(bar->Visible);
  // The existence of a fight field is enough to bring the bar back while the interface is hidden,
  // and dropping it hides the bar again.
  FightField = std::make_unique<TFightField>(0, 0);
  Frame();
  EXPECT_TRUE(bar->Visible);
  FightField.reset();
  Frame();
  EXPECT_FALSE(bar->Visible);
  // The hot key bar is told the same state as the bar in each of the three frames.
  EXPECT_EQ(hotKeys, (std::vector<bool>{false, true, false}));
}

TEST_F(SysTemBarTest, RunningAutoPlayTakesTheButtonsPictureUnlessTheMouseIsOverIt) {
  bool running = true;
  SysTemBarHooks.AutoPlayRunning = [&] { return running; };
  registry().AddWindow(bar.get());
  bar->Show();
  TSe_FixedButton& button = *bar->SystemButtons[9];
  // Taken before any frame runs, so it is the button's own picture; the check below makes sure it
  // cannot be mistaken for the -1 expected later.
  const int32_t normal = button.Picture;
  ASSERT_GE(normal, 0);
  MoveMouse(0, 0);
  Frame();
  EXPECT_EQ(button.Picture, -1);
  const TPoint at = button.GetAbsolutePos();
  MoveMouse(at.X + 5, at.Y + 5);
  Frame();
  EXPECT_EQ(button.Picture, normal) << "under the mouse the button is painted as it is";
  // The mouse leaves the button first, so that the picture seen next is due to auto play having
  // stopped.
  MoveMouse(0, 0);
  running = false;
  Frame();
  EXPECT_EQ(button.Picture, normal);
}

// The animation steps at 20000 of 20000 and stands still one point below. The clock moves on by
// 1000 between the frames, so the standstill cannot be put down to time not having passed.
TEST_F(SysTemBarTest, TheGaugeIsFullAtTheCapacity) {
  SysTemBarHooks.MartialPoints = [](int32_t& points, int32_t& capacity) {
    points = 20000;
    capacity = 20000;
    return true;
  };
  SysTemBarHooks.Clock = [] { return 1000u; };
  registry().AddWindow(bar.get());
  bar->Show();
  Frame();
  EXPECT_EQ(bar->FullGaugeFrame, 1) << "the full-gauge animation runs";
  SysTemBarHooks.MartialPoints = [](int32_t& points, int32_t& capacity) {
    points = 19999;
    capacity = 20000;
    return true;
  };
  SysTemBarHooks.Clock = [] { return 2000u; };
  Frame();
  EXPECT_EQ(bar->FullGaugeFrame, 1) << "the gauge does not animate";
}

TEST_F(SysTemBarTest, MarksGlowUntilTheirWindowShowsExceptTheArmys) {
  // Picture 13013: one 4 x 4 frame of colour 0x07E0, anchored on its centre.
  light_pack::Picture glow;
  glow.Number = THudHighlight::kPicture;
  glow.Palette[1] = 0x07E0;
  glow.Frames.push_back(light_pack::Solid(0, 4, 4, 1));
  // With the offset of -2 the 4 x 4 frame covers cx - 2 to cx + 1 in both directions, which
  // decides the pixels sampled below.
  glow.Frames.back().OffsetX = glow.Frames.back().OffsetY = -2;
  CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
  CombineBitmapManage->MergePack(TLightPackSource::FromBytes(light_pack::Write({glow}, 1)));
  // The clock is held at 0, so the effect does not depend on when the test runs.
  effect_clock::Ticks = [] { return 0u; };
  ScreenWidth = kW;
  ScreenHeight = kH;
  // The buttons were placed when the bar was built, so they must be laid out again for the new
  // screen size before their positions are used.
  bar->Relayout();

  EXPECT_TRUE(bar->MarkButton("任務[CTRL+Q]"));
  EXPECT_TRUE(bar->MarkButton("軍團[CTRL+W]"));
  EXPECT_TRUE(bar->MarkButton("系統[CTRL+O]"));  // the button on this small screen
  // The whole caption has to match, shortcut included.
  EXPECT_FALSE(bar->MarkButton("任務"));
  EXPECT_EQ(bar->Attention[3], 1);
  bool shown = false;
  SysTemBarHooks.WindowShown = [&](int32_t tag) { return shown && (tag == 3 || tag == 5); };
  registry().AddWindow(bar.get());
  bar->Show();
  Frame();
  const TSe_FixedButton& options = *bar->SystemButtons[10];
  const TPoint at = options.GetAbsolutePos();
  const int cx = at.X + options.Width / 2, cy = at.Y + options.Height / 2;
  // Guards the samples below, which would otherwise fall outside the picture.
  ASSERT_TRUE(cx >= 2 && cx + 2 < kW && cy >= 2 && cy + 2 < kH);
  // The frame's left column is transparent.
  EXPECT_EQ(At(cx - 1, cy - 2), 0x07E0) << "the highlight is centred on the button";
  EXPECT_EQ(At(cx + 1, cy + 1), 0x07E0);
  // One pixel past the frame's lower right corner, so a glow that is shifted or too large would be
  // noticed.
  EXPECT_NE(At(cx + 2, cy + 2), 0x07E0);
  shown = true;
  Frame();
  EXPECT_EQ(bar->Attention[3], 0) << "the mission window's showing clears its mark";
  // Its entry stays at 1 although the hook reports tag 5 as shown, in contrast to tag 3.
  EXPECT_EQ(bar->Attention[5], 1) << "the army window only hides the army mark";
  // The bar goes first, while the pictures it draws and the locals its hook refers to still exist.
  bar.reset();
  CombineBitmapManage.reset();
  effect_clock::Ticks = nullptr;
}

TEST_F(SysTemBarTest, CtrlLettersOfTheSystemButtons) {
  EXPECT_EQ(TSM_SysTemBar::TagOfCtrlLetter('A'), 1);
  EXPECT_EQ(TSM_SysTemBar::TagOfCtrlLetter('O'), 10);
  // Tag 0 means that no system button has this letter.
  EXPECT_EQ(TSM_SysTemBar::TagOfCtrlLetter('M'), 0);
}

class SkillChooserTest : public SysTemBarTest {
 protected:
  static constexpr Rgb kFrameRows[4] = {{255, 0, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
  // The choosers have hooks of their own but write to the same log. The frame picture is
  // registered before the windows are built.
  void SetUp() override {
    SysTemBarTest::SetUp();
    SkillChooserHooks.ChooseSkill = [this](uint16_t id) { log.push_back("choose " + std::to_string(id)); };
    SkillChooserHooks.ConfirmActingTarget = [this] { log.push_back("confirm"); };
    // The frame's four rows (normal, hover, pressed, disabled) in four colours down its left edge.
    Picture("btn_blank2", 27, 108, [](int x, int y) { return x == 0 ? kFrameRows[y / 27] : Rgb{0, 255, 0}; });
    mini = std::make_unique<TCL_MiniSkillForm>();
    npc = std::make_unique<TSe_NPCSkillForm>();
  }
  void TearDown() override {
    mini.reset();
    npc.reset();
    SkillChooserHooks = TSkillChooserHooks{};
    SysTemBarTest::TearDown();
  }
  std::unique_ptr<TCL_MiniSkillForm> mini;
  std::unique_ptr<TSe_NPCSkillForm> npc;
};

// A disabled skill leaves the small window open, with its slide target still at 8, while a used
// one sends it back to 0. Skill 11001 is confirmed at once, with no separate choice of a target.
TEST_F(SkillChooserTest, TheSelfSkillConfirmsTheActingFighterAndADisabledSkillDoesNothing) {
  Acting(0, 2);
  // Far more SP than needed, so no button is disabled by its cost and the one below is disabled
  // only by hand.
  Player->SP = 100000;
  SkillChooserHooks.PlayerSkills = [](uint8_t) { return std::vector<TSkillEntry>{{11001, 1}, {12001, 3}}; };
  mini->Show();
  // Set after Show, which fills the buttons from the skill list.
  mini->Buttons[1]->Disabled = true;
  mini->UseSkill(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(mini->SlideTarget, 8);
  mini->UseSkill(0);
  EXPECT_EQ(log, (std::vector<std::string>{"choose 11001", "confirm"}));
  EXPECT_EQ(mini->SlideTarget, 0);
}

// Unlike the small window, this one closes when a disabled skill is used, though it chooses
// nothing either.
TEST_F(SkillChooserTest, ADisabledSkillClosesTheGeneralWindowWithoutAChoice) {
  Acting(3, 15);
  npc->Show();
  ASSERT_TRUE(npc->Visible);
  npc->Buttons[0]->SetSkillSmall(12001, 1);
  npc->Buttons[0]->Disabled = true;
  npc->UseSkill(0);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(npc->Visible);
}

TEST_F(SkillChooserTest, ADisabledSkillWearsTheFourthRowOfTheBlankFrameAndAnEmptyButtonChoosesNothing) {
  Picture("icon_sk12001s", 24, 24, [](int, int) { return Rgb{255, 255, 255}; });
  TSe_NPCSkillForm& form = *npc;
  Tse_SkillButton& b = *form.Buttons[0];
  b.SetSkillSmall(12001, 1);
  b.SetPosition(10, 10);
  form.SetPosition(0, 0);
  // Samples the leftmost column, the only one that carries the row's colour, 10 pixels down and
  // thus inside the 27-pixel row. The button is rendered before it is painted so that the new
  // Disabled value is taken in.
  const auto leftEdge = [&](bool disabled) {
    b.Disabled = disabled;
    b.Render(input());
    b.Paint();
    return At(b.GetAbsolutePos().X, b.GetAbsolutePos().Y + 10);
  };
  EXPECT_EQ(leftEdge(false), 0xF800) << "row 0, normal";
  EXPECT_EQ(leftEdge(true), 0x07FF) << "row 3, disabled";
  Acting(3, 15);
  form.Show();
  form.UseSkill(5);
  EXPECT_TRUE(log.empty()) << "an empty button chooses nothing";
  // An empty button still closes the general's window.
  EXPECT_FALSE(form.Visible);
  mini->UseSkill(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(SkillChooserTest, NoGeneralAndNoSpecialFighterOpensNothing) {
  // Kind 4 stands for a general, but the player was given none, so there is nothing to list. Kind
  // 15 opens the window above without one.
  Acting(3, 4);
  npc->Show();
  EXPECT_FALSE(npc->Visible);
}

TEST_F(SkillChooserTest, APassiveFirstSkillLeavesTheOthersFromTheFirstButtonOn) {
  std::vector<Tse_SkillButton*> buttons(mini->Buttons.begin(), mini->Buttons.end());
  const auto passive = [](uint16_t id) { return id == 12005; };
  // The passive 12005 is passed over without leaving a gap, so 12001 takes button 0. With 20 SP,
  // 12001 at 10 is usable and 12002 at 50 is disabled but still shown. The entry with id 0 ends
  // the list, so 12003 never gets a button.
  FillSkillButtons(
      buttons, {{12005, 1}, {12001, 1}, {12002, 2}, {0, 0}, {12003, 1}}, passive,
      [](uint16_t id) { return id == 12002 ? 50 : 10; }, 20);
  EXPECT_EQ(buttons[0]->SkillId(), 12001);
  EXPECT_FALSE(buttons[0]->Disabled);
  EXPECT_EQ(buttons[1]->SkillId(), 12002);
  EXPECT_TRUE(buttons[1]->Disabled) << "it costs more SP than the fighter has";
  EXPECT_EQ(buttons[2]->SkillId(), 0) << "the list ends at id 0";
  EXPECT_EQ(buttons[3]->SkillId(), 0);
}

TEST_F(SkillChooserTest, TheMiniWindowSlidesOverEightPaints) {
  std::vector<int32_t> shown;
  // The steps shrink from 25 to 22, 20, 18, 14, 11, 6 and 1, so the window slows down as it
  // reaches its full width of 117.
  for (int f = 1; f <= 8; ++f) shown.push_back(TCL_MiniSkillForm::ShownWidth(f));
  EXPECT_EQ(shown, (std::vector<int32_t>{25, 47, 67, 85, 99, 110, 116, 117}));
  mini->Show();
  // All eight opening paints are made first, so that hiding starts from the full width and takes
  // eight paints as well; the window stays visible until the last of them.
  for (int i = 0; i < 8; ++i) mini->Paint();
  mini->Hide();
  for (int i = 0; i < 7; ++i) mini->Paint();
  EXPECT_TRUE(mini->Visible);
  mini->Paint();
  EXPECT_FALSE(mini->Visible);
}

}  // namespace
