/*
 * Drives the dialog widgets by hand and checks the state they end up in. The first fixture
 * supplies two parent forms and a click helper that calls the release handler directly, so no
 * mouse hit-testing is involved; drawing tests call Paint or Render and then read fields or
 * pixels. The second fixture adds a list under the first form and gathers its parallel per-line
 * arrays into rows, so that one comparison covers text, tag, colours and style.
 */
#include <string>
#include <vector>

#include "widgets/LH_CheckBox.h"
#include "widgets/LH_FixedButton.h"
#include "widgets/LH_LightObj.h"
#include "widgets/LH_MyScrollButton.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/LH_SelectText.h"
#include "widgets/LH_TabButton.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

class DialogControls : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window.SetupPicture("", 0, 0, 200, 150, false);
    window.Visible = true;
    other.Visible = true;
  }
  // A release on a button that the left button went down on.
  void Click(TSe_FixedButton& button) {
    input().FFocusedObject = &button;
    // Armed stands in for the press; the check box test relies on a release without it changing
    // nothing.
    button.Armed = true;
    button.LeftMouseUp(0, 0, 0);
  }
  TSe_Form window;
  TSe_Form other;
};

TEST_F(DialogControls, ACheckBoxTogglesOnlyOnAClickThatStartedOnIt) {
  auto* box = new TLH_CheckBox(&window);
  Click(*box);
  EXPECT_TRUE(box->Checked);
  // Focus still points at the box from the click before, so Armed alone decides here.
  box->Armed = false;  // pressed elsewhere
  box->LeftMouseUp(0, 0, 0);
  EXPECT_TRUE(box->Checked);
  Click(*box);
  EXPECT_FALSE(box->Checked);
  box->SetFontSize(14);
  EXPECT_EQ(box->LabelFontSize, 16);
  box->SetFontSize(24);
  EXPECT_EQ(box->LabelFontSize, 24);
  box->SetLabel("", 1, 2, 3);
  EXPECT_EQ(box->LabelStyle, 1) << "an empty label changes nothing";
}

TEST_F(DialogControls, RadioBoxesAndTabsAreExclusiveWithinOneParentOnly) {
  TLH_RadioBox* radios[3];
  for (auto*& radio : radios) radio = new TLH_RadioBox(&window);
  auto* elsewhere = new TLH_RadioBox(&other);
  elsewhere->Checked = true;
  // Writing Checked directly skips the exclusive handling, so two boxes can be on at once; the
  // click on the middle one has to clear a neighbour on each side.
  radios[0]->Checked = radios[2]->Checked = true;
  Click(*radios[1]);
  EXPECT_FALSE(radios[0]->Checked);
  EXPECT_TRUE(radios[1]->Checked);
  EXPECT_FALSE(radios[2]->Checked);
  EXPECT_TRUE(elsewhere->Checked);

  auto* first = new TLH_TabButton(&window);
  auto* second = new TLH_TabButton(&window);
  Click(*first);
  Click(*second);
  EXPECT_FALSE(first->Latched);
  EXPECT_TRUE(second->Latched);
}

TEST_F(DialogControls, AChosenButtonIsDrawnPressed) {
  TLH_FixedButton button(&window);
  button.Chosen = true;
  button.Paint();
  EXPECT_EQ(button.ButtonState, 2);
}

TEST_F(DialogControls, ALightStepsThroughItsRowsEvery200Ms) {
  auto* light = new TLH_LightObj(&window);
  light->SetupPicture("", 0, 0, 10, 10, false);
  light->FrameCount = 4;
  std::vector<int32_t> rows;
  for (int i = 0; i < 6; ++i) {
    light->Render(input());
    rows.push_back(light->SrcY);
    // 205 ms is just over the 200 ms period. The first two renders both show row 0, then each one
    // moves on by the cell height of 10 until the fourth row, at 30, wraps to 0.
    clock.Advance(205);
  }
  EXPECT_EQ(rows, (std::vector<int32_t>{0, 0, 10, 20, 30, 0}));
  light->Render(input());
  EXPECT_EQ(light->SrcY, 10);
  clock.Advance(195);
  light->Render(input());
  EXPECT_EQ(light->SrcY, 10) << "not before 200 ms";
}

TEST_F(DialogControls, ADisabledSliderIgnoresInputButIsDrawn) {
  TLH_MyScrollButton slider(&window);
  slider.SetupPicture("", 0, 0, 106, 16, false);
  slider.SetVertical(false);
  EXPECT_EQ(slider.FillWidth(), 0);
  slider.Paint();  // no range yet: no gauge, no division by zero
  slider.SetRange(101, 1);
  bool handled = false;
  slider.MouseWheelDown(0, TPoint{}, handled);
  slider.LeftMouseDown(0, 100, 8);
  EXPECT_EQ(slider.Position, 0);
  slider.InputEnabled = true;
  slider.MouseWheelDown(0, TPoint{}, handled);
  EXPECT_GT(slider.Position, 0);
  slider.SetScrollPos(50);
  EXPECT_EQ(slider.FillWidth(), 49);
}

