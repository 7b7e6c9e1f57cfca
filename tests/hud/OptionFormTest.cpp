// The options window: the switches and what they send, the server's switches (33/2), the settings'
// values, the sound levels, the deletion's refusals and the leave questions; the display-mode
// choosers and the request settings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/Player.h"
#include "hud/CC_FlagForm.h"
#include "hud/CY_OptionForm.h"
#include "hud/SM_ConfirmForm.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetFixture.h"
#include "widgets/WidgetHooks.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

class OptionFormTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& p) { sent.push_back(Hex(p)); };
    FConnect->Sources.OptionSwitch = [](int code) {
      const int n = code == 7 ? 6 : code - 1;
      return CY_OptionForm->Switches[size_t(n)];
    };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 1001;
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
    TOptionHooks& h = OptionHooks;
    h.InWorld = [] { return true; };
    h.InFight = [this] { return inFight; };
    h.MusicLevel = [this] { return music; };
    h.SetMusicLevel = [this](uint8_t level) { music = level; };
    h.EffectLevel = [this] { return effects; };
    h.SetEffectLevel = [this](uint8_t level) { effects = level; };
    h.SetMusicOn = [this](bool on) { musicOn = on; };
    h.SetEffectsOn = [this](bool on) { effectsOn = on; };
    h.RestartPlaceMusic = [this] { ++restarts; };
    h.SetAutoReconnect = [this](bool on) { autoReconnect = on; };
    h.TakeAutoConnectRequest = [this] { return std::exchange(autoConnectRequest, false); };
    h.ShowBodyLightSetting = [] { return false; };
    h.ToggleActionWindow = [this](int tag) { toggled.push_back(tag); };
    h.TrashItemCount = [this] { return trash; };
    CY_OptionForm = std::make_unique<TCY_OptionForm>();
  }
  void TearDown() override {
    CC_FlagAForm.reset();
    SM_ConfirmForm.reset();
    CY_OptionForm.reset();
    OptionHooks = TOptionHooks{};
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }
  TCY_OptionForm& W() { return *CY_OptionForm; }

  std::vector<std::string> sent, boxes;
  std::vector<int> toggled;
  bool inFight = false, musicOn = true, effectsOn = true, autoReconnect = false, autoConnectRequest = false;
  uint8_t music = 5, effects = 5;
  int restarts = 0, trash = 0;
};

TEST_F(OptionFormTest, EachServerKeptSwitchSendsItsNewState) {
  struct Case {
    int n;
    const char* message;
  } cases[] = {{0, "21 01 00"}, {1, "21 02 00"}, {6, "21 03 00"}};
  for (const Case& c : cases) {
    sent.clear();
    W().ToggleOption(c.n);
    EXPECT_EQ(W().Switches[size_t(c.n)], 0) << c.n;
    EXPECT_EQ(sent, std::vector<std::string>{c.message}) << c.n;
  }
  EXPECT_FALSE(autoReconnect);
  W().ToggleOption(6);
  EXPECT_TRUE(autoReconnect);
  EXPECT_EQ(sent.back(), "21 03 01");
}

TEST_F(OptionFormTest, OtherPlayersSwitchTellsEachStateForTwoSeconds) {
  W().ToggleOption(2);
  W().ToggleOption(2);
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("已關閉其他玩家顯示") + ",2000", B5("已開啟其他玩家顯示") + ",2000"}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(OptionFormTest, ServerSwitchesTakeOnlyOneAsAutoReconnect) {
  struct Case {
    std::string payload;
    uint8_t pk, join, reconnect;
  } cases[] = {
      {std::string("\x02\x01\x00\x01", 4), 1, 0, 1},
      {std::string("\x02\x00\x07\x02", 4), 0, 1, 0},
      {std::string("\x02\x05\x05\x00", 4), 1, 1, 0},
  };
  for (const Case& c : cases) {
    W().ApplyServerSwitches(c.payload);
    EXPECT_EQ(W().Switches[0], c.pk);
    EXPECT_EQ(W().Switches[1], c.join);
    EXPECT_EQ(W().Switches[6], c.reconnect);
    EXPECT_EQ(autoReconnect, c.reconnect == 1);
    EXPECT_EQ(W().Switches[3], 0) << "the body light comes from the settings";
  }
  EXPECT_TRUE(sent.empty());
}

