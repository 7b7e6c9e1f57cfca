// Equipment strengthening, special strengthening and socket clearing: the local checks before
// 47/1, 47/2, 47/3, 47/4 and 47/6, the risk question, the pacing of the repeated run, and the
// answers through the dispatcher.
#include <gtest/gtest.h>

#include <functional>

#include "items/EquipFormSeams.h"
#include "items/ItemFixture.h"
#include "items/LH_EQUpgrade.h"
#include "items/LH_EquipClearFeather.h"
#include "items/LH_ShowMsgPanel.h"
#include "items/LH_SpecialIntension.h"
#include "platform/Clock.h"
#include "runtime/MemoLines.h"
#include "shell/EqUpgradeWiring.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Editor.h"

namespace items_test {
namespace {

// kDrill and kTool are recognised by their numbers. kDrill, kFusion and kHeadOnly share class 70
// and subclass 3, so the subclass alone does not tell a drill from a fusion material.
constexpr uint16_t kSword = 500, kHelmet = 501, kStone = 600, kLimitedStone = 601, kCharm = 602,
                   kWeakCharm = 603, kDrill = 39023, kFusion = 604, kSpiritStone = 605, kHeadOnly = 606,
                   kTool = 39025;

// Drives the strengthening window and the panels beside it from local checks to answers. Tests put
// equipment in carried slot 1 and materials in the slots after it, click, and compare the requests
// in sent with the messages in shown. Answers go through the dispatcher, so they take the same
// path as real messages. Time comes from a fake clock that moves only when a test advances it.
class EQUpgradeTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // kLimitedStone works below strength 6, its use value. Word 135 is the charm's protection,
    // full at 100. The use value 1 of kHeadOnly matches the helmet's position 1 and not the
    // sword's 6.
    LoadItems({
        {.Id = kSword, .Class = 1, .Position = 6, .Stack = 1, .UseValue = 1},
        {.Id = kHelmet, .Class = 2, .Position = 1, .Stack = 1, .UseValue = 1},
        {.Id = kStone, .Class = 70, .SubClass = 1},
        {.Id = kLimitedStone, .Class = 70, .SubClass = 8, .UseValue = 6},
        {.Id = kCharm, .Class = 70, .SubClass = 6, .Words = {{135, 100}}},
        {.Id = kWeakCharm, .Class = 70, .SubClass = 6, .Words = {{135, 50}}},
        {.Id = kDrill, .Class = 70, .SubClass = 3},
        {.Id = kFusion, .Class = 70, .SubClass = 3, .Longs = {{43, 105}}, .Words = {{35, 74}}},
        {.Id = kSpiritStone, .Class = 70, .SubClass = 5, .Bytes = {{114, 3}}},
        {.Id = kHeadOnly, .Class = 70, .SubClass = 3, .UseValue = 1},
        {.Id = kTool, .Class = 38},
    });
    platform::InstallClock(&clock);
    WireItemLooks();
    WireEqUpgrade(*FConnect);
    LH_EQUpgrade = std::make_unique<TLH_EQUpgrade>();
    upgrade = LH_EQUpgrade.get();
  }
  void TearDown() override {
    LH_EQUpgrade.reset();
    // Only the clearing tests create this window. It is reset here so that a failed assertion
    // cannot leave it to the next test.
    LH_EquipClearFeather.reset();
    equip_form_seams::WindowHooks = {};
    platform::InstallClock(nullptr);
    ItemTest::TearDown();
  }
  // Equipment in carried slot 1 with that strength, durability 10 and those sockets.
  void CarryEquipment(uint16_t id, uint8_t strength, std::array<uint16_t, 3> sockets = {}) {
    TItemBytes r = Item(id, 1);
    r[5] = 10;
    r[12] = strength;
    for (size_t i = 0; i < 3; ++i) thing_data::PutWord(r, 20 + 2 * i, sockets[i]);
    Carry(1, r);
  }
  // Puts the equipment of slot 1 in first, then the material from slot 2 and, if given, the charm
  // from slot 3. The slots are part of the expected requests, so changing them here changes nearly
  // every test.
  void Load(uint16_t material, uint16_t charm = 0) {
    upgrade->LoadEquipment(1, true);
    Carry(2, Item(material, 5));
    upgrade->PutMaterial(2, 1);
    if (charm != 0) {
      Carry(3, Item(charm, 5));
      upgrade->PutMaterial(3, 2);
    }
  }
  void Answer47(const std::string& payload) { FConnect->RevMsg(47, payload); }

