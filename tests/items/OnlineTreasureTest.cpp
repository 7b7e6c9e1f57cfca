// The online-time chest: its time line, its claims and when the counters hide it.
#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/MS_OnlineTreasureForm.h"
#include "social/MS_ItemImg.h"

namespace items_test {
namespace {

class OnlineTreasureTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // Item 100, the one List hands out, is the only id found; its info stays untouched.
    ItemHooks.FindItem = [](uint16_t id, rItemInfo&) { return id == 100; };
    form = std::make_unique<TMS_OnlineTreasureForm>();
  }
  // The form goes while the fixture's hooks and player still exist.
  void TearDown() override {
    form.reset();
    ItemTest::TearDown();
  }
  // 23/145 with rewards 1..n of item 100 (count k for reward k).
  void List(int n) {
    // Reward k has its id at 40 + 5k and its count at 42 + 5k, so reward 1 sits at 45 and 47. Byte
    // 95 is the number of rewards; n must stay at 10 or less, since an eleventh id would land on
    // that byte.
    std::string block(96, '\0');
    for (int k = 1; k <= n; ++k) {
      block[size_t(40 + 5 * k)] = 100;
      block[size_t(42 + 5 * k)] = char(k);
    }
    block[95] = char(n);
    form->RevRewardList(S({145}) + block);
  }
  void Counters(uint8_t available, uint8_t claimed, uint16_t seconds) {
    // The form reads its counters from the player, so they are set there before SyncCounters.
    Player->TreasureA = available;
    Player->TreasureStage = claimed;
    Player->TreasureValue = seconds;
    form->SyncCounters();
  }
  std::unique_ptr<TMS_OnlineTreasureForm> form;
};

TEST_F(OnlineTreasureTest, TheTimeLineLeavesOutZeroParts) {
  // 3725 seconds is 1 hour, 2 minutes and 5 seconds. At 3600 the minutes and seconds are both zero
  // and drop out, and 0 gives an empty text.
  const struct {
    uint16_t seconds;
    const char* text;
  } cases[] = {{59, "剩餘時間:59秒"}, {60, "剩餘時間:01分"}, {3725, "剩餘時間:01時02分05秒"}, {3600, "剩餘時間:01時"}, {0, ""}};
  for (const auto& c : cases) EXPECT_EQ(TMS_OnlineTreasureForm::TimeText(c.seconds), T(c.text)) << c.seconds;
}

TEST_F(OnlineTreasureTest, AClaimNeedsAClaimableRewardAndAFreeSlot) {
  List(3);
  Counters(1, 0, 0);
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(form->RewardIcon->ItemId(), 100);
  EXPECT_EQ(form->RewardIcon->Count, 1);
  // All 25 carried slots hold the very item the reward gives, and the claim is still refused: it
  // needs an empty slot, not room on a stack.
  for (int s = 1; s <= 25; ++s) Carry(s, Item(100, 1));
  form->Claim();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("身上空間不足")});
  EXPECT_TRUE(sent.empty());
  Carry(7, {});
  form->Claim();
  EXPECT_EQ(sent, std::vector<std::string>{"23/88"});

  sent.clear();
  // One made available and one already claimed leaves nothing to take for now, and the icon moves
  // on to reward 2.
  Counters(1, 1, 30);
  form->Claim();
  EXPECT_TRUE(sent.empty()) << "nothing claimable while the countdown runs";
  EXPECT_EQ(form->RewardIcon->Count, 2) << "the next reward shows";
  Counters(3, 3, 0);
  EXPECT_FALSE(form->Visible) << "all claimed: the panel hides";
}

TEST_F(OnlineTreasureTest, AShortListFillsOnlyWhatItReachesAndAnEmptyOneHides) {
  List(2);
  Counters(0, 0, 10);
  ASSERT_TRUE(form->Visible);
  // Three bytes replace the whole earlier block: the rest becomes zero, and with it the reward
  // count at byte 95, which was 2.
  form->RevRewardList(S({145, 1, 2, 3}));
  EXPECT_EQ(form->RewardBlock[0], 1);
  EXPECT_EQ(form->RewardBlock[2], 3);
  EXPECT_EQ(form->RewardBlock[3], 0);
  EXPECT_EQ(form->RewardCount(), 0);
  EXPECT_FALSE(form->Visible);
}

}  // namespace
}  // namespace items_test
