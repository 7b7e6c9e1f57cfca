/*
 * Exercises a hint window that reads its surroundings through the PeripheryHooks callbacks, which
 * the fixture backs with plain members. A test sets the level, the mission state and the table
 * rows, calls the window, and then reads its shown title, queue, lists and buttons, or the
 * navigations and tip lines that the hooks recorded. Table rows pass through Pack, so the window
 * parses them from raw bytes. Show and Hide work as a pair: a prompt shown while another is open
 * waits until Hide brings it forward.
 */
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "text/DrawFont.h"
#include "widgets/LH_Prompt.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

// One table row in readable form. ShowTablePrompt matches its kind argument against mission, and
// steps is the progress a mission has to reach before the prompt is due.
struct Record {
  uint16_t level, mission;
  uint8_t steps;
  std::string title, text;
  uint16_t map = 0;
  int32_t x = 0, y = 0;
};

// Builds the fixed 237-byte record: little-endian numbers and two strings, each behind a length
// byte. The title has 20 bytes of room (6 to 25) and the text 200 (27 to 226). A longer text would
// run into the map number; a title of 21 bytes keeps its length byte, but its last byte is
// overwritten by the text length at 26.
std::string Pack(const Record& r) {
  std::string b(237, '\0');
  auto put = [&b](size_t at, uint32_t v, int n) {
    // Low byte first: 300 in two bytes becomes 0x2C, 0x01.
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  put(0, r.level, 2);
  put(2, r.mission, 2);
  b[4] = static_cast<char>(r.steps);
  b[5] = static_cast<char>(r.title.size());
  b.replace(6, r.title.size(), r.title);
  b[26] = static_cast<char>(r.text.size());
  b.replace(27, r.text.size(), r.text);
  put(227, r.map, 2);
  put(229, static_cast<uint32_t>(r.x), 4);
  put(233, static_cast<uint32_t>(r.y), 4);
  return b;
}

// The hint window on an 800 x 600 screen, with a prompt table, a local player and the navigation
// behind the hooks.
class Prompt : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    PeripheryHooks.InWorld = [this] { return inWorld; };
    PeripheryHooks.PlayerLevel = [this] { return level; };
    // A mission that is not in the slots reads as -1, which differs from one that was taken but
    // has 0 steps.
    PeripheryHooks.QuestSlotSteps = [this](uint16_t m) { return slots.count(m) ? slots[m] : -1; };
    PeripheryHooks.QuestDone = [this](uint16_t m) { return done.count(m) > 0; };
    PeripheryHooks.IsNavigating = [this] { return navigating; };
    PeripheryHooks.StartNavigation = [this](int32_t map, int32_t x, int32_t y) {
      navigations.emplace_back(map, x, y);
    };
    PeripheryHooks.PromptCount = [this] { return static_cast<uint32_t>(table.size()); };
    // Record numbers start at 1. A number of 0 or one past the table makes at() throw instead of
    // returning a wrong row.
    PeripheryHooks.PromptRecord = [this](uint32_t r) { return Pack(table.at(r - 1)); };
    PeripheryHooks.AddTipLine = [this](const std::string& line) { tips.push_back(line); };
    window = std::make_unique<TLH_Prompt>();
    registry().AddWindow(window.get());
  }
  // The window goes first, while its hooks still work. The hooks are global and capture this
  // fixture, so they must be cleared before it is destroyed.
  void TearDown() override {
    window.reset();
    PeripheryHooks = TPeripheryHooks{};
    WidgetTest::TearDown();
  }
  std::vector<std::string> Titles(const std::vector<rPromptRecord>& list) const {
    std::vector<std::string> titles;
    for (const rPromptRecord& r : list) titles.push_back(r.Title());
    return titles;
  }

  bool inWorld = true;
  int32_t level = 1;
  std::map<uint16_t, int32_t> slots;
  std::map<uint16_t, bool> done;
  bool navigating = false;
  std::vector<std::tuple<int32_t, int32_t, int32_t>> navigations;
  std::vector<Record> table;
  std::vector<std::string> tips;
  std::unique_ptr<TLH_Prompt> window;
};

TEST_F(Prompt, ItOpensCentredBelowTheTopWithItsControls) {
  // Half the screen width less half the window's 278 pixels: 400 - 139 = 261. The button positions
  // below are relative to the window.
  EXPECT_EQ(window->X, 400 - 139);
  EXPECT_EQ(window->Y, 125);
  EXPECT_EQ(window->CloseButton->X, 278 - 25);
  EXPECT_EQ(window->CloseButton->Y, 4);
  EXPECT_EQ(window->BottomCloseButton->X, (278 - 72) / 2);
  EXPECT_EQ(window->BottomCloseButton->Y, 300 - 39);
  EXPECT_FALSE(window->Visible);
}

