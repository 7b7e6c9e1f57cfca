// Hooks between windows that start-up wires: the system bar's marks, the status panel's team
// entries and the party rooms' recruiting lines and neighbours, on the started client.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "army/ArmySeams.h"
#include "army/MR_Form.h"
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "characters/PurseSeams.h"
#include "characters/QuestSeams.h"
#include "characters/TeamSeams.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "fight/CL_Cheat.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/CY_OptionForm.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_EmotiomForm.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_PopInfoForm.h"
#include "hud/Se_StatusInfoForm.h"
#include "hud/Se_TeamForm.h"
#include "items/SM_BankMoneyForm.h"
#include "items/SM_EquipForm.h"
#include "login/Se_SelectServer.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/PartyRoomManager.h"
#include "missions/LH_MissionForm.h"
#include "missions/ZW_BlissBagContinue.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "social/MR_FriendForm.h"
#include "social/MS_InvitationForm.h"
#include "social/Se_CharMsg.h"
#include "social/SocialSeams.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "support/Bytes.h"
#include "support/ShellFixture.h"
#include "trade/CC_CreditTradeForm.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/MS_TradePlusMenu.h"
#include "trade/SM_MallForm.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/LH_HumHead.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/WidgetHooks.h"

namespace {

using testsupport::Bytes;
using testsupport::ShellFixture;

std::string Le32(uint32_t v) {
  return Bytes{}.U32(v).b;
}

// Start-up wires the hooks first, and only then is the player replaced by a new one. The hooks
// must therefore look up the global Player at each call; a pointer kept from start-up would
// dangle.
class SeamWiring : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    Player = std::make_unique<TPlayer>();
    Player->Id = 4321;
    Player->Name = "me";
    RecordSends();
  }
  void TearDown() override {
    Player.reset();
    ShellFixture::TearDown();
  }
};

// Returns a switch for a window's Visible flag. It holds a reference to the global pointer, not to
// the window, so the check for a missing window happens when the switch is used. A failed ASSERT
// leaves only the lambda, and the calling test goes on.
template <class Window>
std::function<void(bool)> Shows(Window& w) {
  return [&w](bool on) {
    ASSERT_TRUE(w);
    w->Visible = on;
  };
}

TEST_F(SeamWiring, EachSystemButtonWatchesItsWindow) {
  const struct {
    int32_t tag;
    std::function<void(bool)> show;
  } cases[] = {
      {1, Shows(Se_StatusInfoForm)}, {2, Shows(SM_EquipForm)}, {3, Shows(LH_MissionForm)},
      {4, Shows(MR_FriendForm)},     {5, Shows(MR_ArmyForm)},  {6, Shows(Se_TeamForm)},
      {7, Shows(Se_EmotiomForm)},    {8, Shows(SM_MallForm)},  {9, Shows(CL_Cheat)},
      {10, Shows(CY_OptionForm)},
  };
  ASSERT_TRUE(SysTemBarHooks.WindowShown);
  for (const auto& c : cases) {
    c.show(true);
    EXPECT_TRUE(SysTemBarHooks.WindowShown(c.tag)) << c.tag;
    c.show(false);
    EXPECT_FALSE(SysTemBarHooks.WindowShown(c.tag)) << c.tag;
  }
  // Tags just outside 1 to 10 belong to no window and must read as not shown.
  EXPECT_FALSE(SysTemBarHooks.WindowShown(0));
  EXPECT_FALSE(SysTemBarHooks.WindowShown(11));
}

TEST_F(SeamWiring, EachWindowThatShowsTheMoneyHoldsBackTheMoneyNotices) {
  const struct {
    const char* window;
    std::function<void(bool)> show;
  } cases[] = {
      {"bank money", Shows(SM_BankMoneyForm)},
      {"wedding invitation", Shows(MS_InvitationForm)},
      {"credit trade", Shows(CC_CreditTradeForm)},
  };
  // All three windows are hidden first, then shown one at a time and hidden again, so each case
  // proves that its window alone is enough to hold the notices back.
  for (const auto& c : cases) c.show(false);
  EXPECT_TRUE(Player->NoMoneyWindowOpen());
  for (const auto& c : cases) {
    c.show(true);
    EXPECT_FALSE(Player->NoMoneyWindowOpen()) << c.window;
    c.show(false);
  }
}

