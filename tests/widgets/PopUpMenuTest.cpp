/*
 * Drives a pop-up menu through the window registry and through direct calls: its height, running
 * an item's handler, and the ways it closes. The handlers append the caption and the menu's
 * visibility at that moment to one shared vector, so "b:1" tells both which handler ran and that
 * the menu was still open. Mouse tests move first and then run a frame, because closing on leave
 * happens during the frame.
 */
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Form.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

// A registered menu at (20, 20) with its list at (5, 5), 80 wide, three items of row height 20, and
// another window at (150, 0).
class PopUpMenu : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    menu = std::make_unique<TSe_PopUpMenu>();
    menu->SetupPicture("", 20, 20, 90, 0, false);
    menu->PixelHit = false;
    menu->SetListBounds(5, 5, 80, 0);
    // The lambda copies the pointer to a string literal, so it stays valid after the loop has
    // ended.
    for (const char* caption : {"a", "b", "c"})
      menu->AddItem(caption, [this, caption] {
        chosen.push_back(std::string(caption) + ":" + std::to_string(menu->Visible));
      });
    other = std::make_unique<TSe_Form>();
    other->SetupPicture("", 150, 0, 40, 40, false);
    other->PixelHit = false;
    other->Visible = true;
    registry().AddWindow(other.get());
    registry().AddWindow(menu.get());
  }
  void Hover(int x, int y) {
    MoveMouse(x, y);
    Frame();
  }

  std::unique_ptr<TSe_PopUpMenu> menu;
  std::unique_ptr<TSe_Form> other;
  std::vector<std::string> chosen;
};

TEST_F(PopUpMenu, ItsHeightFollowsTheItemsTheListOffsetAndTheExtraHeight) {
  // The heights in this test fit list top 5 + rows x 20 + extra height + 1: 5 + 60 + 0 + 1 = 66,
  // 70 with an extra height of 4, and 10 once there are no rows.
  EXPECT_EQ(menu->Height, 66);
  EXPECT_EQ(menu->ItemList->Height, 60);
  EXPECT_EQ(menu->ItemList->VisibleRows, 3);
  menu->ExtraHeight = 4;
  menu->Relayout();
  EXPECT_EQ(menu->Height, 70);
  menu->Clear();
  EXPECT_EQ(menu->ChosenIndex, -1);
  EXPECT_TRUE(menu->Handlers.empty());
  menu->Relayout();
  EXPECT_EQ(menu->Height, 10);
}

TEST_F(PopUpMenu, AnEmptyCaptionLeavesTheItemsAndTheirHandlersAlone) {
  menu->AddItem("", [this] { chosen.push_back("empty"); });
  ASSERT_EQ(menu->ItemList->LineCount(), 3);
  ASSERT_EQ(menu->Handlers.size(), 3u);
  // A handler stored without its row would shift the pairing of rows and handlers. Index 2 still
  // reaches "c".
  menu->ItemChosen(2);
  EXPECT_EQ(chosen, (std::vector<std::string>{"c:1"}));
  EXPECT_EQ(menu->Height, 66);
}

TEST_F(PopUpMenu, AClickRunsTheHandlerThenClosesAndKeepsTheIndex) {
  menu->Show();
  Hover(30, 20 + 5 + 25);  // row 1
  input().MouseDown(0, 0, 30, 50, 0);
  EXPECT_TRUE(menu->Visible) << "a press on its own item list keeps it open";
  input().Click();
  EXPECT_EQ(chosen, (std::vector<std::string>{"b:1"}));
  EXPECT_FALSE(menu->Visible);
  EXPECT_EQ(menu->ChosenIndex, 1);
}

TEST_F(PopUpMenu, AnItemWithoutHandlerOnlyCloses) {
  menu->Clear();
  menu->AddItem("x", nullptr);
  menu->Show();
  // The index is recorded even though there is no handler to run.
  menu->ItemChosen(0);
  EXPECT_FALSE(menu->Visible);
  EXPECT_EQ(menu->ChosenIndex, 0);
}

TEST_F(PopUpMenu, LeavingItOrPressingElsewhereClosesIt) {
  menu->Show();
  Hover(30, 30);
  EXPECT_TRUE(menu->Visible);
  Hover(10, 10);  // off the menu: closed in the same frame
  EXPECT_FALSE(menu->Visible);

  menu->CloseOnLeave = false;
  menu->Show();
  // This point lies on the other window. With CloseOnLeave off, only the press there closes the
  // menu.
  Hover(160, 10);
  EXPECT_TRUE(menu->Visible);
  input().MouseDown(0, 0, 160, 10, 0);
  EXPECT_FALSE(menu->Visible);
}

}  // namespace
}  // namespace widgets_test
