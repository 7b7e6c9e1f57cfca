// The quick-sale filter: its 39 boxes from the flags on showing, the all box, OK storing the flags
// and re-applying the filter only while the sell window is shown, and closing without OK.
#include <gtest/gtest.h>

#include <array>

#include "missions/ZW_SellQuicklyForm.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/WidgetFixture.h"

namespace {

class SellQuickly : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    QuickSaleHooks.Flag = [this](int i) { return flags[size_t(i)] != 0; };
    QuickSaleHooks.StoreFlags = [this](const std::array<uint8_t, 39>& f) { flags = f; };
    QuickSaleHooks.SellWindowShown = [this] { return sellShown; };
    QuickSaleHooks.ApplyQuickFilter = [this] { ++applied; };
    form = std::make_unique<TZW_SellQuicklyForm>();
  }
  void TearDown() override {
    form.reset();
    QuickSaleHooks = {};
    WidgetTest::TearDown();
  }
  void Click(TLH_CheckBox& b) {
    b.Checked = !b.Checked;  // what a click on the box does before its event
    b.OnLeftUp();
  }
  int CheckedCount() const {
    int n = 0;
    for (const TLH_CheckBox* b : form->Boxes) n += b->Checked ? 1 : 0;
    return n;
  }
  std::unique_ptr<TZW_SellQuicklyForm> form;
  std::array<uint8_t, 39> flags{};
  bool sellShown = false;
  int applied = 0;
};

TEST_F(SellQuickly, TheAllBoxAndOkTurnEveryFlagOn) {
  form->Show();
  EXPECT_EQ(CheckedCount(), 0);
  Click(*form->AllBox);
  form->Confirm();
  for (uint8_t f : flags) EXPECT_EQ(f, 1);
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(applied, 0);         // the sell window is closed: only stored
  EXPECT_EQ(CheckedCount(), 0);  // hiding unchecks
  form->Show();
  EXPECT_EQ(CheckedCount(), 39);
  EXPECT_TRUE(form->AllBox->Checked);
}

TEST_F(SellQuickly, UncheckingOneUnchecksTheAllBoxAndClosingKeepsTheFlags) {
  flags.fill(1);
  form->Show();
  Click(*form->Boxes[20]);
  EXPECT_FALSE(form->AllBox->Checked);
  Click(*form->Boxes[20]);
  EXPECT_TRUE(form->AllBox->Checked);
  Click(*form->Boxes[36]);
  form->Hide();
  for (uint8_t f : flags) EXPECT_EQ(f, 1);
}

TEST_F(SellQuickly, OkWithTheSellWindowShownAppliesTheFilter) {
  sellShown = true;
  flags[38] = 1;
  form->Show();
  Click(*form->Boxes[0]);
  form->Confirm();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(flags[0], 1);
  EXPECT_EQ(flags[38], 1);
  EXPECT_EQ(flags[1], 0);
}

}  // namespace
