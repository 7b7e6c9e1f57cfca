// The personal trash can: what may go in, the picks it sends, the fee to take items back, and the
// veils of the selectable icon.
#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/MS_PersonTrashCan.h"
#include "items/SM_HumanItem.h"
#include "render/Blend16.h"
#include "widgets/WidgetHooks.h"

namespace items_test {
namespace {

// Fixture that gives each test a fresh can and a small item table. Tests set picks, locks and gold
// directly on the objects, then compare the texts gathered in `shown` and the requests gathered in
// `sent`.
class TrashCanTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // Item 100 is the plain, accepted one. Each of the other four carries a trait that gets it
    // refused: its class, its class with subclass 1, its subclass and use values, or a set byte
    // 95.
    LoadItems({
        {.Id = 100, .Class = 38},
        {.Id = 101, .Class = 53},
        {.Id = 102, .Class = 68, .SubClass = 1},
        {.Id = 103, .Class = 38, .SubClass = 48, .UseType = 68, .UseValue = 2},
        {.Id = 104, .Class = 38, .Bytes = {{95, 1}}},
    });
    // The hook reads trashOn at each call, so a test can flip the switch after the can is built.
    purse_seams::SwitchHooks.TrashCanOn = [this] { return trashOn; };
    can = std::make_unique<TMS_PersonTrashCan>();
  }
  void TearDown() override {
    can.reset();
    ItemTest::TearDown();
  }
  // Makes exactly `used` of the 25 slots occupied and clears the rest, so FillTrash(23) leaves
  // room for two more.
  void FillTrash(int used) {
    for (int i = 1; i <= 25; ++i)
      Player->TrashItems[size_t(i)].Record = i <= used ? Item(100, 1) : TItemBytes{};
  }
  void PickCarried(std::initializer_list<int> slots) {
    for (int s : slots) can->CarriedIcons[size_t(s)]->Picked = true;
  }

  bool trashOn = true;
  std::unique_ptr<TMS_PersonTrashCan> can;
};

TEST_F(TrashCanTest, OnlyKnownItemsOutsideTheRefusedKindsMayBeDiscarded) {
  // Id 0 stands for no item and 999 is not in the loaded table; both are refused like the barred
  // kinds.
  const struct {
    uint16_t id;
    bool allowed;
  } cases[] = {{100, true}, {0, false}, {999, false}, {101, false}, {102, false}, {103, false}, {104, false}};
  for (const auto& c : cases) EXPECT_EQ(TMS_PersonTrashCan::CanDiscard(c.id), c.allowed) << c.id;
  trashOn = false;
  EXPECT_FALSE(TMS_PersonTrashCan::CanDiscard(100)) << "switch off: nothing is discardable";
}

TEST_F(TrashCanTest, PickedCarriedSlotsGoInWhenTheCanHasRoom) {
  // Each slot holds as many pieces as its number, so a count in the request shows which slot it
  // came from.
  for (int s : {2, 4, 6}) Carry(s, Item(100, uint8_t(s)));
  PickCarried({2, 4, 6});
  // Two free slots cannot take three picks, so the whole request is refused. The picks survive
  // that, which is why the next DiscardPicked needs no new ones.
  FillTrash(23);
  can->DiscardPicked();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("垃圾桶空間不足！")});
  EXPECT_TRUE(sent.empty());

  shown.clear();
  FillTrash(0);
  Player->BagItems[4].LockMark = 1;
  can->DiscardPicked();
  // The request starts with the number of entries, then gives slot and count for each: 2 entries,
  // slot 2 with 2 pieces, slot 6 with 6.
  EXPECT_EQ(sent, std::vector<std::string>{"23/78 2 2 2 6 6"}) << "the locked pick is skipped";
  EXPECT_FALSE(can->CarriedIcons[2]->Picked) << "a request clears the picks";

  sent.clear();
  trashOn = false;
  PickCarried({2});
  can->DiscardPicked();
  can->DiscardSlot(2, 2);
  EXPECT_TRUE(sent.empty()) << "switch off";
}

