// The season pass: its tables, the 95/x messages, the level tracks, the missions page and the
// purchase window; and the award, exchange and redeem tables.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "characters/Player.h"
#include "missions/LoginAwardData.h"
#include "missions/PassBuyUI.h"
#include "missions/PassDocUI.h"
#include "missions/PassHooks.h"
#include "missions/RD_RedeemMgr.h"
#include "missions/RD_SelectItem.h"
#include "missions/Read_PassDocument.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TextDataManager.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"

namespace {

using missions_test::PlainFile;

using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;

// One level record of three bytes with the points at offset 1. The level itself is not stored: the
// first record is level 1, the second level 2, and so on.
std::string Level(uint16_t Points) {
  std::string r(3, '\0');
  PutU16(r, 1, Points);
  return r;
}

// The fields of one award record. Tests fill it by position, as in {2, 1, 800, 200}, so changing
// the order of the fields would silently change their data.
struct TAward {
  uint8_t Kind = 2, Level = 1;
  uint16_t PaidItem = 700;
  uint8_t PaidCount = 1;
  uint16_t PaidFlag = 0;
  uint16_t FreeItem = 700;
  uint8_t FreeCount = 2;
  uint16_t FreeFlag = 0;
  uint8_t Showcase = 0;
};

// Packs an award into its 13 bytes. The 16-bit fields sit at odd offsets too, because the record
// has no padding.
std::string Award(const TAward& a) {
  std::string r(13, '\0');
  PutU8(r, 0, a.Kind);
  PutU8(r, 1, a.Level);
  PutU16(r, 2, a.PaidItem);
  PutU8(r, 4, a.PaidCount);
  PutU16(r, 5, a.PaidFlag);
  PutU16(r, 7, a.FreeItem);
  PutU8(r, 9, a.FreeCount);
  PutU16(r, 10, a.FreeFlag);
  PutU8(r, 12, a.Showcase);
  return r;
}

// Year, month, day, hour, minute at p.
void PutDate(std::string& r, size_t p, int Year, int Month, int Day, int Hour = 0, int Minute = 0) {
  PutU16(r, p, uint16_t(Year));
  PutU8(r, p + 2, uint8_t(Month));
  PutU8(r, p + 3, uint8_t(Day));
  PutU8(r, p + 4, uint8_t(Hour));
  PutU8(r, p + 5, uint8_t(Minute));
}

// A season entry of 16 bytes: two keys, two dates of six bytes at 2 and 8, and the value at 14.
// Both dates are midnight on 1 January. For the season itself the value is the number of the
// counter that holds the player's points.
std::string Time(uint8_t Key1, uint8_t Key2, int StartYear, int EndYear, uint16_t Value) {
  std::string r(16, '\0');
  PutU8(r, 0, Key1);
  PutU8(r, 1, Key2);
  PutDate(r, 2, StartYear, 1, 1);
  PutDate(r, 8, EndYear, 1, 1);
  PutU16(r, 14, Value);
  return r;
}

// The fields of one mission, filled by position like TAward. By default it asks for 10 on counter
// 20, and a Done of 0 names no flag.
struct TMission {
  uint8_t Period = 1;
  int32_t No = 1;
  uint8_t Op = 3;
  int32_t Target = 10;
  int32_t Counter = 20;
  int32_t Points = 0;
  uint16_t Done = 0;
};

// Sets only the fields these tests rely on. The other bytes of the 58, among them the gap from 5
// to 22, stay zero.
std::string Mission(const TMission& m) {
  std::string r(58, '\0');
  PutU8(r, 0, m.Period);
  PutU32(r, 1, uint32_t(m.No));
  PutU8(r, 23, m.Op);
  PutU32(r, 24, uint32_t(m.Target));
  PutU32(r, 28, uint32_t(m.Counter));
  PutU32(r, 36, uint32_t(m.Points));
  PutU16(r, 56, m.Done);
  return r;
}

// Holds the price and the flag that marks the pass as bought; the rest of the 14 bytes is zero.
std::string Info(uint16_t Price, uint16_t BoughtFlag) {
  std::string r(14, '\0');
  PutU16(r, 3, Price);
  PutU16(r, 9, BoughtFlag);
  return r;
}

// Eight 16-bit entries start at offset 2, so the eighth lies at 2 + 7 * 2 = 16. The entries
// between stay zero unless a test writes them in afterwards.
std::string Showcase(uint8_t Kind, uint8_t Active, uint16_t First, uint16_t Eighth = 0) {
  std::string r(18, '\0');
  PutU8(r, 0, Kind);
  PutU8(r, 1, Active);
  PutU16(r, 2, First);
  PutU16(r, 16, Eighth);
  return r;
}

// Indexes into Player->RoleCountValues: one for the season's points, the other for the score of
// the mission steps.
constexpr uint16_t kPoints = 11, kScore = 12;

class PassTest : public missions_test::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    // The memo is a global, and tests look for lines in it, so lines from an earlier test must not
    // be left there.
    Memo1.Clear();
    RD_PassDocMgr = std::make_unique<TRD_PassDocMgr>();
    TextData = std::make_unique<TextDataManager>();
    std::string texts;
    uint32_t n = 0;
    // Writes the text table by hand: a 32-bit count, then for each text its number, a 16-bit
    // length and the characters. The high byte of the length can stay 0 because the texts are five
    // characters long.
    for (int id : {4518, 4592, 4593}) {
      const std::string t = "T" + std::to_string(id);
      texts += std::string(4, '\0');
      PutU32(texts, texts.size() - 4, uint32_t(id));
      texts += std::string{char(t.size()), 0} + t;
      ++n;
    }
    std::string count(4, '\0');
    PutU32(count, 0, n);
    TextData->LoadFromBytes(count + texts);
    // Both hooks read members of the fixture at each call, so a test can turn a switch or move the
    // clock while the window is open.
    PassHooks.SwitchOn = [this](uint8_t byte) { return byte == pass_switch::kPass ? passOn : buyOn; };
    PassHooks.ServerNow = [this] { return now; };
    Player->Level = 40;
    PassId = 0;
    PassPeriod = 0;
  }
  // The windows go before the table manager. The hooks are emptied because they hold this
  // fixture's address, and the two globals return to zero for the next test.
  void TearDown() override {
    PassBuyUI.reset();
    PassDocUI.reset();
    PassHooks = {};
    TextData.reset();
    RD_PassDocMgr.reset();
    PassId = 0;
    PassPeriod = 0;
    MissionTest::TearDown();
  }
  // Levels 2..4 of 100, 100 and 200 points; the season 2020..2030 counted by counter 11.
  void Standard(int Awards = 12) {
    RD_PassDocMgr->LoadLevels(PlainFile({Level(0), Level(100), Level(100), Level(200)}));
    RD_PassDocMgr->LoadTimes(PlainFile({Time(1, 2, 2020, 2030, kPoints)}));
    std::vector<std::string> awards;
    // Award l uses flag 100 + l for the paid reward and 200 + l for the free one. Setting flag 202
    // therefore marks the free reward of level 2 as taken.
    for (int l = 1; l <= Awards; ++l)
      awards.push_back(Award({2, uint8_t(l), 700, 1, uint16_t(100 + l), 700, 2, uint16_t(200 + l), 0}));
    RD_PassDocMgr->LoadAwards(PlainFile(awards));
    // The pass costs 50, and flag 99 says that it was bought.
    RD_PassDocMgr->LoadInfo(PlainFile({Info(50, 99)}));
  }
  // Delivers the server's opening message: type 4, the id in four bytes with the low one first,
  // the period, and a final 1 for open. The braces matter, since std::string{4} is one byte of
  // value 4. The windows are created on the first call only, so later calls work on the same ones.
  void Open(uint32_t Id = 7, uint8_t Period = 1) {
    if (!PassDocUI) PassDocUI = std::make_unique<TPassDocUI>();
    if (!PassBuyUI) PassBuyUI = std::make_unique<TPassBuyUI>();
    RevRedeem(std::string{4} + std::string{char(Id), char(Id >> 8), char(Id >> 16), char(Id >> 24)} +
              std::string{char(Period), 1});
  }
  void Points(int32_t Value) { Player->RoleCountValues[kPoints] = Value; }
  void FillBag() {
    // A nonzero first byte is enough for a slot to count as occupied.
    for (int s = 1; s <= 25; ++s) Player->BagItems[size_t(s)].Record[0] = 1;
  }

  bool passOn = true, buyOn = true;
  double now = rtl::EncodeDate(2025, 6, 1);
};

