// The buff window: which icons show and where, the detail box's texts and place, remaining times,
// and the row's shift in a fight.
#include <gtest/gtest.h>

#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightHum.h"
#include "hud/EffectNames.h"
#include "hud/FightHumStatus.h"
#include "hud/MR_BuffForm.h"
#include "hud/MR_BuffPanel.h"
#include "hud/Se_MainStatus.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/MR_ExpPanel.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetFixture.h"

namespace {

// Tests the buff window by setting fields of Player and the hooks, painting the form, and reading
// back icon places and detail texts. Painting decides which icons show and lines them up, so it
// has to come before any look at an icon; Detail does both in that order. The item table holds
// just these three items and is loaded once for the whole suite, while Player, the form and the
// hooks start afresh in each test.
constexpr uint16_t kHelmet = 31001;
constexpr uint16_t kBooster = 31002;  // 50 % more experience
constexpr uint16_t kElixir = 31003;   // class 46: effect 5 at 80 %, effect 78 at 100 %

std::string ItemRecord(uint16_t id, const std::string& name) {
  std::string r = tables_test::Record(table_rows::kItem, id);
  tables_test::PutText(r, 0, name);
  return r;
}

class BuffFormTest : public widgets_test::WidgetTest {
 protected:
  static void SetUpTestSuite() {
    // The numbers are places in the item record. The elixir's effect codes at 33 and 35 pair with
    // the values at 39 and 43, giving 5 with 80 and 78 with 100.
    std::string booster = ItemRecord(kBooster, "Booster");
    tables_test::PutU32(booster, 139, 50);
    std::string elixir = ItemRecord(kElixir, "Elixir");
    tables_test::PutU8(elixir, 21, 46);
    tables_test::PutU16(elixir, 33, 5);
    tables_test::PutU32(elixir, 39, 80);
    tables_test::PutU16(elixir, 35, 78);
    tables_test::PutU32(elixir, 43, 100);
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(
        tables_test::WriteFile(table_rows::kItem, {ItemRecord(kHelmet, "Helmet"), booster, elixir}));
  }
  static void TearDownTestSuite() { FItem.reset(); }
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 1024;
    Player = std::make_unique<TPlayer>();
    form = std::make_unique<TMR_BuffForm>();
  }
  // The hooks are put back to their defaults so that a table or switch set by one test does not
  // show icons in the next.
  void TearDown() override {
    form.reset();
    MainStatus.reset();
    Player.reset();
    BuffFormHooks = TBuffFormHooks{};
    WidgetTest::TearDown();
  }
  // Writes the low byte first: the id at 0 and 1, the greatest durability at 3 and 4, the present
  // one at 5 and 6. Id 31001 is 0x7919, so byte 0 becomes 0x19 and byte 1 becomes 0x79.
  static void Wear(std::array<TEquip, 14>& equip, size_t place, uint16_t id, uint16_t durability,
                   uint16_t most) {
    TItemBytes& r = equip[place].Record;
    r[0] = uint8_t(id), r[1] = uint8_t(id >> 8);
    r[3] = uint8_t(most), r[4] = uint8_t(most >> 8);
    r[5] = uint8_t(durability), r[6] = uint8_t(durability >> 8);
  }
  // Points one pixel inside the icon, using its screen place after painting, so the icon must be
  // visible for the detail to open on it.
  std::string Detail(int icon) {
    form->Paint();
    const TRect r = form->Icon(icon)->GetScreenRect();
    form->ShowDetailAt(r.Left + 1, r.Top + 1);
    EXPECT_EQ(form->DetailIcon, icon);
    return form->DetailText(icon);
  }

  std::unique_ptr<TMR_BuffForm> form;
};

// Icons keep their numeric order and stand 32 pixels apart, the first at 0 and the others to its
// left at negative places. The form itself stands at 1024 - 205 = 819.
TEST_F(BuffFormTest, ShownIconsFillTheRowLeftwardAndCloseUpWhenOneHides) {
  Wear(Player->Equip, 3, kHelmet, 2, 40);  // icon 1
  Player->Horns = 3;                       // icon 4
  Player->Jinxed = 1;                      // icon 6
  form->Paint();
  EXPECT_EQ(form->X, 1024 - 205);
  for (int n = 1; n <= TMR_BuffForm::kIcons; ++n)
    EXPECT_EQ(form->Icon(n)->Visible, n == 1 || n == 4 || n == 6) << "icon " << n;
  EXPECT_EQ(form->Icon(1)->X, 0);
  EXPECT_EQ(form->Icon(4)->X, -32);
  EXPECT_EQ(form->Icon(6)->X, -64);

  // Durability 6 is just above the limit of 5, so icon 1 goes and the other two each move 32
  // pixels right.
  Wear(Player->Equip, 3, kHelmet, 6, 40);
  form->Paint();
  EXPECT_FALSE(form->Icon(1)->Visible);
  EXPECT_EQ(form->Icon(4)->X, 0);
  EXPECT_EQ(form->Icon(6)->X, -32);
}

