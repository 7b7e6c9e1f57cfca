#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "army/MR_Form.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "hud/Se_StatusInfoForm.h"
#include "items/GdThing.h"
#include "items/GdThingManage.h"
#include "map/FMoviePlayer.h"
#include "minigames/NBTalkMsgForm.h"
#include "minigames/RE_ZMChessForms.h"
#include "shell/FCtrl.h"
#include "shell/FuncsManage.h"
#include "shell/ResetToLogin.h"
#include "skills/LH_NpcStrengthenForm.h"
#include "social/TalkMsgForm.h"
#include "support/ShellFixture.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_UIHandler.h"

namespace {

using testsupport::ShellFixture;
using S = TResetStep;

class ResetToLogin : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    ResetSeams.Run = [this](TResetStep step) { steps.push_back(step); };
    ResetSeams.ShowServerList = [this] { ++serverListShown; };
    FCtrl->SavedPassword = "secret";
    FCtrl->AccountName = "player1";
  }
  void TearDown() override {
    ResetSeams = TResetSeams{};
    ShellFixture::TearDown();
  }
  bool Ran(TResetStep step) const { return std::find(steps.begin(), steps.end(), step) != steps.end(); }
  void EnterWorld(bool lineSwitch) {
    FCtrl->InWorld = 1;
    FCtrl->LoggedIn = 1;
    FCtrl->Hooks.LineSwitching = [lineSwitch] { return lineSwitch; };
  }

  std::vector<TResetStep> steps;
  int serverListShown = 0;
};

TEST_F(ResetToLogin, WhileTheBackdropPlaysItStopsBeforeTheMarqueeAndForgetsThePassword) {
  ASSERT_EQ(FCtrl->MovieState, 4);
  const TFMoviePlayer* movie = FMoviePlayer.get();
  ResetClientToLogin(0);
  EXPECT_FALSE(Ran(S::ClearMarquee));
  EXPECT_EQ(FMoviePlayer.get(), movie);
  EXPECT_EQ(FCtrl->LinkLost, 1);
  EXPECT_EQ(FCtrl->AutoReconnect, 0);
  EXPECT_EQ(FCtrl->LoggedIn, 0);
  EXPECT_TRUE(FCtrl->SavedPassword.empty());
  EXPECT_EQ(serverListShown, 1);  // out of the world, the server list comes back
}

TEST_F(ResetToLogin, OutOfTheWorldTheWorldStepsAreSkipped) {
  const TPlayer* player = Player.get();
  ResetClientToLogin(0);
  EXPECT_FALSE(Ran(S::CreditTradeWindow));
  EXPECT_FALSE(Ran(S::NewGround));
  EXPECT_EQ(Player.get(), player);
  EXPECT_EQ(FCtrl->AccountName, "player1");
}

TEST_F(ResetToLogin, ALineSwitchKeepsThePlayerTheAccountAndTheManagerFields) {
  EnterWorld(true);
  const TPlayer* player = Player.get();
  Player->MoveLock = 1;
  HumManage->SceneReady = true;
  ResetClientToLogin(0);
  EXPECT_EQ(Player.get(), player);
  EXPECT_EQ(Player->MoveLock, 0) << "the kept player is reset";
  EXPECT_FALSE(HumManage->SceneReady) << "walking waits for the new line's 5/4";
  EXPECT_EQ(FCtrl->AccountName, "player1");
  EXPECT_FALSE(Ran(S::ClearManagerFields));
  EXPECT_FALSE(Ran(S::ClearLineSwitchWindowFlag));
  EXPECT_EQ(FCtrl->InWorld, 0);
}