// The points add up from level to level, so level 2 starts at 100, level 3 at 200 and level 4 at
// 400. 399 points are level 3 with 199 over; 500 are the last level, where the rest is 0 rather
// than 100.
TEST_F(PassTest, LevelsFromPoints) {
  Standard();
  struct TCase {
    uint16_t Points;
    uint8_t Level;
    uint16_t Rest;
  };
  for (const TCase& c : {TCase{0, 1, 0}, TCase{50, 1, 50}, TCase{150, 2, 50}, TCase{100, 2, 0},
                         TCase{200, 3, 0}, TCase{399, 3, 199}, TCase{500, 4, 0}}) {
    uint8_t level = 0;
    // Starts at a value that is never expected, so that an expected 0 must really have been
    // written.
    uint16_t rest = 9;
    EXPECT_TRUE(RD_PassDocMgr->LevelOf(c.Points, level, rest)) << c.Points;
    EXPECT_EQ(level, c.Level) << c.Points;
    EXPECT_EQ(rest, c.Rest) << c.Points;
  }
  EXPECT_EQ(RD_PassDocMgr->LevelPoints(5), 0);  // after the last level: no division, no "%d/%d"
  TRD_PassDocMgr none;
  uint8_t level = 0;
  uint16_t rest = 0;
  EXPECT_FALSE(none.LevelOf(150, level, rest));

  Open();
  // 65686 is 65536 + 150, and 150 points are level 2 with 50 over.
  Points(65686);  // only the low 16 bits count: 150
  ASSERT_TRUE(PassDocUI->PassLevel(level, rest));
  EXPECT_EQ(level, 2);
  EXPECT_EQ(rest, 50);
}

