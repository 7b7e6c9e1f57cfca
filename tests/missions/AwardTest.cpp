// The award windows: the online-time countdown (23/130), the choose-items window (23/90) and the
// login and redeem award window (family 63).
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "characters/Player.h"
#include "missions/AwardUI.h"
#include "missions/GC_CountDownForm.h"
#include "missions/LoginAwardData.h"
#include "missions/PassHooks.h"
#include "missions/RD_RedeemMgr.h"
#include "missions/RD_SelectItem.h"
#include "missions/SelectItemForm.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/RoleCountRd.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/Se_Button.h"

namespace {

using missions_test::PlainFile;

using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;

// Three award windows are fed with hand-made table records and raw server messages, and are
// checked through their own state, the notices in boxes and the requests in sent. The base fixture
// installs a fake clock, so seconds pass only when a test advances it. Windows are released before
// the tables they read, and the pass hooks are cleared because they refer to the fixture. A
// derived fixture adds the login and redeem tables with a server date that tests can move. Claims
// and exchanges are checked on the client first, so a refusal shows a notice and sends nothing.
class AwardTest : public missions_test::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    platform::InstallClock(&clock);
    clock.SetTickCount(100000);
  }
  void TearDown() override {
    AwardUI.reset();
    SelectItemForm.reset();
    RD_SelectItem.reset();
    LoginAwardData.reset();
    RD_RedeemMgr.reset();
    PassHooks = {};
    platform::InstallClock(nullptr);
    MissionTest::TearDown();
  }
  // Fills the bag from slot 1 up and leaves the last Free of the 25 slots empty: FreeSlots(3)
  // occupies 1 to 22. A slot counts as taken when byte 0 of its record is not zero.
  void FreeSlots(int Free) {
    for (int s = 1; s <= 25; ++s) Player->BagItems[size_t(s)].Record[0] = s <= 25 - Free ? 1 : 0;
  }

  platform::FakeClock clock;
};

// ---- Countdown ---------------------------------------------------------------------------------------

TEST_F(AwardTest, CountdownAnnouncesAndCounts) {
  TGC_CountDownForm w;
  std::vector<std::string> chat;
  w.AddChatLine = [&](const std::string& line) { chat.push_back(line); };
  w.Receive(std::string{char(130), 1, 4, 0, 0});  // flag 1, award 4, no seconds
  EXPECT_EQ(chat, (std::vector<std::string>{B5("恭喜您獲得第4份獎勵")}));
  EXPECT_FALSE(w.Counting);
  // The seconds come low byte first. 600 / 60 gives the 10 minutes in the text, and the next award
  // is the announced one plus one.
  w.Receive(std::string{char(130), 1, 2, char(600 & 0xFF), char(600 >> 8)});
  EXPECT_EQ(chat.back(), B5("恭喜您獲得第2份獎勵，再過10分鐘你可以獲得第3份獎勵"));
  EXPECT_EQ(chat.size(), 2u);
  // With flag 0 there is no award number, so the seconds follow directly. The count starts and the
  // chat stays as it was.
  w.Receive(std::string{char(130), 0, char(600 & 0xFF), char(600 >> 8)});
  EXPECT_EQ(chat.size(), 2u);
  EXPECT_TRUE(w.Counting);
  EXPECT_EQ(w.SecondsLeft, 600);
  // Painting without any time gone by must not take a second off; the count follows the clock, not
  // the number of frames.
  w.Paint();
  EXPECT_EQ(w.SecondsLeft, 600);  // not a second yet
  clock.Advance(1000);
  w.Paint();
  EXPECT_EQ(w.SecondsLeft, 599);

  w.SecondsLeft = 1;
  clock.Advance(1000);
  w.Paint();
  EXPECT_FALSE(w.Counting);                 // stops at one second and is no longer drawn
  w.Receive(std::string{char(130), 0, 5});  // short
  EXPECT_FALSE(w.Counting);
  // The finished countdown is cleared to 0 as well.
  w.Reset();
  EXPECT_EQ(w.SecondsLeft, 0);
}

// ---- Choose items ---------------------------------------------------------------------------------