  platform::FakeClock clock;
  TLH_EQUpgrade* upgrade = nullptr;
};

TEST_F(EQUpgradeTest, FreeAttemptsBelowThreeThenTheRiskQuestionUnlessProtected) {
  CarryEquipment(kSword, 0);
  Load(kStone);
  EXPECT_EQ(upgrade->FreeAttempts, 3);
  // No answer arrives in between, so the free attempts are used up by sending and not by the
  // result.
  for (int i = 0; i < 3; ++i) upgrade->Apply();
  EXPECT_EQ(sent, (std::vector<std::string>{"47/1 1 2 0 0 0", "47/1 1 2 0 0 0", "47/1 1 2 0 0 0"}));
  EXPECT_TRUE(shown.empty());
  upgrade->Apply();
  ASSERT_EQ(
      shown,
      (std::vector<std::string>{"ask:" + T("您的防爆符已經用盡,強化失敗時裝備將會消失,是否確定要強化?")}));
  // The question alone sends nothing; the fourth request leaves only when it is accepted.
  EXPECT_EQ(sent.size(), 3u);
  okay();
  EXPECT_EQ(sent.back(), "47/1 1 2 0 1 0");  // the accepted risk goes with it
  upgrade->Apply();
  EXPECT_EQ(sent.back(), "47/1 1 2 0 1 0");  // and stays until the next change

  // A full charm never asks and clears the accepted risk; a weak one asks.
  struct Case {
    uint16_t Charm;
    bool Asks;
  } cases[] = {{kCharm, false}, {kWeakCharm, true}};
  for (const Case& c : cases) {
    shown.clear();
    sent.clear();
    // At strength 5 there are no free attempts left, so the charm alone decides whether the
    // question appears.
    CarryEquipment(kSword, 5);
    // Slot 0 stands for no equipment and empties the window, so nothing carries over from the case
    // before.
    upgrade->LoadEquipment(0, true);
    Load(kStone, c.Charm);
    upgrade->Apply();
    EXPECT_EQ(!shown.empty(), c.Asks) << c.Charm;
    EXPECT_EQ(sent.empty(), c.Asks) << c.Charm;
  }
}

// Strength 5 has no free attempts and no charm is used, yet no question comes. At 6, the stone's
// use value, it is refused without a request.
TEST_F(EQUpgradeTest, LimitedStoneWorksBelowItsUseValueAndNeverAsks) {
  struct Case {
    uint8_t Strength;
    const char* Expect;
  } cases[] = {{5, "47/1 1 2 0 0 0"}, {6, ""}};
  for (const Case& c : cases) {
    sent.clear();
    shown.clear();
    CarryEquipment(kSword, c.Strength);
    upgrade->LoadEquipment(0, true);
    Load(kLimitedStone);
    upgrade->Apply();
    if (*c.Expect) {
      EXPECT_EQ(sent, std::vector<std::string>{c.Expect});
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(shown, std::vector<std::string>{"box1200:" + T("無法使用該物品進行強化")});
    }
  }
}