TEST_F(PassTest, TablesKeepWhatThePassLooksUp) {
  // The first record is not active and is passed over. The second is taken, and the active one
  // after it no longer replaces it.
  RD_PassDocMgr->LoadGoodAward(PlainFile({Showcase(1, 0, 5), Showcase(3, 1, 700), Showcase(2, 1, 9)}));
  EXPECT_EQ(RD_PassDocMgr->GoodAward.Kind, 3);
  EXPECT_EQ(RD_PassDocMgr->GoodAward.Data[0], 700);

  // The first entry ends before it starts. It is reported in the memo under its number counted
  // from 1, but it stays in the list, so the positions of the others do not shift.
  RD_PassDocMgr->LoadTimes(
      PlainFile({Time(3, 2, 2030, 2020, 1), Time(1, 2, 2020, 2030, 11), Time(1, 2, 2021, 2022, 12)}));
  ASSERT_EQ(RD_PassDocMgr->Times.size(), 3u);  // the wrong entry is kept
  PassTimeEntry e;
  ASSERT_TRUE(RD_PassDocMgr->FindTime(1, 2, e));
  // Two entries carry the keys 1 and 2, and the earlier one wins. The keys are ordered, so 2 and 1
  // find nothing.
  EXPECT_EQ(e.Value, 11);
  EXPECT_DOUBLE_EQ(e.Start, rtl::EncodeDate(2020, 1, 1));
  EXPECT_FALSE(RD_PassDocMgr->FindTime(2, 1, e));
  const auto memo = Memo1.Lines();
  EXPECT_NE(
      std::find(memo.begin(), memo.end(), rtl::Format(B5("通行檔時間有誤，結束時間大於開始時間 第%d筆"), 1)),
      memo.end());

  // The number divides the records: up to 99 they are missions, from 100 on score steps. Both
  // lists hold only the period that was asked for, so mission 5 of period 2 is in neither.
  RD_PassDocMgr->LoadMissions(PlainFile({Mission({1, 99}), Mission({1, 100}), Mission({2, 5})}));
  const auto missions = RD_PassDocMgr->MissionsOfPeriod(1);
  const auto steps = RD_PassDocMgr->ScoreStepsOfPeriod(1);
  ASSERT_EQ(missions.size(), 1u);
  EXPECT_EQ(missions[0]->MissionNo, 99);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0]->MissionNo, 100);
  // No information table was loaded in this test, so the lookup gives null and callers have to
  // check for it.
  EXPECT_EQ(RD_PassDocMgr->Info(1), nullptr);
}

