// The item swap tables (SwapItem_TW.dat, SwapRequire_TW.dat) and the swap window (23/136, 23/83).
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "characters/Player.h"
#include "map/EventManage.h"
#include "missions/JD_SwapItemForm.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows3.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;

// Feeds hand-built offer and requirement tables to their loaders, then drives the swap window over
// such tables. An offer names its requirement by number: offer 11 points to requirement 3, which
// costs 100 money and five items. The window test clicks through the refusals for money, items and
// a full bag until the exchange packet goes out. The fixture creates the global tables before the
// window and releases them after it.
std::string Offer(int32_t Id, uint8_t Category, int32_t Require, uint16_t Reward, uint8_t Flags = 1) {
  std::string r(13, '\0');
  PutU8(r, 0, Flags);
  PutU8(r, 1, Category);
  PutU32(r, 2, uint32_t(Id));
  PutU32(r, 6, uint32_t(Require));
  PutU16(r, 10, Reward);
  PutU8(r, 12, 1);
  return r;
}

// The 68 bytes are an 8-byte head and ten 6-byte entries, each an item id followed by its count.
// The second entry therefore has its id at byte 14 and its count at 16. Items past the tenth are
// left out, which keeps the writes inside the record.
std::string Requirement(int32_t Id, int32_t Money, std::vector<std::pair<uint16_t, int32_t>> Items) {
  std::string r(68, '\0');
  PutU32(r, 0, uint32_t(Id));
  PutU32(r, 4, uint32_t(Money));
  for (size_t n = 0; n < Items.size() && n < 10; ++n) {
    PutU16(r, 8 + 6 * n, Items[n].first);
    PutU32(r, 10 + 6 * n, uint32_t(Items[n].second));
  }
  return r;
}

// Searches for a part of a line, so text before or after the message in the log doesn't matter.
bool MemoHas(const std::string& Text) {
  for (const std::string& line : Memo1.Lines())
    if (line.find(Text) != std::string::npos) return true;
  return false;
}

TEST(SwapTables, RecordsLookUpsAndSizes) {
  TFSwapItem offers;
  offers.LoadFromBytes(tables_test::WriteFile(table_rows::kSwapItem,
                                              {Offer(7, 1, 3, 700), Offer(7, 2, 4, 701), Offer(9, 1, 5, 702)},
                                              Offer(9, 0, 0, 0)));
  EXPECT_EQ(offers.RecordIndex(7), 1u);  // two records of one id: the first
  EXPECT_EQ(offers.GetRecord(7).RewardItem, 700);
  EXPECT_EQ(offers.RecordIndex(9), 0u);  // record 0 holds it first
  EXPECT_EQ(offers.GetRecord(0).RewardItem, 0);

  // The log is shared and keeps earlier lines; without clearing it, an older size message could
  // fail the check that a full table logs none.
  Memo1.Clear();
  std::vector<std::string> many;
  for (int i = 1; i <= 500; ++i) many.push_back(Offer(i, 1, 1, 700));
  const std::string file = tables_test::WriteFile(table_rows::kSwapItem, many);  // 503 records
  // 500 offers, record 0 and two closing key rows make 503 rows, or 6539 bytes.
  ASSERT_EQ(file.size(), 503u * 13);
  TFSwapItem full;
  full.LoadFromBytes(file);
  EXPECT_EQ(full.Count, 500u);
  EXPECT_EQ(full.RecordIndex(500), 500u);
  EXPECT_FALSE(MemoHas(B5("SwapItem_TW.dat size 錯誤")));
  // One record more before the key rows: the size message, and records 0..500 stay as they were.
  const std::string over = file.substr(0, 501 * 13) + std::string(13, '\x55') + file.substr(501 * 13);
  TFSwapItem big;
  big.LoadFromBytes(over);
  EXPECT_TRUE(MemoHas(B5("SwapItem_TW.dat size 錯誤")));
  EXPECT_EQ(big.Count, 500u);

  TFSwapRequire costs;
  // An empty optional stands for a file that isn't there. It logs a message, and the same object
  // can still be loaded afterwards.
  costs.LoadFromBytes(std::nullopt);
  EXPECT_TRUE(MemoHas(B5("SwapRequire_TW.dat檔不存在")));
  costs.LoadFromBytes(
      tables_test::WriteFile(table_rows::kSwapRequire, {Requirement(3, 100, {{700, 2}, {701, 5}})}));
  const rSwapRequire r = costs.GetRecord(3);
  EXPECT_EQ(r.Money, 100);
  EXPECT_EQ(r.NeedItem[1], 701);
  EXPECT_EQ(r.NeedCount[1], 5);
}