// Durability 5 is listed and 9 is not. The general's worn item gets icon 2 and its zero vitality
// icon 7, and both need FightingGeneralSlot to name the slot the general sits in.
TEST_F(BuffFormTest, WornItemsAtFiveOrLessAreListedForThePlayerAndTheActiveGeneral) {
  Wear(Player->Equip, 1, kHelmet, 5, 40);
  Wear(Player->Equip, 2, kHelmet, 9, 40);
  EXPECT_EQ(Detail(1), rtl::Format("%-14s %3d/%-3d", "Helmet", 5, 40));
  EXPECT_FALSE(form->Icon(2)->Visible) << "no active general";
  auto general = std::make_unique<TFollowNpc>(1901);
  Wear(general->Equip, 13, kHelmet, 0, 30);
  general->Vitality = 0;
  Player->Generals[1] = std::move(general);
  Player->FightingGeneralSlot = 1;
  EXPECT_EQ(Detail(2), rtl::Format("%-14s %3d/%-3d", "Helmet", 0, 30));
  EXPECT_EQ(Detail(7), B5("武將活力為零，攻防減半"));
}

TEST_F(BuffFormTest, RemainingTimesCountDownToLessThanAMinute) {
  struct Case {
    int64_t Ms;
    const char* Text;
  };
  // Seconds are dropped and zero parts left out: 90061000 ms is one day, one hour, one minute and
  // one second. The hour text keeps its trailing space even with no minutes after it.
  for (const Case& c : {Case{0, "小於一分鐘"}, Case{59999, "小於一分鐘"}, Case{60000, "1分"},
                        Case{3600000, "1小時 "}, Case{90061000, "1天 1小時 1分"}})
    EXPECT_EQ(TMR_BuffForm::DurationText(c.Ms), B5(c.Text)) << c.Ms;
  // The arguments are the length in minutes, the start tick and the present tick: 90 minutes less
  // 30 leaves one hour.
  EXPECT_EQ(TMR_BuffForm::RemainingText(90, 1000, 1000 + 30 * 60000), B5("1小時 "));
  EXPECT_EQ(TMR_BuffForm::RemainingText(1, 1000, 1000 + 60000), B5("小於一分鐘"));
  // The tick counter wraps at 32 bits, so the time passed is 0x2000 = 8192 ms and about 52 seconds
  // remain. A subtraction in a wider type would make it a huge negative number.
  EXPECT_EQ(TMR_BuffForm::RemainingText(1, 0xFFFFF000u, 0x1000), B5("小於一分鐘")) << "across the tick wrap";

  // BuffTimerCount carries the item's id here, and BuffTimerValue the length. The start lies 61
  // seconds back, so the minute is already over, yet the text still says less than a minute.
  Player->BuffTimerCount = kBooster;
  Player->BuffTimerValue = 1;
  Player->BuffTimerTick = platform::GetTickCount() - 61000;
  EXPECT_EQ(Detail(5), "Booster\r" + B5("經驗增加 50%\r剩餘時間:小於一分鐘"));
}

TEST_F(BuffFormTest, ItemBuffBonusesListOnlyWhatDiffersFromNormal) {
  // A slot begins with its kind, the item id and the minutes. Effect 5 at 80 shows as -20, while
  // effect 78 at 100 equals the normal value and gets no line.
  Player->BuffSlots[2] = {1, kElixir, 10, 0, 0};  // 10 minutes
  Player->BuffStartTicks[2] = platform::GetTickCount();
  Player->BuffSlots[4] = {9, kElixir, 10, 0, 0};  // no kind the window knows
  EXPECT_EQ(Detail(8), "Elixir " + B5("10分") + "\r" + EffectName(5) + "-20");
  struct Case {
    uint16_t Code;
    int32_t Value;
    bool Percent, Difference;
    std::string Tail;
  };
  // With Difference set, 100 is taken off the value first: 120 gives +20%. BonusLine still writes
  // "+0" for 100, so leaving out normal values is up to its caller.
  for (const Case& c : {Case{5, 80, false, true, "-20"}, Case{78, 120, true, true, "+20%"},
                        Case{68, 15, true, false, "+15%"}, Case{7, 100, false, true, "+0"}})
    EXPECT_EQ(TMR_BuffForm::BonusLine(c.Code, c.Value, c.Percent, c.Difference), EffectName(c.Code) + c.Tail);
}