// The showcase's figure: a general takes its NPC's look in the still pose facing the viewer; the
// costume copy wears the costumes of its body set, stands so too, then mounts the showcase's mount,
// and the riding button toggles it.
TEST_F(PassTest, TheShowcaseFigure) {
  constexpr uint16_t kGeneral = 9001, kHorse = 9100, kMount = 800, kRobe = 801, kSkirt = 802;
  std::string general = tables_test::Record(table_rows::kNpc, kGeneral);
  // The table holds 1037 and the figure shows body 37, so 1000 is taken off.
  PutU16(general, 18, 1037);  // body 37
  FNpc = std::make_unique<TFNpc>();
  FNpc->LoadFromBytes(
      tables_test::WriteFile(table_rows::kNpc, {general, tables_test::Record(table_rows::kNpc, kHorse)}));
  std::string mount = tables_test::Record(table_rows::kItem, kMount);
  // Kind 18 makes the item a mount, and the number at 139 names the NPC whose look it takes.
  PutU8(mount, 65, 18);
  PutU32(mount, 139, kHorse);
  // Costume kinds 15 and 16, for body sets 1 and 2.
  std::string robe = tables_test::Record(table_rows::kItem, kRobe),
              skirt = tables_test::Record(table_rows::kItem, kSkirt);
  PutU8(robe, 65, 15);
  PutU8(robe, 118, 1);
  PutU8(skirt, 65, 16);
  PutU8(skirt, 118, 2);
  FItem = std::make_unique<TFItem>();
  FItem->LoadFromBytes(tables_test::WriteFile(
      table_rows::kItem, {tables_test::Record(table_rows::kItem, 700), mount, robe, skirt}));
  // Body set 1 matches the robe and not the skirt, which decides what the costume copy wears
  // below.
  Player->BodySet = 1;
  Standard();
  RD_PassDocMgr->LoadGoodAward(PlainFile({Showcase(1, 1, kGeneral)}));
  Open();
  TPassView& v = PassDocUI->View;
  // This reference is used to the end of the test, so each page change has to update the same
  // figure and not put another in its place.
  const THumanLook& f = v.Figure->Figure();
  ASSERT_TRUE(v.Figure->Visible) << "a general shows its figure";
  EXPECT_EQ(f.BodyId, 37);
  EXPECT_EQ(f.MountNpc, 0);
  EXPECT_EQ(f.ActionCode, 8);
  // The row is the first row of the pose plus the facing. Standing starts at 8 and riding at 18,
  // and facing 4 looks at the viewer, which gives 12 here and 22 on the mount.
  EXPECT_EQ(f.SpriteRow, 12);
  EXPECT_EQ(v.Figure->X + v.Figure->Width / 2 - 2, 635) << "the feet stand at (635, 245)";
  EXPECT_EQ(v.Figure->Y + v.Figure->Height - 8, 245);
  // Four turns go 13, 14, 15 and then back to 8. Without the wrap the row would reach 16 and leave
  // the standing pose.
  for (int step = 0; step < 4; ++step) v.Turn(1);
  EXPECT_EQ(f.SpriteRow, 8) << "the turn wraps within the pose";
  EXPECT_FALSE(v.Riding->Visible);

  RD_PassDocMgr->LoadGoodAward(PlainFile({Showcase(1, 1, 9002)}));
  PassDocUI->ShowPage(1);
  EXPECT_FALSE(v.Figure->Visible) << "a general the table lacks: no figure";

  // The robe is the first entry and the mount the eighth. The skirt is written into the second, at
  // offset 4.
  std::string costumes = Showcase(2, 1, kRobe, kMount);
  PutU16(costumes, 4, kSkirt);
  RD_PassDocMgr->LoadGoodAward(PlainFile({costumes}));
  PassDocUI->ShowPage(1);
  ASSERT_TRUE(v.Figure->Visible && v.Riding->Visible);
  // The costume slot is the kind less 13: the robe of kind 15 goes to slot 2, and the skirt of
  // kind 16 would go to slot 3.
  EXPECT_EQ(f.Costume[2], kRobe) << "the robe wears in its kind's costume slot";
  EXPECT_EQ(f.Costume[3], 0) << "the skirt is for the other body set";
  EXPECT_TRUE(f.HasLookFlags(1)) << "costume display on";
  EXPECT_TRUE(v.Rides) << "the copy mounts when the page loads";
  EXPECT_EQ(f.MountNpc, kHorse);
  EXPECT_EQ(f.SpriteRow, 22) << "riding, facing the viewer";
  // Turning back by one gives facing 3. It outlives both changes of the mount: row 11 on foot, 21
  // when riding.
  v.Turn(-1);
  v.ToggleRiding();
  EXPECT_FALSE(v.Rides);
  EXPECT_EQ(f.MountNpc, 0);
  EXPECT_EQ(f.SpriteRow, 11) << "dismounted, the facing kept";
  v.ToggleRiding();
  EXPECT_EQ(f.MountNpc, kHorse);
  EXPECT_EQ(f.SpriteRow, 21);
}