TEST_F(ResetToLogin, LeavingTheWorldGivesAFreshPlayerAndRestartsTheBackdrop) {
  EnterWorld(false);
  FCtrl->MovieState = 0;
  FCtrl->DisconnectText = "kicked";
  const TPlayer* player = Player.get();
  const TFMoviePlayer* movie = FMoviePlayer.get();
  ResetClientToLogin(0);
  EXPECT_NE(Player.get(), player);
  EXPECT_TRUE(FCtrl->AccountName.empty());
  EXPECT_TRUE(FCtrl->DisconnectText.empty());
  EXPECT_TRUE(Ran(S::ClearManagerFields));
  EXPECT_EQ(FCtrl->MovieState, 4);
  EXPECT_NE(FMoviePlayer.get(), movie);
  EXPECT_TRUE(Ran(S::ClearMarquee));
  EXPECT_EQ(serverListShown, 0);  // in the world the stopped backdrop's player shows it
  // The world steps run in their order.
  const auto at = [&](TResetStep s) { return std::find(steps.begin(), steps.end(), s) - steps.begin(); };
  EXPECT_LT(at(S::LotteryWindow), at(S::CreditTradeWindow));
  EXPECT_LT(at(S::ResetLateWindows), at(S::ClearMarquee));
}

TEST_F(ResetToLogin, KeepingTheConnectionKeepsThePasswordAndShowsNeitherServerListNorBackdrop) {
  EnterWorld(false);
  FCtrl->MovieState = 0;
  const TFMoviePlayer* movie = FMoviePlayer.get();
  ResetClientToLogin(1);
  EXPECT_EQ(FCtrl->SavedPassword, "secret");
  EXPECT_EQ(FCtrl->AutoReconnect, 1);
  EXPECT_EQ(FCtrl->AccountName, "player1");
  EXPECT_EQ(serverListShown, 0);
  EXPECT_EQ(FMoviePlayer.get(), movie);
  EXPECT_EQ(FCtrl->MovieState, 0);
  EXPECT_TRUE(Ran(S::ClearMarquee));
}

// The owners that exist do their steps: nothing of the world left behind survives into the next.
TEST_F(ResetToLogin, LeavingTheWorldFreesItsFiguresGroundItemsAndChat) {
  EnterWorld(false);
  ASSERT_TRUE(HumManage && WHumManage && GdThingManage && TalkMsgForm);
  for (int32_t id : {2001, 2002, 2003}) ASSERT_NE(HumManage->ShowPlayer(id), nullptr);
  HumManage->Engines[5] = std::make_unique<TGarNpc>(1912);
  HumManage->HighestEngineSlot = 5;
  HumManage->ForeignNpcs[1] = std::make_unique<TForeignNpc>(2108);
  HumManage->ForeignCount = 1;
  WHumManage->Entries[7] = std::make_unique<TWorldPlayer>(7, WHumManage.get());
  WHumManage->IndexWorldId(0, 2001, 7);
  GdThingManage->Place(3)->SetItem(1, 100, 100);
  GdThingManage->Place(254)->SetItem(2, 200, 200);
  TalkMsgForm->AddChatLine(2001, "hello", 1);
  bool transitionDone = false;
  form->OnTransitionDone = [&] { transitionDone = true; };

  ResetClientToLogin(0);

  EXPECT_EQ(HumManage->HighestPlayerSlot, 0);
  EXPECT_EQ(HumManage->FindHumanSlot(2001), 0);
  for (const auto& p : HumManage->Players) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(HumManage->Engines[5], nullptr);
  EXPECT_EQ(HumManage->HighestEngineSlot, 0);
  EXPECT_EQ(HumManage->ForeignNpcs[1], nullptr);
  EXPECT_EQ(WHumManage->Entries[7], nullptr);
  EXPECT_EQ(WHumManage->FindWorldSlot(2001), 0);
  for (size_t i = 1; i < GdThingManage->Items.size(); ++i) EXPECT_EQ(GdThingManage->Items[i], nullptr) << i;
  EXPECT_EQ(GdThingManage->GroundCount, 0);
  EXPECT_TRUE(TalkMsgForm->Messages().empty());
  EXPECT_FALSE(form->OnTransitionDone);
  EXPECT_FALSE(transitionDone);
}

