// The quantity dialog: its proposals, its refusals, its editing and what Confirm asks for.
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "runtime/Big5Text.h"
#include "widgets/ItemFixture.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace widgets_test {
namespace {

// Works on the global dialog, with the item slots and the recorded calls that ItemTest supplies.
// text() is a reference into the editor, so it reads the current content each time.
class QuantityDialog : public ItemTest {
 protected:
  TCY_ThrowThingNumMenu& dialog() { return *CY_ThrowThingNumMenu; }
  std::string& text() { return dialog().Editor->Text; }
  void Type(const std::string& digits) {
    for (char c : digits) dialog().Editor->InputChar(c);
  }
};

TEST_F(QuantityDialog, SplittingProposesWhatFitsOnTheTarget) {
  // For a stack, the proposal is the smaller of the source count and the room left on the target:
  // 50 - 45 = 5 for a source of 10, but 3 for a source of 3. An empty target slot and equipment
  // both propose 1.
  struct Case {
    const char* what;
    uint16_t sourceItem;
    uint8_t source, target;
    uint16_t targetItem;
    const char* proposal;
  } cases[] = {{"10 onto 45 of 50", 4, 10, 45, 4, "5"},
               {"3 onto 45 of 50", 4, 3, 45, 4, "3"},
               {"onto an empty slot", 4, 10, 0, 0, "1"},
               {"equipment", 1, 1, 1, 1, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(2, c.sourceItem, c.source);
    Fill(7, c.targetItem, c.target);
    dialog().OpenSplit(2, 7);
    EXPECT_TRUE(dialog().Visible);
    EXPECT_EQ(text(), c.proposal);
    // The proposal does not limit what may be typed: the first case proposes 5 but allows 10.
    EXPECT_EQ(dialog().Maximum, c.source);
    EXPECT_EQ(input().FFocusedObject, dialog().Editor);
    dialog().Hide();
  }
}

TEST_F(QuantityDialog, ASourceLockedUntilLaterRefusesTheSplit) {
  Fill(2, 4, 10);
  // The lock is a moment on the serverNow clock. It lies 0.01 ahead for the first try and 0.01 in
  // the past once the clock has moved by 0.02.
  slots[2].LockedUntil = serverNow + 0.01;
  dialog().OpenSplit(2, 7);
  EXPECT_FALSE(dialog().Visible);
  EXPECT_EQ(Flashes(), std::vector<std::string>{B5("物品目前鎖定中，不可分堆")});
  serverNow += 0.02;
  dialog().OpenSplit(2, 7);
  EXPECT_TRUE(dialog().Visible);
}

TEST_F(QuantityDialog, DroppingAClass53ItemDropsOneWithoutAsking) {
  Fill(2, 6, 10);
  dialog().OpenDrop(2);
  EXPECT_FALSE(dialog().Visible);
  EXPECT_EQ(calls, std::vector<std::string>{"DropItem 2 1"});
  calls.clear();
  // An ordinary stack asks first: the dialog proposes all 8, and nothing is sent before it is
  // confirmed.
  Fill(3, 4, 8);
  dialog().OpenDrop(3);
  EXPECT_TRUE(dialog().Visible);
  EXPECT_EQ(text(), "8");
  EXPECT_TRUE(calls.empty());
}

TEST_F(QuantityDialog, ConfirmSendsOnlyACountBetweenOneAndTheCurrentStack) {
  // This 2 comes back as the last number of the expected UseItem call.
  ItemHooks.EquipFormCharacter = [] { return 2; };
  struct Case {
    const char* what;
    // 1 opens a split from slot 2 to slot 7, 2 a drop and 3 a use.
    int mode;
    const char* typed;
    std::vector<std::string> calls;
  } cases[] = {{"split 4", 1, "4", {"MoveItem 2 4 7"}}, {"drop all", 2, "10", {"DropItem 2 10"}},
               {"use 3", 3, "3", {"UseItem 2 3 0 2"}},  {"zero", 1, "0", {}},
               {"stack shrank below", 1, "11", {}},     {"empty text counts one", 2, "", {"DropItem 2 1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    Fill(2, 4, 10);
    Fill(7, 0, 0);
    if (c.mode == 1) dialog().OpenSplit(2, 7);
    if (c.mode == 2) dialog().OpenDrop(2);
    if (c.mode == 3) dialog().OpenUse(2);
    // SetText does not clamp as typing does, so "11" reaches Confirm against a stack of 10.
    // Confirm has to compare with the stack itself and sends nothing, but the dialog still closes.
    dialog().Editor->SetText(c.typed);
    uint16_t enter = platform::VK_RETURN;
    input().KeyDown(enter, 0);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(dialog().Visible);
  }
}

TEST_F(QuantityDialog, TypingClampsToTheMaximumAndTheArrowsStopAtTheStackAndZero) {
  Fill(2, 4, 12);
  dialog().OpenUse(2);
  dialog().Editor->SetText("");
  input().KeyPress('9');
  EXPECT_EQ(text(), "9");
  // The second 9 would make 99, which is above the stack of 12, so the text becomes 12.
  input().KeyPress('9');
  EXPECT_EQ(text(), "12");
  input().KeyPress('x');
  EXPECT_EQ(text(), "12");
  dialog().Increment();
  EXPECT_EQ(text(), "12");
  dialog().Editor->SetText("11");
  dialog().Increment();
  EXPECT_EQ(text(), "12");
  dialog().Editor->SetText("1");
  dialog().Decrement();
  EXPECT_EQ(text(), "0");
  dialog().Decrement();
  EXPECT_EQ(text(), "0");
  dialog().Editor->SetText("");
  // The arrows take an empty field as 0: down stays at 0 and up gives 1. Confirm, in contrast,
  // counts an empty field as 1.
  dialog().Decrement();
  EXPECT_EQ(text(), "0");
  dialog().Editor->SetText("");
  dialog().Increment();
  EXPECT_EQ(text(), "1");
}

TEST_F(QuantityDialog, TheNumberIsEditedWhereTheCaretStands) {
  using namespace platform;
  constexpr uint16_t kType = 0;  // the digit after it is typed
  // In the clamping case the first 9 makes 9345, which is allowed; the second makes 99345, so the
  // text becomes 9999 and the caret goes to its end. In the Delete case the caret moves from 3 to
  // 1 and the 4 after it is removed.
  const struct {
    const char* what;
    std::string start;
    std::vector<uint16_t> keys;  // keys, or kType followed by a digit
    std::string text;
    int32_t caret;
  } cases[] = {
      {"type, Backspace, type", "", {kType, '1', kType, '2', VK_BACK, kType, '3'}, "13", 2},
      {"Backspace in the middle", "345", {VK_HOME, VK_RIGHT, VK_BACK}, "45", 0},
      {"Home then a digit", "345", {VK_HOME, kType, '1'}, "1345", 1},
      {"a digit past the maximum clamps", "345", {VK_HOME, kType, '9', kType, '9'}, "9999", 4},
      {"Delete after the caret", "345", {VK_LEFT, VK_LEFT, VK_DELETE}, "35", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(2, 4, 12);
    dialog().OpenUse(2);
    // Raised above the stack of 12 so that three and four digits can stand without being clamped.
    dialog().Maximum = 9999;
    dialog().Editor->SetText(c.start);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == kType) {
        // A typed digit takes two entries, so the index moves on here as well. Digits go in as
        // characters, the others as keys.
        input().KeyPress(static_cast<char>(c.keys[++i]));
      } else {
        uint16_t key = c.keys[i];
        input().KeyDown(key, 0);
      }
    }
    const TSe_Editor& e = *dialog().Editor;
    EXPECT_EQ(e.Text, c.text);
    EXPECT_EQ(e.TextLength, static_cast<int32_t>(e.Text.size()));
    EXPECT_EQ(e.CaretPos, c.caret);
    // Right-aligned: the digits end at the field's right edge.
    const TSe_Editor::TView v = e.GetView();
    EXPECT_EQ(e.ShownText(), c.text);
    // Each digit is 8 pixels wide: "45" has to start 16 pixels left of TextX.
    EXPECT_EQ(v.DrawX + 8 * static_cast<int32_t>(c.text.size()), e.TextX);
    dialog().Hide();
  }
}

TEST_F(QuantityDialog, TheFieldIsTheRightAlignedDigitsOnlyEditor) {
  const TSe_Editor& e = *dialog().Editor;
  EXPECT_EQ(e.Alignment, 2);
  EXPECT_EQ(e.InputFilter, 1);
  EXPECT_EQ(e.TextStyle, 2);
  EXPECT_EQ(e.VisibleChars, 8);  // (76 - 4 - 2) div 8
  // This is 162, the right edge at which the digits end.
  EXPECT_EQ(e.TextX, 94 + 76 - 6 - 2);
  EXPECT_EQ(e.TextColor, 0xF6F6F6u);
}

TEST_F(QuantityDialog, TheButtonsConfirmAndCancelAndEscClosesIt) {
  Fill(2, 4, 10);
  dialog().OpenUse(2);
  dialog().CancelButton->PerformClick();
  EXPECT_FALSE(dialog().Visible);
  EXPECT_TRUE(calls.empty());
  dialog().OpenUse(2);
  dialog().OkButton->PerformClick();
  // Nothing was typed, so the count of 1 is what OpenUse proposed.
  EXPECT_EQ(calls, std::vector<std::string>{"UseItem 2 1 0 0"});
  dialog().OpenUse(2);
  EXPECT_TRUE(registry().CloseTopWindow());
  EXPECT_FALSE(dialog().Visible);
}

}  // namespace
}  // namespace widgets_test