// A drill needs a socket that does not exist yet, so three sockets refuse it whether they are
// filled or empty. A fusion material needs an open one: {1, 0, 0} takes it at once, {5001, 0, 0}
// would replace a material and asks first, and {0, 0, 0} is refused.
TEST_F(EQUpgradeTest, DrillAndFusionByTheSockets) {
  struct Case {
    uint16_t Equipment, Material;
    std::array<uint16_t, 3> Sockets;
    const char* Shown;  // "" sent at once; "ask:" the question; else the notice
  } cases[] = {
      {kSword, kDrill, {1, 5001, 1}, "該裝備附加格數已滿3格！"},
      {kSword, kDrill, {1, 0, 0}, ""},
      {kSword, kFusion, {1, 0, 0}, ""},
      {kSword, kFusion, {5001, 0, 0}, "ask:"},
      {kSword, kFusion, {0, 0, 0}, "該裝備上無任何附加格數！"},
      {kSword, kHeadOnly, {1, 0, 0}, "該融合材料無法融合至此裝備上！"},
      {kHelmet, kHeadOnly, {1, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    sent.clear();
    shown.clear();
    CarryEquipment(c.Equipment, 0, c.Sockets);
    upgrade->LoadEquipment(0, true);
    Load(c.Material);
    upgrade->Apply();
    const std::string expect(c.Shown);
    if (expect.empty()) {
      EXPECT_EQ(sent, std::vector<std::string>{"47/3 1 2 0"}) << c.Material;
    } else if (expect == "ask:") {
      ASSERT_EQ(shown.size(), 1u);
      // Compares only the start of the entry, so the wording of the question is free to change.
      EXPECT_EQ(shown[0].rfind("ask:", 0), 0u);
      EXPECT_TRUE(sent.empty());
      okay();
      EXPECT_EQ(sent, std::vector<std::string>{"47/3 1 2 0"});
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T(c.Shown)}) << c.Shown;
      EXPECT_TRUE(sent.empty());
    }
  }
}

TEST_F(EQUpgradeTest, SpiritStoneOnlyOnWeapons) {
  CarryEquipment(kHelmet, 0);
  Load(kSpiritStone);
  upgrade->Apply();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("此物品不可靈化！")});
  CarryEquipment(kSword, 0);
  upgrade->LoadEquipment(0, true);
  Load(kSpiritStone);
  upgrade->Apply();
  EXPECT_EQ(sent, std::vector<std::string>{"47/4 1 2 0"});
}

TEST_F(EQUpgradeTest, AnswersReloadTheEquipmentAndFillTheResultPanel) {
  CarryEquipment(kSword, 0);
  Load(kStone);
  upgrade->Apply();
  // The answer is its kind, the result and the new strength, so this is a success that takes the
  // sword to +1.
  Answer47(S({1, 1, 1}));
  EXPECT_EQ(Player->BagItems[1].Record[12], 1);
  EXPECT_EQ(upgrade->ResultPanel->Line1, T("強化成功"));
  EXPECT_EQ(upgrade->ResultPanel->Line2, T("強度 +0 => +1"));
  // The panel grows with its text: 8 for each byte of the longer line, plus 114.
  EXPECT_EQ(upgrade->ResultPanel->Width, int32_t(8 * T("強度 +0 => +1").size() + 114));
  EXPECT_EQ(shown.back(), "chat10:" + T("強化成功"));

  // The server took the item away before its answer.
  upgrade->Apply();
  // With the slot already empty, the failure is reported as lost equipment instead of a change of
  // strength.
  Player->BagItems[1].Clear();
  Answer47(S({1, 2, 0}));
  EXPECT_EQ(upgrade->ResultPanel->Line1, T("強化失敗"));
  EXPECT_EQ(upgrade->ResultPanel->Line2, T("裝備消失"));
  EXPECT_TRUE(upgrade->ResultPanel->Visible);

  // A fusion's socket outside 1..3 and a short answer are dropped.
  CarryEquipment(kSword, 0, {1, 0, 0});
  upgrade->LoadEquipment(1, true);
  // Each dropped answer leaves one line in the memo, so it is emptied first to count the two.
  Memo1.Clear();
  Answer47(S({3, 1, 4, 0x89, 0x13}));
  Answer47(S({4, 1}));
  EXPECT_EQ(Player->BagItems[1].Record[20], 1);
  EXPECT_EQ(Memo1.Count(), 2u);
  // Socket 1 with the material low byte first: 0x89 + 0x13 * 256 = 137 + 4864 = 5001. Sockets
  // count from 1 in the message and from 0 in the array.
  Answer47(S({3, 1, 1, 0x89, 0x13}));
  EXPECT_EQ(thing_data::Fields(Player->BagItems[1].Record).Sockets[0], 5001);

  // The weapon level of 47/7 goes to the worn weapon only.
  Player->Equip[6].Record = Item(kSword, 1);
  Answer47(S({7, 4}));
  EXPECT_EQ(Player->Equip[6].Record[12], 4);
  // A level of 0 is ignored, so the weapon keeps the 4 it had.
  Answer47(S({7, 0}));
  EXPECT_EQ(Player->Equip[6].Record[12], 4);
}