// What only the world leaves behind is reset only when the client leaves the world: the chess list
// stops asking for its rooms until the next own record, and the army window forgets its choices and
// the board post that was never sent.
TEST_F(ResetToLogin, TheChessListAndTheArmyWindowAreResetOnlyOnLeavingTheWorld) {
  ASSERT_TRUE(MS_ZMChessManage && MR_ArmyForm);
  const struct {
    bool inWorld;
    uint8_t leaving;
    int32_t member;
    const char* post;
  } cases[] = {{true, 1, 0, ""}, {false, 0, 4242, "unsent"}};
  for (const auto& c : cases) {
    if (c.inWorld) EnterWorld(false);
    MS_ZMChessManage->Leaving = 0;
    MR_ArmyForm->SelectedMemberId = 4242;
    MR_ArmyForm->BoardEditor->MemoText = "unsent";
    ResetClientToLogin(0);
    EXPECT_EQ(MS_ZMChessManage->Leaving, c.leaving) << "in the world: " << c.inWorld;
    EXPECT_EQ(MR_ArmyForm->SelectedMemberId, c.member) << "in the world: " << c.inWorld;
    EXPECT_EQ(MR_ArmyForm->BoardEditor->MemoText, c.post) << "in the world: " << c.inWorld;
  }
}

// The reset hides the strengthening window without its Hide, so it keeps its general; the next world
// entry forgets it, and the general's breakthrough button opens the window again.
TEST_F(ResetToLogin, TheNextWorldEntryMakesTheStrengtheningWindowForgetItsGeneral) {
  ASSERT_TRUE(LH_NpcStrengthenForm && FCtrl->Hooks.FinishWorldEntry);
  EnterWorld(false);
  LH_NpcStrengthenForm->GeneralId = 9001;
  LH_NpcStrengthenForm->TeamSlot = 1;
  ResetClientToLogin(0);
  EXPECT_EQ(LH_NpcStrengthenForm->GeneralId, 9001);
  FCtrl->Hooks.FinishWorldEntry();
  EXPECT_EQ(LH_NpcStrengthenForm->GeneralId, 0);
  EXPECT_EQ(LH_NpcStrengthenForm->TeamSlot, 0);
}

// A talk box that was up turned the draw-only mode on (and a modal one the modal panel); hiding every
// window runs no Hide, so the reset ends both itself, in or out of the world.
TEST_F(ResetToLogin, ABoxThatWasUpLeavesNeitherTheDrawOnlyNorTheModalModeBehind) {
  ASSERT_TRUE(Se_UIHandler && DialogBox && NBTalkMsgForm);
  for (bool inWorld : {false, true})
    for (TSe_TalkMsgFormPlus* box :
         {DialogBox.get(), static_cast<TSe_TalkMsgFormPlus*>(NBTalkMsgForm.get())}) {
      if (inWorld) EnterWorld(false);
      box->ShowText("?", 0, true, false);
      ASSERT_TRUE(Se_UIHandler->DrawOnlyStay && Se_UIHandler->ModalPanel == box) << box->Name;
      ResetClientToLogin(0);
      EXPECT_FALSE(box->Visible) << box->Name;
      EXPECT_FALSE(Se_UIHandler->DrawOnlyStay) << box->Name << " in the world: " << inWorld;
      EXPECT_EQ(Se_UIHandler->ModalPanel, nullptr) << box->Name << " in the world: " << inWorld;
    }
}

// The reset puts a new player in place; the status window, shown before it, shows the new one when
// it opens in a fight where no own fighter acts.
TEST_F(ResetToLogin, TheStatusWindowForgetsThePlayerOfTheFirstWorld) {
  ASSERT_TRUE(Se_StatusInfoForm);
  EnterWorld(false);
  Se_StatusInfoForm->Show();
  ASSERT_EQ(Se_StatusInfoForm->ShownCharacter(), Player.get());
  ResetClientToLogin(0);
  Player->InFight = 1;
  Se_StatusInfoForm->Show();
  EXPECT_EQ(Se_StatusInfoForm->ShownCharacter(), Player.get());
  Se_StatusInfoForm->Paint();
}

}  // namespace
