// The fight-soul window: the bag grid and the equip view, levelling and dismantling, and the soul
// trade window.
#include <gtest/gtest.h>

#include "FightSoulFixture.h"
#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "hud/EffectNames.h"
#include "hud/Se_PopInfoForm.h"
#include "items/FightSoulIcon.h"
#include "items/FightSoulImage.h"
#include "items/FightSoul_Del.h"
#include "items/FightSoul_Equip.h"
#include "items/FightSoul_LvUp.h"
#include "tables/FSkill.h"
#include "tables/TableRows2.h"
#include "trade/TradeSeams.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"

namespace items_test {
namespace {

using Strings = std::vector<std::string>;

// The grid has three cells a row and shows four rows, so 13 souls need five rows and the furthest
// position is 5 - 4 = 1. At that position cell 1 holds soul 1 * 3 + 1 = 4.
TEST_F(FightSoulTest, TheGridScrollsByRowsAndKeepsItsPositionWithinRange) {
  for (uint16_t k = 1; k <= 13; ++k) ui->AddSoul(k, Soul(k, 1, 1));
  ui->Show();
  EXPECT_EQ(ui->ScrollBar->Count, 5) << "13 souls make 5 rows";
  ui->ScrollBar->LineDown();
  // This step asks for a position beyond the last one, and the scroll bar has to stay at 1.
  ui->ScrollBar->LineDown();
  EXPECT_EQ(ui->ScrollBar->Position, 1);
  EXPECT_EQ(ui->Cells[1]->Soul.Serial, 4u) << "the grid follows the scroll bar";
  EXPECT_EQ(ui->Cells[10]->Soul.Serial, 13u);
  EXPECT_FALSE(ui->Cells[11]->HasSoul);
  EXPECT_FALSE(ui->LockButtons[11]->Visible);
  // Code 5 takes a soul out of the bag. Key and serial are both 13 here, so the grid drops to 12
  // souls in exactly four rows.
  ui->RevFightSoul("\x05" + W(13));
  // kKeepScroll asks for the old position, which must still be clamped to the new row count, or
  // the grid would start at soul 4 with its last row empty.
  ui->RefreshGrid(true, TFightSoulUI::kKeepScroll);
  EXPECT_EQ(ui->ScrollBar->Position, 0) << "12 souls: position 1 clamps to 0";
  EXPECT_EQ(ui->Cells[1]->Soul.Serial, 1u);
  EXPECT_EQ(ui->LockButtons[1]->Tag, 1);
}

// Each pair is a position and the digit drawn there. A single digit sits at 60, while two digits
// start at 58 and 66, and a trailing zero is still drawn: 10 gives 1 and 0.
TEST_F(FightSoulTest, LevelTagsShowOneOrTwoDigits) {
  using D = std::vector<std::pair<int32_t, int>>;
  EXPECT_EQ(TFightSoulImage::LevelDigits(9), (D{{60, 9}}));
  EXPECT_EQ(TFightSoulImage::LevelDigits(10), (D{{58, 1}, {66, 0}}));
  EXPECT_EQ(TFightSoulImage::LevelDigits(50), (D{{58, 5}, {66, 0}}));
}

TEST_F(FightSoulTest, TheSlotIconNamesItsSlotInTheHint) {
  TFightSoulIcon* icon = TFightSoulIcon::Create(ui, 0, 0);
  EXPECT_FALSE(icon->Visible);
  // The icon starts hidden with no slot, and the number set here is the one the hint ends with.
  icon->SetSlot(2);
  EXPECT_EQ(icon->GetHintText(), T("戰魂格：2"));
}

TEST_F(FightSoulTest, ASoulCellsTooltipDescribesTheSoul) {
  TSe_PopInfoForm tip;
  TFightSoulImage& cell = *ui->Cells[1];
  EXPECT_FALSE(tip.ShowFor(&cell)) << "an empty cell has no tooltip";
  // Each effect is an id, a value and a percent flag. The third entry is all zero and must add no
  // line to the tooltip.
  cell.SetSoul(Soul(15, 5, 22, 0, 0, {{{28, 5, 0}, {27, 6, 1}, {0, 0, 0}}}));
  ASSERT_TRUE(tip.ShowFor(&cell));
  EXPECT_TRUE(tip.Visible);
  EXPECT_EQ(tip.SoulLayout, TFightSoulImage::kSoulKind);
  EXPECT_EQ(tip.TitleLines[0], "soul5");
  // The stats are multiples of level 22: 1, 2, 3 and 4 times for the four abilities and 10 times
  // for HP. The Lv15 line has the ordinary colour because 22 has passed 15, while the Lv30 line is
  // coloured 0xFF because it is not reached yet.
  const std::vector<std::pair<std::string, uint32_t>> expected = {
      {T("等級:22/35"), 0xFFFF},
      {T("力量:22"), 0xFFFF},
      {T("智慧:44"), 0xFFFF},
      {T("體質:66"), 0xFFFF},
      {T("能量:88"), 0xFFFF},
      {T("HP:220"), 0xFFFF},
      {" ", 0xFFFF},
      {"Lv15:" + EffectName(28) + "+5", 0xFFFF},
      {"Lv30:" + EffectName(27) + "+6" + T("％"), 0xFF},
      {" ", 0xFFFF},
      {T("戰魂抗性效果："), 0xFFFF},
      {T("無"), 0xFFFF},
      {" ", 0xFFFF},
      {T("(不可交易)"), 0xFFFFFF}};
  // The count must match before the loop, which indexes both lists by the same number.
  ASSERT_EQ(tip.DetailLines.Count(), int32_t(expected.size()));
  for (size_t j = 0; j < expected.size(); ++j) {
    EXPECT_EQ(tip.DetailLines[int32_t(j)], expected[j].first) << j;
    EXPECT_EQ(tip.DetailLines.Colors[j], expected[j].second) << j;
  }
  cell.SetSoul(Soul(16, 1, 10));
  ASSERT_TRUE(tip.ShowFor(&cell));
  EXPECT_EQ(tip.DetailLines[8], T("Lv30:強化到20級時顯示")) << "grade 1's second line is not shown before 20";
  EXPECT_EQ(tip.DetailLines.Colors[8], 0xFFu);
}

// The tooltip is built again for each frame, so the light has to survive a rebuild. Souls 1, 3 and
// 4 each get a different light, and soul 6 gets none at all.
TEST_F(FightSoulTest, ASoulsGradeLightStandsBesideItsNameAndKeepsPlaying) {
  TSe_PopInfoForm tip;
  TFightSoulImage& cell = *ui->Cells[1];
  const struct {
    uint16_t soul;
    const char* light;  // "" none
  } cases[] = {{1, "LGold"}, {3, "LSilver"}, {4, "LCopper"}, {6, ""}};
  for (const auto& c : cases) {
    cell.SetSoul(Soul(20, c.soul, 1));
    ASSERT_TRUE(tip.ShowFor(&cell)) << c.soul;
    // The first character of the expected name tells whether a light is due: an empty string
    // starts with the terminating zero.
    ASSERT_EQ(tip.GradeLight != nullptr, *c.light != 0) << c.soul;
    if (!tip.GradeLight) continue;
    EXPECT_EQ(tip.GradeLight->PictureName, c.light);
    EXPECT_EQ(tip.GradeLight->X, tip.X + 15);
    EXPECT_EQ(tip.GradeLight->Y, tip.Y + 37);
    EXPECT_TRUE(tip.GradeLight->Loop);
  }
  cell.SetSoul(Soul(20, 1, 1));
  ASSERT_TRUE(tip.ShowFor(&cell));
  // A light created afresh by the second ShowFor would lose this count, and the animation would
  // never get past its start.
  tip.GradeLight->Counter = 3;  // some frames on
  ASSERT_TRUE(tip.ShowFor(&cell));
  EXPECT_EQ(tip.GradeLight->Counter, 3) << "the next frame's build keeps the light running";
}

// No general is added, so there is nobody to draw or to equip. The request ends in a message box
// before anything goes to the server.
TEST_F(FightSoulTest, WithoutAGeneralTheEquipViewIsEmptyAndEquippingRefused) {
  ui->AddSoul(1, Soul(11, 1, 1));
  ui->Show();
  EXPECT_FALSE(ui->Equip->WornCells[1]->Visible);
  EXPECT_FALSE(ui->Equip->Figure->Visible);
  ui->EquipSoul(1);
  EXPECT_EQ(shown, Strings{Box(4493)});
  EXPECT_TRUE(sent.empty());
}

TEST_F(FightSoulTest, TheEquipViewShowsWornSoulsAndClosedSlots) {
  // The final 1 gives general 300 a single open slot, which is why worn cells 2 and 3 take the
  // closed background.
  AddGeneral(2, 1, 300, 1);
  ui->AddSoul(1, Soul(11, 1, 1));
  // The fourth argument of Soul is the wearer. This soul keeps its bag key 5 but appears in the
  // equip view instead of the bag grid, so grid cell 2 stays empty.
  ui->AddSoul(5, Soul(15, 3, 10, 300));
  ui->Show();
  const TFightSoul_Equip& e = *ui->Equip;
  EXPECT_TRUE(e.WornCells[1]->Visible);
  EXPECT_EQ(e.WornCells[1]->Soul.Serial, 15u);
  // The tag carries the bag key 5, not the serial 15, because the key is what Unequip sends.
  EXPECT_EQ(e.WornCells[1]->Tag, 5);
  EXPECT_EQ(e.WornCells[1]->BackgroundName, "FightSoul_001");
  for (int i : {2, 3}) {
    EXPECT_EQ(e.WornCells[size_t(i)]->BackgroundName, "FightSoul_008") << i;
    EXPECT_FALSE(e.WornCells[size_t(i)]->HasSoul) << i;
  }
  EXPECT_EQ(e.WornCells[1]->Y, 333) << "the worn cells stand at 333 whatever the screen height";
  ui->EquipSoul(1);
  EXPECT_EQ(shown, Strings{Box(9392)}) << "the one slot is taken";
  EXPECT_TRUE(sent.empty());
  ui->EquipSoul(2);
  EXPECT_TRUE(sent.empty()) << "an empty cell: nothing";
  ui->Equip->Unequip(5);
  // The fields are the general's id with its low byte first (44 + 1 * 256 = 300), the bag key 5
  // and a final 0 for taking off.
  EXPECT_EQ(sent, Strings{"62/2 44 1 5 0 0"});
}

// The equip request goes to the general being shown, not to the first one. Soul 12 is already worn
// by general 300, while general 301 still has room.
TEST_F(FightSoulTest, ADoubleClickPutsABagSoulOnTheShownGeneral) {
  AddGeneral(1, 1, 300);
  AddGeneral(2, 2, 301);
  ui->AddSoul(1, Soul(11, 1, 1));
  ui->AddSoul(2, Soul(12, 2, 1, 300));
  ui->Show();
  ui->Equip->NextGeneral();
  EXPECT_EQ(ui->Equip->GeneralId(), 301);
  ui->EquipSoul(1);
  // 45 + 1 * 256 is general 301, followed by bag key 1 and a final 1 for putting on.
  EXPECT_EQ(sent, Strings{"62/2 45 1 1 0 1"});
  ui->Equip->NextGeneral();
  EXPECT_EQ(ui->Equip->GeneralId(), 300) << "wraps to the first";
  ui->Equip->PreviousGeneral();
  EXPECT_EQ(ui->Equip->GeneralId(), 301) << "wraps to the last";
  // General 2 is the shown general 301. Goods on a stall may not be changed, so the same double
  // click now ends in a message.
  Player->General(2)->OnStall = 1;
  ui->EquipSoul(1);
  EXPECT_EQ(shown, Strings{"box1200:" + T("您不能對擺攤商品進行操作！")});
  ui->SetMode(TFightSoulUI::kLevelUp);
  sent.clear();
  ui->EquipSoul(1);
  EXPECT_TRUE(sent.empty()) << "only on the equip tab";
}

// Each level costs money of 100 times the level reached, and the window adds up the steps: from 48
// to 49 is 4900, and on to 50 adds 5000, making 9900. The essence for level 49 is 11 * 49 = 539.
TEST_F(FightSoulTest, LevellingStopsAtTheGradesMaximum) {
  ui->AddSoul(1, Soul(11, 4, 20));  // grade 3 at its maximum
  ui->AddSoul(2, Soul(12, 1, 48));
  ui->Show();
  ui->SetMode(TFightSoulUI::kLevelUp);
  ui->SoulClicked(1);
  ui->LvUp->OpenLevelUp();
  EXPECT_EQ(shown, Strings{Box(9390)});
  EXPECT_FALSE(FightSoul_LvUp2->Visible);

  // This tab holds one selection at a time, so choosing soul 2 must release soul 1.
  ui->SoulClicked(2);
  EXPECT_FALSE(ui->Cells[1]->Selected);
  EXPECT_TRUE(ui->Cells[2]->Selected);
  ui->LvUp->OpenLevelUp();
  TFightSoul_LvUp2& w = *FightSoul_LvUp2;
  ASSERT_TRUE(w.Visible);
  EXPECT_EQ(w.Current, 48);
  EXPECT_EQ(w.Target, 49);
  EXPECT_EQ(w.MoneyTotal, 4900);
  EXPECT_EQ(w.EssenceTotal, 539);
  w.AddLevel();
  w.AddLevel();
  EXPECT_EQ(w.Target, 50) << "plus stops at the maximum";
  EXPECT_EQ(w.MoneyTotal, 9900);
  w.RemoveLevel();
  w.RemoveLevel();
  EXPECT_EQ(w.Target, 49) << "minus stops at current + 1";
  EXPECT_EQ(w.MoneyTotal, 4900);

  shown.clear();
  // The carried money is still below 4900, so this attempt stops at the money message.
  w.Confirm();
  // One essence short with exactly enough money, so only the essence can refuse. With 539 the next
  // attempt passes, which shows that exact amounts are accepted.
  ui->SoulEssence = 538;
  Player->Gold = 4900;
  w.Confirm();
  ui->SoulEssence = 539;
  w.Confirm();
  EXPECT_EQ(shown, (Strings{"box2000:" + T("身上金錢不足夠"), Box(9391)}));
  // The request names bag key 2 and the number of levels to gain, 1, not the target level.
  EXPECT_EQ(sent, Strings{"62/3 2 0 1 0"});
  // Code 3 brings the soul's new record for bag key 2. The window stays open and takes its next
  // step from that record, without being opened again.
  ui->RevFightSoul("\x03" + W(2) + Soul(12, 1, 49).Bytes());
  EXPECT_EQ(w.Current, 49) << "the result moves the window on";
  EXPECT_EQ(w.Target, 50);
  EXPECT_EQ(ui->LvUp->Level, 49);
  // Ample money leaves the unknown essence as the only thing that could hold the request back.
  Player->Gold = 100000;
  ui->SoulEssence.reset();
  sent.clear();
  w.Confirm();
  EXPECT_EQ(sent, Strings{"62/3 2 0 1 0"}) << "an unknown essence refuses nothing; the server decides";
}

// Key 3 starts locked and must stay out of every choice until it is unlocked. The two free grade 2
// souls are worth 21 each, 42 together.
TEST_F(FightSoulTest, DismantlingChoosesUnlockedSoulsAndFollowsLocks) {
  ui->AddSoul(1, Soul(11, 3, 1));        // grade 2
  ui->AddSoul(2, Soul(12, 8, 2));        // grade 2
  ui->AddSoul(3, Soul(13, 3, 1, 0, 1));  // grade 2, locked
  ui->AddSoul(4, Soul(14, 4, 25));       // grade 3 above its maximum: worth 0
  ui->Show();
  ui->SetMode(TFightSoulUI::kDismantle);
  TFightSoul_Del& del = *ui->Del;
  ui->SoulClicked(3);
  EXPECT_EQ(shown, Strings{Box(9387)});
  EXPECT_FALSE(ui->Cells[3]->Selected);

  // Picks each unlocked soul of the grade, so two of the three are chosen. The button stays
  // latched only while no unlocked soul of that grade is left out.
  del.SelectAllOfGrade(2);
  EXPECT_EQ(del.Chosen[2].size(), 2u);
  EXPECT_TRUE(del.SelectAllButtons[2]->Latched);
  EXPECT_TRUE(ui->Cells[1]->Selected && ui->Cells[2]->Selected && !ui->Cells[3]->Selected);
  EXPECT_EQ(del.TotalValue(), 21 + 42 / 2);
  // Code 4 sets the lock state of a bag key, here to unlocked. The zero is added as a char because
  // a zero inside a string literal would end the text and be lost.
  ui->RevFightSoul("\x04" + W(3) + '\x00');
  EXPECT_FALSE(del.SelectAllButtons[2]->Latched) << "a third unlocked grade-2 soul releases the button";

  // Writing to the record directly skips the lock message, so the choice still contains this soul.
  // Sending has to check the locks again, and one locked soul holds back the whole request.
  ui->FindBagSoul(1)->Record.Locked = 1;  // locked since it was chosen
  del.SendDismantle();
  EXPECT_TRUE(sent.empty());
  ui->FindBagSoul(1)->Record.Locked = 0;
  shown.clear();
  del.AskDismantle();
  ASSERT_EQ(shown, Strings{"ask:t4464"});
  // Accepts the question. Only this sends the request, which carries the number of souls, 2, and
  // then their bag keys 1 and 2.
  okay();
  EXPECT_EQ(sent, Strings{"62/5 2 0 1 0 2 0"});

  ui->SetMode(TFightSoulUI::kDismantle);
  EXPECT_TRUE(del.Chosen[2].empty()) << "a new tab visit empties the choice";
  // A soul worth 0 can still be chosen. It is the total of 0 that keeps AskDismantle from asking.
  ui->SoulClicked(4);
  EXPECT_EQ(del.Chosen[3].size(), 1u);
  shown.clear();
  del.AskDismantle();
  EXPECT_TRUE(shown.empty()) << "souls worth nothing: the button does nothing";
}

// Adds the trade window to the soul fixture, with an allowance and money that refuse nothing by
// themselves. Tests lower a single value to reach one particular refusal.
class FightSoulTradeTest : public FightSoulTest {
 protected:
  void SetUp() override {
    // The base goes first because it sets up the window, the player and the trade manager used
    // below.
    FightSoulTest::SetUp();
    trade = FightSoulTradeMgr.get();
    ui->TradeAllowance = 3;
    Player->Gold = 5000;
  }
  void TearDown() override {
    // The hooks are global and the tests' cursor lambda captures this fixture, so they are emptied
    // before the fixture goes away.
    character_seams::HudHooks.CursorMode = nullptr;
    trade_seams::TradeHooks = {};
    FightSoulTest::TearDown();
  }
  // Another player on the map, clicked.
  void ClickOther(int32_t id, uint16_t level) {
    // The player must be on the map before the slot lookup below can find it. Calling again with
    // the same id just changes the level.
    TPlayers* p = HumManage->ShowPlayer(id);
    p->Name = "Ann";
    p->Level = level;
    // RequestTrade takes no arguments. It finds its partner through this click kind and slot.
    HumManage->ClickKind = kKindPlayer;
    HumManage->ClickSlot = HumManage->FindHumanSlot(id);
  }

