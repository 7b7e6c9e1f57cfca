// The ground table as the family-23 ground messages fill and empty it, and the drop and pick-up
// flights.
#include <gtest/gtest.h>

#include "characters/Light.h"
#include "items/GdThingManage.h"
#include "items/GroundSeams.h"
#include "items/ItemFixture.h"
#include "shell/GroundWiring.h"

namespace items_test {
namespace {

// Each test fills the table through the same RevMsg path that the wired ground handlers serve,
// then looks at GdThingManage directly.
class GroundManageTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    WireGround(*FConnect);
    // Knows kPotion alone; any other id reports that it was not found. The manager is built after
    // this hook and the wiring are in place.
    ItemHooks.FindItem = [](uint16_t id, rItemInfo& out) {
      if (id != kPotion) return false;
      out.Picture = 31;
      return true;
    };
    GdThingManage = std::make_unique<TGdThingManage>();
    // The flight tests compute their heights from these: a pick-up aims at 400 - 20 = 380, a fifth
    // of the figure up, and a drop starts at 400 - 50 = 350, half of it.
    Player->MapX = 500;
    Player->MapY = 400;
    Player->FigureHeight = 100;
  }
  void TearDown() override {
    // A test's ServedFigure hook captures locals by reference, and these are gone by now, so the
    // hooks are emptied before anything else is taken down.
    ground_seams::Hooks = {};
    GdThingManage.reset();
    ItemTest::TearDown();
  }
  static constexpr uint16_t kPotion = 31;
  void Ground(const std::string& payload) { FConnect->RevMsg(23, payload); }
  // Low byte first, and L sends the low word first: 10000 goes out as 16, 39, 0, 0.
  static std::string W(uint16_t v) { return S({uint8_t(v), uint8_t(v >> 8)}); }
  static std::string L(uint32_t v) { return W(uint16_t(v)) + W(uint16_t(v >> 16)); }
  // 23/3: item, X, Y and, when given, the kind.
  void Add(uint16_t item, uint16_t x, uint16_t y, int kind = -1) {
    // A negative kind leaves the byte off altogether, which is a shorter message and not the same
    // as sending kind 0.
    Ground(S({3}) + W(item) + W(x) + W(y) + (kind < 0 ? "" : S({uint8_t(kind)})));
  }
  // Eleven bytes: kind, index, value, X, Y. The value is the item id for kind 1 and the amount of
  // money for kind 2.
  static std::string Entry(uint8_t kind, uint16_t index, uint32_t value, uint16_t x, uint16_t y) {
    return S({kind}) + W(index) + L(value) + W(x) + W(y);
  }
  const TGdThing* At(int index) const { return GdThingManage->Items[size_t(index)].get(); }
  // Lets every flight reach its target and end.
  void LandFlights() {
    // Both draws run at the same advanced time. The tests look at the lights only after the second
    // one, so a flight may use one draw to arrive and the next to be removed.
    now += 1.0;
    GdThingManage->UpdateAndDraw();
    GdThingManage->UpdateAndDraw();
  }
};

TEST_F(GroundManageTest, TheTableHoldsAtMost255ItemsAndRemovesOnlyWhatItHolds) {
  // Same item, same spot: drops never merge, so each takes an index of its own from 1 to 255.
  for (int i = 0; i < 255; ++i) Add(kPotion, 100, 100);
  EXPECT_EQ(GdThingManage->GroundCount, 255);
  Add(kPotion, 100, 100);
  EXPECT_EQ(GdThingManage->GroundCount, 255) << "a full table adds nothing";
  ASSERT_NE(At(0), nullptr) << "entry 0 is the placeholder";

  GdThingManage->ClearGround();
  Add(kPotion, 100, 100);
  // The placeholder, an empty index and one past the table. None of them may touch the single item
  // at index 1 or the count.
  for (const uint16_t index : {0, 7, 300}) {
    SCOPED_TRACE(index);
    Ground(S({2}) + W(index));
    EXPECT_EQ(GdThingManage->GroundCount, 1);
  }
  ASSERT_NE(At(0), nullptr);
  Ground(S({2}) + W(1));
  EXPECT_EQ(At(1), nullptr);
  EXPECT_EQ(GdThingManage->GroundCount, 0);
  Ground(S({2}) + W(1));
  EXPECT_EQ(GdThingManage->GroundCount, 0) << "never below 0";
}

