// The use checks that read dates, effect slots, the NPC table and a general's binding, through the
// wired use on the real player: which value each check reads, and where its boundary lies.
#include <gtest/gtest.h>

#include <functional>

#include "items/ItemFixture.h"
#include "shell/FuncsManage.h"
#include "tables/FNpc.h"

namespace items_test {
namespace {

constexpr uint16_t kVip30 = 201, kVip31 = 202, kCard = 203, kBank = 204, kToken = 205, kStranger = 206,
                   kTimed = 207, kMorph = 208, kBind = 209, kUnbind = 210, kPlain = 211;
// Buff items: the first two raise attribute 28, the third attribute 29.
constexpr uint16_t kBuffA = 301, kBuffB = 302, kBuffC = 303;
constexpr uint16_t kKnownNpc = 9101, kUnknownNpc = 9102;
constexpr uint16_t kCarried[] = {kVip30, kVip31, kCard, kBank,   kToken, kStranger,
                                 kTimed, kMorph, kBind, kUnbind, kPlain};

class UseChecksTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    LoadItems({
        {.Id = kVip30, .Class = 38, .UseType = 70, .UseValue = 30},
        {.Id = kVip31, .Class = 38, .UseType = 70, .UseValue = 31},
        {.Id = kCard, .Class = 38, .UseType = 71},
        {.Id = kBank, .Class = 38, .UseType = 36},
        {.Id = kToken, .Class = 38, .UseType = 31, .UseValue = kKnownNpc},
        {.Id = kStranger, .Class = 38, .UseType = 31, .UseValue = kUnknownNpc},
        // Its effect number names the buff item; 100 minutes each.
        {.Id = kTimed, .Class = 38, .UseType = 46, .Words = {{33, kBuffA}, {35, 100}}},
        {.Id = kMorph, .Class = 38, .UseType = 13, .Words = {{33, kBuffA}}},
        {.Id = kBind, .Class = 38, .UseType = 50},
        {.Id = kUnbind, .Class = 38, .UseType = 51, .UseValue = 1, .Longs = {{43, 99}}},
        {.Id = kPlain, .Class = 38},
        {.Id = kBuffA, .Class = 46, .Longs = {{39, 110}}, .Words = {{33, 28}}},
        {.Id = kBuffB, .Class = 46, .Longs = {{39, 120}}, .Words = {{33, 28}}},
        {.Id = kBuffC, .Class = 46, .Longs = {{39, 110}}, .Words = {{33, 29}}},
    });
    WireItemManagers(*FConnect);  // the program's answers in place of the fixture's table
    FuncsManage = std::make_unique<TFuncsManage>();
    FuncsManage->Flags[2] = 1;  // the auto-play card switch
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(
        tables_test::WriteFile(table_rows::kNpc, {tables_test::Record(table_rows::kNpc, kKnownNpc)}));
  }
  void TearDown() override {
    FNpc.reset();
    FuncsManage.reset();
    ItemTest::TearDown();
  }
  // A fresh player carrying every item once, in the order of kCarried, and general 1 of level 50.
  void FreshPlayer() {
    Player = std::make_unique<TPlayer>();
    Player->Level = 60;
    Player->BodySet = 1;
    Player->GeneralCarryLimit = 2;
    Player->SetQuestDone(10268, 1);  // the box mission the auto-play card asks for
    for (size_t i = 0; i < std::size(kCarried); ++i) Carry(int(i) + 1, Item(kCarried[i], 5));
    AddGeneral(1, 50);
  }
  static int SlotOf(uint16_t id) {
    for (size_t i = 0; i < std::size(kCarried); ++i)
      if (kCarried[i] == id) return int(i) + 1;
    return 0;
  }
  // The player's use on himself (general 0) or on the general of that number.
  static void Use(uint16_t id, int general = 0, int extra = 0) {
    const int team = general ? Player->General(general)->Order : 0;
    ThingManage->UseItem(SlotOf(id), 1, team, extra);
  }
  static void Buff(size_t slot, uint8_t kind, uint16_t item, uint32_t minutes) {
    Player->BuffSlots[slot] = {kind, item, uint8_t(minutes), uint16_t(minutes >> 8), uint8_t(minutes >> 24)};
    Player->RecalcBuffEffects();
  }
  // General 1 bound, its unbinding countdown ending at that tick count.
  static void Bound(double unbindAt) {
    Player->General(1)->BindState = 1;
    Player->General(1)->UnbindAt = unbindAt;
  }
  void Ok() {
    ASSERT_TRUE(okay);
    okay();
  }
};