TEST_F(EQUpgradeTest, AWholeNewCarriedListResetsTheShownWindow) {
  CarryEquipment(kSword, 2);
  upgrade->Visible = true;
  Load(kStone);
  WireItemManagers(*FConnect);  // the windows a message opens, as the program wires them
  Receive(S({119, 0, 1}) + Wire(kSword, 1));
  // The slots may now hold other items, so the window lets go of both the equipment and the
  // material.
  EXPECT_EQ(upgrade->EquipSource, 0);
  EXPECT_EQ(upgrade->MaterialIcon->ItemId(), 0);
}

TEST_F(EQUpgradeTest, SpecialTargetAndCountFields) {
  CarryEquipment(kSword, 5);
  upgrade->LoadEquipment(1, true);
  upgrade->ToggleSpecial();
  TLH_SpecialIntension& special = *upgrade->SpecialPanel;
  ASSERT_TRUE(special.Visible);
  // The target starts one above the current strength of 5. It is held to between that and 10,
  // which is why 15 becomes 10 and 3 becomes 6 again.
  EXPECT_EQ(special.TargetField->GetText(), "6");
  special.TargetField->SetText("15");
  special.ClampTarget();
  EXPECT_EQ(special.TargetField->GetText(), "10");
  special.TargetField->SetText("3");
  for (const char* count : {"0", ""}) {
    special.CountField->SetText(count);
    upgrade->StartSpecial();
    EXPECT_EQ(special.TargetField->GetText(), "6");
    EXPECT_EQ(special.MaxAttempts, 1);
    EXPECT_EQ(special.CountField->GetText(), "1");
    // Ends the run that StartSpecial began, so that the next count starts a new one.
    special.StopClicked();
  }
}

TEST_F(EQUpgradeTest, SpecialRunWaitsForEachAnswerAndHalfASecond) {
  CarryEquipment(kSword, 9);
  upgrade->LoadEquipment(1, true);
  upgrade->ToggleSpecial();
  TLH_SpecialIntension& special = *upgrade->SpecialPanel;
  // No material is loaded in this test; the 2 in the request is the option chosen here.
  special.OptionClicked(2);
  special.TargetField->SetText("10");
  special.CountField->SetText("5");
  sent.clear();
  special.StopClicked();
  EXPECT_TRUE(sent.empty());  // nothing to stop
  clock.Advance(1000);
  upgrade->StartSpecial();
  special.Step();
  EXPECT_EQ(sent, std::vector<std::string>{"47/2 1 2 0"});
  clock.Advance(100);
  special.Step();
  EXPECT_EQ(sent.size(), 1u);  // no answer yet
  // Result 2 is a failure at strength 9, followed by a 32-bit amount of 6 that is added to Total1.
  Answer47(S({2, 2, 9, 6, 0, 0, 0}));
  special.Step();
  EXPECT_EQ(sent.size(), 1u);  // answered, but within 500 ms of the request
  // 100 + 400 puts the clock exactly 500 ms after the request, which is already enough.
  clock.Advance(400);
  special.Step();
  EXPECT_EQ(sent.size(), 2u);
  Answer47(S({2, 1, 10, 6, 0, 0, 0}));
  // Strength 10 is the target, so the run ends after two of its five attempts, and later steps
  // send nothing.
  EXPECT_FALSE(special.Running());  // the first success reached the target
  clock.Advance(1000);
  special.Step();
  EXPECT_EQ(sent.size(), 2u);
  // The failure and the success each added 6.
  EXPECT_EQ(special.Total1, 12);

  // Stop during a run sends 47/7; result 4 ends the run with the chat line.
  CarryEquipment(kSword, 3);
  upgrade->LoadEquipment(1, true);
  special.TargetField->SetText("10");
  special.CountField->SetText("5");
  upgrade->StartSpecial();
  special.Step();
  special.StopClicked();
  EXPECT_EQ(sent.back(), "47/7");
  upgrade->StartSpecial();
  // Moves past the half second since the last request, so that the new run can send.
  clock.Advance(600);
  special.Step();
  shown.clear();
  Answer47(S({2, 4, 3, 0, 0, 0, 0}));
  EXPECT_FALSE(special.Running());
  EXPECT_EQ(shown, std::vector<std::string>{"chat10:" + T("伺服器官銀不足")});
}