TEST_F(SeamWiring, AGeneralReadyToStrengthenLightsTheStatusButton) {
  ASSERT_TRUE(SM_SysTemBar);
  SM_SysTemBar->Attention.fill(0);
  ASSERT_TRUE(purse_seams::BagHooks.RaiseGeneralAttention);
  purse_seams::BagHooks.RaiseGeneralAttention();
  EXPECT_EQ(SM_SysTemBar->Attention[1], 1);
  // Exactly one mark may be lit: raising the attention must not touch the other buttons.
  EXPECT_EQ(std::count(SM_SysTemBar->Attention.begin(), SM_SysTemBar->Attention.end(), 1), 1);
}

TEST_F(SeamWiring, TheTradingSkillLightsTheMoneyButtonOnlyWhileTheHubIsHidden) {
  ASSERT_TRUE(MainStatus && CY_MoneyMenu);
  ASSERT_TRUE(character_seams::HudHooks.TradingSkillLearned);
  for (const bool hubShown : {true, false}) {
    // The flag is cleared in each pass, so a value of 1 can only come from this call and not from
    // the pass before.
    MainStatus->HighlightFlags[1] = 0;
    CY_MoneyMenu->Visible = hubShown;
    character_seams::HudHooks.TradingSkillLearned();
    EXPECT_EQ(MainStatus->HighlightFlags[1], hubShown ? 0 : 1) << hubShown;
  }
}

// 23/56 refuses a general item; a running series of the repeated opener goes on with its next use,
// a window at rest does nothing.
TEST_F(SeamWiring, ARefusedGeneralItemLetsARunningSeriesGoOn) {
  ASSERT_TRUE(ZW_BlissBagContinue);
  // The item id is stored low byte first: 0x7D01 is 32001, the same id the window is set to repeat
  // below.
  TItemBytes& item = Player->BagItems[3].Record;
  item[0] = 0x01, item[1] = 0x7D, item[2] = 4;  // item 32001, four of them
  for (const bool running : {true, false}) {
    TZW_BlissBagContinue& w = *ZW_BlissBagContinue;
    w.ItemId = 32001;
    w.RepeatKind = TZW_BlissBagContinue::kOpenable;
    w.AutoOpenRunning = running;
    // With a target of 3 and one opened, the series still has uses to go, so a refusal while it
    // runs moves the count to 2. At rest the same message must leave it at 1.
    w.TargetCount = 3;
    w.OpenedCount = 1;
    // 0x38 is 56, the second number of 23/56.
    FConnect->RevMsg(23, std::string("\x38\x01", 2));
    EXPECT_EQ(w.OpenedCount, running ? 2 : 1) << "running: " << running;
  }
}

TEST_F(SeamWiring, TheStatusPanelAsksForANewLeaderOnlyAmongTheMembers) {
  // The one member entered is the player, so 4321 is the only target that may raise the question.
  // Target 0 is tried as well because comparing ids alone could match an empty entry.
  Player->TeamMembers[1] = {4321, 0};
  const struct {
    int32_t target;
    bool asks;
  } cases[] = {{0, false}, {77, false}, {4321, true}};
  for (const auto& c : cases) {
    // The box is hidden before each case, so its visibility afterwards shows what this call did.
    TeamQuestionBox->Hide();
    MainStatus->MenuTargetId = c.target;
    MainStatusHooks.AskNewLeader();
    EXPECT_EQ(TeamQuestionBox->Visible, c.asks) << c.target;
    if (c.asks) {
      EXPECT_EQ(Se_TeamForm->NewLeaderId, c.target);
    }
  }
}

TEST_F(SeamWiring, TheRosterReadsTheCityWarFallenFlagsBySlot) {
  Player->FallenGenerals[1] = 1;
  Player->FallenGenerals[4] = 1;
  const struct {
    int32_t slot;
    bool fallen;
  } cases[] = {{0, false}, {1, true}, {2, false}, {4, true}, {5, false}, {-1, false}};
  // The flags are looked up by slot number, not by a general's id. Slot -1 must answer false
  // rather than read in front of the flags.
  for (const auto& c : cases) EXPECT_EQ(TeamFormHooks.FallenInCityWar(c.slot), c.fallen) << c.slot;
  EXPECT_FALSE(TeamFormHooks.InConfirmedTrade(0)) << "no offer, no general";
}