class SwapWindowTest : public missions_test::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    NoticeBox = std::make_unique<TSe_TalkMsgFormPlus>();
    EventManage = std::make_unique<TEventManage>();
    FSwapItem = std::make_unique<TFSwapItem>();
    FSwapItem->LoadFromBytes(tables_test::WriteFile(
        table_rows::kSwapItem, {Offer(11, 1, 3, 700), Offer(12, 1, 4, 700), Offer(13, 2, 4, 700, 0)}));
    FSwapRequire = std::make_unique<TFSwapRequire>();
    // Requirement 3 lists one item five times, which counts as five separate needs rather than one
    // need of five. Requirement 4 costs nothing, so offer 12 can get as far as the bag check.
    FSwapRequire->LoadFromBytes(tables_test::WriteFile(
        table_rows::kSwapRequire,
        {Requirement(3, 100, {{700, 1}, {700, 1}, {700, 1}, {700, 1}, {700, 1}}), Requirement(4, 0, {})}));
    window = std::make_unique<TJD_SwapItemForm>();
  }
  void TearDown() override {
    window.reset();
    FSwapRequire.reset();
    FSwapItem.reset();
    EventManage.reset();
    NoticeBox.reset();
    MissionTest::TearDown();
  }
  // Joins the lines without a separator, so a message compares equal however many lines the box
  // splits it into.
  std::string Notice() const {
    std::string text;
    for (int i = 0; i < NoticeBox->Lines.Count(); ++i) text += NoticeBox->Lines[i];
    return text;
  }
  std::unique_ptr<TJD_SwapItemForm> window;
};

TEST_F(SwapWindowTest, OffersRequirementsAndTheExchange) {
  window->ShowKind(1);
  EXPECT_TRUE(EventManage->ServiceOpen);
  ASSERT_EQ(window->Offers->LineCount(), 2);
  EXPECT_EQ(window->Offer.OfferId, 11);
  EXPECT_EQ(window->NeedCount(), 5);
  EXPECT_EQ(window->NeedBar->Count, 3);  // five items: three rows of two

  // Both money and items fall short here, and the money message is expected: gold is checked
  // before items.
  Player->Gold = 99;
  window->SwapClick();
  EXPECT_EQ(Notice(), B5("兌換獎勵所需金錢不足!"));
  Player->Gold = 100;
  window->SwapClick();
  EXPECT_EQ(Notice(), B5("兌換獎勵所需物品不足!"));
  EXPECT_TRUE(sent.empty());

  window->SelectOffer(1);  // nothing needed
  for (int s = 1; s <= 25; ++s) Player->BagItems[size_t(s)].Record[0] = 1;
  window->SwapClick();
  EXPECT_EQ(Notice(), B5("物品欄已滿!"));
  // One free slot is enough for the exchange, and the packet then carries offer id 12.
  Player->BagItems[4].Record[0] = 0;
  window->SwapClick();
  EXPECT_EQ(sent, (std::vector<std::string>{"23/83 12 0 0 0"}));

  // An empty category still asks, with offer 0.
  window->ShowKind(5);
  EXPECT_EQ(window->Offers->LineCount(), 0);
  window->SwapClick();
  EXPECT_EQ(sent.back(), "23/83 0 0 0 0");

  EventManage->ServiceOpen = false;  // the engine clears it: the next paint closes the window
  window->Paint();
  EXPECT_FALSE(window->Visible);
  EXPECT_TRUE(EventManage->EndRequest);
}

}  // namespace