// A list at (10, 10), 100 x 160: 8 rows of 20.
class ItemList : public DialogControls {
 protected:
  void SetUp() override {
    DialogControls::SetUp();
    list = new TLH_SelectText(&window);
    list->SetBounds(10, 10, 100, 160);
  }
  struct Item {
    std::string text;
    int32_t tag;
    uint32_t color, outline;
    uint8_t style;
    bool operator==(const Item&) const = default;
  };
  // The size checks are EXPECT because an ASSERT cannot be used in a function that returns a
  // value. With equal sizes, the accessors below read the same row from each array.
  std::vector<Item> Items() const {
    std::vector<Item> items;
    EXPECT_EQ(list->Tags.size(), list->Lines.size());
    EXPECT_EQ(list->TextColors.size(), list->Lines.size());
    EXPECT_EQ(list->OutlineColors.size(), list->Lines.size());
    EXPECT_EQ(list->Styles.size(), list->Lines.size());
    for (int32_t i = 0; i < list->LineCount(); ++i)
      items.push_back(Item{list->GetLine(i), list->ItemTag(i), list->ItemTextColor(i),
                           list->ItemOutlineColor(i), list->ItemStyle(i)});
    return items;
  }
  TLH_SelectText* list = nullptr;
};

TEST_F(ItemList, DeleteAndInsertKeepTheItemDataWithTheirLines) {
  for (int i = 0; i < 4; ++i)
    list->AddItem(std::string(1, char('A' + i)), i + 1, 100u + i, 200u + i, static_cast<uint8_t>(i));
  list->AddItem("", 9, 9, 9, 9);
  list->DeleteLine(1);
  list->DeleteLine(7);
  EXPECT_EQ(Items(),
            (std::vector<Item>{{"A", 1, 100, 200, 0}, {"C", 3, 102, 202, 2}, {"D", 4, 103, 203, 3}}));
  // The position comes third, after the tag: 0 puts E in front and moves the other rows down with
  // their data.
  list->InsertItem("E", 5, 0, 104, 204, 4);
  list->InsertItem("", 6, 0, 0, 0, 0);
  list->SetItemColors(3, 1, 2, 5);
  EXPECT_EQ(Items(),
            (std::vector<Item>{
                {"E", 5, 104, 204, 4}, {"A", 1, 100, 200, 0}, {"C", 3, 102, 202, 2}, {"D", 4, 1, 2, 5}}));
  // With four rows, 4 and -1 are out of range and give defaults: tag 0, text colour 0xFFFF, style
  // 2.
  EXPECT_EQ(list->ItemTag(4), 0);
  EXPECT_EQ(list->ItemTextColor(-1), 0x0000FFFFu);
  EXPECT_EQ(list->ItemStyle(4), 2);
  list->Clear();
  EXPECT_TRUE(Items().empty());
}

TEST_F(ItemList, TheSelectionBarShowsOnlyWithAScrollBar) {
  for (const char* text : {"a", "b", "c"}) list->AddItem(text, 0, 0, 0, 1);
  list->SelectItem(1);
  EXPECT_EQ(list->SelectedItem, 1);
  // The middle of row 1: half of the 100 px width across, and down 20 for one row, less 2, plus
  // half a row, which is the point (60, 38).
  const int x = 10 + 50, y = 10 + 20 - 2 + 10;
  list->Paint();
  EXPECT_EQ(At(x, y), 0xFFFF);
  TSe_ScrollButton bar;
  list->SetScrollButton(&bar);
  // Three lines fit the eight rows, so nothing needs scrolling; the attached scroll bar is enough
  // for the selection to show.
  bar.SetRange(3, 8);
  list->Paint();
  EXPECT_NE(At(x, y), 0xFFFF);
  EXPECT_EQ(At(x, y + 20), 0xFFFF) << "only the selected row";
}

TEST_F(ItemList, ASelectionPictureSetsTheRowHeight) {
  Picture("sel_bar", 20, 24, [](int, int) { return Rgb{0, 0, 255}; });
  list->SetSelectionPicture("sel_bar");
  EXPECT_EQ(list->RowHeight, 24);
  // Integer division: 160 / 24 gives 6 whole rows, and the 16 px left over hold none.
  EXPECT_EQ(list->VisibleRows, 160 / 24);
  list->SetSelectionPicture("no_such_picture");
  EXPECT_EQ(list->RowHeight, 24);
}

}  // namespace
}  // namespace widgets_test
