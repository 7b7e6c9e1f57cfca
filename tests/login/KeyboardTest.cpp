/*
 * Covers the on-screen keyboard: how its 36 keys are shuffled, where they sit, how they type into
 * an editor and how the keyboard places itself beside its owner. Open ties it to an owner and a
 * target editor, Render moves it next to the owner unless Fixed is set, and Hide lets go of both.
 * Expected positions rest on the fixture's 1024 x 768 screen and 300 x 200 owner.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "login/LH_MinKeyboard.h"
#include "login/SM_KeyBoard.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedForm.h"
#include "widgets/WidgetFixture.h"

namespace {

class KeyboardTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    owner = std::make_unique<TSe_FixedForm>();
    owner->SetupPicture("", 100, 100, 300, 200, false);
    editor = new TSe_Editor(owner.get());
    editor->SetupPicture("", 10, 10, 100, 18, false);
    editor->SetMaxLength(12);
  }
  void TearDown() override {
    owner.reset();
    WidgetTest::TearDown();
  }

  // The characters of the keys by slot, as the keyboard shows them now.
  static std::string Layout(const TLH_MinKeyboard& keyboard) {
    std::string out;
    // Keys is read in slot order and Tag gives the character, so the text follows a shuffle.
    for (const TSe_Button* key : keyboard.Keys) out += TLH_MinKeyboard::KeyChar(key->Tag);
    return out;
  }

  std::unique_ptr<TSe_FixedForm> owner;
  TSe_Editor* editor = nullptr;
};

TEST_F(KeyboardTest, ShufflesKeepEveryTripleWholeInItsBlock) {
  TLH_MinKeyboard keyboard;
  EXPECT_EQ(Layout(keyboard), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  std::mt19937 rng(7);
  // n itself is a possible result, and the fixed seed repeats the same sequence on each run.
  keyboard.RandomUpTo = [&rng](int n) { return std::uniform_int_distribution<int>(0, n)(rng); };
  const std::string triples[] = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR",
                                 "STU", "VWX", "YZ0", "123", "456", "789"};
  std::map<std::string, int> firstBlockSeen;
  for (int round = 0; round < 200; ++round) {
    keyboard.ShuffleKeys();
    const std::string layout = Layout(keyboard);
    std::string sorted;
    for (int block = 0; block < 12; ++block) {
      const std::string three = layout.substr(block * 3, 3);
      EXPECT_NE(std::find(std::begin(triples), std::end(triples), three), std::end(triples)) << layout;
      sorted += three;
    }
    // Finding all 36 characters once shows that no triple was lost or used twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    ++firstBlockSeen[layout.substr(0, 3)];
  }
  // Every triple reaches the first block.
  EXPECT_EQ(firstBlockSeen.size(), 12u);
}

TEST_F(KeyboardTest, KeysSitInThreeBlocksPerRow) {
  TLH_MinKeyboard keyboard;
  // Width 279: 279 div 2 - 130 = 9; columns 0-2 three to the left, 6-8 three to the right.
  const int expectedX[9] = {6, 35, 64, 96, 125, 154, 186, 215, 244};
  for (int slot = 0; slot < TLH_MinKeyboard::kKeys; ++slot) {
    // Keys are 29 apart within a block: column 3 is 9 + 3 * 29 = 96, and column 6 is 9 + 6 * 29 +
    // 3 = 186.
    EXPECT_EQ(keyboard.Keys[slot]->X, expectedX[slot % 9]) << slot;
    EXPECT_EQ(keyboard.Keys[slot]->Y, 18 + 29 * (slot / 9)) << slot;
  }
  TSM_KeyBoard login;
  EXPECT_TRUE(login.Fixed);
  login.RandomUpTo = [](int) { return 0; };
  login.ShuffleKeys();
  // Width 316: 316 div 2 - 130 = 28, and 13 lower.
  EXPECT_EQ(login.Keys[0]->X, 25);
  EXPECT_EQ(login.Keys[0]->Y, 31);
  EXPECT_EQ(login.Keys[35]->Y, 31 + 3 * 29);
}

TEST_F(KeyboardTest, KeysTypeIntoTheTargetUpToItsLimit) {
  TLH_MinKeyboard keyboard;
  keyboard.KeyPressed(0);  // hidden and detached: nothing
  EXPECT_EQ(editor->Text, "");
  keyboard.Open(owner.get(), editor);
  keyboard.KeyPressed(0);
  keyboard.KeyPressed(35);
  EXPECT_EQ(editor->Text, "A9");
  EXPECT_EQ(input().FFocusedObject, editor);
  editor->SetText("ABCDEFGHIJKL");
  // The text already has the 12 characters allowed, so the key is ignored.
  keyboard.KeyPressed(2);
  EXPECT_EQ(editor->Text, "ABCDEFGHIJKL");
  keyboard.ClearButton->OnLeftUp();
  EXPECT_EQ(editor->Text, "");
  keyboard.Hide();
  EXPECT_EQ(keyboard.Target, nullptr);
  EXPECT_EQ(keyboard.Owner, nullptr);
  keyboard.KeyPressed(1);
  EXPECT_EQ(editor->Text, "");
}

// Below is tried first, then right, then left. With the owner at y 400 the lower edge would be 400
// + 200 + 181 = 781, past 768, so x becomes 100 + 300 = 400. With the owner at x 500 the right
// edge would reach 1079, past 1024, so x becomes 500 - 279 = 221.
TEST_F(KeyboardTest, FollowsItsOwnerUnderRightOrLeft) {
  struct Case {
    const char* name;
    int ownerX, ownerY;
    int x, y;
  };
  // The owner is 300 x 200; the keyboard 279 x 181 on a 1024 x 768 surface.
  const Case cases[] = {
      {"room below", 100, 100, 100, 300},
      {"no room below: right", 100, 400, 400, 400},
      {"no room below or right: left", 500, 400, 221, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLH_MinKeyboard keyboard;
    owner->SetPosition(c.ownerX, c.ownerY);
    keyboard.Open(owner.get(), editor);
    keyboard.Render(input());
    EXPECT_EQ(keyboard.X, c.x);
    EXPECT_EQ(keyboard.Y, c.y);
  }
}

// Without Fixed, Render would move the keyboard below the owner, to 100, 300.
TEST_F(KeyboardTest, FixedKeyboardKeepsItsPlace) {
  TLH_MinKeyboard keyboard;
  keyboard.Open(owner.get(), editor);
  keyboard.SetPosition(50, 60);
  keyboard.Fixed = true;
  keyboard.Render(input());
  EXPECT_EQ(keyboard.X, 50);
  EXPECT_EQ(keyboard.Y, 60);
}

}  // namespace