TEST_F(Prompt, PromptsQueueBehindTheShownOneAndFollowWhenItCloses) {
  window->ShowPrompt("A", "text of A", 0, 0, 0, 1);
  window->ShowPrompt("B", "text of B", 0, 0, 0, 1);
  window->ShowPrompt("C", "text of C", 0, 0, 0, 1);
  // Repeats are recognised by title alone: "A" is on show and "B" is waiting, so both calls are
  // dropped although their texts differ. The queue stays at B and C.
  window->ShowPrompt("A", "again", 0, 0, 0, 1);
  window->ShowPrompt("B", "twice", 0, 0, 0, 1);
  EXPECT_EQ(window->ShownTitle, "A");
  EXPECT_EQ(window->QueuedCount(), 2);
  EXPECT_EQ(window->TextLines(), (std::vector<std::string>{"text of A"}));
  window->Hide();
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(window->ShownTitle, "B");
  EXPECT_EQ(window->TextLines(), (std::vector<std::string>{"text of B"}));
  window->Hide();
  EXPECT_EQ(window->ShownTitle, "C");
  window->Hide();
  EXPECT_FALSE(window->Visible);
}

TEST_F(Prompt, TheGoButtonFollowsTheWalkTarget) {
  window->ShowPrompt("walk", "go there", 0, 5, 6, 0);
  EXPECT_FALSE(window->GoButton->Visible);
  EXPECT_EQ(window->PromptPicture, -1) << "level 0 has no picture";
  // Without this Hide the next call would count as a repeat of the shown title and be dropped.
  window->Hide();
  window->ShowPrompt("walk", "go there", 12, 5, 6, 3);
  EXPECT_TRUE(window->GoButton->Visible);
  window->GoClick();
  // While a navigation is running the button does nothing, so the two clicks leave a single entry.
  navigating = true;
  window->GoClick();
  EXPECT_EQ(navigations, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{12, 5, 6}}));
}

TEST_F(Prompt, LongTextsWrapOnCharacterBoundariesAndBringTheScrollBar) {
  const std::string big5 = B5("親愛的玩家您好");  // 14 bytes
  // The single "a" puts the characters after it on odd offsets. The first line can hold 14 + 1 +
  // 12 = 27 bytes, but a line of two-byte characters only 26, so the 225 bytes need at least 9
  // lines.
  std::string text = big5 + "a";
  for (int i = 0; i < 15; ++i) text += big5;
  window->ShowPrompt("T", text, 0, 0, 0, 0);
  const std::vector<std::string> lines = window->TextLines();
  ASSERT_GE(lines.size(), 9u);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 27u) << "the memo's width in 8-px cells, less one";
    // Steps over whole characters, two bytes for a lead byte of 0x80 or more. If a line were cut
    // inside a character, i would end one past its size.
    size_t i = 0;
    while (i < line.size()) i += static_cast<unsigned char>(line[i]) >= 0x80 ? 2 : 1;
    EXPECT_EQ(i, line.size()) << "a line ends inside a character";
  }
  MoveMouse(0, 0);
  Frame();
  EXPECT_TRUE(window->ScrollBar->Visible) << "more lines than its eight rows";
  EXPECT_EQ(window->ScrollBar->Count, static_cast<int32_t>(lines.size()));
  window->Hide();
  window->ShowPrompt("short", "one line", 0, 0, 0, 0);
  Frame();
  EXPECT_FALSE(window->ScrollBar->Visible);
  EXPECT_FALSE(window->LineUpButton->Visible);
}

TEST_F(Prompt, TheTextIsDrawnPlainAndBlackInRowsOfEighteenPixels) {
  // Text goes to a screen-sized surface of its own; the 16-px 'T' fills its whole cell.
  std::vector<uint16_t> text(size_t(800) * 600, 0xFFFF);
  DrawFont = std::make_unique<TDrawFont>("");
  // 96 glyphs from the space on, 16 bytes each, one byte per row of 8 pixels. 'T' is 84, so its
  // glyph is number 52 and fills bytes 832 to 847.
  std::vector<uint8_t> half(96 * 16);
  for (int i = 0; i < 16; ++i) half[('T' - 32) * 16 + i] = 0xFF;
  DrawFont->SetFontData(TDrawFont::Font16Half, half);
  DrawFont->SetMainTarget(800, 600, text.data());
  window->ShowPrompt("", "TTT\rT", 0, 0, 0, 0);
  Frame();
  const TPoint memo = window->Memo->GetAbsolutePos();
  EXPECT_EQ(memo.X, window->X + 36);
  EXPECT_EQ(memo.Y, window->Y + 94);
  // Offsets from the memo's corner. Glyphs are 16 high and rows 18 apart, so the first row covers
  // dy 0 to 15, 16 and 17 stay empty, and the second row starts at 18. The '\r' in the text breaks
  // the line.
  const struct {
    int dx, dy;
    bool black;
  } cases[] = {
      {0, 0, true},      {3 * 8 - 1, 15, true},  // three cells on the first row
      {3 * 8, 8, false},                         // and no shadow after them
      {0, 18, true},     {8, 26, false},         // one on the second
      {0, 17, false},                            // the gap between the rows
  };
  // The surface starts out as 0xFFFF, so a 0 can only come from drawing.
  for (const auto& c : cases)
    EXPECT_EQ(text[size_t(memo.Y + c.dy) * 800 + memo.X + c.dx] == 0, c.black) << c.dx << "," << c.dy;
  // The font was given a pointer into the local vector, so it has to go before the vector does.
  DrawFont.reset();
}