TEST_F(SeamWiring, TheArmyReadsTheAllyFlagAndTheTeamStateOfThePlayer) {
  // The last two cases keep the side and change the role, which shows that the two hooks read
  // separate fields. The side becomes a yes or no, while the role is passed on as it is.
  const struct { uint8_t side, role; } cases[] = {{0, 0}, {1, 1}, {1, 2}};
  for (const auto& c : cases) {
    Player->BattleSide = c.side;
    Player->PartyRole = c.role;
    EXPECT_EQ(army_seams::ShellHooks.AllyDefender(), c.side == 1) << int(c.side);
    EXPECT_EQ(army_seams::ShellHooks.TeamState(), c.role);
  }
}

TEST_F(SeamWiring, TheTooltipComparesSkillLevelsByTheEquipmentWindowsTab) {
  Player->Level = 30;
  SM_EquipForm->ShownOrder = 0;
  EXPECT_EQ(PopInfoHooks.EquipWindowLevel(), 30);
  // SlotKind 2 marks an icon as worn and 1 as carried. A carried icon fails even at level 1, so
  // the level is compared for worn items and not for those in the bag.
  TSe_ItemImage worn, carried;
  worn.SlotKind = 2;
  carried.SlotKind = 1;
  // The player is level 30, which makes 30 and 31 the two sides of the limit: a level equal to the
  // player's still meets it. On the refining tab even level 1 is refused, so the result depends on
  // the tab and not on the level alone.
  const struct {
    uint8_t tab;
    int32_t level;
    const TSe_ItemImage& icon;
    bool meets;
  } cases[] = {
      {TSM_EquipForm::TabEquip, 30, worn, true},     {TSM_EquipForm::TabEquip, 31, worn, false},
      {TSM_EquipForm::TabSecondSet, 20, worn, true}, {TSM_EquipForm::TabCostume, 31, worn, false},
      {TSM_EquipForm::TabGeneral, 30, worn, true},   {TSM_EquipForm::TabRefining, 1, worn, false},
      {TSM_EquipForm::TabEquip, 1, carried, false},
  };
  for (const auto& c : cases) {
    SM_EquipForm->Tab = c.tab;
    EXPECT_EQ(PopInfoHooks.MeetsSkillLevel(c.level, c.icon), c.meets) << int(c.tab) << " " << c.level;
  }
}

TEST_F(SeamWiring, GuideMissionStepsReachTheirWindows) {
  namespace qs = quest_seams;
  // Each mission reacts to its own step, so the wrong steps come first, while all three effects
  // are still off. Step 2 does nothing for 10107 and 10126 but starts the sparkle for 10147; step
  // 1 does nothing for 10147 but opens the mission window for 10126.
  qs::WindowHooks.GuideStep(10107, 2);
  qs::WindowHooks.GuideStep(10126, 2);
  qs::WindowHooks.GuideStep(10147, 1);
  EXPECT_FALSE(SM_EquipForm->ItemHighlight);
  EXPECT_FALSE(LH_MissionForm->Visible);
  EXPECT_EQ(MainStatus->SparkleOn, 0);
  qs::WindowHooks.GuideStep(10107, 3);
  EXPECT_TRUE(SM_EquipForm->ItemHighlight);
  EXPECT_EQ(SM_EquipForm->HighlightItem, 19674);
  qs::WindowHooks.GuideStep(10126, 1);
  EXPECT_TRUE(LH_MissionForm->Visible);
  qs::WindowHooks.GuideStep(10147, 2);
  EXPECT_EQ(MainStatus->SparkleOn, 1);
}

