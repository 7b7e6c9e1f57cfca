// The equipment window's refining tab: what the two inputs take, the gem and money checks, the
// refine request 47/8, and the successive run's 47/9 requests, its count and its ends.
#include <gtest/gtest.h>

#include "items/CC_AlchemySuccessive.h"
#include "items/EquipFormSeams.h"
#include "items/ItemFixture.h"
#include "items/RefineTab.h"
#include "items/SM_EquipForm.h"
#include "platform/Clock.h"
#include "runtime/MemoLines.h"
#include "shell/EqUpgradeWiring.h"
#include "trade/MallSeams.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/Se_Editor.h"

namespace items_test {
namespace {

constexpr uint16_t kGem = 700, kJade = 701, kHighGem = 702, kOtherGrade = 703, kNextGem = 704, kPotion = 705;

class RefineTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    WireItemLooks();
    // Offset 131 holds the gem's grade: 1, 10 or 2 here. The jade has none, so it can stand beside
    // a gem of any grade without a mismatch, and the potion is there to be turned away.
    LoadItems({
        {.Id = kGem, .Class = 70, .SubClass = 3, .UseType = 64, .Longs = {{131, 1}}},
        {.Id = kJade, .Class = 70, .SubClass = 9, .UseType = 64},
        {.Id = kHighGem, .Class = 70, .SubClass = 3, .UseType = 64, .Longs = {{131, 10}}},
        {.Id = kOtherGrade, .Class = 70, .SubClass = 3, .UseType = 64, .Longs = {{131, 2}}},
        {.Id = kNextGem, .Class = 70, .SubClass = 3, .UseType = 64, .Longs = {{131, 2}}},
        {.Id = kPotion, .Class = 16},
    });
    // In place before the window is built, so nothing in it starts on real time.
    platform::InstallClock(&clock);
    WireEqUpgrade(*FConnect);
    SM_EquipForm = std::make_unique<TSM_EquipForm>();
    form = SM_EquipForm.get();
    form->Visible = true;
    form->ShowRefineTab();
    tab = form->Refine.get();
    Player->Gold = 1000;
  }
  // The window goes while the fake clock is still installed, and the clock is uninstalled before
  // the fixture that owns it is destroyed.
  void TearDown() override {
    SM_EquipForm.reset();
    equip_form_seams::WindowHooks = {};
    platform::InstallClock(nullptr);
    ItemTest::TearDown();
  }
  // Runs the tab's frames until it rests (the animations end at once without the light pack).
  void Frames(int n = 6) {
    // Each round moves the clock a full second and runs update, draw and the successive panel's
    // step in that order. One round is enough to send a single refine's request.
    for (int i = 0; i < n; ++i) {
      clock.Advance(1000);
      tab->Update();
      tab->Draw();
      tab->Panel->LoopStep();
    }
  }
  void Answer(std::initializer_list<int> bytes) { FConnect->RevMsg(47, S(bytes)); }
  // A successive run of five refines of a gem in carried slot 1, its first request sent.
  void StartFiveRefines() {
    // Twenty gems are more than five refines ask for, so supply does not end the run. The double
    // click puts the gem into the first input before the panel starts.
    Carry(1, Item(kGem, 20));
    form->CarriedDblClick(1);
    tab->Panel->Toggle();
    tab->Panel->CountField->SetText("5");
    tab->Panel->Start();
    Frames(2);
  }

  platform::FakeClock clock;
  // Both are borrowed: the global SM_EquipForm owns the window and the window owns its tab, so
  // neither may be used after TearDown resets it.
  TSM_EquipForm* form = nullptr;
  TRefineTab* tab = nullptr;
};

TEST_F(RefineTest, InputsTakeGemsAndTheSecondNeedsASecondPiece) {
  struct Case {
    int Count;
    bool SecondFilled;
  } cases[] = {{2, true}, {1, false}};
  // The first double click on slot 3 fills input 1, the second asks the same slot for another
  // piece. With a count of 1 that piece is already in use, so a box appears and input 2 stays
  // empty.
  for (const Case& c : cases) {
    shown.clear();
    tab->ClearSlots();
    Carry(3, Item(kGem, uint8_t(c.Count)));
    Carry(4, Item(kPotion, 1));
    form->CarriedDblClick(4);  // not a refining item
    form->CarriedDblClick(3);
    form->CarriedDblClick(3);
    EXPECT_EQ(tab->Input1->ItemId(), kGem);
    EXPECT_EQ(tab->Input2->ItemId() == kGem, c.SecondFilled) << c.Count;
    EXPECT_EQ(shown.empty(), c.SecondFilled);
    if (!c.SecondFilled) {
      EXPECT_EQ(shown.back(), "box2000:" + T("寶珠數量不足！"));
    }
  }
}