TEST_F(PassTest, MissionsSortClaimableThenInProgressThenTaken) {
  // Counter 20 stands at 10, so missions 4 and 1, which ask for 10 and 5, can be claimed. Mission
  // 2 asks for 99 and is still running, and mission 3 was taken, by flag 500. Equal states are
  // ordered by number, so 1 comes before 4 although the file has them the other way round.
  RD_PassDocMgr->LoadMissions(PlainFile({Mission({1, 4, 3, 10, 20}), Mission({1, 3, 3, 10, 20, 0, 500}),
                                         Mission({1, 2, 3, 99, 20}), Mission({1, 1, 3, 5, 20})}));
  Player->RoleCountValues[20] = 10;
  Player->SetFlagBit(500, true);
  std::vector<int32_t> order;
  for (auto* m : RD_PassDocMgr->SortMissions(RD_PassDocMgr->MissionsOfPeriod(1)))
    order.push_back(m->MissionNo);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 4, 2, 3}));
}

TEST_F(PassTest, OpeningAsksTheServer) {
  // Three attempts: the pass switched off, level 29, and level 30, the lowest allowed. The first
  // two show a box and send nothing; only the third asks the server.
  passOn = false;
  OpenPassWindow();
  passOn = true;
  Player->Level = 29;
  OpenPassWindow();
  Player->Level = 30;
  OpenPassWindow();
  EXPECT_EQ(boxes,
            (std::vector<std::string>{"T4592/2000", rtl::Format(B5("活動限制等級：%d級"), 30) + "/2000"}));
  EXPECT_EQ(sent, (std::vector<std::string>{"95/4 1"}));

  Standard();
  // An id of 0 means that no season is running: a text appears and the window stays closed.
  Open(0, 1);
  EXPECT_FALSE(PassDocUI->Visible);
  EXPECT_EQ(boxes.back(), "T4518/2000");
  Open(7, 1);
  EXPECT_TRUE(PassDocUI->Visible);
  // The number of the points counter comes from the season's time entry and is not fixed in the
  // window.
  EXPECT_EQ(PassDocUI->PointsCounter, kPoints);
  // The same message with a final 2 closes the window.
  RevRedeem(std::string{4, 7, 0, 0, 0, 1, 2});
  EXPECT_FALSE(PassDocUI->Visible);
}

TEST_F(PassTest, LevelRewardsAndTheirClaims) {
  Standard();
  Points(150);  // level 2
  Open();
  TPassDocUI& w = *PassDocUI;
  // A page shows five levels, so twelve awards need three pages and the last begins at level 11.
  EXPECT_EQ(w.Pages, 3);
  EXPECT_EQ(w.RewardPage, 1);
  // State 0 is not reached, 1 can be claimed and 2 is taken. The paid side stays at 0 and locked
  // until the pass is bought, however high the level.
  EXPECT_EQ(w.FreeSlots[0].State, 1);
  EXPECT_EQ(w.FreeSlots[1].State, 1);  // exactly at the player's level
  EXPECT_EQ(w.FreeSlots[2].State, 0);
  EXPECT_TRUE(w.BoughtSlots[0].Locked);
  EXPECT_EQ(w.BoughtSlots[0].State, 0);
  EXPECT_TRUE(w.BuyButton->Visible);

  w.FreeSlots[1].TakeOut();
  // The claim carries the pass id in four bytes and the reward number in two. A free reward sends
  // its level; a paid one adds 1000, so level 2 goes out as 1002, which is 234 + 3 * 256.
  EXPECT_EQ(sent.back(), "95/2 7 0 0 0 2 0");
  Player->SetFlagBit(99, true);  // bought
  Player->SetFlagBit(202, true);
  // The flags were set directly on the player, so the page is loaded again to work out the states.
  w.ShowPage(1);
  EXPECT_FALSE(w.BoughtSlots[1].Locked);
  EXPECT_EQ(w.BoughtSlots[1].State, 1);
  EXPECT_EQ(w.FreeSlots[1].State, 2);
  w.BoughtSlots[1].TakeOut();
  EXPECT_EQ(sent.back(), "95/2 7 0 0 0 234 3");  // 1002
  const size_t before = sent.size();
  w.FreeSlots[1].TakeOut();  // taken
  // One day past the season's last year. The slot still shows a claimable state, so the claim has
  // to look at the clock itself.
  now = rtl::EncodeDate(2031, 1, 1);
  w.FreeSlots[0].TakeOut();  // after the season
  EXPECT_EQ(sent.size(), before);
  now = rtl::EncodeDate(2025, 6, 1);
  FillBag();
  w.FreeSlots[0].TakeOut();
  // Frees one slot, so the full bag no longer stops the claim and the notice that follows must
  // come from the level.
  Player->BagItems[3].Record[0] = 0;
  Player->Level = 29;
  w.FreeSlots[0].TakeOut();
  EXPECT_EQ(Notices(),
            (std::vector<std::string>{B5("您身上物品欄已滿"), rtl::Format(B5("活動限制等級：%d級"), 30)}));
  EXPECT_EQ(sent.size(), before);

  // 1 turns back and 2 turns forward. Both stop at the ends, so three turns forward from page 1
  // reach page 3 and no further.
  w.TurnPage(1);
  EXPECT_EQ(w.RewardPage, 1);
  w.TurnPage(2);
  w.TurnPage(2);
  w.TurnPage(2);
  EXPECT_EQ(w.RewardPage, 3);
  EXPECT_EQ(w.FreeSlots[0].RewardLevel, 11);
}

