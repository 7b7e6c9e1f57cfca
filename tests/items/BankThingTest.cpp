// The bank pages as the family-30 messages change them.
#include <gtest/gtest.h>

#include "items/BankThingManage.h"
#include "items/ItemFixture.h"

namespace items_test {
namespace {

// Feeds family-30 payloads through the connection, as if the server had sent them, and checks the
// bank pages and boxes that result. The first byte of a payload picks the change, and what follows
// depends on it. Slot gives direct access to a page's slot, both to prepare and to check it.
class BankThingTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    LoadItems({{.Id = 100, .Class = 38, .Stack = 50}});
  }
  void Bank(const std::string& payload) { FConnect->RevMsg(30, payload); }
  TBankThing& Slot(int page, int slot) { return Player->BankPages[size_t(page)].Slots[size_t(slot)]; }
};

TEST_F(BankThingTest, CapacityRaisesOnlyThePagesItNames) {
  Player->BankPages[1].State = 10;
  // After the page come two raises, for that page and for the next: page 1 goes from 10 to 15 and
  // page 2 gains 0.
  Bank(S({9, 1, 5, 0}));
  EXPECT_EQ(Player->BankPages[1].State, 15);
  EXPECT_EQ(Player->BankPages[2].State, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"box2000:" + T("可用格數增加 5！")});
  Bank(S({9, 4, 5, 5}));
  EXPECT_EQ(Player->BankPages[4].State, 5) << "page 4 has no next page";
  shown.clear();
  Bank(S({9, 7, 5, 0}));
  EXPECT_TRUE(shown.empty()) << "a page outside 0..4 is dropped";
  Bank(S({10, 1}));
  EXPECT_EQ(shown, std::vector<std::string>{"box2000:" + T("可用格數到達上限！")});
}

TEST_F(BankThingTest, TheListResetsPagesOneToFourAndAPutWithoutRoomSaysSo) {
  Slot(0, 3).Record = Item(100, 2);
  Slot(2, 3).Record = Item(100, 2);
  // The four bytes after the leading 1 are the opened counts of pages 1 to 4. Entries of page,
  // slot and item follow; the last one names page 6, which does not exist.
  Bank(S({1, 25, 10, 0, 0}) + S({1, 4}) + Wire(100, 7) + S({6, 1}) + Wire(100, 1));
  EXPECT_EQ(Slot(0, 3).Count(), 2) << "page 0 stays";
  EXPECT_EQ(Slot(2, 3).Count(), 0);
  EXPECT_EQ(Slot(1, 4).Count(), 7);
  EXPECT_EQ(Player->BankPages[2].State, 10);

  // Whole piles in each slot of page 3 leave no room even for a single piece.
  for (int s = 1; s <= 25; ++s) Slot(3, s).Record = Item(100, 50);
  Bank(S({2, 3}) + Wire(100, 1));
  EXPECT_EQ(shown, std::vector<std::string>{"box2000:" + T("錢莊物品到達上限,無法再新增")});
  // Takes 3 from page 1, slot 4, leaving 7 - 3 = 4.
  Bank(S({5, 1, 4, 3}));
  EXPECT_EQ(Slot(1, 4).Count(), 4);
  Bank(S({8}));
  EXPECT_EQ(Slot(1, 4).Count(), 0);
}

}  // namespace
}  // namespace items_test