std::string BoxRecord(uint16_t Id, uint16_t ToChoose) {
  // The name has its length in byte 0, the box's id is at 23 and the number of items to choose at
  // 115. The remaining bytes of the 421 stay zero.
  std::string r(421, '\0');
  const std::string name = B5("福袋");
  r[0] = char(name.size());
  r.replace(1, name.size(), name);
  PutU16(r, 23, Id);
  PutU16(r, 115, ToChoose);
  return r;
}

// Three 16-bit fields: the group, the item and a third one that is 1 throughout.
std::string Pair(uint16_t Group, uint16_t Item) {
  std::string r(6, '\0');
  PutU16(r, 0, Group);
  PutU16(r, 2, Item);
  PutU16(r, 4, 1);
  return r;
}

TEST_F(AwardTest, ChoosingExactlyTheBoxsNumber) {
  RD_SelectItem = std::make_unique<TRD_SelectItem>();
  RD_SelectItem->LoadFromBytes(PlainFile({Pair(40, 1), Pair(40, 2), Pair(40, 3), Pair(40, 4), Pair(40, 5)}));
  SelectItemForm = std::make_unique<TSelectItemForm>();
  TSelectItemForm& w = *SelectItemForm;
  // The box's id is looked up as a group, and the table has group 40 alone.
  w.Open(BoxRecord(41, 3));
  EXPECT_FALSE(w.Visible);  // no such group
  w.Open(BoxRecord(40, 3));
  ASSERT_TRUE(w.Visible);
  EXPECT_EQ(w.PairCount, 5);
  // Three ticks reach the box's number, so the two rows left over are disabled.
  for (int i : {0, 2, 3}) w.Rows[size_t(i)].Check->Click();
  EXPECT_FALSE(w.Rows[1].Check->Enabled);
  EXPECT_FALSE(w.Rows[4].Check->Enabled);
  w.Rows[1].Check->Click();  // disabled: nothing
  EXPECT_FALSE(w.Rows[1].Check->Checked);
  w.Rows[2].Check->Click();  // untick
  EXPECT_TRUE(w.Rows[1].Check->Enabled);
  EXPECT_TRUE(w.Rows[4].Check->Enabled);

  // Plenty of room, so the refusal can only come from having two ticks where three are needed.
  FreeSlots(5);
  w.Confirm();
  EXPECT_EQ(boxes.back(), B5("選擇未達上限") + "/2000");
  EXPECT_TRUE(sent.empty());
  w.Rows[4].Check->Click();
  // Rows 0, 3 and 4 are ticked now. Three items do not fit into two free slots, but they do fit
  // into exactly three.
  FreeSlots(2);
  w.Confirm();
  EXPECT_EQ(boxes.back(), B5("物品欄空間不足，無法提領！") + "/2000");
  FreeSlots(3);
  w.Confirm();
  // After the box id 40 as two bytes comes the number of choices, 3, and then 1 4 5 for rows 0, 3
  // and 4.
  EXPECT_EQ(sent, (std::vector<std::string>{"23/90 40 0 3 1 4 5"}));

  w.HandleResult(std::string{90, 3});
  EXPECT_EQ(boxes.back(), B5("身上空間不足") + "/2000");
  w.HandleResult(std::string{90, 0});  // no box carried any more
  EXPECT_FALSE(w.Visible);
}

// ---- Login and redeem awards -------------------------------------------------------------------------

std::string Login(uint16_t Id, int32_t Minutes, uint16_t Flag) {
  // The fields are the id at 0, the minutes online at 3, the item at 7, its number at 9 and at 10
  // the flag that marks the award as taken.
  std::string r(12, '\0');
  PutU16(r, 0, Id);
  PutU32(r, 3, uint32_t(Minutes));
  PutU16(r, 7, 700);
  PutU8(r, 9, 1);
  PutU16(r, 10, Flag);
  return r;
}

// What an exchange record varies in. Left at their defaults, Limit and Cost refuse nothing, so
// each record can fail for one reason alone.
struct TRedeem {
  uint16_t Id;
  uint8_t Kind;
  uint16_t Counter = 0, Limit = 0;
  uint16_t CostItem = 0;
  int32_t Cost = 0;
  bool Window = false;
};