TEST_F(PassTest, RefusalsAndTheClosingMessage) {
  Standard();
  Open();
  // A first byte of 255 marks a refusal and the second gives its reason. Codes 1 to 5 have their
  // own texts; an unknown one is shown with its number, so that it can still be reported.
  for (uint8_t code : {1, 2, 3, 4, 5, 9}) RevRedeem(std::string{char(255), char(code)});
  const std::vector<std::string> want = {B5("獎勵已領取過"), B5("通行證等級未達到"), B5("您身上物品欄已滿"),
                                         B5("活動尚未開始"), B5("任務條件未達成"),   B5("通行証錯誤碼: 9")};
  ASSERT_EQ(boxes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(boxes[i], want[i] + "/2000");
  PassBuyUI->Show();
  // Message 5 closes the season and takes the purchase window down together with the pass window.
  RevRedeem(std::string{5});
  EXPECT_FALSE(PassDocUI->Visible);
  EXPECT_FALSE(PassBuyUI->Visible);
  // Stops in the middle of the id. The message is noted in the memo and dropped before PassId
  // changes.
  RevRedeem(std::string{4, 7, 0});  // short: dropped
  EXPECT_EQ(PassId, 7u);
  EXPECT_FALSE(Memo1.Lines().empty());
}

TEST_F(PassTest, MissionsPage) {
  Standard();
  std::vector<std::string> missions;
  // Ten missions with the same state, so they stay in the order of their numbers.
  for (int i = 1; i <= 10; ++i) missions.push_back(Mission({1, i, 3, 10, 20}));
  missions.push_back(Mission({1, 100, 3, 50, kScore}));
  missions.push_back(Mission({1, 101, 3, 100, kScore}));
  RD_PassDocMgr->LoadMissions(PlainFile(missions));
  Open();
  TPassDocUI& w = *PassDocUI;
  // Taken from the score steps, which both name this counter.
  EXPECT_EQ(w.ScoreCounter, kScore);
  w.ShowPage(2);
  // Missions stand two to a line, so ten make five lines. Scrolling by one line skips two
  // missions, and the eight rows then show 3 to 10.
  EXPECT_EQ(w.MissionBar->Count, 5);
  EXPECT_TRUE(w.MissionBar->Visible);
  w.MissionBar->SetScrollPos(1);
  w.FillMissionRows();
  EXPECT_EQ(w.Rows[0].MissionNo, 3);
  EXPECT_EQ(w.Rows[7].MissionNo, 10);

  // Score segments: on the first step's Target one, on the second's two more.
  EXPECT_EQ(w.ScoreSegments(49), 0);
  EXPECT_EQ(w.ScoreSegments(50), 1);
  // Halfway between the targets 50 and 100. Each step owns two segments: one for being on the way
  // to it and one for having passed it.
  EXPECT_EQ(w.ScoreSegments(75), 2);
  EXPECT_EQ(w.ScoreSegments(100), 3);
  EXPECT_EQ(w.ScoreSegments(101), 4);  // beyond the last step in use: the whole bar of two steps
}

TEST_F(PassTest, MissionClaims) {
  Standard();
  RD_PassDocMgr->LoadMissions(
      PlainFile({Mission({1, 1, 0, 10, 0}), Mission({2, 2, 0, 10, 20}), Mission({1, 100, 3, 50, kScore})}));
  Open();
  TPassDocUI& w = *PassDocUI;
  w.ShowPage(2);
  ASSERT_TRUE(w.Rows[0].Filled);
  EXPECT_EQ(w.Rows[0].State, 1);
  w.Rows[0].TakeOut();  // counter 0: sent whatever the counter
  // The claim holds the pass id in four bytes, the period in one and the mission number in four.
  // Score steps use the same message with their own number.
  EXPECT_EQ(sent.back(), "95/3 7 0 0 0 1 1 0 0 0");
  EXPECT_FALSE(w.Rows[1].InUse);  // the period-2 mission is not listed

  Player->RoleCountValues[kScore] = 50;
  // Changing the counter does not redraw anything by itself. This call tells the open window which
  // counter moved, so that the step becomes claimable.
  PassCounterChanged(kScore);
  EXPECT_EQ(w.Steps[0].State, 1);
  w.Steps[0].TakeOut();
  EXPECT_EQ(sent.back(), "95/3 7 0 0 0 1 100 0 0 0");
  // Without a period there is no season to claim from, so the same click now sends nothing.
  PassPeriod = 0;
  const size_t before = sent.size();
  w.Steps[0].TakeOut();
  EXPECT_EQ(sent.size(), before);
}

TEST_F(PassTest, Purchase) {
  RD_PassDocMgr->LoadAwards(PlainFile(
      {Award({2, 1, 800, 200}), Award({2, 2, 800, 60}), Award({2, 3, 700, 5}), Award({2, 4, 0, 5})}));
  auto list = TPassBuyUI::BuildRewardList(RD_PassDocMgr->AwardsOfKind(2));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ItemId, 700);
  EXPECT_EQ(list[1].ItemId, 800);
  EXPECT_EQ(list[1].Count, 260);

  // Eight items fit in the window, and the ninth brings the scroll bar. Each award also has free
  // item 700, which would make nine of eight, so the list must be built from the paid items alone.
  for (int rows : {8, 9}) {
    std::vector<std::string> awards;
    for (int i = 1; i <= rows; ++i) awards.push_back(Award({2, uint8_t(i), uint16_t(700 + i), 1}));
    RD_PassDocMgr->LoadAwards(PlainFile(awards));
    // Built again for each round, after the awards are loaded, because a new window is what the
    // check below looks at.
    PassBuyUI = std::make_unique<TPassBuyUI>();
    EXPECT_EQ(PassBuyUI->ScrollBar->Visible, rows == 9) << rows;
  }

  // No pass id has arrived yet, so the purchase is refused with code 100 before price or silver
  // matter.
  PassBuyUI->Buy();
  EXPECT_EQ(boxes.back(), B5("通行証錯誤碼: 100") + "/2000");
  Standard();
  PassId = 7;
  PassBuyUI->Show();
  // One short of the price of 50. Exactly 50 is enough, as the next purchase shows.
  Player->OfficialSilver = 49;
  PassBuyUI->Buy();
  EXPECT_EQ(boxes.back(), B5("伺服器官銀不足") + "/2000");
  Player->OfficialSilver = 50;
  PassBuyUI->Buy();
  EXPECT_EQ(sent.back(), "95/1 7 0 0 0");
  // Once the flag from the information table is set, a further purchase is refused although the
  // silver would still cover it.
  Player->SetFlagBit(99, true);
  PassBuyUI->Buy();
  EXPECT_EQ(boxes.back(), B5("通行証已經購買過了") + "/2000");
}

