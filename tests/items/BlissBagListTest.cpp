// The lucky-bag list: its size by the number of prizes, the chance text and the back button's
// history of bags.
#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/LH_BlissBagList.h"
#include "missions/RD_SelectItem.h"
#include "shell/ItemWiring.h"
#include "tables/FBlissBag.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/PortraitHooks.h"

namespace items_test {
namespace {

// Checks the prize list against a hand-built table of three bags. SetUp fills FBlissBag before it
// creates the list, and TearDown drops the list first, so the list never outlives the table. The
// tests call ShowBag with an item id, then read the cells, the size and the history straight from
// the list. PortraitHooks is shared by the whole program, so TearDown clears what a test put
// there.
class BlissBagListTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    WireItemHooks(nullptr);
    LoadItems({{.Id = 500}, {.Id = 501}, {.Id = 502}, {.Id = 600}});
    FBlissBag = std::make_unique<TFBlissBag>();
    // Bag 500 holds bag 501; bag 502 holds nothing of either.
    AddBag(1, 500, {501, 600});
    AddBag(2, 501, {600});
    AddBag(3, 502, {600});
    list = std::make_unique<TLH_BlissBagList>();
  }
  void TearDown() override {
    PortraitHooks = {};
    list.reset();
    FBlissBag.reset();
    ItemTest::TearDown();
  }
  // The slot addresses the record and the id is only stored in it. Prizes start at byte 11 and are
  // seven bytes apart, each a word for the id and a byte for the count, so the second prize of bag
  // 500 has its id at 18 and its count at 20.
  void AddBag(uint32_t slot, uint16_t id, std::initializer_list<uint16_t> prizes) {
    FBlissBag->Count = std::max(FBlissBag->Count, slot);
    FBlissBag->Records.SetWord(slot, 0, id);
    FBlissBag->Records.Record(slot)[2] = uint8_t(prizes.size());
    uint32_t at = 11;
    for (uint16_t p : prizes) {
      FBlissBag->Records.SetWord(slot, at, p);
      FBlissBag->Records.Record(slot)[at + 2] = 1;
      at += 7;
    }
  }

  std::unique_ptr<TLH_BlissBagList> list;
};

// Up to ten entries the height is 40 per entry plus 130: nine give 490, ten give 530, and 25 or 40
// stay at 530. The chance flag widens ten entries from 280 to 330 but leaves nine at 280.
TEST_F(BlissBagListTest, SizeFollowsTheEntriesAndTheirChances) {
  const struct {
    int entries;
    bool chance;
    int32_t w, h;
  } cases[] = {{10, false, 280, 530}, {10, true, 330, 530}, {9, false, 280, 490},
               {9, true, 280, 490},   {25, true, 820, 530}, {40, false, 720, 530}};
  for (const auto& c : cases) {
    int32_t w = 0, h = 0;
    TLH_BlissBagList::SizeFor(c.entries, c.chance, w, h);
    EXPECT_EQ(w, c.w) << c.entries << " " << c.chance;
    EXPECT_EQ(h, c.h) << c.entries << " " << c.chance;
  }
  // Chances are in tenths of a percent, and zero gives no text instead of a 0%.
  EXPECT_EQ(TLH_BlissBagList::ChanceText(125), "  (12.5%)");
  EXPECT_EQ(TLH_BlissBagList::ChanceText(0), "");
}

TEST_F(BlissBagListTest, APrizeCellShowsItsEntrysCount) {
  PortraitHooks.FindItem = [](uint16_t id, rItemLook&) { return id == 600; };
  // Byte 13 is the count of the first prize of bag 501 (11 + 2).
  FBlissBag->Records.Record(2)[13] = 7;
  list->ShowBag(501);
  EXPECT_EQ(list->Cells[1]->ItemId(), 600);
  EXPECT_EQ(list->Cells[1]->Count, 7);
}

TEST_F(BlissBagListTest, AChooseNItemListsItsChoicesWithoutChances) {
  PortraitHooks.FindItem = [](uint16_t id, rItemLook&) { return id == 600 || id == 501; };
  RD_SelectItem = std::make_unique<TRD_SelectItem>();
  TRD_SelectItemObj group;
  group.GroupId = 502;
  group.Pairs[0] = {600, 3};
  group.Pairs[1] = {501, 1};
  group.Count = 2;
  RD_SelectItem->Groups.push_back(group);
  list->ShowBag(500);
  list->ShowChoiceItem(502);
  EXPECT_EQ(list->Current, 502);
  EXPECT_EQ(list->PerOpening, 0);
  EXPECT_EQ(list->Cells[1]->ItemId(), 600);
  EXPECT_EQ(list->Cells[1]->Count, 3);
  EXPECT_EQ(list->Cells[2]->ItemId(), 501);
  EXPECT_FALSE(list->Cells[3]->Visible);
  EXPECT_EQ(list->Chances[1], 0);
  EXPECT_EQ(list->Width, 280);
  EXPECT_EQ(list->Height, 2 * 40 + 130);
  list->ShowChoiceItem(600);
  EXPECT_EQ(list->Current, 502) << "an item without a choice record changes nothing";
  // TearDown does not reset this global, so the test must.
  RD_SelectItem.reset();
}

TEST_F(BlissBagListTest, BackReturnsToTheBagAPrizeCameFrom) {
  list->ShowBag(500);
  list->ShowBag(500);
  EXPECT_EQ(list->HistoryPos, 0) << "the same bag twice leaves the history alone";
  list->ShowBag(501);
  EXPECT_TRUE(list->BackAvailable);
  EXPECT_EQ(list->History[1], 500);
  list->ShowPrevious();
  EXPECT_EQ(list->Current, 500);
  // Bag 500 does not hold 502, so there is no way back to it.
  list->ShowBag(502);
  EXPECT_FALSE(list->BackAvailable) << "an unrelated bag";
  EXPECT_TRUE(list->Cells[1]->Visible);
  EXPECT_FALSE(list->Cells[2]->Visible);
  list->Hide();
  EXPECT_EQ(list->Current, 0);
  EXPECT_EQ(list->History[1], 0);
}

}  // namespace
}  // namespace items_test