TEST_F(SeamWiring, TheFightingGeneralTogglesTheStatusPanelsGeneralBarAndTheTradeHoldsItsGeneral) {
  ASSERT_TRUE(Player->SetGeneral(1, 77));
  Player->General(1)->Id = 77;
  // The bar and the trades refer to a general by its slot, here 1, while the roster asks by id,
  // here 77.
  Player->FightingGeneralSlot = 1;
  const struct {
    uint8_t flag;
    uint8_t shown;
  } cases[] = {{0, 1}, {1, 0}, {0, 1}};
  // The flag works the other way round from the bar: 0 shows it and 1 hides it. Going back to 0 at
  // the end proves that the bar and the head both return.
  for (const auto& c : cases) {
    character_seams::TeamHooks.ToggleGeneralBar(c.flag);
    EXPECT_EQ(MainStatus->GeneralBarShown, c.shown) << int(c.flag);
    EXPECT_EQ(MainStatus->GeneralHead->Visible, c.shown != 0);
  }

  EXPECT_FALSE(TeamFormHooks.InConfirmedTrade(77));
  // ConfirmedGeneral holds the slot number, so the hook has to go from slot 1 to the general's id
  // 77 before it compares. Either trade window can hold the general; the first is cleared before
  // the second is set, so each is tested alone.
  CY_TradeFNpcMenu->ConfirmedGeneral = 1;
  EXPECT_TRUE(TeamFormHooks.InConfirmedTrade(77));
  EXPECT_FALSE(TeamFormHooks.InConfirmedTrade(78));
  CY_TradeFNpcMenu->ConfirmedGeneral = 0;
  MS_TradePlusMenu->ConfirmedGeneral = 1;
  EXPECT_TRUE(TeamFormHooks.InConfirmedTrade(77));
  MS_TradePlusMenu->ConfirmedGeneral = 0;
}

TEST_F(SeamWiring, ARecruitingLineCarriesItsRoomIntoTheSystemLog) {
  // 2/16: four bytes skipped, line, activity, recruiter, sender, the name, then the stage.
  FConnect->RevMsg(2, Bytes{}.U8(16).U32(0).U32(3).U32(2).U32(2001).U32(2002).U16(3).Text("Ann").U32(11).b);
  const TChatLineData* line = SysMsgForm->MainList->LineData(SysMsgForm->MainList->LineCount() - 1);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->SenderId, 2002);
  EXPECT_EQ(line->SenderName, "Ann");
  // The room is kept as line, activity, stage, recruiter, whereas the message sends the recruiter
  // ahead of the stage. Recruiter 2001 and sender 2002 differ on purpose: the room needs the one
  // who recruits, the chat line the one who wrote it.
  EXPECT_EQ(line->Room, (TRoomValues{3, 2, 11, 2001}));
}

TEST_F(SeamWiring, FollowingARecruitingLineOpensTheRoomWindowAndJoins) {
  namespace ss = social_seams;
  EXPECT_FALSE(ss::NeighbourHooks.PartyRoomLevelOk(2, 999)) << "an unknown stage is refused";
  ss::NeighbourHooks.JoinPartyRoom(2, 11, 2001);
  EXPECT_EQ(PartyRoomManager->PendingActId, 2);
  EXPECT_EQ(PartyRoomManager->PendingStageNo, 11);
  // 0x62 is 98. With the window closed two messages go out in this order: 98/4 with a 1, then the
  // join 98/6 with the recruiter's id. The activity and the stage are not part of the join; they
  // stay pending in the manager.
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x62\x04\x01", 3),
                                            std::string("\x62\x06", 2) + Le32(2001)}));
  // With the window open the join goes out alone.
  sent.clear();
  ASSERT_TRUE(PartyRoomForm);
  PartyRoomForm->Visible = true;
  ss::NeighbourHooks.JoinPartyRoom(2, 11, 2002);
  PartyRoomForm->Visible = false;
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x62\x06", 2) + Le32(2002)});
}

