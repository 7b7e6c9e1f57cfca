/*
 * Feeds lists of game screen rectangles and HUD parts to one TGameScreenHud, call by call, and
 * checks which parts are left visible. The hud remembers between Update calls what it hid, so the
 * outcome of a frame depends on the frames before it. The other tests cover a part that brings its
 * own callbacks, and Forget, which drops that memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/GameScreenHud.h"
#include "widgets/Se_GrBasic.h"

namespace {

// A HUD part at (0, 0) 100 x 50; the game screen either over it or beside it.
constexpr TRect kOver{50, 20, 300, 200}, kBeside{200, 0, 400, 100};

// An empty screens list means no game is open. Left-out fields keep their defaults, so {{kOver}}
// is one covering screen with the interface shown.
struct Frame {
  std::vector<TRect> screens;
  bool interfaceShown = true;
  bool showPart = false;  // something shows the part just before this frame
};

struct Case {
  const char* name;
  bool visibleAtStart;
  std::vector<Frame> frames;
  // Needs one entry per frame, since the loop indexes it by frame number.
  std::vector<bool> visibleAfter;  // after each frame
};

TEST(GameScreenHud, HidesWhatLiesOverAGameAndBringsItBack) {
  const std::vector<Case> cases{
      {"covered, then the game closes", true, {{{kOver}}, {{}}}, {false, true}},
      {"beside the game stays", true, {{{kBeside}}, {{}}}, {true, true}},
      {"hidden before the game stays hidden", false, {{{kOver}}, {{}}}, {false, false}},
      {"shown again under the game is hidden again",
       true,
       {{{kOver}}, {{kOver}, true, true}, {{}}},
       {false, false, true}},
      {"the game moved off it brings it back", true, {{{kOver}}, {{kBeside}}}, {false, true}},
      {"two screens, one closes: still covered",
       true,
       {{{kBeside, kOver}}, {{kOver}}, {{}}},
       {false, false, true}},
      {"closed while the interface is hidden: left to the interface",
       true,
       {{{kOver}}, {{}, false}, {{}}},
       {false, false, false}},
  };
  for (const Case& c : cases) {
    TGameScreenHud hud;
    TSe_GrBasic part;
    part.SetPosition(0, 0), part.SetSize(100, 50);
    part.Visible = c.visibleAtStart;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      // Set before Update, so the hud meets a part it already hid that is visible again.
      if (c.frames[i].showPart) part.Visible = true;
      hud.Update(c.frames[i].screens, {{&part, {}, {}, {}, {}}}, c.frames[i].interfaceShown);
      EXPECT_EQ(part.Visible, c.visibleAfter[i]) << c.name << ", frame " << i;
    }
    // Each case ends with no screen over the part, so the hold must be gone even where the part
    // stays hidden.
    EXPECT_FALSE(hud.Holds(&part)) << c.name;
  }
}

TEST(GameScreenHud, APartsOwnRulesDecideItsPlaceItsHoldAndItsReturn) {
  TGameScreenHud hud;
  TSe_GrBasic strip;
  strip.SetPosition(0, 0), strip.SetSize(600, 400);
  strip.Visible = false;
  bool waiting = true, held = false;
  int broughtBack = 0;
  // Only its bottom band draws, and it shows itself while texts wait.
  const TGameScreenHud::TPart part{&strip,
                                   [] {
                                     // kOver ends at y 200, above this band at 350 to 400, though
                                     // it does overlap the strip's full rectangle.
                                     return TRect{0, 350, 600, 400};
                                   },
                                   [&] { return waiting; }, [&] { held = true; },
                                   [&] { held = false, ++broughtBack; }};
  hud.Update({kOver}, {part}, true);
  EXPECT_FALSE(held) << "the band lies below the game";
  // Spans y 380 to 390, inside the band. The strip itself is still hidden, so the hold comes from
  // the waiting callback.
  hud.Update({TRect{0, 380, 50, 390}}, {part}, true);
  EXPECT_TRUE(held) << "waiting texts are held back before the strip shows";
  hud.Update({}, {part}, true);
  EXPECT_FALSE(held);
  EXPECT_EQ(broughtBack, 1);
  EXPECT_FALSE(strip.Visible) << "its own return decides whether it shows";
}

TEST(GameScreenHud, TheResetOwesNothingBack) {
  TGameScreenHud hud;
  TSe_GrBasic part;
  part.SetPosition(0, 0), part.SetSize(100, 50);
  hud.Update({kOver}, {{&part, {}, {}, {}, {}}}, true);
  ASSERT_FALSE(part.Visible);
  // Without this call the next Update, with no screens, would show the part again.
  hud.Forget();
  hud.Update({}, {{&part, {}, {}, {}, {}}}, true);
  EXPECT_FALSE(part.Visible) << "the server list never gets a HUD part back";
}

}  // namespace
