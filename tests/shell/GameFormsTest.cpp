/*
 * Starts the client in a test folder without a real display and checks the windows that loading
 * builds, their order and the hooks that join them. StartUp, inherited from the shell fixture,
 * runs loading; the tests then work through global window pointers such as NoticeBox and global
 * hook tables such as reply_seams::Widgets. Files that loading reads must therefore be written
 * before StartUp, and window pointers are looked at after it. Tests call a hook the way network or
 * input code would and read the window's Visible, Lines or Tag. Those that start twice destroy the
 * form and build a new one between rounds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gmtools/AC_Question.h"
#include "gmtools/DZ_DebugMenu.h"
#include "gmtools/DZ_FightMenu.h"
#include "gmtools/FightForm1.h"
#include "gmtools/GmForm.h"
#include "gmtools/GmTools.h"

#include "army/MR_BattleForm.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "army/CC_OrgMake.h"
#include "army/CC_OrgTakeOut.h"
#include "army/CY_WareMenu.h"
#include "army/JD_BuyOrgReSrcForm.h"
#include "army/MR_ExponentForm.h"
#include "army/MR_GetSalaryForm.h"
#include "army/MR_RespondForm.h"
#include "army/MS_RecommendForm.h"
#include "army/Se_ArmyCreateForm.h"
#include "army/Se_ChangeDeclareForm.h"
#include "army/Se_DonateForm.h"
#include "army/MR_Form.h"
#include "fight/CL_Cheat.h"
#include "shell/CY_BeeMenu.h"
#include "shell/MainInputHooks.h"
#include "hud/MR_SetDpiForm.h"
#include "hud/SM_ActWarning.h"
#include "hud/SM_ForumForm.h"
#include "hud/SM_GameListForm.h"
#include "hud/SM_SafeSetForm.h"
#include "hud/Se_ChangePassWordForm.h"
#include "hud/Se_DeleteRoleForm.h"
#include "hud/CC_FlagForm.h"
#include "hud/CY_FNpcTeamMenu.h"
#include "hud/CY_MoneyMenu.h"
#include "hud/CY_OptionForm.h"
#include "hud/DZ_WillCloseForm1.h"
#include "hud/MR_AttrRegressForm.h"
#include "hud/MR_FlyScrollSForm.h"
#include "hud/MR_PKBoardDataForm.h"
#include "hud/SM_ConfirmForm.h"
#include "hud/SM_IPHint.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/CL_PopSkillInfoForm.h"
#include "hud/CL_WainQA.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "hud/EmoteImages.h"
#include "hud/MR_BuffForm.h"
#include "hud/RoleCountAttrUI.h"
#include "hud/Se_StatusInfoForm.h"
#include "hud/Se_TeamForm.h"
#include "hud/SM_HintForm.h"
#include "hud/SM_SysTemBar.h"
#include "hud/SM_UIHideMainUI.h"
#include "hud/Se_EmotiomForm.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_InputBar.h"
#include "hud/Se_MainStatus.h"
#include "hud/Se_PopInfoForm.h"
#include "hud/SkillChoosers.h"
#include "items/CL_FittingRoom.h"
#include "items/CL_Register.h"
#include "minigames/CC_FNpcExpSlot.h"
#include "minigames/CC_Slot.h"
#include "minigames/JD_Poke.h"
#include "minigames/JD_PokeWindows.h"
#include "minigames/CL_ChangeBirthplace.h"
#include "minigames/CL_ChangeName.h"
#include "army/CL_CityWarScore.h"
#include "army/JD_GPSCityScoreForm.h"
#include "army/Ladder/SM_LadderForm.h"
#include "army/MR_NeetBattleForm.h"
#include "army/MS_HostileBreakForm.h"
#include "army/MS_OrganBattleForm.h"
#include "missions/SM_NpcBookForm.h"
#include "missions/ZW_SellQuicklyForm.h"
#include "minigames/GC_WishTreeForm.h"
#include "minigames/ZW_TimeCountDownForm.h"
#include "minigames/ZW_WarFieldForm.h"
#include "minigames/ZW_WarRoomListForm.h"
#include "missions/ZW_BlissBagContinue.h"
#include "items/EquipFormSeams.h"
#include "minigames/CL_FNpcExtExpForm.h"
#include "minigames/CL_FightList.h"
#include "minigames/CL_Gather.h"
#include "minigames/CL_PantologyDoc.h"
#include "minigames/CL_PantologyHitParade.h"
#include "minigames/CL_PantologyHumState.h"
#include "minigames/LH_BadoMash.h"
#include "minigames/MS_Circuit.h"
#include "minigames/SM_Farmer.h"
#include "minigames/SM_SuDoKu.h"
#include "minigames/SM_GameManage.h"
#include "minigames/SM_MagicTrain.h"
#include "minigames/SM_Puzzle.h"
#include "minigames/CL_PopHotSkillMenu.h"
#include "minigames/LottoForms.h"
#include "minigames/MR_LottoFourMain.h"
#include "minigames/RE_BiDaXiaoForms.h"
#include "minigames/RE_ZMChessBoard.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/ShiBaDoForms.h"
#include "minigames/NBTalkMsgForm.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "items/FightSoulTradeMgr.h"
#include "items/FightSoulUI.h"
#include "items/FightSoul_LvUp2.h"
#include "items/LH_BlissBagList.h"
#include "items/LH_CarryOnBank.h"
#include "items/MS_OnlineTreasureForm.h"
#include "missions/JD_EffortInfoForm.h"
#include "missions/JD_QueryEffortForm.h"
#include "missions/JD_TitleInfoForm.h"
#include "missions/ReelForm.h"
#include "items/Hairdye_Form1.h"
#include "items/LH_EQUpgrade.h"
#include "items/LH_EquipClearFeather.h"
#include "items/MS_MallNpcForm.h"
#include "items/MS_PersonTrashCan.h"
#include "items/SM_BackPackForm.h"
#include "items/SM_BankForm.h"
#include "items/SM_BankMoneyForm.h"
#include "items/SM_EquipForm.h"
#include "items/SM_FitForm.h"
#include "login/LH_ChangeBranchForm.h"
#include "login/LH_DarkPassWordForm.h"
#include "login/LH_IPBurglarLock.h"
#include "login/LH_MinKeyboard.h"
#include "login/LH_NewRole.h"
#include "login/LH_PassWordForm.h"
#include "login/LH_TradeCodeForm.h"
#include "login/LH_TradeCodeInputForm.h"
#include "login/SM_KeyBoard.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "login/Se_Undeviating.h"
#include "map/CC_StageForm.h"
#include "map/se_MapFrame.h"
#include "missions/SM_OnLineTip.h"
#include "net/EventReplySeams.h"
#include "net/ReplySeams.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "skills/LH_SkillLevelUpForm.h"
#include "skills/SM_SKillForm.h"
#include "skills/SM_SkillRegressForm.h"
#include "skills/SM_SkillTreeForm.h"
#include "shell/ChatInputWiring.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/FuncsManage.h"
#include "shell/GameFormTable.h"
#include "missions/ActivityAwardUI.h"
#include "missions/AwardUI.h"
#include "missions/GC_CountDownForm.h"
#include "missions/JD_SwapItemForm.h"
#include "missions/PassBuyUI.h"
#include "missions/SelectItemForm.h"
#include "missions/PassDocUI.h"
#include "missions/LH_ActionRule.h"
#include "missions/LH_ActivitySceneList.h"
#include "missions/LH_DelDailyCountForm.h"
#include "missions/LH_MissionBranch.h"
#include "missions/LH_MissionDesc.h"
#include "missions/LH_MissionForm.h"
#include "missions/MR_FestivalInfoForm.h"
#include "missions/MS_MissionGuessKillNpcForm.h"
#include "missions/SM_MissionInSpectForm.h"
#include "missions/jo_GetTask.h"
#include "missions/jo_MixItem.h"
#include "missions/jo_TaskView.h"
#include "shell/JK_sound_vol_Form.h"
#include "shell/MS_AntiBotExForm.h"
#include "shell/SM_AntiBotForm.h"
#include "shell/ft_Agree.h"
#include "social/BK_AnnounceForm.h"
#include "social/BK_LeaveWordForm.h"
#include "social/BK_SendLoverForm.h"
#include "social/CC_CoupleForm.h"
#include "social/CC_EnterWeddingForm.h"
#include "social/LH_PlayersEqForm.h"
#include "social/LH_ReadMail.h"
#include "social/LH_WriteMail.h"
#include "social/MR_AssistForm.h"
#include "social/MR_FriendForm.h"
#include "social/MR_SwornForm.h"
#include "social/MS_AddFriendlyForm.h"
#include "social/MS_ChatRCreate.h"
#include "social/MS_ChatRForm.h"
#include "social/MS_ChatRListForm.h"
#include "social/MS_ChatRPass.h"
#include "social/MS_InvitationForm.h"
#include "social/MS_MarryOrder.h"
#include "social/MS_WithdrawCashGift.h"
#include "social/Se_SendMailForm.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "support/LocalHttpServer.h"
#include "support/PictureFixtures.h"
#include "support/ShellFixture.h"
#include "trade/CC_AuctionForm.h"
#include "skills/CC_NpcLearnSklForm.h"
#include "skills/CC_NpcUpgradeSklForm.h"
#include "skills/LH_NpcStrengthenForm.h"
#include "skills/LH_TransformElementForm.h"
#include "skills/LN_ChgBodyForm.h"
#include "skills/Se_NPCUpgradeForm.h"
#include "trade/CC_QuickBuyForm.h"
#include "trade/CC_QuickBuyPopForm.h"
#include "trade/FicItemCodeUI.h"
#include "trade/MS_OpportunityAndFateForm.h"
#include "trade/SM_GSFillForm.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallPopForm.h"
#include "trade/StoreValueUI.h"
#include "trade/CC_AuctionSaleForm.h"
#include "trade/CC_CreditTradeForm.h"
#include "trade/CC_HelpForm.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/CY_TradeMenu.h"
#include "trade/CY_VendeCardMenu.h"
#include "trade/CY_VenderMenu.h"
#include "trade/INNAnsForm.h"
#include "trade/INNAskForm.h"
#include "skills/INNFNpcForm.h"
#include "trade/LH_LifeSkillMakeForm.h"
#include "trade/LH_LifeSkillStudyForm.h"
#include "trade/LH_NpcSaleForm.h"
#include "trade/MR_NpcSaleForm.h"
#include "trade/MS_BuyFNpcVenderMenu.h"
#include "trade/MS_FNpcVenderMenu.h"
#include "trade/MS_TradePlusMenu.h"
#include "trade/SM_BuyVenderMenu.h"
#include "trade/ThingSaleForm.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/LH_Prompt.h"
#include "widgets/LH_SystemMsgFrom.h"
#include "widgets/LH_TalkMsgFormPlus.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_SkinSelectForm.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_UIHandler.h"

namespace {

using testsupport::ShellFixture;

// The folder, form, platform and recorder used in the tests come from ShellFixture, as does
// StartUp. This class adds a reset of the global form seams and a maker of tiny picture archives.
class GameForms : public ShellFixture {
 protected:
  // The base TearDown must still be called from here, because this override replaces it. The seams
  // are put back first, so the base class takes the shell down with the default ones in place.
  void TearDown() override {
    // GameFormSeams is a global and outlives the test object. Assigning a fresh TGameFormSeams
    // drops whatever a test put there, which could otherwise hold references to that test's locals
    // when the next test runs.
    GameFormSeams = TGameFormSeams{};
    ShellFixture::TearDown();
  }
  // Builds an archive with one entry, a 2 by 1 bitmap of one colour, deflated and named after the
  // argument. Archive("First") holds "First.bmp", yet the tests look it up as "First", without the
  // extension. The pixels don't matter to these tests; the name is what they search for.
  std::string Archive(const std::string& picture) {
    // The archive maker takes a list of name and data pairs, hence the double braces around a
    // single entry. The bytes are then copied into a string by iterator range, which keeps zero
    // bytes that a C string conversion would cut at.
    const auto bytes = pictures_test::MakeArchive(
        {{picture + ".bmp", pictures_test::Deflate(pictures_test::SolidBmp24(2, 1, {9, 9, 9}))}});
    return std::string(bytes.begin(), bytes.end());
  }
};

// No archive is written before StartUp, so this covers loading in a folder that has none. Loading
// must still finish: a missing archive may not stop the step counter, leave LoadingActive set or
// keep the close button disabled.
TEST_F(GameForms, WithoutAnyPictureArchiveLoadingRunsToItsEndAndTheBarIsFull) {
  StartUp();
  EXPECT_FALSE(LoadingActive);
  // The step counter ends one past the last step: with a count of 15 it stands at 16. Adding or
  // removing a loading step moves both numbers together.
  EXPECT_EQ(form->LoadStep, 16);
  EXPECT_EQ(form->LoadStepCount, 15);
  // Besides the counters, the end of loading shows in two other places: the movie state kept by
  // the controller and the display's close button, which must be enabled again by then.
  EXPECT_EQ(FCtrl->MovieState, 4);
  EXPECT_TRUE(platform::NullDisplayOf(*platform).closeEnabled);
}

// Covers two rules of the archive names. A number that is absent, here Images002 between 001 and
// 003, must not end the search, and the name made from an index is padded to three digits in the
// other families checked but not for Npc.
TEST_F(GameForms, ArchivesWithGapsAreAllRegisteredAndNpcNumbersHaveNoLeadingZeros) {
  // The archives must be in place before StartUp, since loading is what looks for them. Images002
  // is left out on purpose, to make the gap, and Npc7 is written without leading zeros, as the
  // client must spell it.
  folder.WriteFile("pic/Images001.BZp", Archive("First"));
  folder.WriteFile("pic/Images003.BZp", Archive("Third"));
  folder.WriteFile("pic/Npc7.BZp", Archive("Seventh"));
  StartUp();
  // FindPicture gives a position, so 0 is a valid find and the test asks for 0 or more. "Third" is
  // the telling one: it is found only if the search goes on past the absent second archive.
  for (const char* name : {"First", "Third", "Seventh"})
    EXPECT_GE(Se_CachePicDB->FindPicture(name), 0) << name;
  // The index counts from 0 and the file number from 1, so index 99 gives Item100 and index 41
  // gives Map042. Index 6 of family 2 gives Npc7, not Npc007. Family 3 also differs in its
  // extension, Jmg in place of BZp. The names use a backslash, although the test files are written
  // with a forward slash.
  const struct {
    int family, index;
    const char* name;
  } names[] = {{0, 0, "pic\\Images001.BZp"},
               {1, 99, "pic\\Item100.BZp"},
               {2, 6, "pic\\Npc7.BZp"},
               {3, 41, "pic\\Map042.Jmg"},
               {4, 9, "pic\\Menu010.BZp"}};
  // Names are compared for archives that are not on disk as well, such as Item100, so the lists
  // must hold the full run of names and not just the files found.
  for (const auto& n : names) EXPECT_EQ(PicturePackFamily(n.family).at(n.index), n.name);
}

// Compares the handler's window list with a list written out by hand. Whoever adds, removes or
// moves a window in the building order must change this list at the same place, or the test fails.
TEST_F(GameForms, EveryBuiltWindowIsRegisteredOnceInListOrder) {
  StartUp();
  // The agreement, shown at a first start, has come to the top.
  std::vector<TSe_Component*> expected;
  // The pointers are read when this list is made, after StartUp, because before it the windows
  // need not exist. MainStatus owns a menu that is registered as a window of its own just ahead of
  // it, and reaching it through MainStatus needs that window to be built. The agreement closes the
  // list although that is due to its being shown, as the end of the list is the top.
  for (TSe_Component* w : std::initializer_list<TSe_Component*>{SkinChooser.get(),
                                                                SM_ActWarning.get(),
                                                                SM_LadderForm.get(),
                                                                SM_NpcBookForm.get(),
                                                                SM_IPHint.get(),
                                                                SM_HintForm.get(),
                                                                LH_MissionDesc.get(),
                                                                SM_ForumForm.get(),
                                                                SM_SafeSetForm.get(),
                                                                SM_AntiBotForm.get(),
                                                                SM_GSFillForm.get(),
                                                                StoreValueUI.get(),
                                                                FicItemCodeUI.get(),
                                                                SM_GameListForm.get(),
                                                                SM_SkillTreeForm.get(),
                                                                SM_MissionInSpectForm.get(),
                                                                SM_FNpcSkillLvUpForm.get(),
                                                                SM_MallPopForm.get(),
                                                                SM_MallForm.get(),
                                                                SM_ConfirmForm.get(),
                                                                Se_DeleteRoleForm.get(),
                                                                Se_ChangePassWordForm.get(),
                                                                CL_PopSkillInfoForm.get(),
                                                                Se_PopInfoForm.get(),
                                                                LH_NewRole.get(),
                                                                LH_PassWordForm.get(),
                                                                LH_NpcSaleForm.get(),
                                                                MR_NpcSaleForm.get(),
                                                                LH_MissionForm.get(),
                                                                LH_MissionBranch.get(),
                                                                LH_TradeCodeForm.get(),
                                                                LH_TradeCodeInputForm.get(),
                                                                LH_DarkPassWordForm.get(),
                                                                LH_MinKeyboard.get(),
                                                                LH_EQUpgrade.get(),
                                                                LH_EquipClearFeather.get(),
                                                                LH_ReadMail.get(),
                                                                LH_WriteMail.get(),
                                                                LH_ReadSendMail.get(),
                                                                LH_LifeSkillStudyForm.get(),
                                                                LH_LifeSkillMakeForm.get(),
                                                                LH_LifeSkillForm.get(),
                                                                LH_SkillLevelUpForm.get(),
                                                                LH_PlayersEqForm.get(),
                                                                LH_DelDailyCountForm.get(),
                                                                SelectItemForm.get(),
                                                                AwardUI.get(),
                                                                LH_BadoMashRule.get(),
                                                                LH_BadoMash.get(),
                                                                LH_OpenBCarryonankForm.get(),
                                                                LH_HireBankForm.get(),
                                                                LH_IPBurglarLock.get(),
                                                                LH_ActivitySceneList.get(),
                                                                LH_ActionRule.get(),
                                                                PromptWindow.get(),
                                                                LH_TransformElementForm.get(),
                                                                MarqueeStrip.get(),
                                                                ActionTimeBar.get(),
                                                                LineSwitchWindow.get(),
                                                                LH_SystemMsgFrom.get(),
                                                                LH_NpcStrengthenForm.get(),
                                                                CC_EnterWeddingForm.get(),
                                                                CC_CoupleForm.get(),
                                                                CC_CreditTradeForm.get(),
                                                                CC_SlotForm.get(),
                                                                CC_SlotHelp.get(),
                                                                CC_BuyCoinForm.get(),
                                                                CC_FlagAForm.get(),
                                                                CC_FlagBForm.get(),
                                                                CC_NpcLearnSklForm.get(),
                                                                CC_NpcUpgradeSklForm.get(),
                                                                CC_QuickBuyForm.get(),
                                                                CC_QuickBuyPopForm.get(),
                                                                CC_OrgMakeArmy.get(),
                                                                CC_OrgMakeWeapon.get(),
                                                                CC_OrgArmyTakeOut.get(),
                                                                CC_OrgWeaponTakeOut.get(),
                                                                CC_StageForm.get(),
                                                                CC_AuctionForm.get(),
                                                                CC_AuctionSaleForm.get(),
                                                                CC_HelpForm.get(),
                                                                CC_FNpcExpSlotForm.get(),
                                                                CC_FNpcExpSlotHelp.get(),
                                                                DZ_WillCloseForm1.get(),
                                                                Se_SendMailForm.get(),
                                                                AC_Question.get(),
                                                                NoticeBox.get(),
                                                                GmForm.get(),
                                                                FightForm1.get(),
                                                                JK_sound_vol_Form.get(),
                                                                DialogBox.get(),
                                                                SysMsgForm.get(),
                                                                TeamAskBox.get(),
                                                                NBTalkMsgForm.get(),
                                                                CY_FNpcTeamMenu.get(),
                                                                CY_AskTeamMenu.get(),
                                                                CY_ThingMenu.get(),
                                                                CY_PoseListMenu.get(),
                                                                CY_ActionListMenu.get(),
                                                                CY_FightPlayerMenu.get(),
                                                                CY_FightEnemyMenu.get(),
                                                                CY_SkillListMenu.get(),
                                                                CY_SoundListMenu.get(),
                                                                CY_TradeMenu.get(),
                                                                CY_TradeFNpcMenu.get(),
                                                                CY_MoneyMenu.get(),
                                                                CY_BeeMenu.get(),
                                                                CY_WareMenu.get(),
                                                                MR_CityMoneyForm.get(),
                                                                LN_ChgBodyForm.get(),
                                                                CY_ThrowMoenyMenu.get(),
                                                                CY_ThrowThingNumMenu.get(),
                                                                CY_VenderMenu.get(),
                                                                SM_BuyVenderMenu.get(),
                                                                CY_InviteTeamMenu.get(),
                                                                CY_VendeCardMenu.get(),
                                                                DZ_DebugMenu.get(),
                                                                Se_SelectServer.get(),
                                                                Se_IDPassored.get(),
                                                                CY_DebugGetItem.get(),
                                                                MS_OrganBattleForm.get(),
                                                                INNFNpcForm.get(),
                                                                INNAskForm.get(),
                                                                INNAnsForm.get(),
                                                                ThingSaleForm.get(),
                                                                jo_TaskView.get(),
                                                                jo_GetTask.get(),
                                                                jo_MixItem.get(),
                                                                SM_OnLineTip.get(),
                                                                BK_SendLoverForm.get(),
                                                                BK_LeaveWordForm.get(),
                                                                BK_AnnounceForm.get(),
                                                                SM_BankForm.get(),
                                                                SM_BankMoneyForm.get(),
                                                                GoldForm.get(),
                                                                MissionForm.get(),
                                                                SM_SKillForm.get(),
                                                                SM_SkillRegressForm.get(),
                                                                MiniSkillForm.get(),
                                                                NPCSkillForm.get(),
                                                                Se_StatusInfoForm.get(),
                                                                RoleCountAttrUI.get(),
                                                                Se_TeamForm.get(),
                                                                Se_EmotiomForm.get(),
                                                                MainStatus->Menu.get(),
                                                                MainStatus.get(),
                                                                TalkMsgForm.get(),
                                                                Se_InputBar.get(),
                                                                SM_SysTemBar.get(),
                                                                Se_HotKeyForm.get(),
                                                                CL_PopHotSkillMenu.get(),
                                                                CL_ChangeName.get(),
                                                                CL_CityWarScore.get(),
                                                                CY_OptionForm.get(),
                                                                se_MapFrame.get(),
                                                                MR_ArmyForm.get(),
                                                                MR_ExponentForm.get(),
                                                                MR_RespondForm.get(),
                                                                MR_AssistForm.get(),
                                                                MR_SwornForm.get(),
                                                                MR_BuffForm.get(),
                                                                MR_AttrRegressForm.get(),
                                                                MR_FestivalInfoForm.get(),
                                                                MR_LottoFourMain.get(),
                                                                MR_GetSalaryForm.get(),
                                                                MR_FlyScrollSForm.get(),
                                                                MR_NeetBattleForm.get(),
                                                                MR_BattleForm.get(),
                                                                Se_Undeviating.get(),
                                                                Se_ArmyCreateForm.get(),
                                                                Se_ChangeDeclareForm.get(),
                                                                Se_DonateForm.get(),
                                                                Hairdye_Form1.get(),
                                                                MR_ShiBaDouHelp.get(),
                                                                StakesMoeny.get(),
                                                                ShiBaDoMain.get(),
                                                                MR_LottoHelp.get(),
                                                                LottoMain.get(),
                                                                LottoMachineMain.get(),
                                                                MR_FriendForm.get(),
                                                                MR_SetDpiForm.get(),
                                                                MR_PKBoardDataForm.get(),
                                                                Se_NPCUpgradeForm.get(),
                                                                RE_BackGround.get(),
                                                                RE_BiDaXiaoHelp.get(),
                                                                RE_Bet.get(),
                                                                RE_ZMChessBackGrd.get(),
                                                                RE_ZMChessResult.get(),
                                                                RE_ZMChessWait.get(),
                                                                LH_DirectionForm.get(),
                                                                LH_BlissBagList.get(),
                                                                SM_BackPackForm.get(),
                                                                SM_EquipForm.get(),
                                                                MsgFlash.get(),
                                                                SM_UIHideMainUI.get(),
                                                                CL_Cheat.get(),
                                                                WainQA.get(),
                                                                CL_FNpcUpGradeForm.get(),
                                                                CL_Register.get(),
                                                                CL_PantologyHitParade.get(),
                                                                CL_PantologyDoc.get(),
                                                                CL_PantologyHumState.get(),
                                                                CL_FightList.get(),
                                                                CL_ChangeBirthplace.get(),
                                                                CL_FNpcExtExpForm.get(),
                                                                CL_FittingRoom.get(),
                                                                CL_Gather.get(),
                                                                SM_Rule.get(),
                                                                SM_SuDoKu.get(),
                                                                SM_Farmer.get(),
                                                                SM_Puzzle.get(),
                                                                SM_RotatePuzzle.get(),
                                                                SM_MagicTrain.get(),
                                                                SM_FitForm.get(),
                                                                MS_MallNpcForm.get(),
                                                                MS_AddFriendlyForm.get(),
                                                                MS_ChatRForm.get(),
                                                                MS_ChatRListForm.get(),
                                                                MS_ChatRCreate.get(),
                                                                MS_ChatRPass.get(),
                                                                MS_HostileBreakForm.get(),
                                                                MS_PersonTrashCan.get(),
                                                                MS_ZMChessManage.get(),
                                                                MS_TradePlusMenu.get(),
                                                                MS_FNpcVenderMenu.get(),
                                                                MS_BuyFNpcVenderMenu.get(),
                                                                MS_RecommendForm.get(),
                                                                MS_MarryOrder.get(),
                                                                MS_InvitationForm.get(),
                                                                MS_WithdrawCashGift.get(),
                                                                MS_Circuit.get(),
                                                                MS_AntiBotExForm.get(),
                                                                MS_MissionGuessKillNpcForm.get(),
                                                                MS_OpportunityAndFateForm.get(),
                                                                SM_KeyBoard.get(),
                                                                TeamQuestionBox.get(),
                                                                GC_WishTreeForm.get(),
                                                                GC_CountDownForm.get(),
                                                                JD_SwapItemForm.get(),
                                                                JD_PokeForm.get(),
                                                                Sky_PokeAwardHelp.get(),
                                                                JD_PokeHelp.get(),
                                                                JD_BuyFingerForm.get(),
                                                                JD_GPSCityGarForm.get(),
                                                                JD_GPSCityScoreForm.get(),
                                                                JD_EffortInfoForm.get(),
                                                                JD_TitleInfoForm.get(),
                                                                JD_GetTitleForm.get(),
                                                                JD_QueryEffortForm.get(),
                                                                JD_BuyOrgReSrcForm.get(),
                                                                ZW_BlissBagContinue.get(),
                                                                ZW_WarRoomListForm.get(),
                                                                ZW_WarFieldForm.get(),
                                                                ZW_TimeCountDownForm.get(),
                                                                ZW_SellQuicklyForm.get(),
                                                                MS_OnlineTreasureForm.get(),
                                                                ReelForm.get(),
                                                                ActivityAwardUI.get(),
                                                                PartyRoomForm.get(),
                                                                CreateRoomAskForm.get(),
                                                                RoomAskForm.get(),
                                                                EnterRoomAskForm.get(),
                                                                FightSoulUI.get(),
                                                                FightSoul_LvUp2.get(),
                                                                FightSoulTradeMgr.get(),
                                                                PassDocUI.get(),
                                                                PassBuyUI.get(),
                                                                ft_Agree.get()})
    expected.push_back(w);
  // Vectors are equal when length, order and elements agree. One comparison thus catches a window
  // that is absent, registered twice or out of place. A window that was not built stands as null
  // in the expected list and fails here too, as long as the handler holds no null at that place.
  EXPECT_EQ(Se_UIHandler->Windows, expected);
  // The strip's width follows the screen: at a ScreenWidth of 1024, for example, it would be 1024
  // - 275 = 749. The expectation is computed from the same global, so it holds at other
  // resolutions.
  EXPECT_EQ(MarqueeStrip->Width, ScreenWidth - 275);
  EXPECT_EQ(MarqueeStrip->Height, 20);
  // The one skin comes from the skin list in the test folder. The later test that removes or
  // empties that list gets a count of 0 from the same chooser.
  EXPECT_EQ(SkinChooser->SkinCount(), 1);
  // The notice box has its own frame and leaves the interface drawn; the talk box keeps its own.
  EXPECT_EQ(NoticeBox->TargetTop, 75);
  // NoticeBox and DialogBox are checked side by side because they must not share their settings:
  // the left margin is 5 in one and 42 in the other, and HidesUI is off in the first and on in the
  // second. A change made for one box that leaks into the other shows up here.
  EXPECT_EQ(NoticeBox->MarginLeft, 5);
  EXPECT_FALSE(NoticeBox->HidesUI);
  EXPECT_TRUE(DialogBox->HidesUI);
  EXPECT_EQ(DialogBox->MarginLeft, 42);
}

// The server's notices reach the notice box once loading has built it.
TEST_F(GameForms, ServerNoticesShowInTheNoticeBox) {
  // The hook is filled in during loading, so StartUp has to come first.
  StartUp();
  // A fatal check, because the next line calls the hook; without it an unset hook would end the
  // test with an exception instead of a clear failure.
  ASSERT_TRUE(reply_seams::MessageBox.ShowText);
  // The second argument gives the notice a duration, which is why the box must come up with Timed
  // set.
  reply_seams::MessageBox.ShowText("notice", 2000);
  EXPECT_TRUE(NoticeBox->Visible);
  EXPECT_TRUE(NoticeBox->Timed);
  // The server's notice and the question box are separate windows. Were the notice sent to
  // DialogBox, it would replace a question the player has yet to answer.
  EXPECT_FALSE(DialogBox->Visible);
}

// Keeps two questions open at once. The shared DialogBox has a pending question with its own
// callback, and the stop question opens in CY_BeeMenu. Two counters tell which callback ran, so an
// answer that reaches the wrong question is seen at once.
TEST_F(GameForms, AStopQuestionAsksInItsOwnBoxAndLeavesTheSharedQuestion) {
  StartUp();
  ASSERT_TRUE(CY_BeeMenu && DialogBox);
  // The callbacks capture these by reference, so they count calls made later by the OkClick
  // handlers. Counting, rather than setting a flag, also catches a callback that runs twice.
  int answered = 0, stopped = 0;
  DialogBox->ShowConfirm("question", false, [&answered] { ++answered; }, nullptr, false);
  // MainInputHooks is global, so the real hook is kept here and put back at the end. The
  // replacement holds a reference to a local counter and must not outlive this test.
  const auto kept = MainInputHooks.StopWander;
  MainInputHooks.StopWander = [&stopped] { ++stopped; };
  // The hook may not run yet: asking only shows the question, and the stop itself waits for
  // OkClick on this window.
  CY_BeeMenu->AskStopWander();
  EXPECT_TRUE(CY_BeeMenu->Visible);
  EXPECT_EQ(CY_BeeMenu->Lines[0], B5("是否停止自動行走"));
  // The first question must still be on screen with its own text after the second has opened. If
  // both used the same box, Lines[0] would now hold the stop question.
  EXPECT_TRUE(DialogBox->Visible);
  EXPECT_EQ(DialogBox->Lines[0], "question");
  // The answers are given in the reverse order of the questions. The stop question is confirmed
  // first and raises stopped to 1, then the shared one raises answered to 1, which shows that its
  // callback was still in place.
  CY_BeeMenu->OkClick();
  EXPECT_EQ(stopped, 1);
  DialogBox->OkClick();
  EXPECT_EQ(answered, 1);
  // Cancel closes the stop question only.
  DialogBox->ShowConfirm("again", false, [&answered] { ++answered; }, nullptr, false);
  // Uses the other question of the same window, about production, and turns it down. The shared
  // box must keep "again" and its callback, so the last OkClick brings answered from 1 to 2 while
  // stopped remains at 1.
  CY_BeeMenu->AskStopProduction();
  CY_BeeMenu->CancelClick();
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(DialogBox->Lines[0], "again");
  DialogBox->OkClick();
  EXPECT_EQ(answered, 2);
  // The checks after the hook was replaced are non-fatal EXPECTs, so a failed one still lets the
  // test reach this line. An ASSERT added in between would return early and leave the hook
  // pointing at a dead counter.
  MainInputHooks.StopWander = kept;
}

// Follows chat lines from two sources, the play-time notice and the Feedback seam, into the one
// store of the chat window, then overfills the store to see which lines are dropped.
TEST_F(GameForms, ChatLinesGoToTheChatLogWhichKeepsTheLatest) {
  StartUp();
  ASSERT_TRUE(TalkMsgForm);
  // The length is given because the data ends in a zero byte. Built from the literal alone, the
  // string would stop before that byte and be 3 long instead of 4.
  Se_Undeviating->RevOnlineTime(std::string("\x04\x01\x02\x00", 4));  // a play-time notice
  // Fatal, as back() on an empty store would be undefined. It also shows that start-up itself left
  // no line behind, so the count below starts from exactly one.
  ASSERT_EQ(TalkMsgForm->Messages().size(), 1u);
  EXPECT_EQ(TalkMsgForm->Messages().back().Text, B5("(系統公告): 您累計在線時間已滿 2 小時"));
  EXPECT_EQ(TalkMsgForm->Messages().back().Channel, 0);
  // With the notice already stored, this loop brings the total posted to kStoreLimit + 1, one more
  // than the store may hold, which is what makes it drop its older lines. The text of each line is
  // its own number, so the first line left tells how many went.
  for (size_t i = 0; i < TSe_CharMsg::kStoreLimit; ++i)
    event_seams::Feedback.AddChatLine(7, std::to_string(i), 10);
  // A full store is cut back to kStoreKept lines in one go, not line by line. The text "50" below
  // depends on both constants: the notice and the lines "0" to "49" are gone, 51 in total.
  // Changing either constant means working that number out again.
  ASSERT_EQ(TalkMsgForm->Messages().size(), TSe_CharMsg::kStoreKept);
  EXPECT_EQ(TalkMsgForm->Messages().front().Text, "50");  // the notice and the older half have gone
  // The last line must come from the loop, with the sender 7 that was passed to AddChatLine, so
  // the trimming took lines from the front and not the newest ones.
  EXPECT_EQ(TalkMsgForm->Messages().back().SenderId, 7);
}

// Runs in three stages: set values and save them, change the live values to something else, then
// load and apply. The middle stage matters, since without it a load that does nothing would pass.
TEST_F(GameForms, ChannelSettingsAndEmoteShortcutsSurviveASaveAndALoad) {
  StartUp();
  ASSERT_TRUE(ConfigManage && Se_InputBar && Se_EmotiomForm);
  // The save goes to a player's own folder, so a server and a role name are set up first and the
  // client is marked as in the world. Without these there is no player whose settings could be
  // saved.
  FCtrl->UserFolder = BuildPlayerFolder("Srv", "Hero");
  FCtrl->InWorld = 1;
  // The toggle flips what is there. Channel 3 starts out listened to, so one call turns it off,
  // and off is the value that goes into the file.
  Se_InputBar->ToggleListen(3);
  Se_InputBar->CycleChannelColor(2);  // 2 -> 3
  // Two slots far apart get different emotes, so a file that mixes up slots or stores just the
  // first one is noticed. The slot number comes first and the emote number second.
  Se_EmotiomForm->SetShortcut(0, 25);
  Se_EmotiomForm->SetShortcut(9, 99);
  // A failed save ends the test here; otherwise the checks further down would fail for a reason
  // that is harder to find.
  ASSERT_TRUE(ConfigManage->SavePlayerSettings());

  // Other values meanwhile, then the file's back through the world entry's steps.
  Se_InputBar->ToggleListen(3);
  // After these three changes channel 3 is listened to again, the colour of channel 2 has moved on
  // from 3 and the shortcuts are empty. The values expected below can thus come from nowhere but
  // the file.
  Se_InputBar->CycleChannelColor(2);
  Se_EmotiomForm->ClearShortcuts();
  // The order counts: the file is read first and ApplyChatSettings then hands the values to the
  // chat windows. Applied before the load, the windows would be given the values from before it.
  ConfigManage->LoadPlayerSettings();
  ApplyChatSettings();
  EXPECT_FALSE(Se_InputBar->Listening(3));
  // Channel 2 was not toggled. It shows that the load restores the one channel switched off
  // without switching off its neighbour. Channel 9, whose colour was not cycled, does the same for
  // the colours.
  EXPECT_TRUE(Se_InputBar->Listening(2));
  EXPECT_EQ(Se_InputBar->ColorIndex(2), 3);
  EXPECT_EQ(Se_InputBar->ColorIndex(9), 10);
  EXPECT_EQ(Se_EmotiomForm->Shortcuts[0]->Tag, 25);
  EXPECT_EQ(Se_EmotiomForm->Shortcuts[9]->Tag, 99);
  // A slot without an emote has the Tag -1, not 0, so that emote 0 can still be told from an empty
  // slot. Slot 5 was not set before the save and must come back empty.
  EXPECT_EQ(Se_EmotiomForm->Shortcuts[5]->Tag, -1);
}

// Reads the table alone, without StartUp, since its rows exist without a built window. The rows
// decide the building order, so the checks are on order and on the number of rows in a group.
TEST_F(GameForms, TheTableHoldsEightGroupsInOrderWithTheSkinWindowFirst) {
  const auto rows = GameFormTable();
  ASSERT_FALSE(rows.empty());
  // Compares the text of the class name; a plain equality would compare the two pointers.
  EXPECT_STREQ(rows.front().ClassName, "TSe_SkinSelectForm");
  // Holds the group of the row before. Starting at 1 makes a first row in group 0 fail as well.
  uint8_t group = 1;
  // Ten entries let the group numbers 1 to 9 serve as indexes directly; entry 0 is not looked at
  // afterwards.
  int perGroup[10] = {};
  for (const TFormRow& row : rows) {
    // Equal groups may follow each other, so 1, 1, 2 passes and 1, 3, 2 fails at the last row. A
    // skipped group, as in 1, 3, passes here and is caught by the count below.
    EXPECT_GE(row.Group, group) << row.ClassName;  // groups never go back
    group = row.Group;
    ++perGroup[row.Group];
  }
  // The groups 1 to 9 must each have at least one row, and group 9 exactly three. A new row in
  // group 9 needs the number below raised.
  for (int g = 1; g <= 9; ++g) EXPECT_GT(perGroup[g], 0) << g;
  EXPECT_EQ(perGroup[9], 3);
}

// Starts the client twice against a local server, first with the agreement not accepted and then
// with it accepted. The agreement window must come up in the first round, and the request for the
// server list must go out in the second.
TEST_F(GameForms, TheBackdropStartsTheAgreementOrTheServerListDownload) {
  // Declared outside the loop, so both rounds share one server and one list of requests.
  testsupport::LocalHttpServer files;
  files.Route("/SERVER.INI", {});
  // The order of the two values matters. Requests are collected over both rounds, so the round
  // that expects none has to come first; after the accepted round the list would no longer be
  // empty.
  for (const int agreed : {0, 1}) {
    SCOPED_TRACE(agreed);
    // The address of the local server is known only at run time, so the file is written here,
    // before StartUp reads it. The second file carries the accepted state as ReadAgree=0 or
    // ReadAgree=1.
    folder.WriteFile("Setup.ini", "[System]\r\nServerListAddress=" + files.Url("/SERVER.INI") + "\r\n");
    folder.WriteFile("config.ini", "[System]\r\nReadAgree=" + std::to_string(agreed) + "\r\n");
    StartUp();
    // The server list is shown once built; the agreement window shows itself through its own seam.
    ASSERT_TRUE(Se_SelectServer);
    EXPECT_TRUE(Se_SelectServer->Visible);
    // The agreement shows exactly when it has not been accepted: visible for 0, hidden for 1. The
    // server list is visible in both rounds.
    EXPECT_EQ(ft_Agree->Visible, !agreed);
    // The request leaves on another thread, so the test polls for it: up to 500 waits of 10 ms,
    // about 5 seconds, ending as soon as a request is there. A single fixed sleep would be either
    // slow or unreliable.
    if (agreed) {
      // The download goes out through the HTTP pool.
      for (int wait = 0; wait < 500 && files.Requests().empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // Fatal, because the next line reads the first element. Exactly one also rules out a list
      // that is fetched twice.
      ASSERT_EQ(files.Requests().size(), 1u);
      EXPECT_EQ(files.Requests()[0].requestLine, "GET /SERVER.INI HTTP/1.1");
    } else {
      // Until the player accepts, the client must not have asked for the server list.
      EXPECT_TRUE(files.Requests().empty());
    }
    // The old form is destroyed before the new one is made. With the assignment alone, the new
    // form would be constructed while the old one still existed, and both work on the same global
    // windows.
    form.reset();
    form = std::make_unique<TForm1>(*platform);
  }
}

// Makes the building of the windows throw and checks how the failure is handled over two moments:
// loading stops inside StartUp, and the next timer tick tells the player and closes the form with
// status 1.
TEST_F(GameForms, AFailedBuildingEndsWithOneMessageAndStatusOne) {
  // The recorder serves here as a way to fail on demand: it throws when the trace reaches the name
  // in throwAt. If that trace name is changed in the form's code, this test must follow, since
  // nothing would be thrown.
  ticktrace::Install(&recorder);
  recorder.throwAt = "TForm1.CreateGameForms";
  // The memo is global and may hold lines from an earlier start, so it is emptied before a text is
  // searched for in it.
  Memo1.Clear();
  auto& dialogs = platform::NullDialogsOf(*platform);
  StartUp();
  // The recorder is taken out before the timer is run, so the handling of the failure is not
  // disturbed by another throw.
  ticktrace::Install(nullptr);
  // The exception must not escape from StartUp. The client stays in its loading state, still open,
  // until the timer has run.
  EXPECT_TRUE(LoadingActive);
  EXPECT_FALSE(form->Closed());
  const size_t before = dialogs.shown.size();  // the missing tables' own messages
  // This tick reports the failure. Comparing with the number of dialogs from before it allows for
  // messages shown earlier and still demands exactly one new one, not one per tick step or window.
  form->DXTimer1Timer();
  EXPECT_EQ(dialogs.shown.size(), before + 1);
  EXPECT_TRUE(Memo1.Contains("Loading failed"));
  EXPECT_TRUE(form->Closed());
  // The status tells whoever started the program that it did not end normally.
  EXPECT_EQ(form->ExitStatus, 1);
}

// Two forms of the same lack, no skin list and one of zero length, must end alike: one line about
// the file, a chooser with no skins and a login window that opens. Compare the test above, where a
// failure closes the client.
TEST_F(GameForms, AMissingOrEmptySkinListStartsWithNoSkinAndReachesTheLoginWindow) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty skin list" : "missing skin list");
    if (empty) {
      // An empty file can be opened but yields no entry, so it takes another path than a file that
      // isn't there. The folder is shared by both rounds, and this write also brings back the file
      // removed in the first.
      folder.WriteFile("menu/skins2/Skins.Flst", "");
    } else {
      std::filesystem::remove(folder.Path() + "menu/skins2/Skins.Flst");
    }
    Memo1.Clear();
    auto& dialogs = platform::NullDialogsOf(*platform);
    dialogs.shown.clear();
    // Start-up in a folder without pictures writes more lines than the memo keeps; its echo on
    // standard error holds them all.
    testing::internal::CaptureStderr();
    // The start runs between the two capture calls. Nothing in between may leave the test early,
    // because the capture would then stay on and swallow later output.
    StartUp();
    // A failed building is reported on the tick after loading, as the test before shows. Without
    // this tick the search for "Loading failed" would prove nothing.
    form->DXTimer1Timer();
    const std::string echo = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(LoadingActive);
    EXPECT_FALSE(form->Closed());
    EXPECT_EQ(echo.find("Loading failed"), std::string::npos);
    // Counts how often the file name occurs in the echo. The search restarts one character after
    // each hit, so the same hit is not counted again, and it ends when find returns npos.
    size_t skinLines = 0;
    for (size_t at = echo.find("Skins.Flst"); at != std::string::npos; at = echo.find("Skins.Flst", at + 1))
      ++skinLines;
    // One mention means that the lack is reported, and reported once. Zero would be a silent start
    // without skins; two would mean that the list was tried or reported again.
    EXPECT_EQ(skinLines, 1u);
    // The chooser itself must exist although it has nothing to offer, since other code reaches it
    // through this global.
    ASSERT_TRUE(SkinChooser);
    EXPECT_EQ(SkinChooser->SkinCount(), 0);
    ASSERT_TRUE(FCtrl->Hooks.ShowLoginWindow);
    // Goes through the hook that the controller uses, not straight to the window, so the wiring is
    // covered too. Opening the login window must not depend on a skin being present.
    FCtrl->Hooks.ShowLoginWindow();
    ASSERT_TRUE(Se_IDPassored);
    EXPECT_TRUE(Se_IDPassored->Visible);
    // As in the download test, the first form goes before the second is made, so the two rounds
    // don't share a live form.
    form.reset();
    form = std::make_unique<TForm1>(*platform);
  }
}

}  // namespace

namespace {

TEST_F(GameForms, TheFilesOutdatedMessageShowsTheSystemNotice) {
  StartUp();
  ASSERT_TRUE(LH_SystemMsgFrom);
  // The window is built hidden. Checking that first makes sure that the call below is what shows
  // it.
  EXPECT_FALSE(LH_SystemMsgFrom->Visible);
  ASSERT_TRUE(reply_seams::Widgets.ShowSystemNotice);
  reply_seams::Widgets.ShowSystemNotice();
  EXPECT_TRUE(LH_SystemMsgFrom->Visible);
}

// The purse's windows: the status panel's bag button and the trash can's switch.
TEST_F(GameForms, TheBagButtonTogglesTheBagWindowAndTheTrashCanHidesWhenSwitchedOff) {
  StartUp();
  // Checks the windows and the hook together, since a null pointer or an unset hook would end the
  // test with a crash on first use below.
  ASSERT_TRUE(SM_BackPackForm && MS_PersonTrashCan && FuncsManage && MainStatusHooks.ToggleBackPack);
  // The same hook is called twice: the first call opens the bag and the second closes it. The
  // button has no separate command for closing.
  MainStatusHooks.ToggleBackPack();
  EXPECT_TRUE(SM_BackPackForm->Visible);
  MainStatusHooks.ToggleBackPack();
  EXPECT_FALSE(SM_BackPackForm->Visible);

  // The window is opened first, because the flags are checked for their effect on a trash can that
  // is already showing.
  MS_PersonTrashCan->Show();
  // With the flag at 1, ApplyFlags must leave the open window alone. Without this step a version
  // that hides it whatever the flag says would pass the check for 0.
  FuncsManage->Flags[9] = 1;
  FuncsManage->ApplyFlags();
  EXPECT_TRUE(MS_PersonTrashCan->Visible);
  // Setting the flag alone changes nothing on screen; the window goes when ApplyFlags runs.
  FuncsManage->Flags[9] = 0;
  FuncsManage->ApplyFlags();
  EXPECT_FALSE(MS_PersonTrashCan->Visible);
}

// The equipment window's sort refusals and upgrade button reach the trade and upgrade windows.
TEST_F(GameForms, TheEquipmentWindowAsksTheTradeWindowAndTogglesTheUpgradeWindow) {
  StartUp();
  namespace es = equip_form_seams;
  // The hooks are what the equipment window asks instead of knowing the other windows. They are
  // checked before use, as an unset one could not be called.
  ASSERT_TRUE(CY_TradeMenu && CL_FNpcUpGradeForm && es::StateHooks.TradeWindowOpen &&
              es::StateHooks.AnyCarriedSlotLocked && es::WindowHooks.UpgradeSelectGeneral);
  EXPECT_FALSE(es::StateHooks.TradeWindowOpen());
  // Visible is set directly, without a trade. The hook must therefore look at the window at the
  // moment of the call and not keep an answer from start-up; the value before and after the change
  // shows this.
  CY_TradeMenu->Visible = true;
  EXPECT_TRUE(es::StateHooks.TradeWindowOpen());
  CY_TradeMenu->Visible = false;
  // Nothing is locked and no board game runs after a plain start, so both hooks must answer no. If
  // one said yes here, it would refuse the sort to a player who is doing nothing.
  EXPECT_FALSE(es::StateHooks.AnyCarriedSlotLocked());
  ASSERT_TRUE(es::StateHooks.BoardGameActive);
  EXPECT_FALSE(es::StateHooks.BoardGameActive());
  // Without a general it does not open; an open one closes.
  es::WindowHooks.UpgradeSelectGeneral(0, 0);
  EXPECT_FALSE(CL_FNpcUpGradeForm->Visible);
  // The window is forced open, because the hook would not open it without a general. The same call
  // with the same arguments must now close it, so closing comes before the question of whether
  // there is a general.
  CL_FNpcUpGradeForm->Visible = true;
  es::WindowHooks.UpgradeSelectGeneral(0, 0);
  EXPECT_FALSE(CL_FNpcUpGradeForm->Visible);
}

// The activity notice's refusals see the war-field and party-room windows; the hub's refusals ask
// the player's own states, and its service buttons reach their windows.
TEST_F(GameForms, TheActivityNoticeSeesTheRoomsAndTheHubThePlayerAndItsWindows) {
  StartUp();
  ASSERT_TRUE(Player && ZW_WarFieldForm && PartyRoomForm && CY_MoneyMenu && CL_Gather && NoticeBox);
  // The level is set high enough for the first call to return an empty text, which means no
  // refusal. The refusals after it are then due to the window made visible and not to the player.
  Player->Level = 50;
  EXPECT_EQ(ActivityJoinRefusal(10), "");
  // One window is made visible at a time and hidden again before the next. With both open, just
  // one text could come back and the other case would go unchecked.
  ZW_WarFieldForm->Visible = true;
  EXPECT_EQ(ActivityJoinRefusal(10), B5("戰場開啟中，無法操作其他介面"));
  ZW_WarFieldForm->Visible = false;
  PartyRoomForm->Visible = true;
  EXPECT_EQ(ActivityJoinRefusal(10), B5("異象討伐中 不可參加"));
  PartyRoomForm->Visible = false;

  // A row holds a name for the failure message, a function that switches the player's state on or
  // off, and the text expected while it is on.
  struct Case {
    const char* state;
    std::function<void(bool)> set;
    const char* refusal;
  };
  // The lambdas capture nothing, since Player is a global. Riding and Gathering are plain flags,
  // while the bean counts as in use as long as a light object exists: on creates one, off assigns
  // null and so destroys it.
  const Case cases[] = {
      {"riding", [](bool on) { Player->Riding = on; }, "騎乘時不可擺攤!"},
      {"magic bean", [](bool on) { Player->BeanLight = on ? std::make_unique<TLight>() : nullptr; },
       "魔豆正在使用中"},
      {"gathering", [](bool on) { Player->Gathering = on; }, "正在採集"},
  };
  Player->Level = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    c.set(true);
    // Hides the notice of the round before. Otherwise a stall that opened without a refusal would
    // still find the box visible and pass that check.
    NoticeBox->Hide();
    CY_MoneyMenu->OpenStall();
    // Fatal, because the next line reads the first text line, which must exist.
    ASSERT_TRUE(NoticeBox->Visible && NoticeBox->Lines.Count() > 0);
    EXPECT_EQ(NoticeBox->Lines[0], B5(c.refusal));
    // The state is taken back before the next round, so that the text found there belongs to one
    // state alone.
    c.set(false);
  }
  // The gathering button works as a switch: the first press shows the window and the second hides
  // it. It follows the loop, when the three states are off again.
  CY_MoneyMenu->RunButton(TCY_MoneyMenu::kGather);
  EXPECT_TRUE(CL_Gather->Visible);
  CY_MoneyMenu->RunButton(TCY_MoneyMenu::kGather);
  EXPECT_FALSE(CL_Gather->Visible);
  CY_MoneyMenu->RunButton(TCY_MoneyMenu::kWardrobe);
  // The pointer is tested in the same expression, as this window is not among those asserted at
  // the top; a null one fails the check instead of being dereferenced.
  EXPECT_TRUE(CL_FittingRoom && CL_FittingRoom->Visible);
}

TEST_F(GameForms, ASceneChangeClosesTheWindowsOfTheSceneLeft) {
  StartUp();
  // The player object is needed as well as the windows, because the closing on a scene change
  // starts from the player.
  ASSERT_TRUE(Player && CL_Gather && ZW_BlissBagContinue);
  // Both windows are opened first; they would otherwise be hidden from the start and the checks
  // would pass without anything being closed. Two unrelated windows show that the call reaches
  // beyond a single one.
  CL_Gather->Show();
  ZW_BlissBagContinue->Show();
  Player->CloseSceneWindows();
  EXPECT_FALSE(CL_Gather->Visible);
  EXPECT_FALSE(ZW_BlissBagContinue->Visible);
}

}  // namespace