std::string Redeem(const TRedeem& e) {
  std::string r(59, '\0');
  PutU16(r, 0, e.Id);
  PutU8(r, 2, e.Kind);
  PutU32(r, 3, e.Id);
  PutU16(r, 7, 700);
  PutU32(r, 9, 1);
  PutU16(r, 13, e.Counter);
  PutU16(r, 15, e.Limit);
  PutU16(r, 17, e.CostItem);
  PutU32(r, 19, uint32_t(e.Cost));
  if (e.Window) {
    // Open from 1 January 2020 to 1 January 2021. Without Window these bytes stay zero, which
    // counts as open at any time.
    PutU16(r, 47, 2020);
    PutU8(r, 49, 1);
    PutU8(r, 50, 1);
    PutU16(r, 53, 2021);
    PutU8(r, 55, 1);
    PutU8(r, 56, 1);
  }
  return r;
}

// Adds the login awards, an empty redeem table and a day count of 5. RoleCountRd is released here
// because the base fixture does not know it.
class AwardWindowTest : public AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    RoleCountRd = std::make_unique<TRoleCountRd>();
    LoginAwardData = std::make_unique<TLoginAwardData>();
    std::vector<std::string> awards;
    // Awards 1 to 28 need no minutes; 29 to 32 need 10, 20, 30 and 40. Flags are 600 plus the id.
    for (int i = 1; i <= 32; ++i)
      awards.push_back(Login(uint16_t(i), i > 28 ? 10 * (i - 28) : 0, uint16_t(600 + i)));
    LoginAwardData->LoadFromBytes(PlainFile(awards));
    RD_RedeemMgr = std::make_unique<TRD_RedeemMgr>();
    PassHooks.ServerNow = [this] { return now; };
    Player->RoleCountValues[TAwardInfo::kLoginDaysCounter] = 5;
  }
  void TearDown() override {
    RoleCountRd.reset();
    AwardTest::TearDown();
  }
  // Lies inside the time window that Redeem writes.
  double now = rtl::EncodeDate(2020, 6, 1);
};

TEST_F(AwardWindowTest, LoginAwards) {
  AwardUI = std::make_unique<TAwardUI>();
  TAwardUI& w = *AwardUI;
  EXPECT_EQ(w.Login->MaxSeconds, 40 * 60);
  w.Show();
  EXPECT_EQ(sent, (std::vector<std::string>{"63/1"}));
  // Five login days open awards 1 to 5, at button indexes 0 to 4.
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(w.Login->Buttons[size_t(i - 1)]->Visible) << i;
  EXPECT_FALSE(w.Login->Buttons[5]->Visible);

  // The online counter: 65,000 seconds from the server stop at award 32's 40 minutes; award 29's
  // 10 minutes open with the counter alone.
  w.RevAward(std::string{1, char(0xE8), char(0xFD)});
  EXPECT_EQ(w.Login->OnlineSeconds, 40 * 60);
  w.RevAward(std::string{1, char(599 & 0xFF), char(599 >> 8)});
  EXPECT_FALSE(w.Login->Buttons[28]->Visible);
  // 599 seconds are one short of award 29's 10 minutes; the next second makes 600 and opens it.
  clock.Advance(1000);
  w.Login->Tick();
  EXPECT_EQ(w.Login->OnlineSeconds, 600);
  EXPECT_TRUE(w.Login->Buttons[28]->Visible);

  FreeSlots(0);
  w.Login->Claim(1);
  EXPECT_EQ(boxes.back(), B5("抱歉，你的物品欄已經滿了！") + "/2000");
  FreeSlots(3);
  w.Login->Claim(6);  // not yet
  w.Login->Claim(5);
  EXPECT_EQ(sent.back(), "63/2 5 0");
  // 605 is award 5's flag, 600 + 5. It is set before the result arrives, and yet Taken must not
  // change while another tab is shown.
  Player->SetFlagBit(605, true);
  w.SelectTab(1);
  w.RevAward(std::string{2, 0, 5});  // an exchange tab is shown: nothing changes
  EXPECT_TRUE(w.Login->Buttons[4]->Visible == false && !w.Login->Taken[5]);
  w.SelectTab(0);
  // Shown by hand, so that its disappearance must come from the result.
  w.Login->Buttons[4]->Visible = true;
  w.RevAward(std::string{2, 0, 5});
  EXPECT_FALSE(w.Login->Buttons[4]->Visible);
  EXPECT_TRUE(w.Login->Taken[5]);
  w.Login->Claim(5);
  EXPECT_EQ(boxes.back(), B5("已領過") + "/2000");
  for (uint8_t code = 1; code <= 6; ++code) w.RevAward(std::string{2, char(code)});
  EXPECT_EQ(boxes.back(), B5("增加物品失敗") + "/2000");
}