// ---- The award, exchange and redeem tables ----------------------------------------------------------

std::string Exchange(uint16_t Group, uint16_t Item, uint16_t Count) {
  std::string r(6, '\0');
  PutU16(r, 0, Group);
  PutU16(r, 2, Item);
  PutU16(r, 4, Count);
  return r;
}

TEST(AwardTables, ChoiceGroups) {
  std::vector<std::string> records;
  // Eleven records for group 5, one more than a group holds. The last is dropped, and the pair
  // numbers run from 1 to 10.
  for (int i = 1; i <= 11; ++i) records.push_back(Exchange(5, uint16_t(100 + i), 1));
  // Puts a record of group 6 between those of group 5, so records of one group need not stand
  // together. Its item is 0, so it adds no choice, and group 6 ends up with only the item 300
  // added below.
  records.insert(records.begin() + 1, Exchange(6, 0, 1));
  records.push_back(Exchange(6, 300, 300));
  TRD_SelectItem table;
  table.LoadFromBytes(PlainFile(records));
  ASSERT_EQ(table.Groups.size(), 2u);
  const TRD_SelectItemObj* five = table.FindGroup(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->Count, 10);
  uint16_t item = 0;
  uint8_t count = 0;
  EXPECT_TRUE(five->GetPair(10, item, count));
  EXPECT_EQ(item, 110);
  // A number past the end fails and also clears the item, so a caller does not go on with the pair
  // from the call before.
  EXPECT_FALSE(five->GetPair(11, item, count));
  EXPECT_EQ(item, 0);
  const TRD_SelectItemObj* six = table.FindGroup(6);
  ASSERT_EQ(six->Count, 1);
  EXPECT_TRUE(six->GetPair(1, item, count));
  EXPECT_EQ(count, 44);  // 300 keeps its low 8 bits
  EXPECT_EQ(table.FindGroup(7), nullptr);
}