TEST_F(GroundManageTest, OnlyAPickUpFliesTheItemToThePlayer) {
  Add(kPotion, 520, 410);
  Add(kPotion, 530, 410);
  Ground(S({2}) + W(1));
  EXPECT_TRUE(GdThingManage->PickupLights.empty()) << "a 3-byte removal: the item just goes";
  // The extra byte 1 is what marks a pick-up. Without it, as above, the entry is removed with no
  // light.
  Ground(S({2}) + W(2) + S({1}));
  ASSERT_EQ(GdThingManage->PickupLights.size(), 1u);
  const TLight& light = *GdThingManage->PickupLights.front();
  EXPECT_EQ(light.DelayMs, TGdThingManage::kPickupDelayMs);
  EXPECT_EQ(light.TargetY, 400 - 100 / 5);
  LandFlights();
  EXPECT_TRUE(GdThingManage->PickupLights.empty());
}

TEST_F(GroundManageTest, ADropFliesFromItsFigureAndShowsTheItemWhenItLands) {
  THuman served(7);
  served.MapX = 300;
  served.MapY = 200;
  served.FigureHeight = 60;
  const THuman* servedFigure = nullptr;
  // The hook reads servedFigure by reference, so each case below can put the figure there or take
  // it away.
  ground_seams::Hooks.ServedFigure = [&] { return servedFigure; };
  // Kind 1 starts at the player, 400 - 50 = 350; kind 2 at the served figure, 200 - 30 = 170. Kind
  // 2 without such a figure, no kind byte, 0 and an unknown 7 all show the item at once.
  const struct {
    int kind;
    bool serving;
    bool flies;
    int32_t fromY;
  } cases[] = {{1, false, true, 400 - 50}, {2, true, true, 200 - 30}, {2, false, false, 0},
               {-1, false, false, 0},      {0, false, false, 0},      {7, false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Frees index 1 again, which the checks below rely on.
    GdThingManage->ClearGround();
    servedFigure = c.serving ? &served : nullptr;
    Add(kPotion, 520, 410, c.kind);
    ASSERT_NE(At(1), nullptr);
    EXPECT_EQ(At(1)->Shown, !c.flies);
    ASSERT_EQ(GdThingManage->DropLights.size(), c.flies ? 1u : 0u);
    if (!c.flies) continue;
    EXPECT_EQ(GdThingManage->DropLights.front()->DelayMs, 1u) << "the light carries its ground index";
    EXPECT_EQ(GdThingManage->DropLights.front()->Y, c.fromY);
    LandFlights();
    EXPECT_TRUE(At(1)->Shown);
    EXPECT_TRUE(GdThingManage->DropLights.empty());
  }
}

TEST_F(GroundManageTest, TheSceneListRecreatesItsIndicesAndDropsBadEntries) {
  // Index 2 gets the potion and index 4 the money. Index 0 is the placeholder, 300 lies outside
  // the table, the second entry for 4 comes too late, and the last two bytes are too few for an
  // entry, so the count is 2.
  Ground(S({4}) + Entry(1, 2, kPotion, 10, 20) + Entry(2, 4, 10000, 30, 40) + Entry(1, 0, kPotion, 1, 1) +
         Entry(1, 300, kPotion, 1, 1) + Entry(2, 4, 5, 1, 1) + S({9, 9}));
  EXPECT_EQ(GdThingManage->GroundCount, 2);
  ASSERT_NE(At(2), nullptr);
  EXPECT_EQ(At(2)->ItemId, kPotion);
  EXPECT_EQ(At(2)->MapY, 20);
  ASSERT_NE(At(4), nullptr);
  EXPECT_EQ(At(4)->ThingKind, TGdThing::kMoney);
  EXPECT_EQ(At(4)->Amount, 10000u) << "the used index keeps its first entry";
  Add(kPotion, 1, 1);
  Add(kPotion, 1, 1);
  EXPECT_NE(At(1), nullptr);
  EXPECT_NE(At(3), nullptr) << "later drops take the lowest indices the list left free";
  EXPECT_EQ(GdThingManage->GroundCount, 4);
}

TEST_F(GroundManageTest, MoneyPilesFlyOnlyWhenTheMessageSaysSo) {
  // Nine bytes put the pile down at once; a tenth byte of 1 makes it fly, and it stays hidden
  // meanwhile. The last message below stops before Y and adds nothing.
  Ground(S({18}) + L(99) + W(520) + W(410));
  ASSERT_NE(At(1), nullptr);
  EXPECT_EQ(At(1)->Amount, 99u);
  EXPECT_TRUE(At(1)->Shown);
  Ground(S({18}) + L(100000) + W(520) + W(410) + S({1}));
  ASSERT_NE(At(2), nullptr);
  EXPECT_FALSE(At(2)->Shown);
  EXPECT_EQ(GdThingManage->DropLights.size(), 1u);
  Ground(S({18}) + L(5) + W(520));
  EXPECT_EQ(GdThingManage->GroundCount, 2) << "a short message is dropped";
}

}  // namespace
}  // namespace items_test
