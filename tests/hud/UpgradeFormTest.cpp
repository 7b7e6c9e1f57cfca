// The general upgrade window: the refusals of one upgrade, the result's arrows and line, the paid
// series and its pacing, and the short-currency answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/LH_SuccessiveNpcUpgrade.h"
#include "net/CatalogueFixture.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetFixture.h"

namespace {

constexpr uint16_t kStone = 32001;    // any upgrade item
constexpr uint16_t kLimited = 32002;  // use kind 45 up to level 3

// The form finds its general by Order and its item through the bag, so tests change `general` or
// the bag and then refresh the form or press a button. Packets, short messages and chat lines are
// collected in separate lists. The series sends nothing by itself: a test calls Step for each
// paint and Result for each answer of the server.
class UpgradeFormTest : public widgets_test::WidgetTest {
 protected:
  static void SetUpTestSuite() {
    std::string limited = tables_test::Record(table_rows::kItem, kLimited);
    // Byte 54 holds the use kind and the word at 135 the level limit. The record of kStone sets
    // neither.
    tables_test::PutU8(limited, 54, 45);
    tables_test::PutU16(limited, 135, 3);
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(
        tables_test::WriteFile(table_rows::kItem, {tables_test::Record(table_rows::kItem, kStone), limited}));
  }
  static void TearDownTestSuite() { FItem.reset(); }
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& p) { sent.push_back(HexOf(p)); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    auto g = std::make_unique<TFollowNpc>(1902);
    g->Id = 7;
    g->Order = 1;
    g->GeneralState = 1;
    g->Present = 1;
    // Player owns the general from the next line on, and this pointer is valid until Player is
    // reset.
    general = g.get();
    // Stored in slot 2 but with order 1, so a packet that carried the order where the slot belongs
    // would be noticed.
    Player->Generals[2] = std::move(g);
    Player->GeneralCount = 1;
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      said.push_back(text + "," + std::to_string(ms));
    };
    UpgradeFormHooks.ChatLine = [this](const std::string& text) { lines.push_back(text); };
    CL_FNpcUpGradeForm = std::make_unique<TCL_FNpcUpGradeForm>();
    form = CL_FNpcUpGradeForm.get();
    form->SelectGeneral(1);
    form->Show();
  }
  void TearDown() override {
    CL_FNpcUpGradeForm.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    UpgradeFormHooks = TUpgradeFormHooks{};
    WidgetTest::TearDown();
  }
  // Writes id and count straight into a bag record. The form does not learn of it until
  // RefreshItem runs.
  void Carry(uint8_t slot, uint16_t id, uint8_t count) {
    TItemBytes& r = Player->BagItems[slot].Record;
    r[0] = uint8_t(id), r[1] = uint8_t(id >> 8), r[2] = count;
  }
  // The item slot as the status window's upgrade button fills it.
  void PutInSlot(uint16_t id) {
    // Clearing the whole record keeps bytes of the previous item from being read as part of the
    // new one.
    std::fill(std::begin(form->ItemSlot->Record), std::end(form->ItemSlot->Record), 0);
    form->ItemSlot->Record[0] = uint8_t(id);
    form->ItemSlot->Record[1] = uint8_t(id >> 8);
    form->RefreshItem();
  }
  std::string Said() const { return said.empty() ? "" : said.back(); }

  std::vector<std::string> sent, said, lines;
  TFollowNpc* general = nullptr;
  TCL_FNpcUpGradeForm* form = nullptr;
};

TEST_F(UpgradeFormTest, OneUpgradeIsRefusedUntilItsItemFitsAndGoesOutAs15Slash7) {
  form->Upgrade();
  EXPECT_EQ(Said(), B5("請放入武將升級道具\r可藉由任務獎勵,商城福袋或各類福袋中取得") + ",1200");
  Carry(4, kLimited, 2);
  // The limit of kLimited is 3 and the level must be below it: 3 is refused here, and 2 goes
  // through further down.
  general->UpgradeStar = 3;
  PutInSlot(kLimited);
  EXPECT_EQ(form->ItemCount, 2);
  EXPECT_EQ(form->ItemBagSlot, 4);
  form->Upgrade();
  EXPECT_EQ(Said(), B5("無法使用該物品進行強化") + ",1200") << "its limit equals the level";
  general->UpgradeStar = 2;
  form->Upgrade();
  ASSERT_EQ(sent.size(), 1u);
  // 0F 07 is 15/7, then slot 2 of the general and bag slot 4 of the item.
  EXPECT_EQ(sent[0], "0F 07 02 04") << "the general's slot and the item's bag slot";
  general->UpgradeStar = 10;
  Carry(5, kStone, 1);
  PutInSlot(kStone);
  form->Upgrade();
  EXPECT_EQ(Said(), B5("該武將已升至最高等級") + ",1200");
  // The level is still 10, so getting this message and not the one about the highest level shows
  // that the general's state is checked first.
  general->GeneralState = 0;
  form->Upgrade();
  EXPECT_EQ(Said(), B5("此武將不能升級") + ",1200");
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(UpgradeFormTest, TheBindIconShowsTheShownGeneralsBindState) {
  // Gives each lock picture a number of its own, and -1 for any other name, so the icon's Picture
  // tells which one was chosen.
  character_seams::PictureHooks.Find = [](const std::string& name) {
    return name == "Icon_BLock" ? 11 : name == "Icon_RLock" ? 12 : -1;
  };
  const TSe_panel& icon = *form->BindIcon;
  EXPECT_EQ(icon.X, 65);
  EXPECT_EQ(icon.Y, 114);
  EXPECT_EQ(icon.Width, 13);
  EXPECT_EQ(icon.Height, 14);
  // A general both locked and bound shows the lock. In the last case its order no longer matches
  // the shown one, which must clear picture and hint.
  const struct {
    uint8_t state, order;
    int32_t picture;
    const char* hint;
  } cases[] = {{TFollowNpc::kBound, 1, 11, "已綁定 : 全屬性+3"},
               {TFollowNpc::kLocked | TFollowNpc::kBound, 1, 12, "已鎖定 : 異常武將，請聯絡客服人員處理"},
               {0, 1, -1, ""},
               {TFollowNpc::kBound, 3, -1, ""}};  // no general of the shown order
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.state) * 10 + c.order);
    general->BindState = c.state;
    general->Order = c.order;
    form->RefreshItem();
    EXPECT_EQ(icon.Picture, c.picture);
    EXPECT_EQ(icon.GetHintText(), B5(c.hint));
  }
  // TearDown does not put this hook back, so the test does.
  character_seams::PictureHooks = {};
}