TEST_F(SeamWiring, FriendsAndRoomJoinsReadTheServerLineTheBlacklistTheServerNumber) {
  // Three different numbers are in play, so a mix-up shows: 3 is the server, 9 the line, and 209
  // the number the server list gives the chosen line. Friends take the 9, recruiting lines are
  // compared with 209, and the blacklist folder is named after the 3.
  FCtrl->ServerNumber = 3;
  FCtrl->LineNumber = 9;
  // A friend the world-player table holds plays on the own line.
  auto& entry = WHumManage->Entries[1];
  entry = std::make_unique<TWorldPlayer>(1, WHumManage.get());
  entry->SetId(450);
  entry->Name = "Hero";
  rMR_FriendNumber hero;
  hero.Id = 450;
  hero.Channel = 77;
  MR_FriendForm->SelectTab(0);
  MR_FriendForm->SelectRelationTab(0);
  // The record arrives with channel 77, but id 450 is in the world-player table, so the stored
  // friend gets the own line, 9, instead.
  MR_FriendForm->AddFriendRecord(hero);
  EXPECT_EQ(MR_FriendForm->Friends[size_t(MR_FriendForm->FindFriend(450))].Channel, 9);

  // A recruiting line of the own line (the server list's number of the chosen line) can be
  // followed; one of another line cannot.
  ASSERT_TRUE(Se_SelectServer);
  rServerGroup& group = Se_SelectServer->Groups[size_t(Se_SelectServer->GroupIndex)];
  // Two servers are needed for ServerIndex 1 to name a valid entry of the group.
  group.ServerCount = 2;
  group.Servers[1].ServerNo = 209;
  Se_SelectServer->ServerIndex = 1;
  std::vector<std::string> boxes;
  // The hook is global and its replacement refers to a local vector, so the old one is kept here
  // and put back after the loop.
  const auto shortMessage = WidgetHooks.ShowShortMessage;
  WidgetHooks.ShowShortMessage = [&boxes](const std::string& text, int) { boxes.push_back(text); };
  const std::string otherLine = B5("不同伺服器無法加入異象討伐隊伍");
  for (const int32_t line : {209, 9, 3}) {
    boxes.clear();
    TalkMsgForm->ClickedRoom = {line, 2, 11, 2001};
    TalkMsgForm->MenuJoinPartyRoom();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), otherLine), line == 209 ? 0 : 1) << "room line " << line;
  }
  WidgetHooks.ShowShortMessage = shortMessage;

  // The blacklist is kept per server.
  std::vector<std::string> folders;
  const auto subfolder = social_seams::ShellHooks.PlayerSubfolder;
  social_seams::ShellHooks.PlayerSubfolder = [&folders](const std::string& sub) {
    folders.push_back(sub);
    return std::string();
  };
  MR_FriendForm->SaveBlacklist();
  social_seams::ShellHooks.PlayerSubfolder = subfolder;
  // The whole list is compared, so saving must ask for its folder exactly once.
  EXPECT_EQ(folders, std::vector<std::string>{"Server3"});
}

TEST_F(SeamWiring, WeddingLinesRunAlongTheMarqueeInTheirOwnColourFromNobody) {
  ASSERT_TRUE(MarqueeStrip && TalkMsgForm);
  const std::string wedding = B5("恭喜 A 與 B 共結連理，祝福這段天賜良緣能長長久久、永結同心！");
  // The literal is split because A and B are hex digits: written in one piece, \x01A would be read
  // as the single byte 0x1A. Each name follows its length byte, which makes six bytes in all.
  FConnect->RevMsg(45, std::string("\x02\x09\x01"
                                   "A\x01"
                                   "B",
                                   6));
  ASSERT_GE(MarqueeStrip->EntryCount(), 1);
  EXPECT_EQ(MarqueeStrip->Entries.back().Text, wedding);
  EXPECT_EQ(MarqueeStrip->Entries.back().Color, 11243007u) << "marquee style 4";
  ASSERT_FALSE(TalkMsgForm->Messages().empty());
  EXPECT_EQ(TalkMsgForm->Messages().back().SenderId, 0);
  FConnect->RevMsg(45, std::string("\x02\x11", 2));
  EXPECT_EQ(TalkMsgForm->Messages().back().Text, B5("離婚成功"));
  EXPECT_EQ(TalkMsgForm->Messages().back().SenderId, 0);
}