TEST_F(RefineTest, GradesMustMatchAndStayBelowTen) {
  struct Case {
    uint16_t First, Second;
    const char* Box;
  } cases[] = {{kGem, kOtherGrade, "寶珠階級不同，無法進行煉化！"}, {kHighGem, kJade, "寶珠階級已達最高"}};
  // The second double click is the one that is refused. Grades 1 and 2 do not match; grade 10 is
  // already the top, even beside a jade.
  for (const Case& c : cases) {
    shown.clear();
    tab->ClearSlots();
    Carry(1, Item(c.First, 1));
    Carry(2, Item(c.Second, 1));
    form->CarriedDblClick(1);
    form->CarriedDblClick(2);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "box2000:" + T(c.Box));
  }
}

TEST_F(RefineTest, MoneyIsNeededUnlessAnArmourJadeProtects) {
  // Refining two grade 1 gems costs 100: 99 is refused and exactly 100 passes. With the jade as
  // second input even 0 gold will do.
  struct Case {
    uint16_t Second;
    int32_t Gold;
    bool Refines;
  } cases[] = {{kJade, 0, true}, {kGem, 99, false}, {kGem, 100, true}};
  for (const Case& c : cases) {
    shown.clear();
    sent.clear();
    // The case before may have left a request unanswered, and a busy tab turns double clicks away,
    // so the state is put back by hand.
    tab->State = TRefineTab::Idle;
    tab->ClearSlots();
    Player->Gold = c.Gold;
    Carry(1, Item(kGem, 1));
    Carry(2, Item(c.Second, 1));
    form->CarriedDblClick(1);
    form->CarriedDblClick(2);
    tab->RefineClick();
    EXPECT_EQ(tab->State == TRefineTab::Refining, c.Refines) << c.Second << " " << c.Gold;
    if (!c.Refines) {
      EXPECT_EQ(shown.back(), "box2000:" + T("金錢不足"));
    }
    // The click only changes the state; the request leaves in the next frame. Its two bytes are
    // the carried slots of the inputs, 1 and 2.
    Frames(1);
    EXPECT_EQ(sent, c.Refines ? std::vector<std::string>{"47/8 1 2"} : std::vector<std::string>{});
  }
}

TEST_F(RefineTest, ResultFliesIntoItsSlotAndWrongSlotsAreDropped) {
  // Both pieces come from slot 1, which is why the request names that slot twice.
  Carry(1, Item(kGem, 2));
  form->CarriedDblClick(1);
  form->CarriedDblClick(1);
  tab->RefineClick();
  Frames(1);
  EXPECT_EQ(sent, std::vector<std::string>{"47/8 1 1"});
  EXPECT_TRUE(tab->Busy());
  form->CarriedDblClick(1);
  EXPECT_EQ(shown.back(), "box2000:" + T("煉化進行中"));
  Memo1.Clear();
  // Slot 26 lies past the 25 carried slots. The answer leaves a memo line and the tab goes on
  // waiting.
  Answer({8, 26, 1});
  EXPECT_EQ(Memo1.Count(), 1u);
  EXPECT_EQ(tab->State, TRefineTab::Sent);
  // The answer carries just a slot and a success byte, so the new gem must already lie in slot 5
  // for the tab to learn what to show.
  Carry(1, TItemBytes{});
  Carry(5, Item(kNextGem, 1));
  Answer({8, 5, 1});
  EXPECT_EQ(tab->State, TRefineTab::ResultShown);
  // Slot 5 stays hidden while the result flies to it and is released, back to 0, once the tab has
  // finished.
  EXPECT_EQ(tab->HiddenSlot, 5);
  EXPECT_EQ(tab->Output->ItemId(), kNextGem);
  EXPECT_EQ(shown.back(), "chat0:" + T("得到 1 個") + "i704 ");
  Frames();
  EXPECT_EQ(tab->State, TRefineTab::Finished);
  EXPECT_EQ(tab->HiddenSlot, 0);
  EXPECT_FALSE(tab->Busy());
}