  // Borrowed from the global FightSoulTradeMgr, which keeps ownership.
  TFightSoulTradeMgr* trade = nullptr;
  // What the cursor hook answers in tests that install it. It starts in the soul-trade mode, and a
  // test can change it between requests.
  uint8_t cursor = TFightSoulTradeMgr::kCursorMode;
};

// Both players need level 30. Each call fails on one condition: the allowance of 0, then the own
// level 10, then the other's level 12, so the three boxes come in that order.
TEST_F(FightSoulTradeTest, ARequestChecksAllowanceAndLevelsFirst) {
  character_seams::HudHooks.CursorMode = [this] { return cursor; };
  ClickOther(20, 40);
  ui->TradeAllowance = 0;
  TFightSoulTradeMgr::RequestTrade();
  ui->TradeAllowance = 3;
  Player->Level = 10;
  TFightSoulTradeMgr::RequestTrade();
  ClickOther(20, 12);
  Player->Level = 40;
  TFightSoulTradeMgr::RequestTrade();
  EXPECT_EQ(shown, (Strings{"box1500:t4502", "box1500:" + T("此功能需滿30級才可使用"),
                            "box1500:" + T("對方未滿30級，不能使用此功能")}));
  EXPECT_TRUE(sent.empty());
  // The other player is back at level 40, so only the cursor mode can stop the next request.
  ClickOther(20, 40);
  cursor = 0;
  TFightSoulTradeMgr::RequestTrade();
  EXPECT_TRUE(sent.empty()) << "only in the soul-trade cursor mode";
  cursor = TFightSoulTradeMgr::kCursorMode;
  TFightSoulTradeMgr::RequestTrade();
  EXPECT_EQ(sent, Strings{"25/61 20 0 0 0"});
}

TEST_F(FightSoulTradeTest, AnUnknownAllowanceRefusesNothing) {
  character_seams::HudHooks.CursorMode = [this] { return cursor; };
  // An empty allowance means not known yet, which differs from 0. Both levels are above 30, so
  // nothing else could refuse.
  ui->TradeAllowance.reset();
  Player->Level = 40;
  ClickOther(20, 40);
  TFightSoulTradeMgr::RequestTrade();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(sent, Strings{"25/61 20 0 0 0"});
}

TEST_F(FightSoulTradeTest, InvitationsAndTheOpeningNameTheOtherPlayer) {
  ClickOther(20, 40);
  trade_seams::TradeHooks.AskTradeInvitations = [] { return false; };
  // Leftover arguments from an earlier message must not travel with the refusal, which has no
  // fields.
  FightSoulArgs = "stale";
  // Code 64 is an invitation from player 20, and 65 is the answer that turns it down.
  trade->RevFightSoulTrade("\x40" + U32(20));
  EXPECT_EQ(sent, Strings{"25/65"}) << "asking switched off: refused at once, with no fields";
  // Code 61 opens the trade with the named player. Id 99 is not on the map, so there is no name to
  // show.
  trade->RevFightSoulTrade("\x3D" + U32(99));
  EXPECT_FALSE(trade->Visible) << "an unknown player opens nothing";
  trade->RevFightSoulTrade("\x3D" + U32(20));
  EXPECT_TRUE(trade->Visible);
  EXPECT_TRUE(trade->Other.HasOwner);
  EXPECT_EQ(trade->Other.OwnerName, "Ann");
  EXPECT_TRUE(trade->Own.HasOwner);
}

// Twelve souls are in the bag, but the locked one and the untradeable soul 5 are left out. Ten
// souls at nine a page make two pages, the second with a single soul.
TEST_F(FightSoulTradeTest, OwnTradeableSoulsShowNineAPage) {
  for (uint16_t k = 1; k <= 10; ++k) ui->AddSoul(k, Soul(k, 1, 1));
  ui->AddSoul(11, Soul(11, 1, 1, 0, 1));  // locked
  ui->AddSoul(12, Soul(12, 5, 1));        // untradeable
  trade->Show();
  EXPECT_EQ(trade->OwnSouls.size(), 10u);
  EXPECT_EQ(trade->PageCount, 2);
  // The argument is a direction, not a page number: 1 goes back and 2 goes forward.
  trade->ChangePage(1);
  EXPECT_EQ(trade->Page, 1) << "no page before the first";
  EXPECT_TRUE(trade->Own.Cells[9]->HasSoul);
  trade->ChangePage(2);
  EXPECT_EQ(trade->Page, 2);
  EXPECT_TRUE(trade->Own.Cells[1]->HasSoul);
  EXPECT_FALSE(trade->Own.Cells[2]->HasSoul);
  trade->ChangePage(2);
  EXPECT_EQ(trade->Page, 2) << "no page after the last";
}

TEST_F(FightSoulTradeTest, TypedMoneyNeverPassesTheCarriedMoney) {
  trade->Show();
  trade->Own.MoneyField->SetText("999999");
  // The limit is applied by this handler, which the test calls itself after setting the text.
  // 999999 becomes the 5000 carried.
  trade->Own.MoneyChanged();
  EXPECT_EQ(trade->Own.MoneyField->GetText(), "5000");
}

TEST_F(FightSoulTradeTest, ChoosingAnOwnSoulListsItsDetailsAtOnce) {
  // At level 25 the first two effects are listed and the third is not. The percent flag of effect
  // 27 adds no sign here, unlike in the tooltip.
  ui->AddSoul(1, Soul(11, 1, 25, 0, 0, {{{28, 5, 0}, {27, 6, 1}, {29, 7, 0}}}));
  trade->Show();
  trade->Own.CellClicked(1);
  EXPECT_EQ(trade->Own.ChosenSerial, 11u);
  EXPECT_EQ(trade->Own.Lines, (Strings{"Lv15:" + EffectName(28) + "+5", "Lv30:" + EffectName(27) + "+6"}));
  trade->Own.CellClicked(1);
  EXPECT_EQ(trade->Own.ChosenSerial, 0u) << "a second click un-chooses the soul";
  EXPECT_TRUE(trade->Own.Lines.empty());
}

TEST_F(FightSoulTradeTest, AgreeingWithASoulLockedMeanwhileSendsNothing) {
  ui->AddSoul(1, Soul(11, 1, 1));
  trade->Show();
  trade->Own.CellClicked(1);
  EXPECT_EQ(trade->Own.ChosenSerial, 11u);
  // The lock changes after the choice was made, so Agree must look at the bag record again rather
  // than rely on the chosen serial.
  ui->FindBagSoul(1)->Record.Locked = 1;
  trade->Agree();
  EXPECT_EQ(shown, Strings{"notice:t4505 soul1"});
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(trade->Agreed);
}

// Latched is the greyed state of the trade button. Either side may agree first, so the loop runs
// both orders and expects the same end state.
TEST_F(FightSoulTradeTest, TradeUngreysOnlyOnceBothSidesAgreedInEitherOrder) {
  for (bool offerFirst : {false, true}) {
    sent.clear();
    // Empties the bag so that the second round does not start with the first round's soul.
    ui->ClearAll();
    ui->AddSoul(7, Soul(17, 1, 1));
    trade->Show();
    trade->Own.CellClicked(1);
    trade->Own.MoneyField->SetText("300");
    // The offer is code 63, the money, the other side's bag key and the whole soul record, since
    // this client cannot look up a soul from another player's bag.
    const std::string offer = std::string{char(63)} + U32(250) + W(9) + Soul(19, 3, 22).Bytes();
    if (offerFirst) {
      trade->RevFightSoulTrade(offer);
      EXPECT_TRUE(trade->TradeButton->Latched) << "only the other side agreed";
      trade->Agree();
    } else {
      trade->Agree();
      EXPECT_TRUE(trade->TradeButton->Latched) << "only this side agreed";
      trade->RevFightSoulTrade(offer);
    }
    EXPECT_FALSE(trade->TradeButton->Latched) << offerFirst;
    // 44 + 1 * 256 is the 300 offered, in four bytes, followed by bag key 7. Cell number 1 and
    // serial 17 are not sent.
    EXPECT_EQ(sent, Strings{"25/62 44 1 0 0 7 0"}) << offerFirst;
    EXPECT_EQ(trade->Other.MoneyField->GetText(), "250");
    EXPECT_EQ(trade->Other.ChosenLevel, 22);
    EXPECT_FALSE(trade->Other.Lines.empty()) << "the offered soul's effect lines";
    trade->Trade();
    // The first field is 1 to complete the trade; closing the window sends 2 instead.
    EXPECT_EQ(sent.back(), "25/63 1 0");
    trade->Hide();
  }
}

TEST_F(FightSoulTradeTest, ResultsCloseTheWindowWithTheirTexts) {
  const struct {
    uint8_t code;
    std::string box;
  } cases[] = {{4, "box3000:" + T("雙方交易完成")},
               {10, "box3000:t4503"},
               {20, "box3000:" + T("此功能需滿30級才可使用")},
               {17, "box1000:" + T("系統中斷交易")}};
  for (const auto& c : cases) {
    // Each result closes the window, so it is opened again for every code, and the lists are
    // cleared afterwards to hold only what the result causes.
    trade->Show();
    shown.clear();
    sent.clear();
    trade->RevFightSoulTrade(std::string{char(62), char(c.code)});
    EXPECT_EQ(shown, Strings{c.box}) << int(c.code);
    EXPECT_EQ(sent, Strings{"25/63 2 0"}) << "closing calls the trade off";
    EXPECT_FALSE(trade->Visible);
  }
  trade->Hide();
  EXPECT_EQ(sent, Strings{"25/63 2 0"}) << "a closed window tells nothing";
}

TEST_F(FightSoulTradeTest, TheAgreedSoulCannotBePutOnAGeneral) {
  AddGeneral(1, 1, 300);
  ui->AddSoul(1, Soul(11, 1, 1));
  trade->Show();
  trade->Own.CellClicked(1);
  // Agreeing is what binds the soul. The offer it sends is cleared below so that only an equip
  // request could show up.
  trade->Agree();
  sent.clear();
  // Show is called directly because OpenFightSoulWindow refuses while a trade is open.
  ui->Show();  // the trade keeps running while the soul window is shown again
  ui->EquipSoul(1);
  EXPECT_EQ(shown, Strings{"box2000:" + T("該武將為確認交易狀態,不可穿脫裝備")});
  EXPECT_TRUE(sent.empty());
}

TEST_F(FightSoulTest, LockButtonsAskForTheOppositeState) {
  ui->AddSoul(1, Soul(11, 1, 1));
  ui->AddSoul(2, Soul(12, 1, 1, 0, 1));
  ui->Show();
  // The button passes its tag, the bag key. The request ends with the wanted state: 1 to lock the
  // free soul, 0 to unlock the locked one.
  ui->LockButtons[1]->OnLeftUpTag(ui->LockButtons[1]->Tag);
  ui->LockButtons[2]->OnLeftUpTag(ui->LockButtons[2]->Tag);
  EXPECT_EQ(sent, (Strings{"62/4 1 0 1", "62/4 2 0 0"}));
}

// SoulDetailLines gives the effect lines for kind 1 and the set skill lines for kind 2. The test
// loads small tables of its own so that each text is known.
TEST_F(FightSoulTest, TradeDetailsListEffectsAndSetSkillTexts) {
  // Soul 1 of a table of its own: set skills 11 and 12, the first described by game text 4512.
  std::string soul(32, '\0');
  Put(soul, 2, 101);
  soul[6] = 1;
  Put(soul, 9, 11);
  Put(soul, 11, 12);
  // The text number is stored low byte first: 4512 is 0x11A0, so byte 20 is 0xA0 and byte 21 is
  // 0x11.
  soul[20] = char(4512 & 0xFF), soul[21] = char(4512 >> 8);
  RD_FightSoulMgr->LoadSouls(U32(1) + soul);
  // Only pieces closed by #13 become lines, so "a" and "b" appear and "tail" is dropped.
  TextData->LoadFromBytes(table_writer::WriteTextData({{4512, "a#13b#13tail"}, {101, "soul1"}}));
  std::vector<std::string> skills;
  for (uint16_t id : {11, 12}) {
    std::string r = tables_test::Record(table_rows::kSkill, id);
    tables_test::PutText(r, 0, "S" + std::to_string(id));
    skills.push_back(r);
  }
  // The skill names S11 and S12 come from this global table, so it must be filled before the set
  // lines are asked for.
  FSkill = std::make_unique<TFSkill>();
  FSkill->LoadFromBytes(tables_test::WriteFile(table_rows::kSkill, skills));
  const TFightSoulRecord r = Soul(1, 1, 25, 0, 0, {{{28, 5, 0}, {27, 6, 1}, {29, 7, 0}}});
  EXPECT_EQ(SoulDetailLines(r, 1),
            (Strings{"Lv15:" + EffectName(28) + "+5", "Lv30:" + EffectName(27) + "+6"}))
      << "lines shown from levels 1 and 20; no percent sign";
  EXPECT_EQ(SoulDetailLines(r, 2), (Strings{"S11: a", "b"}))
      << "pieces ending at #13; skill 12 has no text or status";
  FSkill.reset();
}

TEST_F(FightSoulTradeTest, TheSoulWindowStaysShutWhileATradeIsOpen) {
  ui->Show();
  trade->Show();
  EXPECT_FALSE(ui->Visible) << "the trade hides the soul window";
  // Opening goes through the check for a running trade and gives a message instead of the window.
  OpenFightSoulWindow();
  EXPECT_FALSE(ui->Visible);
  EXPECT_EQ(shown, Strings{Box(4501)});
}

}  // namespace
}  // namespace items_test