TEST_F(AwardWindowTest, Exchanges) {
  const uint16_t money = 701;  // a value item standing for money
  // Bytes 21 and 22 tell the value items apart: 701 gets 78/2 and is paid from Gold, 702 gets 78/1
  // for official silver.
  std::string valueItem = tables_test::Record(table_rows::kItem, money);
  PutU8(valueItem, 21, 78);
  PutU8(valueItem, 22, 2);
  std::string silver = tables_test::Record(table_rows::kItem, 702);
  PutU8(silver, 21, 78);
  PutU8(silver, 22, 1);
  std::string herb = tables_test::Record(table_rows::kItem, 700);
  FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, {herb, valueItem, silver}));
  // One obstacle per record: 1 has a limit of 2 on counter 20, 2 a time window, 3 costs two of
  // item 700, 4 costs silver and 5 costs 500 money. Record 6 is free and of kind 2.
  RD_RedeemMgr->LoadFromBytes(
      PlainFile({Redeem({1, 1, 20, 2}), Redeem({2, 1, 0, 0, 0, 0, true}), Redeem({3, 1, 0, 0, 700, 2}),
                 Redeem({4, 1, 0, 0, 702, 1}), Redeem({5, 1, 0, 0, money, 500}), Redeem({6, 2})}));
  AwardUI = std::make_unique<TAwardUI>();
  TAwardInfo2& e = *AwardUI->Exchanges[0];
  FreeSlots(3);
  // Two exchanges made against a limit of 2 is already full; further down a value of 1 lets the
  // same record pass.
  Player->RoleCountValues[20] = 2;
  e.ExchangeClicked(1);
  EXPECT_EQ(boxes.back(), B5("兌換次數已滿") + "/2000");
  now = rtl::EncodeDate(2022, 1, 1);
  e.ExchangeClicked(2);
  EXPECT_EQ(boxes.back(), B5("時間未開放") + "/2000");
  now = rtl::EncodeDate(2020, 6, 1);
  e.ExchangeClicked(3);
  EXPECT_EQ(boxes.back(), B5("兌換獎勵所需物品不足!") + "/2000");
  Player->OfficialSilver = 1000;
  e.ExchangeClicked(4);  // official silver never passes
  EXPECT_EQ(boxes.back(), B5("兌換獎勵所需物品不足!") + "/2000");
  // Exactly the price is enough. The request holds two 16-bit numbers, and the second is the
  // record's id.
  Player->Gold = 500;
  e.ExchangeClicked(5);
  EXPECT_EQ(sent.back(), "63/3 1 0 5 0");
  Player->RoleCountValues[20] = 1;
  e.ExchangeClicked(1);
  EXPECT_EQ(sent.back(), "63/3 1 0 1 0");
  // Record 6 costs nothing and has no limit, which leaves the full bag as the reason.
  FreeSlots(0);
  e.ExchangeClicked(6);
  EXPECT_EQ(boxes.back(), B5("物品欄已滿!") + "/2000");

  AwardUI->SelectTab(1);
  // Records 1 to 5 are of kind 1; record 6, of kind 2, is not in this list.
  EXPECT_EQ(e.Records.size(), 5u);  // the window without a time window is open too
  EXPECT_EQ(ExchangeAmountText(999), "999");
  // Thousands are cut off, not rounded: 1500 gives 1K.
  EXPECT_EQ(ExchangeAmountText(1500), "1K");
  AwardUI->RevAward(std::string{3, 4});
  EXPECT_EQ(boxes.back(), B5("兌換次數已達上限") + "/2000");
}

}  // namespace