TEST_F(RefineTest, SuccessiveRunCountsItsRefinesAndEnds) {
  // Requests is how many 47/9 messages must go out. The first case offers four answers for three
  // refines, to show that no fourth request follows.
  struct Case {
    const char* Count;
    std::vector<int> Successes;  // per answer, 1 success
    size_t Requests;
  } cases[] = {
      {"3", {0, 0, 0, 0}, 3},  // stops after the third result
      {"3", {0, 1, 0}, 2},     // or at the first success
      {"", {0, 0}, 1},         // an empty count runs once
  };
  for (const Case& c : cases) {
    sent.clear();
    // The gems are put back for each case and no answer takes any away, so a run ends by its count
    // or a success, not for want of gems.
    Carry(1, Item(kGem, 20));
    tab->ClearSlots();
    form->CarriedDblClick(1);
    tab->Panel->Toggle();
    tab->Panel->CountField->SetText(c.Count);
    tab->Panel->Start();
    for (int success : c.Successes) {
      Frames();
      // No request is waiting, so the run is over and the remaining answers are not given.
      if (tab->State != TRefineTab::Sent) break;
      // The result is laid in slot 6 before its answer, as the tab looks it up there: the higher
      // gem on success, the same gem otherwise.
      Carry(6, Item(success ? kNextGem : kGem, 1));
      Answer({8, 6, success});
    }
    Frames();
    EXPECT_EQ(sent.size(), c.Requests) << c.Count;
    for (const std::string& m : sent) EXPECT_EQ(m, "47/9 1");
    // Closes the panel and ends the run, so that the next case can open it with Toggle again.
    tab->Panel->Hide();
    tab->Panel->Finish();
  }
}

TEST_F(RefineTest, RefiningCancelsTheSortBar) {
  ActionTimeBar = std::make_unique<TLH_TimeBar>();
  struct Case {
    uint8_t Kind;
    bool Refining;
    bool Cancelled;
  } cases[] = {
      {1, true, true},    // a sort started while refining stops with the busy box
      {1, false, false},  // idle, the sort goes on
      {2, true, false},   // other bars are not the sort's
  };
  for (const Case& c : cases) {
    shown.clear();
    // Set directly, so no request has to be under way to make the tab busy.
    tab->State = c.Refining ? TRefineTab::Sent : TRefineTab::Idle;
    ActionTimeBar->Start(c.Kind, 2000);
    tab->Update();
    // A bar kind of 0 means that no bar is running.
    EXPECT_EQ(ActionTimeBar->Kind == 0, c.Cancelled) << int(c.Kind) << c.Refining;
    EXPECT_EQ(shown, c.Cancelled ? std::vector<std::string>{"box2000:" + T("忙碌中，無法重整")}
                                 : std::vector<std::string>{});
    ActionTimeBar->Cancel();
  }
  // Showing the tab stops a running sort.
  form->ShowTab(TSM_EquipForm::TabEquip);
  ActionTimeBar->Start(1, 2000);
  form->ShowRefineTab();
  EXPECT_EQ(ActionTimeBar->Kind, 0);
  // The last case left the tab busy; it is put to rest before the bar is destroyed.
  tab->State = TRefineTab::Idle;
  ActionTimeBar.reset();
}

TEST_F(RefineTest, NoOfficialSilverEndsTheRun) {
  StartFiveRefines();
  ASSERT_EQ(sent.size(), 1u);
  shown.clear();
  // Sub 9 here ends the run instead of reporting a result: one chat line, the tab idle, and the
  // frames below send none of the four refines still open.
  Answer({9, 1});
  EXPECT_EQ(shown, std::vector<std::string>{"chat0:" + T("伺服器官銀不足")});
  EXPECT_FALSE(tab->Successive);
  EXPECT_EQ(tab->State, TRefineTab::Idle);
  Frames();
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(RefineTest, TheMallsRefusalEndsTheRun) {
  StartFiveRefines();
  ASSERT_EQ(sent.size(), 1u);
  // WireEqUpgrade in SetUp has to have filled this hook; calling an empty one would throw.
  ASSERT_TRUE(mall_seams::MallHooks.StopSuccessiveRefining);
  mall_seams::MallHooks.StopSuccessiveRefining();
  EXPECT_FALSE(tab->Successive);
  EXPECT_EQ(tab->State, TRefineTab::Idle);
  Frames();
  EXPECT_EQ(sent.size(), 1u);
  // Emptied while the window still exists, because the hook acts on its tab.
  mall_seams::MallHooks = {};
}

}  // namespace
}  // namespace items_test
