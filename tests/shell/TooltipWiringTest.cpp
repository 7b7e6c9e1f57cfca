// The item tooltip on the started client: which icons under the mouse ask for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hud/Se_PopInfoForm.h"
#include "items/SM_PackItem.h"
#include "support/ShellFixture.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint16_t kBag = 301;

class TooltipWiring : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    // This one-row table takes the place of whatever StartUp left in the global FItem, so item 301
    // is the only record written to it.
    FItem = std::make_unique<TFItem>();
    std::string bag = tables_test::Record(table_rows::kItem, kBag);
    tables_test::PutText(bag, 0, "Bag");
    FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, {bag}));
  }
  void TearDown() override {
    FItem.reset();
    ShellFixture::TearDown();
  }
  // Makes an icon without a parent whose record starts with the item id, low byte first: 301
  // becomes 45 and 1, since 45 + 1 * 256 = 301.
  template <class Icon>
  static std::unique_ptr<Icon> Holding(uint16_t id) {
    auto icon = std::make_unique<Icon>(nullptr);
    icon->SetSize(32, 32);
    icon->Record[0] = uint8_t(id);
    icon->Record[1] = uint8_t(id >> 8);
    return icon;
  }
};

TEST_F(TooltipWiring, BagPositionsKeepToTheirOwnHint) {
  ASSERT_TRUE(Se_PopInfoForm && WidgetHooks.UpdateTooltips);
  auto slot = Holding<TSM_PackItem>(kBag);
  auto position = Holding<TSM_Pack>(kBag);
  const struct {
    TSe_GrBasic* hovered;
    bool shown;
  } cases[] = {{slot.get(), true}, {position.get(), false}, {slot.get(), true}, {nullptr, false}};
  // The order matters: the bag position and the null pointer each come after a slot that showed
  // the tooltip, so both must hide it and not merely leave it closed.
  for (const auto& c : cases) {
    WidgetHooks.UpdateTooltips(c.hovered);
    EXPECT_EQ(Se_PopInfoForm->Visible, c.shown) << (c.hovered == position.get() ? "bag position" : "other");
  }
}

}  // namespace