TEST_F(SeamWiring, ThePartyRoomReadsTheFriendsWindowAndShowsEquipment) {
  MR_FriendForm->Friends[2].Id = 55;
  MR_FriendForm->Friends[2].Name = "Bo";
  MR_FriendForm->Friends[1].Id = 54;
  MR_FriendForm->Friends[1].Name = "Al";
  MR_FriendForm->FriendTop = 2;
  MR_FriendForm->SelectTab(0);
  MR_FriendForm->MarkLine(1);
  EXPECT_EQ(PartyRoomHooks.InvitedFriendName(), "Bo");
  MR_FriendForm->List->ClearMark();
  EXPECT_EQ(PartyRoomHooks.InvitedFriendName(), "");

  MR_FriendForm->Visible = false;
  PartyRoomHooks.OpenFriends();
  EXPECT_TRUE(MR_FriendForm->Visible);
  EXPECT_EQ(MR_FriendForm->MainTab, 0);

  PartyRoomHooks.AskMemberEquipment(2001);
  // 0x31 is 49, so the request is 49/1 with the member's id. As the whole list is compared,
  // marking a friend and opening the window must have sent nothing.
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x31\x01", 2) + Le32(2001)});
}

TEST_F(SeamWiring, TheTalkBoxesDrawAPlayerSpeakerStandingInItsOwnLook) {
  struct Layer {
    std::string set;
    int32_t id;
    uint8_t row;
    int32_t x, y;
  };
  std::vector<Layer> layers;
  // The hook records each layer instead of drawing it, along with the position the figure had at
  // that moment. It refers to the local vector, so it is removed at the end of the test.
  character_seams::DrawHooks.Layer = [&](const char* set, int32_t id, uint8_t row, THuman& f, uint8_t, int,
                                         uint8_t, uint32_t, int) {
    layers.push_back({set, id, row, f.ScreenX, f.ScreenY});
  };
  Player->Kind = kKindLocalPlayer;
  Player->BodySet = 1;
  Player->BodyId = 4;
  Player->SpriteRow = 3;
  // Kinds 1 and 2 draw the player when the id is the player's own. An unknown id draws no body,
  // and kinds 3 and 4 draw none even with the matching id.
  const struct {
    uint8_t kind;
    int32_t id;
    bool drawn;
  } cases[] = {{1, 4321, true}, {2, 4321, true}, {1, 99, false}, {3, 4321, false}, {4, 4321, false}};
  for (const auto& c : cases) {
    layers.clear();
    TSpeaker speaker;
    speaker.Kind = c.kind;
    speaker.Id = c.id;
    MsgBoxHooks.DrawSpeakerFigure(speaker, 300, 200);
    // The player's BodySet 1 is drawn from the set named 002, so a layer of that set means the
    // body was drawn.
    const bool body =
        std::any_of(layers.begin(), layers.end(), [](const Layer& l) { return l.set == "002"; });
    ASSERT_EQ(body, c.drawn) << int(c.kind) << " " << c.id;
    // Every recorded layer is checked, not just the body: a part left in the map's row or position
    // would come apart from the rest of the figure.
    for (const Layer& l : layers) {
      EXPECT_EQ(l.row, kSpeakerRow);
      EXPECT_EQ(l.x, 300);
      EXPECT_EQ(l.y, 200);
    }
  }
  EXPECT_EQ(Player->SpriteRow, 3) << "the figure on the map keeps its row";

  layers.clear();
  THumanLook look(0);
  // The question box gets a copy of the look rather than the player. BodyId 4 is then expected as
  // layer id 2004.
  ReadLook(*Player, look);
  TeamQuestionBox->SetHuman(look);
  TeamQuestionBox->ShowQuestion("?", nullptr, nullptr);
  TeamQuestionBox->Paint();
  EXPECT_TRUE(std::any_of(layers.begin(), layers.end(), [](const Layer& l) { return l.id == 2004; }))
      << "the question box draws its asker's body";
  character_seams::DrawHooks.Layer = nullptr;
}

// The two failures have different answers: 1 x 1 for the figure of another set, 0 x 0 for an id
// that has no figure.
TEST_F(SeamWiring, ABodyFrameIsMeasuredInItsOwnSet) {
  EXPECT_EQ(BodyFrameSize(3, 4, kSpeakerRow), (std::pair<int32_t, int32_t>{1, 1})) << "another body set";
  EXPECT_EQ(BodyFrameSize(1, 65000, kSpeakerRow), (std::pair<int32_t, int32_t>{0, 0})) << "no such figure";
}

}  // namespace