TEST_F(BuffFormTest, EventBuffsComeFromTheirTableAndMissingEntriesShowNothing) {
  // Kind 203 reaches the hook as group 3. Slot 3 asks for an entry the hook refuses, and so adds
  // nothing to the text.
  Player->BuffSlots[1] = {203, 7, 0, 0, 0};
  Player->BuffSlots[3] = {204, 8, 0, 0, 0};
  BuffFormHooks.EventBuff = [](uint8_t group, uint16_t id, TEventBuffEntry& e) {
    if (group != 3 || id != 7) return false;
    e.Name = "Feast";
    e.ValidForDay = true;
    // Code 68 is shown as it stands, 15 as +15%, but code 79 as its difference from 100, so 110
    // becomes +10%.
    e.Bonus = {{{68, 15}, {79, 110}}};
    return true;
  };
  EXPECT_EQ(Detail(8),
            "Feast " + B5("當日有效") + "\r" + EffectName(68) + "+15%\r" + EffectName(79) + "+10%");
}

TEST_F(BuffFormTest, TheCouponShowsItsBarAndTheWidePeriodBoxOpensLeftOfItsIcon) {
  // The coupon bytes hold the value reached, the target and, at byte 16, the number of coupons.
  // The first two also set the bar.
  const uint64_t value = 1500, target = 5000;
  std::memcpy(Player->ExpCoupon.data(), &value, 8);
  std::memcpy(Player->ExpCoupon.data() + 8, &target, 8);
  Player->ExpCoupon[16] = 12;
  const std::string coupon = Detail(3);
  EXPECT_NE(coupon.find(B5(" 1500經驗值獎勵券")), std::string::npos);
  EXPECT_NE(coupon.find(B5(" 5000時，將可獲得 12枚")), std::string::npos);
  EXPECT_EQ(form->DetailBox->Value, 1500);
  EXPECT_EQ(form->DetailBox->MaxValue, 5000);
  EXPECT_EQ(form->DetailBox->X, 0);
  EXPECT_EQ(form->DetailBox->Y, 32);
  EXPECT_EQ(form->DetailMemo->VisibleRows, int32_t(form->DetailMemo->Lines.size()));
  EXPECT_EQ(form->DetailBox->Height, form->DetailMemo->VisibleRows * 18 + 54);

  BuffFormHooks.ActivePeriods = [] {
    return std::vector<TDoubleExpPeriod>{{"Spring", 50, true, {"Lantern"}}, {"Night", 20, false, {}}};
  };
  // The period flagged true is written in %C2 and the other in %CC, with the names belonging to a
  // period on the lines below it.
  EXPECT_EQ(Detail(9), "%C2" + B5("Spring：經驗值增加 50%") + "%E\r%C2Lantern%E\r%CC" +
                           B5("Night：經驗值增加 20%") + "%E");
  EXPECT_EQ(form->DetailBox->Width, 265);
  // The box's right edge is set level with the icon's right edge, 32 being the icon's width. The
  // same box served the coupon before, so its bar has to be switched off by a MaxValue of 0.
  EXPECT_EQ(form->DetailBox->X, form->Icon(9)->X + 32 - 265) << "past the right edge";
  EXPECT_EQ(form->DetailBox->MaxValue, 0) << "no bar";
  form->ShowDetailAt(0, 0);
  EXPECT_FALSE(form->DetailBox->Visible);
}

TEST_F(BuffFormTest, PrivilegesNeedASwitchUnlessThereAreHorns) {
  Player->EscortUses = 4;
  Player->GroceryUses = 2;
  form->Paint();
  EXPECT_FALSE(form->Icon(4)->Visible);
  // Only switch 8 is on, which lets the escort line through; the grocery uses stay unlisted
  // although there are 2.
  BuffFormHooks.FeatureSwitch = [](uint8_t byte) { return byte == 8; };
  Player->WelfareHorns = 1;
  EXPECT_EQ(Detail(4), B5("福利號角次數:1\r隨身鏢局:4"));
  BuffFormHooks.ServerNow = [] { return 45000.0; };
  // Times here are counted in days, so 45001.5 - 45000 = 1.5 is one day and 12 hours.
  Player->VipUntil = 45001.5;
  EXPECT_EQ(Detail(4), B5("福利號角次數:1\r隨身鏢局:4\r暢遊卡:1天 12小時 "));
}

TEST_F(BuffFormTest, BadLuckTextsByLevelAndTheRowMovesLeftBesideTheGeneralStrip) {
  Player->Jinxed = 2;
  EXPECT_EQ(Detail(6), B5("衰神:2\r無法得到經驗值、武點\r裝備耐久多扣二點\r請找收驚婆消除"));
  MainStatus = std::make_unique<TSe_MainStatus>();
  TFightHum fighter(1);
  // A fighter on the general's strip does not move the row by itself; InFight must be set too. The
  // row then stands 160 pixels further left, at 659 instead of 819.
  MainStatus->Strips[1]->Fighter = &fighter;
  form->Paint();
  EXPECT_EQ(form->X, 1024 - 205) << "not in a fight";
  Player->InFight = 1;
  form->Paint();
  EXPECT_EQ(form->X, 1024 - 365);
}

}  // namespace