TEST_F(UseChecksTest, EachCheckReadsItsOwnValue) {
  const auto vipQuestion = [](const char* days) {
    return "ask:" + T("使用後可成為") + days +
           T("天VIP特權用戶，最多可纍積90天，每日24：00自動扣減一天VIP天數，你確定現在使用嗎？");
  };
  const struct {
    const char* what;
    std::function<void()> state;
    std::function<void()> act;
    std::vector<std::string> expected;  // what is shown, then the requests sent
  } cases[] = {
      // VIP days come from the VIP end date (23/133); the auto-play card's date (23/135) is another.
      {"60 VIP days and 31 more",
       [this] { Player->ExpiryDate = now + 59.5; },
       [] { Use(kVip31); },
       {"notice:" + T("使用後你的VIP特權天數會超過90天，暫時無法使用")}},
      {"60 VIP days and 30 more",
       [this] { Player->ExpiryDate = now + 59.5; },
       [] { Use(kVip30); },
       {vipQuestion("30")}},
      {"no VIP days but a card 80 days ahead",
       [this] { Player->VipUntil = now + 80; },
       [] { Use(kVip31); },
       {vipQuestion("31")}},
      {"a card 4 days ahead",
       [this] { Player->VipUntil = now + 4; },
       [] { Use(kCard); },
       {"notice:" + T("您已經使用本卡，請於到期前三日再使用本卡")}},
      {"a card a quarter day over 3 days ahead",
       [this] { Player->VipUntil = now + 3.25; },
       [] { Use(kCard); },
       {"notice:" + T("您已經使用本卡，請於到期前三日再使用本卡")}},
      {"a card exactly 3 days ahead",
       [this] { Player->VipUntil = now + 3; },
       [] { Use(kCard); },
       {"23/15 3 1 0 0"}},
      {"60 VIP days and no card",
       [this] { Player->ExpiryDate = now + 59.5; },
       [] { Use(kCard); },
       {"23/15 3 1 0 0"}},
      // The portable bank: a part day does not count as a whole one.
      {"179.5 bank days left",
       [this] { Player->BankRentUntil = now + 179.5; },
       [] { Use(kBank); },
       {"23/15 4 1 0 0"}},
      {"180 bank days left",
       [this] { Player->BankRentUntil = now + 180; },
       [] { Use(kBank); },
       {"box10000:" + T("隨身錢莊可用期限已達上限")}},
      // A general token of an NPC the table lacks stops without a word.
      {"a token of an unknown NPC", [] {}, [] { Use(kStranger); }, {}},
      {"a token of a known NPC", [] {}, [] { Use(kToken); }, {"23/15 5 1 0 0"}},
      // A free slot while another buff already raises an attribute of the named buff item; its own
      // running buff is extended instead.
      {"its own buff running", [] { Buff(1, 1, kBuffA, 60); }, [] { Use(kTimed); }, {"23/15 7 1 0 0"}},
      {"another buff raises the same attribute",
       [] { Buff(2, 1, kBuffB, 60); },
       [] { Use(kTimed); },
       {"box1200:" + T("同類型效果不能使用")}},
      {"a transformation raises the same attribute",
       [] { Buff(3, 2, kBuffB, 60); },
       [] { Use(kTimed); },
       {"box1200:" + T("同類型效果不能使用")}},
      {"another buff raises another attribute",
       [] { Buff(2, 1, kBuffC, 60); },
       [] { Use(kTimed); },
       {"23/15 7 1 0 0"}},
      // A transformation item asks first only when another buff item transforms the player.
      {"transformed by the item's own buff",
       [] {
         Player->TransformId = 7;
         Buff(1, 2, kBuffA, 60);
       },
       [] { Use(kMorph); },
       {"23/15 8 1 0 0"}},
      {"transformed by another buff",
       [] {
         Player->TransformId = 7;
         Buff(1, 2, kBuffC, 60);
       },
       [] { Use(kMorph); },
       {"ask:" + T("將取消目前所使用的變身狀態與附加能力，確定使用?")}},
      // Binding stages its own extra byte; a countdown has ended once the tick count reaches it.
      {"binding after a hot-key use",
       [] {},
       [this] {
         Use(kPlain, 0, 1);
         Use(kBind, 1);
         Ok();
       },
       {"ask:" + T("綁定後武將全屬性加三，不能交易、擺攤。解除綁定需使用武將解印章，解除綁定需要三天的時間。"
                   "確定要繼續?"),
        "23/15 11 1 0 1", "23/15 9 1 1 0"}},
      {"binding while the countdown runs",
       [this] { Bound(ticks + 1); },
       [] { Use(kBind, 1); },
       {"ask:" + T("此武將正在解除綁定倒數中，你確定要綁定此武將?")}},
      {"binding once the countdown reached its end",
       [this] { Bound(ticks); },
       [] { Use(kBind, 1); },
       {"box1200:" + T("該武將已被綁定")}},
      {"unbinding while the countdown runs",
       [this] { Bound(ticks + 1); },
       [] { Use(kUnbind, 1); },
       {"box1200:" + T("武將解除綁定中")}},
      {"unbinding once the countdown reached its end",
       [this] { Bound(ticks); },
       [] { Use(kUnbind, 1); },
       {"ask:" + T("解除綁定需三天的時間。確定要繼續?")}},
      {"unbinding after a hot-key use",
       [] { Bound(0); },
       [this] {
         Use(kPlain, 0, 1);
         Use(kUnbind, 1);
         Ok();
       },
       {"ask:" + T("解除綁定需三天的時間。確定要繼續?"), "23/15 11 1 0 1", "23/15 10 1 1 0"}},
  };
  for (const auto& c : cases) {
    FreshPlayer();
    shown.clear();
    sent.clear();
    okay = nullptr;
    c.state();
    c.act();
    std::vector<std::string> events = shown;
    events.insert(events.end(), sent.begin(), sent.end());
    EXPECT_EQ(events, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace items_test