TEST_F(UpgradeFormTest, ResultsShowArrowsAndTellTheChatLog) {
  struct Case {
    uint8_t From, To, Mark;
    const char* Line;
  };
  for (const Case& c :
       {Case{4, 5, 1, "武將強化成功"}, Case{4, 3, 2, "武將強化失敗"}, Case{4, 4, 0, "武將強化失敗"}}) {
    // The form must take up the old level before the result arrives, as the mark comes from
    // comparing the two: 4 to 5 is a success, 4 to 3 a loss. An unchanged 4 shows no arrow but is
    // still told as a failure.
    general->UpgradeStar = c.From;
    form->SelectGeneral(1);
    lines.clear();
    sounds.clear();
    form->Result(c.To);
    EXPECT_EQ(form->ResultMark, c.Mark) << int(c.To);
    EXPECT_EQ(lines, std::vector<std::string>{B5(c.Line)});
    EXPECT_EQ(sounds, std::vector<std::string>{c.Mark == 1 ? "sound\\WA0196.ogg" : "sound\\WA0165.ogg"});
  }
  form->Hide();
  lines.clear();
  form->Result(9);
  EXPECT_TRUE(lines.empty()) << "a hidden window ignores results";
}

TEST_F(UpgradeFormTest, TheSeriesClampsItsTargetSendsOneRequestAtATimeAndStopsAtTheTarget) {
  general->UpgradeStar = 10;
  form->ToggleSeries();
  EXPECT_EQ(Said(), B5("該武將已升至最高等級") + ",1200");
  EXPECT_FALSE(form->Series->Visible);
  general->UpgradeStar = 9;
  form->ToggleSeries();
  ASSERT_TRUE(form->Series->Visible);
  EXPECT_EQ(form->Series->TargetBox->GetText(), "10");
  form->Series->TargetBox->SetText("15");
  // Setting the text does not run the check by itself here, so the change event is fired by hand.
  // 15 is then cut to 10, the highest level.
  form->Series->TargetBox->OnChange();
  EXPECT_EQ(form->Series->TargetBox->GetText(), "10");
  form->Series->TriesBox->SetText("0");
  form->StartSeries();
  ASSERT_TRUE(form->Series->Running());
  EXPECT_EQ(form->Series->Tries, 1) << "0 tries run one request";
  EXPECT_EQ(form->Series->TriesBox->GetText(), "1");
  // The first step sends the only request, and the second finds no tries left and stops without
  // waiting for a result.
  form->Series->Step();
  form->Series->Step();
  EXPECT_EQ(sent, std::vector<std::string>{"0F 08 02"});
  EXPECT_FALSE(form->Series->Running()) << "stopped at the paint after the last request";

  // The request of the first series never got its result. The new series still sends at once, so
  // starting one has to clear the old wait.
  form->Series->TriesBox->SetText("5");
  form->StartSeries();
  form->Series->Step();
  form->Series->Step();
  EXPECT_EQ(sent.size(), 2u) << "one request until its result";
  EXPECT_TRUE(form->Series->Running());
  form->Upgrade();
  EXPECT_EQ(Said(), B5("正在進行連續強化") + ",1200");
  // Four tries are left at this point, so the stop at the next step comes from the target alone.
  form->Result(10);
  form->Series->Step();
  EXPECT_FALSE(form->Series->Running()) << "the target is reached";
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(UpgradeFormTest, ManyTriesGoOnUntilUsedUpAndShortCurrencyStops) {
  general->UpgradeStar = 2;
  form->ToggleSeries();
  form->Series->TargetBox->SetText("1");  // at or below the level: one above it
  form->Series->TriesBox->SetText("3");
  form->StartSeries();
  EXPECT_EQ(form->Series->TargetLevel, 3);
  form->Series->Step();
  // The answer leaves the level at 2, below the target of 3, and releases the wait, so the next
  // step sends the second of three requests.
  form->Result(2);
  form->Series->Step();
  EXPECT_EQ(sent.size(), 2u);
  // One try is still open, so it is this answer that ends the series, and the step after it must
  // send nothing.
  form->CurrencyShort(std::string("\x0F\x19\x01", 3));
  EXPECT_FALSE(form->Series->Running());
  form->Series->Step();
  EXPECT_EQ(sent.size(), 2u);
  UpgradeFormHooks.InFight = [] { return true; };
  form->StartSeries();
  EXPECT_EQ(Said(), B5("請離開戰鬥後再進行強化") + ",1200");
}

}  // namespace
