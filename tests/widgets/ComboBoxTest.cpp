/*
 * Exercises a combo box inside a plain window: the size and place of its drop list, selection by
 * wheel and by list, and the conditions that close the list. DropDown toggles the list, and
 * choosing a line copies its text into the editor. The closing rules are evaluated per frame, so
 * those tests move the mouse or the focus and then call Frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/CL_ComboBox.h"
#include "widgets/CL_ListBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedForm.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/WidgetFixture.h"

namespace {

class ComboBoxTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window = std::make_unique<TSe_FixedForm>();
    window->SetupPicture("", 0, 0, kW, kH, false);
    window->Show();
    registry().AddWindow(window.get());
    combo = new TCL_ComboBox(window.get());
    combo->SetupPicture("", 10, 10, 100, 18, false);
  }
  // The combo was created with the window as its parent and is not deleted here; the pointer must
  // not be used after this reset.
  void TearDown() override {
    window.reset();
    WidgetTest::TearDown();
  }
  void AddItems(int count) {
    for (int i = 0; i < count; ++i) combo->AddItem("item" + std::to_string(i));
  }

  std::unique_ptr<TSe_FixedForm> window;
  TCL_ComboBox* combo = nullptr;
};

TEST_F(ComboBoxTest, DropListGrowsToSixRowsThenScrolls) {
  struct Case {
    int items;
    int rows;
    bool bar;
    int listWidth;
  };
  // The drop list is the editor and the button wide: 113.
  for (const Case c : {Case{4, 4, false, 106}, Case{9, 6, true, 96}}) {
    // Without a bar the inner list is 7 narrower than the 113 of the drop list; the bar takes
    // another 10, giving 96. Nine items stop at six rows.
    SCOPED_TRACE(c.items);
    combo->ClearItems();
    AddItems(c.items);
    TCL_ListBox& box = *combo->DropList;
    EXPECT_EQ(box.Height, c.rows * box.List->RowHeight + 7);
    EXPECT_EQ(box.List->Height, c.rows * box.List->RowHeight + 5);
    EXPECT_EQ(box.ListScrollBar->Visible, c.bar);
    EXPECT_EQ(box.List->Width, c.listWidth);
  }
}

TEST_F(ComboBoxTest, DropButtonOpensUnderOrAboveTheEditor) {
  AddItems(3);
  // Positions of the button and the list are relative to the combo: 100 is the editor's width and
  // 18 its height.
  EXPECT_EQ(combo->DropButton->X, 100);
  EXPECT_EQ(combo->DropList->Y, 18);
  combo->DropDown();
  EXPECT_TRUE(combo->DropList->Visible);
  EXPECT_EQ(input().FFocusedObject, combo->DropList);
  combo->DropDown();
  EXPECT_FALSE(combo->DropList->Visible);
  // Near the bottom of the 150-px screen the list opens above, 5 px away.
  combo->SetPosition(10, 120);
  combo->DropDown();
  // At y 120 the editor ends at 138, which leaves only 12 pixels below it. Moving the combo back
  // restores the lower place without another DropDown.
  EXPECT_EQ(combo->DropList->Y, -combo->DropList->Height - 5);
  combo->SetPosition(10, 10);
  EXPECT_EQ(combo->DropList->Y, 18);
}

TEST_F(ComboBoxTest, WheelSelectsAndReports) {
  AddItems(3);
  std::vector<int> changes;
  combo->OnItemChange = [&](int index) { changes.push_back(index); };
  bool handled = false;
  // Nothing is selected at first, so the first step down reaches item 0.
  combo->MouseWheelDown(0, TPoint{}, handled);
  EXPECT_EQ(combo->GetItemIndex(), 0);
  EXPECT_EQ(combo->Text, "item0");
  combo->MouseWheelDown(0, TPoint{}, handled);
  combo->MouseWheelDown(0, TPoint{}, handled);
  combo->MouseWheelDown(0, TPoint{}, handled);  // at the last item: nothing
  combo->MouseWheelUp(0, TPoint{}, handled);
  EXPECT_EQ(changes, (std::vector<int>{0, 1, 2, 1}));
  EXPECT_EQ(combo->Text, "item1");
  combo->SetItemIndex(0);  // quiet
  // Already at the first item, so the wheel reports nothing; together with the quiet SetItemIndex
  // this keeps the count at four.
  combo->MouseWheelUp(0, TPoint{}, handled);
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(ComboBoxTest, ChoosingALinePutsItsTextAndCloses) {
  AddItems(3);
  int after = 0;
  combo->OnAfterChoose = [&] { ++after; };
  combo->DropDown();
  combo->DropList->SetItemIndex(2);
  combo->DropList->ItemChosen(2);
  EXPECT_EQ(combo->Text, "item2");
  EXPECT_FALSE(combo->DropList->Visible);
  EXPECT_EQ(after, 1);
  combo->DropList->ItemChosen(-1);  // nothing chosen: nothing fires
  EXPECT_EQ(after, 1);
}

TEST_F(ComboBoxTest, ListClosesWhenTheMouseLeavesIt) {
  AddItems(3);
  combo->DropDown();
  // Leaving counts only after the mouse has been over the list; otherwise a list opened by the
  // button would close before it could be reached. MouseEntered remembers this and is reset on
  // closing.
  MoveMouse(5, 140);  // never over it yet: stays
  Frame();
  EXPECT_TRUE(combo->DropList->Visible);
  const TRect r = combo->DropList->GetScreenRect();
  MoveMouse(r.Left + 5, r.Top + 5);
  Frame();
  EXPECT_TRUE(combo->DropList->MouseEntered);
  MoveMouse(5, 140);
  Frame();
  EXPECT_FALSE(combo->DropList->Visible);
  EXPECT_FALSE(combo->DropList->MouseEntered);
  EXPECT_EQ(combo->Text, "");
}

TEST_F(ComboBoxTest, ListWithCloseOnFocusLossFollowsTheFocus) {
  AddItems(3);
  combo->DropList->CloseOnFocusLoss = true;
  combo->DropDown();
  Frame();
  EXPECT_TRUE(combo->DropList->Visible);
  // Focus on the combo itself still counts as belonging to the list; only focus on the window
  // outside closes it.
  input().SetFocus(combo);
  Frame();
  EXPECT_TRUE(combo->DropList->Visible);
  input().SetFocus(window.get());
  Frame();
  EXPECT_FALSE(combo->DropList->Visible);
}

}  // namespace