TEST_F(OptionFormTest, AutoConnectRequestTurnsReconnectionOnOnce) {
  autoConnectRequest = true;
  const std::string off("\x02\x01\x01\x00", 4);
  W().ApplyServerSwitches(off);
  EXPECT_EQ(W().Switches[6], 1);
  EXPECT_TRUE(autoReconnect);
  EXPECT_EQ(sent, std::vector<std::string>{"21 03 01"});
  W().ApplyServerSwitches(off);
  EXPECT_EQ(W().Switches[6], 0);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(OptionFormTest, ShortServerSwitchesChangeNothing) {
  W().ApplyServerSwitches(std::string("\x02\x00\x00", 3));
  EXPECT_EQ(W().Switches[0], 1);
  EXPECT_TRUE(Memo1.Contains("33/2"));
}

TEST_F(OptionFormTest, SettingsAreClampedAndSwitchSoundOff) {
  TOptionSettings s;
  s.InfoDisplayA = 9;
  s.InfoDisplayB = 0;
  s.MusicLevel = -3;
  s.EffectLevel = 12;
  W().LoadFromSettings(s);
  EXPECT_EQ(W().InfoDisplayA, 6);
  EXPECT_EQ(W().InfoDisplayB, 1);
  EXPECT_EQ(W().MusicPosition(), 0);
  EXPECT_EQ(W().EffectPosition(), 10);
  EXPECT_FALSE(musicOn);
  EXPECT_TRUE(effectsOn);
  const TOptionSettings back = W().GatherSettings();
  EXPECT_EQ(back.InfoDisplayA, 6);
  EXPECT_EQ(back.MusicLevel, 0);
}

TEST_F(OptionFormTest, MusicBackFromZeroRestartsThePlaceMusicOnce) {
  W().VolumeBars[0]->SetScrollPos(0);
  W().ApplySoundOptions();
  music = 0;
  EXPECT_FALSE(musicOn);
  W().StepVolume(1);
  W().ApplySoundOptions();
  EXPECT_EQ(music, 1);
  EXPECT_TRUE(musicOn);
  EXPECT_EQ(restarts, 1);
  W().StepVolume(1);
  W().ApplySoundOptions();
  EXPECT_EQ(music, 2);
  EXPECT_EQ(restarts, 1);
}

TEST_F(OptionFormTest, VolumeStepsStayWithinTheBar) {
  W().VolumeBars[1]->SetScrollPos(0);
  W().StepVolume(2);
  EXPECT_EQ(W().EffectPosition(), 0);
  for (int i = 0; i < 12; ++i) W().StepVolume(3);
  EXPECT_EQ(W().EffectPosition(), 10);
  W().ApplySoundOptions();
  EXPECT_EQ(effects, 10);
}

TEST_F(OptionFormTest, DeletionIsRefusedInAFightAndInPrison) {
  inFight = true;
  W().RunAction(4);
  inFight = false;
  Player->MapNo = 10701;
  W().RunAction(4);
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("戰鬥中不能刪除角色") + ",1000", B5("監牢中,不能刪除角色") + ",1200"}));
  EXPECT_TRUE(toggled.empty());
  Player->MapNo = 1002;
  W().RunAction(4);
  EXPECT_EQ(toggled, std::vector<int>{4});
}

TEST_F(OptionFormTest, LeaveQuestionsWarnOfTheTrashCanOnlyWhenItHoldsAnItem) {
  EXPECT_EQ(W().LeaveQuestion(B5("確定結束遊戲?")), B5("確定結束遊戲?"));
  trash = 1;
  EXPECT_EQ(W().LeaveQuestion(B5("確定要登出遊戲?")), B5("您的垃圾桶中還有物品，登出後會自動清除！確定要登出遊戲?"));
}

TEST_F(OptionFormTest, OfficialSilverQueryIsSent) {
  W().RunAction(7);
  EXPECT_EQ(sent, std::vector<std::string>{"22 01"});
}

TEST_F(OptionFormTest, ModeChooserStaysOpenAndChecksOnlyTheCurrentMode) {
  CC_FlagAForm = std::make_unique<TCC_FlagAForm>();
  CC_FlagAForm->CurrentMode = [] { return int{CY_OptionForm->InfoDisplayA}; };
  CC_FlagAForm->OnSelect = [](int mode) { CY_OptionForm->SetDisplayMode(false, mode); };
  W().ToggleOption(4);
  ASSERT_TRUE(CC_FlagAForm->Visible);
  CC_FlagAForm->SelectMode(4);
  EXPECT_EQ(W().InfoDisplayA, 4);
  EXPECT_TRUE(CC_FlagAForm->Visible);
  CC_FlagAForm->Hide();
  CC_FlagAForm->Show();
  for (int k = 0; k < 6; ++k) EXPECT_EQ(CC_FlagAForm->Radios[size_t(k)]->Checked, k == 3) << k;
}

TEST_F(OptionFormTest, RequestSettingsOpenLeftOfTheOptionsAndFlipTheirFlags) {
  SM_ConfirmForm = std::make_unique<TSM_ConfirmForm>();
  W().SetPosition(150, 20);
  W().RunAction(11);
  ASSERT_TRUE(SM_ConfirmForm->Visible);
  EXPECT_EQ(SM_ConfirmForm->X, 150 - SM_ConfirmForm->Width);
  EXPECT_EQ(SM_ConfirmForm->Y, 20);
  SM_ConfirmForm->LoadFromSettings(true, false, true, true);
  SM_ConfirmForm->ToggleAsk(TSM_ConfirmForm::kTrade);
  EXPECT_TRUE(SM_ConfirmForm->Asks(TSM_ConfirmForm::kTeam));
  EXPECT_FALSE(SM_ConfirmForm->Asks(TSM_ConfirmForm::kFriend));
  EXPECT_FALSE(SM_ConfirmForm->Asks(TSM_ConfirmForm::kTrade));
  EXPECT_FALSE(SM_ConfirmForm->Asks(9));
}

}  // namespace