TEST_F(TrashCanTest, OneSlotWornItemsAndCostumes) {
  Carry(3, Item(100, 5));
  // Asking for 6 of 5 pieces and naming slot 26 both stop silently; the lock is the one refusal
  // here that shows a text.
  can->DiscardSlot(3, 6);  // more than it holds
  can->DiscardSlot(26, 1);
  Player->BagItems[3].LockMark = 1;
  can->DiscardSlot(3, 5);
  Player->BagItems[3].LockMark = 0;
  can->DiscardSlot(3, 5);
  can->DiscardWorn(1, 6, 1);
  can->DiscardCostume(3);
  can->DiscardCostume(8);
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("此物品鎖定中，不能動作")});
  EXPECT_EQ(sent, (std::vector<std::string>{"23/78 1 3 5", "23/81 1 6 1", "23/82 3"}));
  sent.clear();
  FillTrash(25);
  can->DiscardWorn(0, 6, 1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "notice:" + T("垃圾桶空間不足！"));
}

TEST_F(TrashCanTest, TakingBackCostsAThousandASlot) {
  // Three slots cost 3000, one more than the 2999 gold held. The question still appears, because
  // gold is checked when OK is pressed.
  FillTrash(3);
  for (int n = 1; n <= 3; ++n) can->TrashIcons[size_t(n)]->Picked = true;
  Player->Gold = 2999;
  can->TakeBackPicked();
  ASSERT_EQ(shown, std::vector<std::string>{"ask:" + T("確定要收回 3 個欄位道具，必須花費 3000 金？")});
  okay();
  EXPECT_EQ(shown.back(), "notice:" + T("金錢不足"));
  EXPECT_TRUE(sent.empty());

  Player->Gold = 1000;
  can->TrashDblClick(2);
  okay();
  EXPECT_EQ(sent, std::vector<std::string>{"23/79 2"});

  sent.clear();
  // A full bag is noticed before the question, so no "ask:" entry appears.
  for (int s = 1; s <= 25; ++s) Carry(s, Item(100, 1));
  shown.clear();
  can->TrashDblClick(1);
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("您身上物品欄已滿")});
}

TEST_F(TrashCanTest, EmptyingAnEmptyCanSendsNothing) {
  can->AskEmpty();
  ASSERT_EQ(shown, std::vector<std::string>{"ask:" + T("確定要清空垃圾桶？")});
  okay();
  EXPECT_TRUE(sent.empty());
  FillTrash(1);
  EXPECT_EQ(TMS_PersonTrashCan::ItemCount(), 1);
  can->AskEmpty();
  okay();
  EXPECT_EQ(sent, std::vector<std::string>{"23/80"});
}

// Each veil over a black icon: the lock's red, the stall's grey, the pick's yellow.
TEST_F(TrashCanTest, IconVeilsShowLockStallAndPick) {
  std::vector<uint16_t> pixels(32 * 32, 0);
  rSurface16 surface{32, 32, 32 * 32 * 2, 64, pixels.data(), 32 * 32};
  UITargets.Main = &surface;
  // Blends the colour over one black pixel with the drawing routine itself, so the expected value
  // has the same 16-bit rounding. The level sits in the top byte.
  const auto veiled = [](uint8_t r, uint8_t g, uint8_t b, uint8_t level) {
    uint16_t pixel = 0;
    BlendColorRect16(1, 1, &pixel, 2, 0, 0, 1, 1, uint32_t{level} << 24 | r << 16 | g << 8 | b, false);
    return pixel;
  };
  TSM_HumanItem icon;
  icon.SelectionEnabled = true;
  const struct {
    bool lock;
    uint8_t stall;
    bool picked;
    uint16_t expected;
  } cases[] = {
      {true, 0, false, veiled(200, 1, 1, 60)},
      {false, 1, true, veiled(13, 13, 13, 150)},
      {false, 0, true, veiled(255, 245, 81, 150)},
      {false, 0, false, 0},
  };
  for (const auto& c : cases) {
    std::fill(pixels.begin(), pixels.end(), 0);
    icon.Record[0] = 100;  // an item without a picture
    icon.Count = 1;
    icon.LockVeil = c.lock;
    icon.StallByte = c.stall;
    icon.Picked = c.picked;
    icon.Paint();
    EXPECT_EQ(pixels[16 * 32 + 16], c.expected) << c.lock << int(c.stall) << c.picked;
  }
  icon.Empty();
  EXPECT_FALSE(icon.Picked) << "an empty icon loses its mark";
  // The global target points at the local surface, so it must be cleared before the surface goes
  // out of scope.
  UITargets = TUITargets{};
}

}  // namespace
}  // namespace items_test