TEST_F(EQUpgradeTest, SocketClearing) {
  LH_EquipClearFeather = std::make_unique<TLH_EquipClearFeather>();
  TLH_EquipClearFeather* clear = LH_EquipClearFeather.get();
  Carry(2, Item(kTool, 1));
  CarryEquipment(kSword, 0, {kFusion, 1, kFusion});
  // The tool's slot is set before the equipment, because both items are locked while the window
  // holds them.
  clear->ToolSlot = 2;
  clear->SetEquipment(1);
  EXPECT_EQ(clear->Selected, 0);  // two materials: none chosen for the player
  EXPECT_TRUE(Player->BagItems[1].LockMark && Player->BagItems[2].LockMark);
  clear->ClearClicked();
  EXPECT_EQ(shown.back(), "notice:" + T("尚未選取欲化掉的融合材料！"));
  // Socket 2 is open but empty, so there is nothing to clear from it and no question is asked.
  clear->SelectMaterial(2);
  clear->ClearClicked();
  EXPECT_EQ(shown.back(), "notice:" + T("並無融合融合材料，無法化去！"));
  clear->SelectMaterial(3);
  clear->ClearClicked();
  EXPECT_EQ(shown.back(), "ask:" + T("確定要化去所選擇的融合材料？"));
  okay();
  // Equipment slot 1, tool slot 2, socket 3.
  EXPECT_EQ(sent, std::vector<std::string>{"47/6 1 2 3"});

  clear->Show();
  Player->BagItems[2].Clear();  // the tool's last piece was used
  Answer47(S({6, 1, 3}));
  // Clearing takes out the material and keeps the socket, so its value becomes 1 and not 0.
  EXPECT_EQ(thing_data::Fields(Player->BagItems[1].Record).Sockets[2], 1);
  EXPECT_EQ(clear->Selected, 1);  // one material left: it is chosen
  EXPECT_TRUE(clear->ResultPanel->Visible);
  Answer47(S({6, 26, 1}));  // a slot beyond the carried ones is dropped
  // The tool is used up, so closing the result closes the whole window and releases the lock on
  // the equipment.
  clear->CloseResult();
  EXPECT_FALSE(clear->Visible);
  EXPECT_FALSE(Player->BagItems[1].LockMark);
}

TEST_F(EQUpgradeTest, AClickOnTheClearingResultClosesTheWindowOnceTheToolIsUsedUp) {
  LH_EquipClearFeather = std::make_unique<TLH_EquipClearFeather>();
  TLH_EquipClearFeather* clear = LH_EquipClearFeather.get();
  // A click on the panel itself and both mouse buttons on its icon must act alike, since the icon
  // covers part of the panel.
  const std::function<void(TLH_ShowMsgPanel&)> clicks[] = {
      [](TLH_ShowMsgPanel& p) { p.LeftMouseUp(0, 0, 0); },
      [](TLH_ShowMsgPanel& p) { p.Icon->LeftMouseUp(0, 0, 0); },
      [](TLH_ShowMsgPanel& p) { p.Icon->RightMouseUp(0, 0, 0); }};
  for (size_t c = 0; c < std::size(clicks); ++c) {
    for (const bool usedUp : {false, true}) {
      Carry(2, Item(kTool, 1));
      CarryEquipment(kSword, 0, {kFusion, 1, kFusion});
      clear->ToolSlot = 2;
      clear->SetEquipment(1);
      clear->Show();
      // Emptied before the answer, as the window looks at the tool's slot to decide whether it
      // stays open for another clearing.
      if (usedUp) Player->BagItems[2].Clear();
      Answer47(S({6, 1, 3}));
      ASSERT_TRUE(clear->ResultPanel->Visible);
      clicks[c](*clear->ResultPanel);
      EXPECT_FALSE(clear->ResultPanel->Visible) << c;
      EXPECT_EQ(clear->Visible, !usedUp) << c << " " << usedUp;
      // With the tool still there the window stays visible, so it is hidden to give the next round
      // the same start.
      clear->Hide();
    }
  }
}

}  // namespace
}  // namespace items_test
