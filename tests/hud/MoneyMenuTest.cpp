// The money hub and the amount dialog: the amount's arrows against the player's money, the
// gathering switch moving the slot machine, the disabled buttons and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Player.h"
#include "hud/CY_MoneyMenu.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/WidgetFixture.h"
#include "widgets/WidgetHooks.h"

namespace {

class MoneyMenuTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Player = std::make_unique<TPlayer>();
    Player->Level = 40;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& p) {
      sent.push_back(std::to_string(uint8_t(p[0])) + "/" + std::to_string(uint8_t(p[1])));
    };
    SendGate = 1;
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
    MoneyMenuHooks.InTableGame = [this] { return tableGame; };
    MoneyMenuHooks.ToggleService = [this](const std::string& button) { toggled.push_back(button); };
    hub = std::make_unique<TCY_MoneyMenu>();
    dialog = std::make_unique<TCY_ThrowMoenyMenu>();
  }
  void TearDown() override {
    dialog.reset();
    hub.reset();
    MoneyMenuHooks = TMoneyMenuHooks{};
    FConnect.reset();
    SendGate = 0;
    Player.reset();
    WidgetTest::TearDown();
  }
  std::string Amount() const { return dialog->AmountBox->GetText(); }

  std::unique_ptr<TCY_MoneyMenu> hub;
  std::unique_ptr<TCY_ThrowMoenyMenu> dialog;
  std::vector<std::string> sent, boxes, toggled;
  bool tableGame = false;
};

TEST_F(MoneyMenuTest, AmountArrowsStayWithinTheMoney) {
  struct Case {
    int32_t money;
    std::string start;
    bool up;
    std::string after;
  } cases[] = {
      {20, "10", true, "11"}, {20, "20", true, "20"}, {20, "35", true, "20"}, {20, "", true, "1"},
      {20, "10", false, "10"}, {20, "11", false, "10"}, {20, "", false, "0"},  {20, "ab", true, "ab"},
      {20, "ab", false, "ab"},
  };
  for (const Case& c : cases) {
    Player->Gold = c.money;
    dialog->AmountBox->SetText(c.start);
    if (c.up) {
      dialog->AmountUp();
    } else {
      dialog->AmountDown();
    }
    EXPECT_EQ(Amount(), c.after) << c.start << (c.up ? " up" : " down");
  }
}

TEST_F(MoneyMenuTest, AmountOpensAtTenOrTheMoneyWhenLess) {
  Player->Gold = 7;
  dialog->Show();
  EXPECT_EQ(Amount(), "7");
  dialog->AmountUp();
  EXPECT_EQ(Amount(), "7");
  dialog->Hide();
  Player->Gold = 500;
  dialog->Toggle();
  EXPECT_EQ(Amount(), "10");
  tableGame = true;
  dialog->Hide();
  dialog->Show();
  EXPECT_FALSE(dialog->Visible);
  EXPECT_EQ(boxes, std::vector<std::string>{B5("目前禁止此功能") + ",1200"});
}

TEST_F(MoneyMenuTest, OkDropsAnAmountOfTenOrMoreThatTheMoneyCovers) {
  struct Case {
    std::string amount;
    bool dropped;
  } cases[] = {{"10", true}, {"20", true}, {"9", false}, {"21", false}, {"", false}, {"ab", false}};
  for (const Case& c : cases) {
    Player->Gold = 20;
    sent.clear();
    dialog->Show();
    dialog->AmountBox->SetText(c.amount);
    dialog->DropMoney();
    EXPECT_EQ(sent, c.dropped ? std::vector<std::string>{"23/16"} : std::vector<std::string>{}) << c.amount;
    EXPECT_EQ(dialog->Visible, !c.dropped) << c.amount;
    if (c.dropped) { EXPECT_EQ(FConnect->State.Item.ThrowMoney, std::stoi(c.amount)); }
  }
}

TEST_F(MoneyMenuTest, GatherSwitchOffLiftsTheSlotMachine) {
  hub->ApplyGatherSwitch(false);
  EXPECT_FALSE(hub->Buttons[TCY_MoneyMenu::kGather]->Visible);
  EXPECT_EQ(hub->Buttons[TCY_MoneyMenu::kSlot]->X, 42);
  EXPECT_EQ(hub->Buttons[TCY_MoneyMenu::kSlot]->Y, 234);
  hub->ApplyGatherSwitch(true);
  EXPECT_TRUE(hub->Buttons[TCY_MoneyMenu::kGather]->Visible);
  EXPECT_EQ(hub->Buttons[TCY_MoneyMenu::kSlot]->Y, 268);
}

TEST_F(MoneyMenuTest, ButtonsWithoutTheirSkillAreDisabledWithAHint) {
  hub->Paint();
  EXPECT_FALSE(hub->Buttons[TCY_MoneyMenu::kGather]->ButtonEnabled);
  EXPECT_EQ(hub->Buttons[TCY_MoneyMenu::kGather]->GetDisabledHint(), B5("需學習生活技能才可使用"));
  EXPECT_FALSE(hub->Buttons[TCY_MoneyMenu::kStall]->ButtonEnabled);
  EXPECT_EQ(hub->Buttons[TCY_MoneyMenu::kStallFNpc]->GetDisabledHint(), B5("需學習買東賣西技能才可使用"));
  EXPECT_EQ(hub->MoneyBox->ShownText(), "0");
  Player->Gold = 12345;
  hub->Paint();
  EXPECT_EQ(hub->MoneyBox->ShownText(), "12345");
}

TEST_F(MoneyMenuTest, RefusalsComeInTheirOrder) {
  Player->InFight = 1;
  hub->OpenStall();
  Player->InFight = 0;
  Player->MapNo = 10701;
  hub->OpenStall();
  Player->MapNo = 1002;
  Player->Level = 10;
  hub->OpenStall();
  hub->RunButton(TCY_MoneyMenu::kSlot);
  Player->Level = 40;
  tableGame = true;
  hub->OpenStall();
  hub->RunButton(TCY_MoneyMenu::kAuction);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       B5("戰鬥中不能擺攤！") + ",1500", B5("在此地本功能暫時無法使用") + ",1200",
                       B5("此功能需滿30級才可使用") + ",1200", B5("此功能需滿30級才可使用") + ",1200",
                       B5("參加自摸棋中，無法使用此功能。") + ",1200", B5("參加自摸棋中，無法使用此功能。") + ",1200"}));
  EXPECT_TRUE(toggled.empty());
  EXPECT_TRUE(sent.empty());
  tableGame = false;
  for (int b : {TCY_MoneyMenu::kSlot, TCY_MoneyMenu::kPokeHole, TCY_MoneyMenu::kAuction, TCY_MoneyMenu::kExpSlot})
    hub->RunButton(b);
  hub->OpenStall();
  EXPECT_EQ(sent, (std::vector<std::string>{"84/5", "88/1", "90/1", "91/1"}));
  EXPECT_EQ(toggled, std::vector<std::string>{"btnVenderStall"});
}

}  // namespace