TEST_F(Prompt, TableRecordsAreDeferredUntilDueThenShownOnce) {
  // At level 5 with no mission state, "never" is left out for its level 0 and "now" because it is
  // already due. The other three wait, listed in reverse table order.
  table = {{0, 0, 0, "never", "level 0"},
           {10, 0, 0, "at ten", "level only"},
           {5, 7, 3, "mission", "needs 3 steps of 7"},
           {1, 8, 0, "done", "mission 8 done"},
           {1, 0, 0, "now", "met already"}};
  level = 5;
  window->LoadDeferred();
  EXPECT_EQ(Titles(window->Deferred), (std::vector<std::string>{"done", "mission", "at ten"}));
  window->ShowDuePrompts();
  EXPECT_FALSE(window->Visible);

  slots[7] = 3;
  done[8] = true;
  level = 10;
  window->ShowDuePrompts();
  EXPECT_TRUE(window->Deferred.empty());
  // The last entry of Deferred is shown at once and the other two queue behind it, which accounts
  // for all three.
  EXPECT_EQ(window->ShownTitle, "at ten") << "the newest copy first";
  EXPECT_EQ(window->QueuedCount(), 2);
  window->ShowDuePrompts();
  EXPECT_EQ(window->QueuedCount(), 2);
}

TEST_F(Prompt, NothingIsDeferredOrListedOutsideTheWorld) {
  table = {{10, 0, 0, "at ten", "x"}, {1, 0, 0, "now", "y"}};
  // Inside the world each row would land in a list: level 1 is too low for "at ten" and enough for
  // "now".
  inWorld = false;
  window->LoadDeferred();
  window->LoadPending();
  EXPECT_TRUE(window->Deferred.empty());
  EXPECT_TRUE(window->Pending.empty());
}

TEST_F(Prompt, TheHelpListShowsThePendingPromptsNewestFirst) {
  table = {{1, 0, 0, "first", "1"},
           {0, 0, 0, "never", "x"},
           {1, 0, 0, std::string(20, 'T'), "2"},
           {1, 0, 0, B5("任務") + std::string(17, 'x'), "3"},
           {50, 0, 0, "later", "4"}};
  window->FillTipList();
  const std::string mark = B5("◆ ");
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_EQ(tips[0], mark + "first");
  EXPECT_EQ(tips[1], mark + std::string(20, 'T'));
  // The title is 4 + 17 = 21 bytes, one more than fits, so the last x is lost.
  EXPECT_EQ(tips[2], mark + B5("任務") + std::string(16, 'x'));
  // The limit of 20 bytes falls inside the two-byte character at 19, so the whole character is
  // dropped and 19 bytes remain.
  EXPECT_EQ(TLH_Prompt::TipLine(std::string(19, 'x') + B5("任")), mark + std::string(19, 'x'));
  window->ShowPendingAt(2);
  EXPECT_EQ(window->TextLines(), (std::vector<std::string>{"3"}));
  // Only indices 0 to 2 exist. A larger one is ignored and queues nothing.
  window->ShowPendingAt(9);
  EXPECT_EQ(window->QueuedCount(), 0);
}

TEST_F(Prompt, ShowTablePromptFindsTheRecordByLevelAndKind) {
  table = {{12, 2, 0, "two", "kind 2", 9, 9, 9}, {12, 3, 0, "walk", "kind 3", 40, 100, 200}};
  window->ShowTablePrompt(12, 2);
  EXPECT_EQ(window->ShownTitle, "two");
  // The row names map 9, yet the button stays hidden: for kind 2 a map in the row does not make a
  // walk target.
  EXPECT_FALSE(window->GoButton->Visible);
  window->Hide();
  window->ShowTablePrompt(12, 3);
  EXPECT_EQ(window->TargetMap, 40);
  EXPECT_EQ(window->TargetY, 200);
  window->Hide();
  // No row has this level and kind, so no window opens.
  window->ShowTablePrompt(1, 1);
  EXPECT_FALSE(window->Visible);
}

TEST_F(Prompt, RefreshEmptiesAllThreeLists) {
  table = {{10, 0, 0, "at ten", "x"}, {1, 0, 0, "now", "y"}};
  window->LoadDeferred();
  window->LoadPending();
  window->ShowPrompt("A", "a", 0, 0, 0, 0);
  window->ShowPrompt("B", "b", 0, 0, 0, 0);
  // At this point Deferred holds "at ten", Pending holds "now" and "B" is queued, so each check
  // below depends on the clearing.
  window->Refresh();
  EXPECT_TRUE(window->Deferred.empty());
  EXPECT_TRUE(window->Pending.empty());
  EXPECT_EQ(window->QueuedCount(), 0);
}

}  // namespace
}  // namespace widgets_test
