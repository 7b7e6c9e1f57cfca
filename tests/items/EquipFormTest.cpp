// The equipment window: the shown character and its tabs, the carried and worn slots' clicks and
// drops, the sort, the side buttons, costumes, the figure's aura and set frame, and the pick modes.
#include <gtest/gtest.h>

#include "characters/PortraitFigure.h"
#include "items/EquipFormSeams.h"
#include "items/EquipRules.h"
#include "items/ItemFixture.h"
#include "items/SM_EquipForm.h"
#include "items/SM_EquipImage.h"
#include "items/SM_HumanItem.h"
#include "shell/ItemWiring.h"
#include "widgets/CL_StarLight.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_panel.h"

namespace items_test {
namespace {

using F = item_seams::TUseFact;
using Form = TSM_EquipForm;

// Each id fits in one byte, so the tests can give a costume slot its item by writing record byte 0
// alone.
constexpr uint16_t kSword = 100, kPotion = 101, kRepair = 102, kUnbind = 103, kRelease = 104, kCostume = 105,
                   kBag = 106, kHelm = 107, kTradable = 108, kUnbind2 = 109;
// Index into kCostume's Longs, where SetUp stores 123; the dye test expects it back as the digits
// 1, 2, 3 at positions 15 to 17 of the figure.
constexpr size_t kClothesDye = 63;  // dye group 2 of body set 1

// Gives every test its own form over the ten-item table, with the hooks wired and an empty fight
// hook set at the end.
class EquipFormTest : public ItemTest {
 protected:
  // The form is built last, when the hooks and the item table are already in place.
  void SetUp() override {
    ItemTest::SetUp();
    WireItemHooks(nullptr);
    LoadItems({
        {.Id = kSword, .Class = 1, .Position = 6, .Stack = 1},
        {.Id = kPotion, .Class = 16},
        {.Id = kRepair, .Class = 38, .SubClass = 10},
        {.Id = kUnbind, .Class = 38, .UseType = 53, .UseValue = 1, .Longs = {{131, 40}}},
        {.Id = kRelease, .Class = 38, .UseType = 79},
        {.Id = kCostume, .Class = 2, .Position = 15, .Stack = 1, .Longs = {{kClothesDye, 123}}},
        {.Id = kBag, .Class = 67, .Stack = 1, .Bytes = {{52, 10}}},
        {.Id = kHelm, .Class = 2, .Position = 1, .Stack = 1, .Level = 0},
        {.Id = kTradable, .Class = 2, .Position = 1, .Stack = 1, .Restrict = 0x02, .Words = {{120, 1}}},
        {.Id = kUnbind2, .Class = 38, .UseType = 53, .UseValue = 2, .Longs = {{131, 40}}},
    });
    form = std::make_unique<Form>();
    form->Visible = true;
  }
  // FightHooks outlives the test, and the turn test stores a lambda there that captures locals by
  // reference; left in place, a later test could call into a frame that is gone. The form goes
  // before the base fixture is torn down.
  void TearDown() override {
    equip_form_seams::FightHooks = {};
    form.reset();
    ActionTimeBar.reset();
    ItemTest::TearDown();
  }
  // A worn-item record with durability and binding.
  static TItemBytes Worn(uint16_t id, uint16_t durability, uint16_t durabilityMax, uint8_t bind = 0) {
    // Both values are stored low byte first, the maximum in bytes 3 and 4 and the current one in 5
    // and 6: Worn(kSword, 5, 50) writes 50, 0, 5, 0.
    TItemBytes r = Item(id, 1, bind);
    r[3] = uint8_t(durabilityMax);
    r[4] = uint8_t(durabilityMax >> 8);
    r[5] = uint8_t(durability);
    r[6] = uint8_t(durability >> 8);
    return r;
  }
  // Answers the pending question with yes. The callback is moved out of okay before it runs, so a
  // callback that asks again can store a new one without destroying the one still running. A
  // failed ASSERT here leaves only this helper, not the calling test.
  void Confirm() {
    ASSERT_TRUE(okay);
    auto ok = std::move(okay);
    ok();
  }