// A 12-byte login award with the item at offset 7 and a count of 1. The byte at offset 2 is left
// zero.
std::string Login(uint16_t Id, int32_t Minutes, uint16_t Item) {
  std::string r(12, '\0');
  PutU16(r, 0, Id);
  PutU32(r, 3, uint32_t(Minutes));
  PutU16(r, 7, Item);
  PutU8(r, 9, 1);
  return r;
}

TEST(AwardTables, LoginAwards) {
  TLoginAwardData table;
  // The ids do not match the positions: id 1 stands second. Three records mean that only ids 1 to
  // 3 can be found, so 3 fails for want of a record and 5 for being out of range. A failed lookup
  // gives an award with item 0.
  table.LoadFromBytes(PlainFile({Login(2, 0, 10), Login(1, 0, 11), Login(5, 30, 12)}));
  EXPECT_EQ(table.Find(1).ItemId, 11);  // found by a search
  EXPECT_EQ(table.Find(3).ItemId, 0);
  EXPECT_EQ(table.Find(5).ItemId, 0);  // beyond N, though record 3 carries it
  EXPECT_EQ(table.Find(0).ItemId, 0);
}

// The two dates take the last twelve of the 59 bytes, at 47 and 53. Left as zeros they mean that
// the exchange has no time limit.
std::string Redeem(uint16_t Id, uint8_t Kind, int32_t Order, bool Window) {
  std::string r(59, '\0');
  PutU16(r, 0, Id);
  PutU8(r, 2, Kind);
  PutU32(r, 3, uint32_t(Order));
  if (Window) {
    PutDate(r, 47, 2020, 1, 1);
    PutDate(r, 53, 2021, 1, 1);
  }
  return r;
}

TEST(AwardTables, RedeemExchanges) {
  TRD_RedeemMgr table;
  table.LoadFromBytes(PlainFile({Redeem(1, 1, 3, false), Redeem(2, 1, 1, true), Redeem(3, 2, 1, false)}));
  ASSERT_NE(table.Find(1), nullptr);
  EXPECT_FALSE(table.Find(1)->HasWindow);
  // Without a window the start is 0, so code that uses the dates has to ask HasWindow first.
  EXPECT_DOUBLE_EQ(table.Find(1)->Start, 0);
  EXPECT_TRUE(table.Find(2)->HasWindow);
  EXPECT_EQ(table.CountOfKind(1), 2);
  // Reduces a list to its ids, so that one comparison checks both the content and the order.
  const auto ids = [](const std::vector<const RD_Redeem*>& List) {
    std::vector<uint16_t> out;
    for (auto* r : List) out.push_back(r->Id);
    return out;
  };
  // Sorted by the order field and not by the place in the file: record 2 has order 1 and precedes
  // record 1 with order 3.
  EXPECT_EQ(ids(table.ListOfKind(1, false, 0)), (std::vector<uint16_t>{2, 1}));
  // Without a window a record is always open; with one only inside it.
  EXPECT_EQ(ids(table.ListOfKind(1, true, rtl::EncodeDate(2020, 6, 1))), (std::vector<uint16_t>{2, 1}));
  // The end itself is already outside: at the first moment of 2021 the limited exchange is gone
  // and only the unlimited one remains.
  EXPECT_EQ(ids(table.ListOfKind(1, true, rtl::EncodeDate(2021, 1, 1))), (std::vector<uint16_t>{1}));
  EXPECT_TRUE(table.ListOfKind(3, false, 0).empty());
}

}  // namespace