  // Held by pointer so that a test can build the form again under other hooks and TearDown can
  // destroy it early.
  std::unique_ptr<Form> form;
};

// Covers which general the tab picks when none, one or three are present. With none the form stays
// on the equipment tab and shows a message.
TEST_F(EquipFormTest, TheGeneralTabAndTheShownCharacter) {
  form->ShowTab(Form::TabGeneral);
  EXPECT_EQ(form->Tab, Form::TabEquip);
  EXPECT_EQ(shown, std::vector<std::string>{"box2000:" + T("您沒有帶武將")});

  AddGeneral(1, 10);
  form->SelectCharacter(2);
  EXPECT_EQ(form->ShownOrder, 1) << "a missing general falls back to the first";
  EXPECT_EQ(form->Tab, Form::TabGeneral);

  // Going back to the equipment tab first makes the next ShowTab choose the general anew.
  form->ShowTab(Form::TabEquip);
  AddGeneral(2, 12);
  AddGeneral(3, 14);
  form->ShowTab(Form::TabGeneral);
  EXPECT_EQ(form->ShownOrder, 1) << "no battle general: order 1";
  form->ShowTab(Form::TabEquip);
  // The field holds a slot while ShownOrder holds an order, so the check below converts through
  // General(2)->Order.
  Player->FightingGeneralSlot = 2;
  form->ShowTab(Form::TabGeneral);
  EXPECT_EQ(form->ShownOrder, Player->General(2)->Order) << "the battle general";

  // Three generals are present, so stepping on from 3 gives 1 and stepping back from 1 gives 3.
  form->SelectCharacter(3);
  form->NextGeneral(1);
  EXPECT_EQ(form->ShownOrder, 1) << "next after the last wraps";
  form->NextGeneral(-1);
  EXPECT_EQ(form->ShownOrder, 3) << "previous on the first wraps to the count";
}

TEST_F(EquipFormTest, TheGeneralTabShowsItsBindingAndUpgradeLevel) {
  TFollowNpc& g = AddGeneral(1, 10);
  g.BindState = 1;
  g.UpgradeStar = 4;
  form->SelectCharacter(1);
  ASSERT_EQ(form->Tab, Form::TabGeneral);
  form->PaintGeneralTab();
  EXPECT_TRUE(form->StarLight->Visible && form->BindIcon->Visible);
  EXPECT_EQ(form->StarLight->TargetLevel, 4);
  std::string hint;
  // The expected hint and picture are taken from the general's own methods, so the test checks
  // that the form passes them on and does not depend on their content.
  g.BindStateText(hint);
  EXPECT_EQ(form->BindIcon->GetHintText(), hint);
  EXPECT_EQ(form->BindIcon->Picture, g.BindIconPicture());
  // Joined with OR, the check below fails if even one of the two stays visible.
  form->ShowTab(Form::TabEquip);
  EXPECT_FALSE(form->StarLight->Visible || form->BindIcon->Visible);
}

// Three separate actions share the single check of sent at the end, so a message from any one of
// them fails the test.
TEST_F(EquipFormTest, ClicksDropsAndUnequipsThatSendNothing) {
  Carry(1, Item(kPotion, 3));
  form->CarriedDblClick(1);
  EXPECT_TRUE(form->DblClickFlag);
  form->CarriedClick(1);
  EXPECT_FALSE(form->DblClickFlag) << "the click after a double-click is swallowed";

  // A carried item dropped on another item in another carried slot.
  Se_DragItem = std::make_unique<TSe_DragItem>();
  Carry(2, Item(kSword, 1));
  form->Paint();
  TSM_HumanItem& from = *form->Carried[1];
  // The press lands one pixel inside the icon and is what installs the OnDrop handler that the
  // next line requires.
  from.LeftMouseDown(1, from.GetAbsolutePos().X + 1, from.GetAbsolutePos().Y + 1);
  ASSERT_TRUE(Se_DragItem->OnDrop);
  Se_DragItem->Source = &from;  // no pictures here: the drag itself has not begun
  // The handler runs from a copy, so it stays alive even if it clears or replaces OnDrop during
  // the call.
  auto drop = Se_DragItem->OnDrop;
  drop(Se_DragItem.get(), form->Carried[2]);
  Se_DragItem.reset();

  // Unequipping with every carried slot full.
  Player->Equip[6].Record = Item(kSword, 1);
  // Slots 1 to 25 are filled, the two used above included, which leaves the worn sword no place to
  // go.
  for (int s = 1; s <= 25; ++s) Carry(s, Item(kPotion, 1));
  form->WornDblClick(6);
  EXPECT_TRUE(sent.empty());
}

// Checks the precedence of the refusals by raising all four conditions at once and lifting them
// one by one.
TEST_F(EquipFormTest, SortRefusesInOrderAndStartsTheBarOnlyWithItems) {
  ActionTimeBar = std::make_unique<TLH_TimeBar>();
  form->Sort();
  EXPECT_FALSE(ActionTimeBar->Visible) << "only empty carried slots";
  Carry(4, Item(kPotion, 1));
  Player->StallState = 1;
  facts[F::FightState] = 1;
  Player->BusyState = 1;
  facts[F::RefiningBusy] = 1;
  const char* const refusals[] = {"擺攤中不可整理物品", "戰鬥中，無法使用。", "忙碌中，無法重整",
                                  "煉化進行中"};
  // Each pass expects the text of the first condition still set, and the chain below then lifts
  // just that one. Pass 1 has all four set and shows the stall text; pass 2 starts without the
  // stall and shows the fight text. A different order of checks in Sort would fail at the first
  // pass it affects.
  for (const char* text : refusals) {
    // Cleared on each pass, so the comparison also proves that one refusal shows one text and not
    // several.
    shown.clear();
    form->Sort();
    EXPECT_EQ(shown, std::vector<std::string>{"box2000:" + T(text)});
    if (Player->StallState) {
      Player->StallState = 0;
    } else if (facts[F::FightState]) {
      facts[F::FightState] = 0;
    } else if (Player->BusyState) {
      Player->BusyState = 0;
    } else {
      facts[F::RefiningBusy] = 0;
    }
  }
  EXPECT_FALSE(ActionTimeBar->Visible);
  // With all four conditions lifted and a potion in slot 4, the same call now starts the bar.
  form->Sort();
  EXPECT_TRUE(ActionTimeBar->Visible);
  EXPECT_EQ(ActionTimeBar->Kind, 1);
  EXPECT_EQ(FConnect->State.Item.TimedAction, 0);
}

TEST_F(EquipFormTest, TheEscortAsksForTheServersLevelOrThirty) {
  facts[F::FeatureMinLevel] = 30;
  // Set before both clicks, so the level is the one thing that differs between them.
  Player->EscortUses = 1;
  Player->Level = 29;
  form->EscortClick();
  EXPECT_EQ(shown, std::vector<std::string>{"box1200:" + T("此功能需滿30級才可使用")});
  // The bound is inclusive: 29 is refused and 30 passes. The single entry in sent also proves that
  // the refused click sent nothing.
  Player->Level = 30;
  form->EscortClick();
  EXPECT_EQ(sent, std::vector<std::string>{"73/3"});
}

TEST_F(EquipFormTest, CostumeButtonTogglesAndTakeOff) {
  form->CostumeButtonClick();
  EXPECT_EQ(shown, std::vector<std::string>{"box2000:" + T("您沒有穿著時裝喔！")});
  Player->Costumes[2][0] = uint8_t(kCostume);
  form->CostumeButtonClick();
  // The click sends the mask with the toggle's bit flipped: 0x09 has bits 0 and 3 set, so flipping
  // bit 3 gives 1, and flipping it in 0x01 gives 9. Bit 0 is carried along unchanged.
  const struct {
    uint8_t mask;
    int bit;
    const char* sent;
  } toggles[] = {{0x09, 3, "67/3 1"}, {0x01, 3, "67/3 9"}};
  for (const auto& t : toggles) {
    Player->CostumeFlags = t.mask;
    form->CostumeToggleClick(t.bit);
  }
  // The first entry comes from the costume button above, the other two from the toggles.
  EXPECT_EQ(sent, (std::vector<std::string>{"67/3 1", "67/3 1", "67/3 9"}));

  sent.clear();
  Carry(5, Item(kPotion, 1));
  // The arguments are the costume slot and the carried slot it should go to. Slot 5 holds a potion
  // and is refused; slot 6 is empty, and both numbers go out in the message.
  form->TakeOffCostume(2, 5);
  EXPECT_TRUE(sent.empty()) << "an occupied carried slot";
  form->TakeOffCostume(2, 6);
  EXPECT_EQ(sent, std::vector<std::string>{"67/2 2 6"});
}

TEST_F(EquipFormTest, CostumeTogglesHintWhatAClickDoes) {
  // Entry 0 is a filler because toggles count from 1. The table reaches to 7, so a larger
  // kCostumes would read past its end.
  static constexpr const char* kParts[8] = {"", "頭部", "衣服", "武器", "背甲", "副手", "鞋子", "護腕"};
  // A set bit gives the wording that offers to show the equipment, a clear bit the wording that
  // offers not to show it.
  const auto hint = [](bool set, int s) {
    return T((std::string(set ? "無時裝顯示裝備" : "無時裝不顯示裝備") + kParts[s]).c_str());
  };
  // The hints must be there from construction on, with the wording of a clear mask, before any
  // Paint.
  for (int s = 1; s <= Form::kCostumes; ++s)
    EXPECT_EQ(form->CostumeToggles[size_t(s)]->GetHintText(), hint(false, s))
        << "before any mask, toggle " << s;
  form->ShowTab(Form::TabCostume);
  // Bit 0 belongs to no toggle, so 0x09 changes the hint of toggle 3 alone. It shows that toggle s
  // reads bit s and not bit s - 1.
  for (uint8_t mask : {0x00, 0xFF, 0x09, 0x81}) {
    Player->CostumeFlags = mask;
    // The mask is written straight into the player, and Paint is what brings the hints up to date
    // with it.
    form->Paint();
    for (int s = 1; s <= Form::kCostumes; ++s)
      EXPECT_EQ(form->CostumeToggles[size_t(s)]->GetHintText(), hint((mask >> s) & 1, s))
          << "mask " << int(mask) << ", toggle " << s;
  }
}

TEST_F(EquipFormTest, TheCostumeTabRecomputesTheFiguresDye) {
  // The preview draws a figure of the characters' own (what the portrait start-up wires in).
  PortraitHooks.MakeFigure = [](int32_t pick) -> std::unique_ptr<THumanLook> {
    return std::make_unique<TPortraitFigure>(pick);
  };
  // The form is built again while MakeFigure is set so that its preview gets a TPortraitFigure.
  // The hook is cleared straight afterwards and does not reach later tests.
  form = std::make_unique<Form>();
  form->Visible = true;
  PortraitHooks.MakeFigure = nullptr;
  Player->BodySet = 1;
  Player->Costumes[2][0] = uint8_t(kCostume);
  form->ShowTab(Form::TabCostume);
  // Filled with 4, a digit that the dye 123 does not contain, so the values checked below can only
  // come from the Paint that follows.
  std::fill(std::begin(form->Preview->Figure().DyeDigits), std::end(form->Preview->Figure().DyeDigits), 4);
  form->Paint();
  const uint8_t* digits = form->Preview->Figure().DyeDigits;
  EXPECT_EQ((std::vector<uint8_t>{digits[15], digits[16], digits[17]}), (std::vector<uint8_t>{1, 2, 3}))
      << "the worn costume's clothes dye";
}

// Both buttons follow the same rule: they take a turn just when a fight is on and the player is
// the acting fighter, and they send nothing if that turn cannot be had.
TEST_F(EquipFormTest, TheQuickSwapAndTheCostumeButtonSpendOnlyTheOwnFightersTurn) {
  Player->Costumes[2][0] = uint8_t(kCostume);
  int32_t acting = -1;
  bool turnFree = true;
  std::vector<int> turnsTaken;
  // Captured by reference, so each case changes the acting fighter by assignment without
  // installing the hook again.
  equip_form_seams::FightHooks.ActingFighter = [&acting] { return acting; };
  // Stands in for the turn keeper: it records only turns it grants and reports whether the request
  // succeeded.
  item_seams::OwnerHooks.TakeFightTurn = [&](int general) {
    if (turnFree) turnsTaken.push_back(general);
    return turnFree;
  };
  // goes tells whether the message is sent, spendsTurn whether a turn is taken. The second case
  // has no free turn and still goes, which shows that outside a running fight the turn does not
  // hold the action back.
  const struct {
    int64_t fight;
    int32_t acting;
    bool turnFree;
    bool goes, spendsTurn;
  } cases[] = {
      {0, -1, true, true, false},    // out of a fight
      {4, 0, false, true, false},    // the fight is over
      {1, -1, true, true, false},    // nobody acts
      {1, 9001, true, true, false},  // a general acts
      {1, 0, true, true, true},      // the player acts and has not chosen
      {1, 0, false, false, false},   // the player has chosen already
  };
  for (const auto& c : cases) {
    facts[F::FightState] = c.fight;
    acting = c.acting;
    for (const bool swap : {true, false}) {
      turnFree = c.turnFree;
      sent.clear();
      turnsTaken.clear();
      if (swap)
        form->QuickSwap();
      else
        form->CostumeButtonClick();
      const std::vector<std::string> expected{swap ? "23/71" : "67/3 1"};
      EXPECT_EQ(sent, c.goes ? expected : std::vector<std::string>{})
          << (swap ? "swap" : "costume") << ", fight " << c.fight << ", acting " << c.acting;
      // The player is recorded as 0, so one entry of 0 means that exactly one turn was taken, and
      // for the player.
      EXPECT_EQ(turnsTaken, c.spendsTurn ? std::vector<int>{0} : std::vector<int>{})
          << (swap ? "swap" : "costume") << ", fight " << c.fight << ", acting " << c.acting;
    }
  }
}

TEST_F(EquipFormTest, AuraAndSetFrameFromTheWornSet) {
  // Builds a worn set from (strength, grade) pairs. Position 0 stays empty and items start at 1,
  // so at most 13 fit. Byte 0 gets a nonzero id, byte 12 the strength and byte 13 the grade.
  const auto set = [](std::initializer_list<std::pair<uint8_t, uint8_t>> items) {
    std::array<TEquip, 14> worn{};
    size_t p = 1;
    for (auto [strength, grade] : items) {
      worn[p].Record[0] = 1;
      worn[p].Record[12] = strength;
      worn[p].Record[13] = grade;
      ++p;
    }
    return worn;
  };
  // Strength 2 with grade 4 counts 4 per piece, and five pieces make 20.
  EXPECT_EQ(equip_rules::AuraSum(set({{2, 4}, {2, 4}, {2, 4}, {2, 4}, {2, 4}})), 20);
  // Sums of 84 and 255 give the same level 15, and a sum as low as 9 gives 0.
  const struct {
    int sum;
    uint8_t level;
  } levels[] = {{20, 3}, {84, 15}, {9, 0}, {255, 15}};
  for (const auto& l : levels) EXPECT_EQ(equip_rules::AuraLevel(l.sum), l.level) << l.sum;
  EXPECT_EQ(equip_rules::AuraSum(set({{200, 0}, {55, 0}})), 255);
  EXPECT_EQ(equip_rules::AuraSum(set({{200, 0}, {56, 0}})), 0) << "the sum wraps at 256";
  // The strengths make 400 and grade 12 adds 10; 410 - 256 = 154.
  EXPECT_EQ(equip_rules::AuraSum(set({{200, 0}, {200, 12}})), 154) << "the sum wraps at 256";

  using G = equip_rules::TSetGrade;
  // The grade depends on the number of pieces as well as their strength: two at 10 give None while
  // three at 5 give Normal. Weak pieces do not spoil a set, as the three at 1 beside four at 6
  // show.
  EXPECT_EQ(equip_rules::SetGrade(set({{8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}})), G::Best);
  EXPECT_EQ(equip_rules::SetGrade(set({{6, 0}, {6, 0}, {6, 0}, {6, 0}, {1, 0}, {1, 0}, {1, 0}})), G::Better);
  EXPECT_EQ(equip_rules::SetGrade(set({{5, 0}, {5, 0}, {5, 0}})), G::Normal);
  EXPECT_EQ(equip_rules::SetGrade(set({{10, 0}, {10, 0}})), G::None);
  // The first argument selects the prefix and the grade the suffix of the picture name.
  EXPECT_EQ(equip_rules::SetFramePicture(2, G::Better), "Hero_Better");
  EXPECT_EQ(equip_rules::SetFramePicture(9, G::Best), "Citizen_Best");
}

TEST_F(EquipFormTest, RepairAsksEvenAtFullDurabilityAndRefusesSmallMaximums) {
  Carry(1, Item(kRepair, 1));
  form->CarriedDblClick(1);
  ASSERT_EQ(form->PickMode, Form::PickRepair);
  form->CarriedDblClick(1);
  EXPECT_EQ(form->PickMode, Form::PickRepair) << "double-clicks do nothing in a pick mode";
  Carry(2, Worn(kSword, 50, 50));
  Carry(3, Worn(kSword, 5, 10));
  // Paint sets the marks, so it has to run after the slots are filled. The mark does not block the
  // pick: slot 2 is dimmed and is still accepted below.
  form->Paint();
  EXPECT_TRUE(form->Carried[2]->Dim1) << "full durability is marked";
  // True means that the click was handled, not that the target was accepted. The refusal leaves
  // the pick mode on for another try.
  EXPECT_TRUE(form->PickTargetClick(3, 0));
  EXPECT_EQ(shown.back(), "notice:" + T("最大耐久10以下無法修復"));
  EXPECT_EQ(form->PickMode, Form::PickRepair);
  EXPECT_TRUE(form->PickTargetClick(2, 0));
  EXPECT_EQ(shown.back(), "ask:" + T("你確定使用 i102 修理 i100 嗎?"));
  Confirm();
  // Tool slot 1 and target slot 2 lead the message. It goes out after the confirmation, which also
  // ends the pick mode.
  EXPECT_EQ(sent, std::vector<std::string>{"23/49 1 2 0 0"});
  EXPECT_EQ(form->PickMode, Form::PickNone);
}

TEST_F(EquipFormTest, UnbindAndReleaseTargetsAndTheirCancels) {
  std::function<void()> cancel;
  // Replaces the question hook to keep the cancel callback too. It still fills shown and okay, so
  // Confirm works as in the other tests.
  purse_seams::TalkHooks.Confirm = [&](const std::string& text, std::function<void()> ok,
                                       std::function<void()> no) {
    shown.push_back("ask:" + text);
    okay = std::move(ok);
    cancel = std::move(no);
  };
  Carry(1, Item(kUnbind, 1));
  Carry(2, Item(kRelease, 1));
  Carry(3, Item(kHelm, 1, 2));  // unbindable, required level 0
  Carry(4, Item(kTradable, 1));
  Carry(5, Item(kUnbind2, 1));
  form->CarriedDblClick(1);
  ASSERT_EQ(form->PickMode, Form::PickUnbind);
  form->Paint();
  EXPECT_FALSE(form->Carried[3]->Dim1) << "low bound 1 accepts required level 0";
  ASSERT_TRUE(form->PickTargetClick(3, 0));
  EXPECT_EQ(shown.back(), "ask:" + T("你確定使用 i103 把 i107 的綁定狀態解除嗎?"));
  cancel();
  EXPECT_EQ(form->PickMode, Form::PickNone) << "cancel ends unbind";

  // kUnbind2 differs from kUnbind just in its UseValue, 2 instead of 1, so the changed mark on the
  // helm is due to that bound.
  form->CarriedDblClick(5);
  form->Paint();
  EXPECT_TRUE(form->Carried[3]->Dim1) << "low bound 2 refuses required level 0";
  // Double-clicks do nothing while a pick mode is on, so this one must end before the next tool is
  // used.
  form->EndToolPick();

  // An eligible costume ends unbind without a question.
  form->ShowTab(Form::TabCostume);
  // Written by hand with the values of the carried helm, Item(kHelm, 1, 2), so that the costume is
  // an eligible target for kUnbind.
  Player->Costumes[1][0] = uint8_t(kHelm);
  Player->Costumes[1][2] = 1;
  Player->Costumes[1][26] = 2;
  form->CarriedDblClick(1);
  form->Paint();
  shown.clear();
  // The second argument says where the target lies: 0 for the carried slots in the other calls, 4
  // for a costume slot here.
  EXPECT_TRUE(form->PickTargetClick(1, 4));
  EXPECT_EQ(form->PickMode, Form::PickNone);
  EXPECT_TRUE(shown.empty());

  // Release asks, and its cancel keeps the mode for another target.
  form->CarriedDblClick(2);
  ASSERT_EQ(form->PickMode, Form::PickRelease);
  form->Paint();
  ASSERT_TRUE(form->PickTargetClick(4, 0));
  EXPECT_EQ(shown.back(), "ask:" + T("你確定使用 i104 讓 i108 解除不可交易限制 1 次嗎?"));
  cancel();
  EXPECT_EQ(form->PickMode, Form::PickRelease);
  // The mode survived the cancel, so the target can be clicked again without using the tool anew.
  // The single message checked below proves that the cancelled round sent nothing.
  ASSERT_TRUE(form->PickTargetClick(4, 0));
  Confirm();
  EXPECT_EQ(sent, std::vector<std::string>{"23/51 2 4 0 0"});
  EXPECT_EQ(form->PickMode, Form::PickNone);
}

TEST_F(EquipFormTest, AToolSlotOutsideTheCarriedSlotsSendsNothing) {
  Carry(2, Worn(kSword, 5, 50));
  form->SetPickMode(Form::PickRepair);
  // Past the 25 carried slots. Mode and slot are set directly, and the target, at 5 of 50, could
  // be repaired, so the tool slot alone stops the action.
  form->ToolSlot = 30;
  EXPECT_FALSE(form->PickTargetClick(2, 0)) << "no repair tool there";
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace items_test
