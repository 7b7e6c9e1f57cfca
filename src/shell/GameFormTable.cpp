/*
 * Builds the client's windows and managers from one constant table, and runs their teardown.
 * BuildFormGroup walks the table for one group number, so the order of rows inside a group is the
 * order of construction and, apart from windows held back on purpose, of registration with
 * Se_UIHandler. A row's builder creates its object and returns the window to register, or null
 * when there is nothing to hand over. The builders defined here keep their objects in owning
 * globals, so building a row again finds the object already there. BuildFormRow builds by class
 * name instead, and FreeGameForms releases the windows in a fixed order.
 */
#include "shell/GameFormTable.h"

#include <cstring>
#include <vector>

#include "characters/CY_TeamManage.h"
#include "characters/FNpcManage.h"
#include "characters/HumManage.h"
#include "characters/MapNpcManage.h"
#include "hud/BK_GamePlatform.h"
#include "hud/Se_ReFillForm.h"
#include "map/FMoviePlayer.h"
#include "map/Se_CloudManage.h"
#include "map/se_MapFrame.h"
#include "runtime/ClientGlobals.h"
#include "shell/BuffWiring.h"
#include "shell/ChatInputWiring.h"
#include "shell/ActivityWiring.h"
#include "shell/ArmyWarWiring.h"
#include "shell/AchievementWiring.h"
#include "shell/AwardWiring.h"
#include "shell/PassWiring.h"
#include "shell/ArmyWiring.h"
#include "shell/ArmyCompanionWiring.h"
#include "shell/ArmyEconomyWiring.h"
#include "shell/StallWiring.h"
#include "shell/TreasuryWiring.h"
#include "shell/WarRoomWiring.h"
#include "shell/WishTreeWiring.h"
#include "shell/ChatLogWiring.h"
#include "shell/CloseNoticeWiring.h"
#include "shell/CheatWiring.h"
#include "shell/CY_BeeMenu.h"
#include "shell/CreationWiring.h"
#include "shell/DialogWiring.h"
#include "shell/EquipFormWiring.h"
#include "shell/FuncsWiring.h"
#include "shell/DyeWiring.h"
#include "shell/EqUpgradeWiring.h"
#include "shell/EscortWiring.h"
#include "shell/EventWiring.h"
#include "shell/FightSoulWiring.h"
#include "shell/Form1.h"
#include "shell/FuncsManage.h"
#include "shell/GateWiring.h"
#include "shell/GmToolsWiring.h"
#include "shell/HotKeyWiring.h"
#include "shell/TooltipWiring.h"
#include "shell/HudWiring.h"
#include "shell/InnWiring.h"
#include "shell/IpLockWiring.h"
#include "shell/JK_sound_vol_Form.h"
#include "shell/LoginWiring.h"
#include "shell/MarriageWiring.h"
#include "shell/NpcServiceWiring.h"
#include "shell/NpcTalkWiring.h"
#include "shell/OptionsWiring.h"
#include "shell/ChatRoomWiring.h"
#include "shell/MissionWiring.h"
#include "shell/MoneyMenuWiring.h"
#include "shell/PartyRoomWiring.h"
#include "shell/PeripheryWiring.h"
#include "shell/PromptWiring.h"
#include "shell/PuzzleWiring.h"
#include "shell/QuizWiring.h"
#include "shell/SudokuWiring.h"
#include "shell/SlotWiring.h"
#include "shell/RoleCountWiring.h"
#include "shell/SecurityWiring.h"
#include "shell/ServiceWiring.h"
#include "shell/SharedUtils.h"
#include "shell/SmallFormsWiring.h"
#include "shell/MallWiring.h"
#include "shell/MapFrameWiring.h"
#include "shell/MiniGameFormsWiring.h"
#include "shell/StatusWiring.h"
#include "shell/ChessWiring.h"
#include "shell/LottoFourWiring.h"
#include "shell/TableGameWiring.h"
#include "shell/TeamFormWiring.h"
#include "shell/BackPackWiring.h"
#include "shell/BankWiring.h"
#include "shell/ChestWiring.h"
#include "shell/BlissBagListWiring.h"
#include "shell/GrowthWindowsWiring.h"
#include "shell/StageWiring.h"
#include "shell/SkillWiring.h"
#include "shell/TrashCanWiring.h"
#include "shell/WardrobeWiring.h"
#include "shell/TimedWiring.h"
#include "shell/TradeWiring.h"
#include "shell/KibitzerWiring.h"
#include "shell/NpcBookWiring.h"
#include "shell/QuickSaleWiring.h"
#include "shell/BlissBagContinueWiring.h"
#include "shell/UpgradeWiring.h"
#include "shell/WarWindowsWiring.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/jo_Cursor.h"

namespace {

// Fills an owning global on first use and returns a reference to what it holds. A later call keeps
// the existing object and drops its arguments, so new constructor values take effect only after
// the global has been reset. The reference is good only until that reset.
template <class T, class... Args>
T& Make(std::unique_ptr<T>& global, Args&&... args) {
  // The global is assigned after the constructor has returned, so code running inside T's
  // constructor still sees it as null. If the constructor throws, the global stays null and the
  // next call tries again.
  if (!global) global = std::make_unique<T>(std::forward<Args>(args)...);
  return *global;
}

// Objects whose window is still a least form: built, nothing to register.
TSe_Component* BuildReFillForm(TForm1&) {
  Make(Se_ReFillForm);
  // Null means there is no window to register. The row for this class is marked as registered, but
  // BuildFormGroup needs both the mark and a window, so the object is built and the UI handler
  // never hears of it from here.
  return nullptr;
}
TSe_Component* BuildGamePlatform(TForm1&) {
  Make(BK_GamePlatform);
  // As with the refill form, the row carries the registered mark and this null is what keeps the
  // object away from the UI handler.
  return nullptr;
}
TSe_Component* BuildCloudManage(TForm1&) {
  Make(Se_CloudManage);
  // Here the row's mark is false as well, so returning a pointer instead of null would not be
  // enough to get the object registered.
  return nullptr;
}
TSe_Component* BuildHumManage(TForm1&) {
  // The pick is set outside Make, so it goes back to -1 on every build of the row, even when the
  // manager already exists. The row is tagged NoClickPick, but BuildFormGroup has no branch for
  // that tag: the step is done here, which means BuildFormRow gets it too.
  Make(HumManage).SetClickPick(-1);
  return nullptr;
}
TSe_Component* BuildTeamManage(TForm1&) {
  Make(CY_TeamManage);
  return nullptr;
}
TSe_Component* BuildFNpcManage(TForm1&) {
  Make(FNpcManage);
  return nullptr;
}
TSe_Component* BuildMapNpcManage(TForm1&) {
  Make(MapNpcManage);
  return nullptr;
}
TSe_Component* BuildCursor(TForm1& form) {
  // The cursor receives a raw pointer from the platform's cursors, whose ownership stays with the
  // form. Both arguments are evaluated on every call but used only when the cursor is first made,
  // so a build with a different form leaves an existing cursor with the values it was given at the
  // start.
  Make(jo_Cursor, form.Platform.cursors.get(), ProgramFolder());
  return nullptr;
}
TSe_Component* BuildMoviePlayer(TForm1&) {
  Make(FMoviePlayer);
  return nullptr;
}

TSe_Component* BuildFuncsManage(TForm1&) {
  // All the wiring below works on this one object, so it has to exist first. The wiring calls are
  // not guarded by the first-use test in Make: building the row again keeps the switch object with
  // its current flags and runs each of them on it once more.
  TFuncsManage& funcs = Make(FuncsManage);
  WireFeatureSwitches(funcs);
  WireStatusSwitches(funcs);
  WireEventSwitches(funcs);
  WireMissionSwitches(funcs);
  WireActivitySwitches(funcs);
  WireMallSwitches(funcs);
  return nullptr;
}

TSe_Component* BuildNoticeBox(TForm1&) {
  // NoticeBox and DialogBox are two objects of the same class, each with its own global and its
  // own row. That is why the class name alone does not identify a row in group 2.
  TSe_TalkMsgFormPlus& box = Make(NoticeBox);
  // Hidden before the pointer is returned, so the box is already invisible when it is registered.
  // The assignment also runs for a box that already exists, so building the row again closes one
  // that is open.
  box.Visible = false;
  return &box;
}
TSe_Component* BuildDialogBox(TForm1&) {
  TSe_TalkMsgFormPlus& box = Make(DialogBox);
  // Hiding is all the preparation this box gets: its row has no set-up tag, so the notice box
  // set-up in BuildFormGroup passes it by.
  box.Visible = false;
  return &box;
}
TSe_Component* BuildBeeMenu(TForm1&) {
  TCY_BeeMenu& box = Make(CY_BeeMenu);
  // Set on every build, like the two message boxes, so a menu left open is hidden by a rebuild.
  box.Visible = false;
  return &box;
}
TSe_Component* BuildThrowThingNumMenu(TForm1&) {
  // Visibility is left alone here, so a new menu starts as its constructor leaves it and an
  // existing one keeps its current state through a rebuild.
  return &Make(CY_ThrowThingNumMenu);
}
TSe_Component* BuildMsgFlash(TForm1&) {
  // The global keeps ownership and only its address goes to the caller, so the returned pointer
  // dangles once FreeGameForms has reset MsgFlash.
  return &Make(MsgFlash);
}

using S = FormSetUp;

// Rows with a null build wait for the issue that builds their class.
constexpr TFormRow kRows[] = {
    {1, "TSe_SkinSelectForm", true, S::SkinList, BuildSkinChooser},
    {1, "TSM_ActWarning", true, S::None, BuildActWarning},
    {1, "TSM_LadderForm", true, S::None, BuildLadderForm},
    {1, "TSM_NpcBookForm", true, S::None, BuildNpcBookForm},
    {1, "TSM_IPHint", true, S::None, BuildIPHint},
    {1, "TSM_HintForm", true, S::None, BuildHintForm},
    {1, "TLH_MissionDesc", true, S::None, BuildMissionDesc},
    {1, "TSM_ForumForm", true, S::None, BuildForumForm},
    {1, "TSM_SafeSetForm", true, S::None, BuildSafeSetForm},
    {1, "TSM_AntiBotForm", true, S::None, BuildAntiBotForm},
    {1, "TSM_GSFillForm", true, S::None, BuildGSFillForm},
    {1, "TStoreValueUI", true, S::None, BuildStoreValueUI},
    {1, "TFicItemCodeUI", true, S::None, BuildFicItemCodeUI},
    {1, "TSM_GameListForm", true, S::None, BuildGameListForm},
    {1, "TSM_SkillTreeForm", true, S::None, BuildSkillTreeForm},
    {1, "TSM_MissionInSpectForm", true, S::None, BuildMissionTracker},
    {1, "TSM_FNpcSkillLvUpForm", true, S::None, BuildFNpcSkillLvUpForm},
    {1, "TSM_MallPopForm", true, S::None, BuildMallPopForm},
    {1, "TSM_MallForm", true, S::None, BuildMallForm},
    {1, "TSM_ConfirmForm", true, S::None, BuildConfirmForm},
    {1, "TSM_StoryForm", true, S::None, nullptr},
    {1, "TSe_DeleteRoleForm", true, S::None, BuildDeleteRoleForm},
    {1, "TSe_ReFillForm", true, S::None, BuildReFillForm},
    {1, "TSe_ChangePassWordForm", true, S::None, BuildChangePassWordForm},
    {1, "TCL_PopSkillInfoForm", true, S::None, BuildPopSkillInfoForm},
    {1, "TSe_PopInfoForm", true, S::None, BuildPopInfoForm},
    {1, "TLH_NewRole", true, S::None, BuildNewRoleForm},
    {1, "TLH_PassWordForm", true, S::None, BuildPassWordForm},
    {1, "TLH_NpcSaleForm", true, S::None, BuildNpcSaleForm},
    {1, "TMR_NpcSaleForm", true, S::None, BuildArmySaleForm},
    {1, "TLH_MissionForm", true, S::None, BuildMissionForm},
    {1, "TLH_MissionBranch", true, S::None, BuildMissionBranch},
    {1, "TLH_TradeCodeForm", true, S::None, BuildTradeCodeForm},
    {1, "TLH_TradeCodeInputForm", true, S::None, BuildTradeCodeInputForm},
    {1, "TLH_DarkPassWordForm", true, S::None, BuildDarkPassWordForm},
    {1, "TLH_MinKeyboard", true, S::None, BuildMinKeyboard},
    {1, "TLH_EQUpgrade", true, S::None, BuildEqUpgrade},
    {1, "TLH_EquipClearFeather", true, S::None, BuildEquipClearFeather},
    {1, "TLH_ReadMail", true, S::None, BuildReadMail},
    {1, "TLH_WriteMail", true, S::None, BuildWriteMail},
    {1, "TLH_ReadSendMail", true, S::None, BuildReadSendMail},
    {1, "TLH_LifeSkillStudyForm", true, S::None, BuildLifeSkillStudyForm},
    {1, "TLH_LifeSkillMakeForm", true, S::None, BuildLifeSkillMakeForm},
    {1, "TLH_LifeSkillForm", true, S::None, BuildLifeSkillForm},
    {1, "TLH_SkillLevelUpForm", true, S::None, BuildSkillLevelUpForm},
    {1, "TLH_PlayersEqForm", true, S::None, BuildPlayersEqForm},
    {1, "TLH_DelDailyCountForm", true, S::None, BuildDailyCountForm},
    {1, "TSelectItemForm", true, S::None, BuildSelectItemForm},
    {1, "TAwardUI", true, S::None, BuildAwardUI},
    {1, "TLH_Kibitzer", false, S::None, BuildKibitzer},
    {1, "TLH_BadoMashRule", true, S::None, BuildBadoMashRule},
    {1, "TLH_BadoMash", true, S::None, BuildBadoMash},
    {1, "TLH_OpenBCarryonankForm", true, S::None, BuildCarryOnBankMenu},
    {1, "TLH_HireBankForm", true, S::None, BuildHireBankForm},
    {1, "TLH_IPBurglarLock", true, S::None, BuildIPBurglarLock},
    {1, "TLH_ActivitySceneList", true, S::None, BuildActivitySceneList},
    {1, "TLH_ActionRule", true, S::None, BuildActionRule},
    {1, "TLH_Prompt", true, S::None, BuildPromptWindow},
    {1, "TLH_TransformElementForm", true, S::None, BuildTransformElementForm},
    {1, "TLH_MarQueeForm", true, S::MarqueeWidth, BuildMarqueeStrip},
    {1, "TLH_TimeBar", true, S::None, BuildActionTimeBar},
    {1, "TLH_ChangeBranchForm", true, S::None, BuildChangeBranchForm},
    {1, "TLH_SystemMsgFrom", true, S::None, BuildSystemMsgFrom},
    {1, "TLH_NpcStrengthenForm", true, S::None, BuildNpcStrengthenForm},
    {1, "TDZ_TestForm1", true, S::None, nullptr},
    {1, "TCC_EnterWeddingForm", true, S::None, BuildEnterWeddingForm},
    {1, "TCC_CoupleForm", true, S::None, BuildCoupleForm},
    {1, "TCC_CreditTradeForm", true, S::None, BuildCreditTradeForm},
    {1, "TCC_SlotForm", true, S::None, BuildSlotForm},
    {1, "TCC_SlotHelp", true, S::None, BuildSlotHelp},
    {1, "TCC_BuyCoinForm", true, S::None, BuildBuyCoinForm},
    {1, "TCC_FlagAForm", true, S::None, BuildFlagAForm},
    {1, "TCC_FlagBForm", true, S::None, BuildFlagBForm},
    {1, "TCC_NpcLearnSklForm", true, S::None, BuildNpcLearnSklForm},
    {1, "TCC_NpcUpgradeSklForm", true, S::None, BuildNpcUpgradeSklForm},
    {1, "TCC_QuickBuyForm", true, S::None, BuildQuickBuyForm},
    {1, "TCC_QuickBuyPopForm", true, S::None, BuildQuickBuyPopForm},
    {1, "TCC_OrgMakeArmy", true, S::None, BuildOrgMakeArmy},
    {1, "TCC_OrgMakeWeapon", true, S::None, BuildOrgMakeWeapon},
    {1, "TCC_OrgArmyTakeOut", true, S::None, BuildOrgArmyTakeOut},
    {1, "TCC_OrgWeaponTakeOut", true, S::None, BuildOrgWeaponTakeOut},
    {1, "TCC_StageForm", true, S::None, BuildStageForm},
    {1, "TCC_AuctionForm", true, S::None, BuildAuctionForm},
    {1, "TCC_AuctionSaleForm", true, S::None, BuildAuctionSaleForm},
    {1, "TCC_HelpForm", true, S::None, BuildHelpForm},
    {1, "TCC_FNpcExpSlotForm", true, S::None, BuildExpSlotForm},
    {1, "TCC_FNpcExpSlotHelp", true, S::None, BuildExpSlotHelp},
    {1, "TDZ_WillCloseForm1", true, S::None, BuildWillCloseForm},
    {1, "TSe_SendMailForm", true, S::None, BuildSendMailForm},
    {1, "TAC_Question", true, S::None, BuildQuestion},
    {2, "TSe_TalkMsgFormPlus", true, S::NoticeBox, BuildNoticeBox},
    {2, "TAC_FaceSel", true, S::None, nullptr},
    {2, "TAC_ICQFuncJoin", true, S::None, nullptr},
    {2, "TAC_GMForm", false, S::None, BuildGmForms},
    {2, "TAC_Twinkle", true, S::None, nullptr},
    {2, "TFightForm1", true, S::None, BuildFightForm1},
    {2, "TJK_sound_vol_Form", true, S::None, BuildSoundVolForm},
    {2, "TSe_TalkMsgFormPlus", true, S::None, BuildDialogBox},
    {2, "TSysMsgForm", true, S::None, BuildSysMsgForm},
    {2, "TLH_TalkMsgFormPlus", true, S::None, BuildTeamAskBox},
    {2, "TNBTalkMsgForm", true, S::None, BuildNBTalkMsgForm},
    {3, "TCY_FNpcTeamMenu", true, S::None, BuildFNpcTeamMenu},
    {3, "TCY_AskTeamMenu", true, S::None, BuildAskTeamMenu},
    {3, "TCY_EditNameMenu", true, S::None, nullptr},
    {3, "TCY_GarrisonMenu", true, S::None, nullptr},
    {3, "TCY_GoFightNpcMenu", true, S::None, nullptr},
    {3, "TCY_RidingMenu", true, S::None, nullptr},
    {3, "TCY_ThingMenu", true, S::None, BuildThingMenu},
    {3, "TCY_PoseListMenu", true, S::None, BuildPoseListMenu},
    {3, "TCY_ActionListMenu", true, S::None, BuildActionListMenu},
    {3, "TCY_FightPlayerMenu", true, S::None, BuildFightPlayerMenu},
    {3, "TCY_FightEnemyMenu", true, S::None, BuildFightEnemyMenu},
    {3, "TCY_SystemTeam", true, S::None, nullptr},
    {3, "TCY_SkillListMenu", true, S::None, BuildSkillListMenu},
    {3, "TCY_SoundListMenu", true, S::None, BuildSoundListMenu},
    {3, "TCY_ActPose", true, S::None, nullptr},
    {3, "TCY_TradeMenu", true, S::None, BuildTradeMenu},
    {3, "TCY_TradeFNpcMenu", true, S::None, BuildTradeFNpcMenu},
    {3, "TCY_MoneyMenu", true, S::None, BuildMoneyMenu},
    {3, "TCY_BeeMenu", true, S::None, BuildBeeMenu},
    {3, "TCY_WareMenu", true, S::None, BuildWareMenu},
    {3, "TMR_CityMoneyForm", true, S::None, BuildCityMoneyForm},
    {3, "TLN_ChgBodyForm", true, S::None, BuildChgBodyForm},
    {4, "TCY_ThrowMoenyMenu", true, S::None, BuildThrowMoneyMenu},
    {4, "TCY_ThrowThingNumMenu", true, S::None, BuildThrowThingNumMenu},
    {4, "TCY_VenderMenu", true, S::None, BuildVenderMenu},
    {4, "TSM_BuyVenderMenu", true, S::None, BuildBuyVenderMenu},
    {4, "TCY_InviteTeamMenu", true, S::None, BuildInviteTeamMenu},
    {4, "TCY_VendeCardMenu", true, S::None, BuildVendeCardMenu},
    {4, "TCY_TeamManage", false, S::None, BuildTeamManage},
    {4, "TFNpcManage", false, S::None, BuildFNpcManage},
    {4, "TDZ_DebugMenu", true, S::None, BuildDebugMenu},
    {4, "TSe_SelectServer", true, S::None, BuildSelectServer},
    {4, "TSe_IDPassored", true, S::None, BuildIDPassored},
    {4, "TSe_SelectCharacter", true, S::None, nullptr},
    {4, "TCY_DebugGetItem", true, S::None, BuildDebugGetItem},
    {4, "TMS_OrganBattleForm", true, S::None, BuildOrganBattleForm},
    {5, "TINNFNpcForm", true, S::None, BuildInnFNpcForm},
    {5, "TINNAskForm", true, S::None, BuildInnAskForm},
    {5, "TINNAnsForm", true, S::None, BuildInnAnsForm},
    {5, "TThingSaleForm", true, S::None, BuildThingSaleForm},
    {5, "Tjo_TaskView", true, S::None, BuildTaskView},
    {5, "Tjo_GetTask", true, S::None, BuildGetTask},
    {5, "Tjo_MixItem", true, S::None, BuildMixItem},
    {5, "TSM_OnLineTip", true, S::None, BuildOnLineTip},
    {5, "Tjo_Charge", true, S::None, nullptr},
    {5, "Tft_Agree", true, S::None, BuildAgreeForm},
    {5, "TCL_Font", false, S::None, BuildStripFont},
    {6, "TBK_SendLoverForm", true, S::None, BuildSendLoverForm},
    {6, "TBK_LeaveWordForm", true, S::None, BuildLeaveWordForm},
    {6, "TBK_AnnounceForm", true, S::None, BuildAnnounceForm},
    {6, "TSM_BankForm", true, S::None, BuildBankForm},
    {6, "TSM_BankMoneyForm", true, S::None, BuildBankMoneyForm},
    {6, "TGoldForm", true, S::None, BuildGoldForm},
    {6, "TMissionForm", true, S::None, BuildGmMissionForm},
    {6, "TThingBuyQForm", true, S::None, nullptr},
    {6, "TInterForm", true, S::None, nullptr},
    {6, "TBK_GamePlatform", true, S::None, BuildGamePlatform},
    {6, "TBK_GamePopupMenu", true, S::None, nullptr},
    {6, "TBK_GameSystem", true, S::None, nullptr},
    {6, "TAC_ICQSystem", true, S::None, nullptr},
    {6, "TBK_GameFight", true, S::None, nullptr},
    {7, "TSe_MoralForm", true, S::None, nullptr},
    {7, "TSM_SKillForm", true, S::None, BuildSkillForm},
    {7, "TSM_SkillRegressForm", true, S::None, BuildSkillRegressForm},
    {7, "TSe_NPCSkillTreeForm", true, S::None, nullptr},
    {7, "TCL_MiniSkillForm", true, S::None, BuildMiniSkillForm},
    {7, "TSe_NPCSkillForm", true, S::None, BuildNPCSkillForm},
    {7, "TSe_StatusInfoForm", true, S::None, BuildStatusInfoForm},
    {7, "TRoleCountAttrUI", true, S::None, BuildRoleCountAttrUI},
    {8, "TFT_PopHumanInfoForm", true, S::None, nullptr},
    {8, "TSe_TeamForm", true, S::None, BuildTeamForm},
    {8, "TSe_EmotiomForm", true, S::None, BuildEmotiomForm},
    {8, "TSe_MainStatus", true, S::None, BuildMainStatus},
    {8, "TTalkMsgForm", true, S::None, BuildTalkMsgForm},
    {8, "TSe_InputBar", true, S::None, BuildInputBar},
    {8, "TSM_SysTemBar", true, S::None, BuildSysTemBar},
    {8, "TSe_HotKeyForm", true, S::None, BuildHotKeyForm},
    {8, "TCL_PopHotSkillMenu", true, S::None, BuildPopHotSkillMenu},
    {8, "TCL_ChangeName", true, S::None, BuildChangeName},
    {8, "TCL_CityWarScore", true, S::None, BuildCityWarScore},
    {8, "TCY_OptionForm", true, S::None, BuildOptionForm},
    {8, "TFT_SelectFeatherForm", true, S::None, nullptr},
    {8, "Tse_MapFrame", true, S::None, BuildMapFrame},
    {8, "TSe_ArmyForm", true, S::None, nullptr},
    {8, "TMR_ArmyForm", true, S::None, BuildArmyForm},
    {8, "TMR_ExponentForm", true, S::None, BuildExponentForm},
    {8, "TMR_RespondForm", true, S::None, BuildRespondForm},
    {8, "TMR_AssistForm", true, S::None, BuildAssistForm},
    {8, "TMR_SwornForm", true, S::None, BuildSwornForm},
    {8, "TMR_BuffForm", true, S::None, BuildBuffForm},
    {8, "TMR_AttrRegressForm", true, S::None, BuildAttrRegressForm},
    {8, "TMR_FestivalInfoForm", true, S::None, BuildFestivalInfoForm},
    {8, "TMR_LottoFourMain", true, S::None, BuildLottoFour},
    {8, "TMR_GetSalaryForm", true, S::None, BuildGetSalaryForm},
    {8, "TMR_FlyScrollSForm", true, S::None, BuildFlyScrollForm},
    {8, "TMR_NeetBattleForm", true, S::None, BuildNeetBattleForm},
    {8, "TMR_BattleForm", true, S::None, BuildBattleForm},
    {8, "TSe_ArmyCommand", true, S::None, nullptr},
    {8, "TSe_Undeviating", true, S::None, BuildUndeviatingForm},
    {8, "TSe_ArmyCreateForm", true, S::None, BuildArmyCreateForm},
    {8, "TSe_ArmyRecruit", true, S::None, nullptr},
    {8, "TSe_ArmyWeaponInfo", true, S::None, nullptr},
    {8, "TSe_ChangeDeclareForm", true, S::None, BuildChangeDeclareForm},
    {8, "TSe_ArmyDuty", true, S::None, nullptr},
    {8, "TSe_DonateForm", true, S::None, BuildDonateForm},
    {8, "TSe_ArmyWeaponBank", true, S::None, nullptr},
    {8, "TSe_AllyListForm", true, S::None, nullptr},
    {8, "THairdye_Form1", true, S::None, BuildHairdyeForm},
    {8, "TMR_partnerInfoForm", true, S::None, nullptr},
    {8, "TMR_ShiBaDouHelp", true, S::None, BuildThreeDiceHelp},
    {8, "TStakesMoeny", true, S::None, BuildThreeDiceStake},
    {8, "TShiBaDoMain", true, S::None, BuildThreeDiceTable},
    {8, "TMR_LottoHelp", true, S::None, BuildLottoHelp},
    {8, "TLottoMain", true, S::None, BuildLottoMain},
    {8, "TLottoMachineMain", true, S::None, BuildLottoMachine},
    {8, "TMR_FriendForm", true, S::None, BuildFriendForm},
    {8, "TMR_FriendInfoForm", true, S::None, nullptr},
    {8, "TMR_SetDpiForm", true, S::None, BuildSetDpiForm},
    {8, "TMR_MemoirForm", true, S::None, nullptr},
    {8, "TMR_PKBoardDataForm", true, S::None, BuildPKBoardForm},
    {8, "TMR_TofillForm", true, S::None, nullptr},
    {8, "TSe_CoupleList", true, S::None, nullptr},
    {8, "TSe_BlockMsgList", true, S::None, nullptr},
    {8, "TSe_NPCUpgradeForm", true, S::None, BuildNPCUpgradeForm},
    {8, "TSe_Invatation", true, S::ShowServerList, nullptr},
    {8, "TSe_CloudManage", false, S::None, BuildCloudManage},
    {8, "TRE_BackGround", true, S::None, BuildDiceTable},
    {8, "TRE_BiDaXiaoHelp", true, S::None, BuildDiceHelp},
    {8, "TRE_Bet", true, S::None, BuildDiceBet},
    {8, "TRE_ZMChessBackGrd", true, S::None, BuildChessBoard},
    {8, "TRE_ZMChessResult", true, S::None, BuildChessResult},
    {8, "TRE_ZMChessWait", true, S::None, BuildChessWait},
    {8, "TLH_DirectionForm", true, S::None, BuildDirectionForm},
    {8, "TLH_BlissBagList", true, S::None, BuildBlissBagList},
    {8, "TSM_BackPackForm", true, S::None, BuildBackPack},
    {8, "TSM_EquipForm", true, S::None, BuildEquipForm},
    {8, "TCY_MsgFlash", true, S::None, BuildMsgFlash},
    {8, "TSM_UIHideMainUI", true, S::None, BuildUIHideMainUI},
    {8, "TCL_Cheat", true, S::None, BuildCheat},
    {8, "TCL_WainQA", true, S::None, BuildWainQA},
    {8, "TCL_FNpcUpGradeForm", true, S::None, BuildUpgradeForm},
    {8, "TCL_Register", true, S::None, BuildEscortWindow},
    {8, "TCL_PantologyHitParade", true, S::None, BuildQuizTopTen},
    {8, "TCL_PantologyDoc", true, S::None, BuildQuizRules},
    {8, "TCL_PantologyHumState", true, S::None, BuildQuizWindow},
    {8, "TCL_FightList", true, S::None, BuildFightList},
    {8, "TCL_ChangeBirthplace", true, S::None, BuildChangeBirthplace},
    {8, "TCL_FNpcExtExpForm", true, S::None, BuildFNpcExtExpForm},
    {8, "TCL_FittingRoom", true, S::None, BuildFittingRoom},
    {8, "TCL_Gather", true, S::None, BuildGather},
    {8, "TSM_Rule", true, S::None, BuildPuzzleRule},
    {8, "TSM_SuDoKu", true, S::None, BuildSudoku},
    {8, "TSM_Farmer", true, S::None, BuildFarmer},
    {8, "TSM_Puzzle", true, S::None, BuildSlidingPuzzle},
    {8, "TSM_RotatePuzzle", true, S::None, BuildRotatePuzzle},
    {8, "TSM_MagicTrain", true, S::None, BuildMagicTrain},
    {8, "TSM_FitForm", true, S::None, BuildFitForm},
    {8, "TMS_MallNpcForm", true, S::None, BuildMallNpcForm},
    {8, "TMS_AddFriendlyForm", true, S::None, BuildAddFriendlyForm},
    {8, "TMS_ChatRForm", true, S::None, BuildChatRoomForm},
    {8, "TMS_ChatRListForm", true, S::None, BuildChatRoomList},
    {8, "TMS_ChatRCreate", true, S::None, BuildChatRoomCreate},
    {8, "TMS_ChatRPass", true, S::None, BuildChatRoomPass},
    {8, "TMS_HostileBreakForm", true, S::None, BuildHostileBreakForm},
    {8, "TMS_PersonTrashCan", true, S::None, BuildTrashCan},
    {8, "TMS_ZMChessManage", true, S::None, BuildChessList},
    {8, "TMS_TradePlusMenu", true, S::None, BuildTradePlusMenu},
    {8, "TMS_FNpcVenderMenu", true, S::None, BuildFNpcVenderMenu},
    {8, "TMS_BuyFNpcVenderMenu", true, S::None, BuildBuyFNpcVenderMenu},
    {8, "TMS_RecommendForm", true, S::None, BuildRecommendForm},
    {8, "TMS_MarryOrder", true, S::None, BuildMarryOrder},
    {8, "TMS_InvitationForm", true, S::None, BuildInvitationForm},
    {8, "TMS_WithdrawCashGift", true, S::None, BuildWithdrawCashGift},
    {8, "TMS_Circuit", true, S::None, BuildCircuit},
    {8, "TMS_AntiBotExForm", true, S::None, BuildAntiBotExForm},
    {8, "TMS_MissionGuessKillNpcForm", true, S::None, BuildKillTracker},
    {8, "TMS_OpportunityAndFateForm", true, S::None, BuildOpportunityAndFateForm},
    {8, "TSM_KeyBoard", true, S::None, BuildLoginKeyboard},
    {8, "TCL_TalkMsgForm", true, S::None, BuildTeamQuestionBox},
    {8, "TGC_WishTreeForm", true, S::None, BuildWishTreeForm},
    {8, "TGC_CountDownForm", true, S::None, BuildCountDownForm},
    {8, "TJD_SwapItemForm", true, S::None, BuildSwapItemForm},
    {8, "TJD_PokeForm", true, S::None, BuildPokeForm},
    {8, "TSky_PokeAwardHelp", true, S::None, BuildPokeAwardHelp},
    {8, "TJD_PokeHelp", true, S::None, BuildPokeHelp},
    {8, "TJD_BuyFingerForm", true, S::None, BuildBuyFingerForm},
    {8, "TJD_GPSCityGarForm", true, S::None, BuildGPSCityGarForm},
    {8, "TJD_GPSCityScoreForm", true, S::None, BuildGPSCityScoreForm},
    {8, "TJD_EffortInfoForm", true, S::None, BuildEffortInfoForm},
    {8, "TJD_TitleInfoForm", true, S::None, BuildTitleInfoForm},
    {8, "TJD_GetTitleForm", true, S::None, BuildGetTitleForm},
    {8, "TJD_QueryEffortForm", true, S::None, BuildQueryEffortForm},
    {8, "TJD_BuyOrgReSrcForm", true, S::None, BuildBuyOrgReSrcForm},
    {8, "TZW_BlissBagContinue", true, S::None, BuildBlissBagContinue},
    {8, "TZW_WarRoomListForm", true, S::None, BuildWarRoomListForm},
    {8, "TZW_AddWarFieldForm", true, S::None, nullptr},
    {8, "TZW_WarFieldForm", true, S::None, BuildWarFieldForm},
    {8, "TZW_TimeCountDownForm", true, S::None, BuildTimeCountDownForm},
    {8, "TZW_SellQuicklyForm", true, S::None, BuildSellQuicklyForm},
    {8, "TMS_AuthNameForm", true, S::None, nullptr},
    {8, "TMS_OnlineTreasureForm", true, S::None, BuildOnlineTreasureForm},
    {8, "TReelForm", true, S::None, BuildReelForm},
    {8, "TActivityAwardManager", false, S::None, BuildActivityAwardManager},
    {8, "TActivityAwardUI", true, S::AfterPartyRoomManager, BuildActivityAwardUI},
    {8, "TStageDataManager", false, S::None, BuildStageDataManager},
    {8, "TPartyRoomForm", true, S::AfterPartyRoomManager, BuildPartyRoomForm},
    {8, "TPartyRoomManager", false, S::RegistersDeferred, BuildPartyRoomManager},
    {8, "TCreateRoomAskForm", true, S::None, BuildCreateRoomAskForm},
    {8, "TRoomAskForm", true, S::None, BuildRoomAskForm},
    {8, "TEnterRoomAskForm", true, S::None, BuildEnterRoomAskForm},
    {8, "TRegisterUI", true, S::None, nullptr},
    {8, "TFightSoulUI", true, S::None, BuildFightSoulWindow},
    {8, "TFightSoul_LvUp2", true, S::None, BuildFightSoulLevelUp},
    {8, "TFightSoulTradeMgr", true, S::None, BuildFightSoulTrade},
    {8, "TPassDocUI", true, S::None, BuildPassDocUI},
    {8, "TPassBuyUI", true, S::None, BuildPassBuyUI},
    {8, "THumManage", false, S::NoClickPick, BuildHumManage},
    {8, "TWHumManage", false, S::None, nullptr},
    {8, "TEquipManage", false, S::None, nullptr},
    {8, "TMapNpcManage", false, S::None, BuildMapNpcManage},
    {9, "Tjo_Cursor", false, S::None, BuildCursor},
    {9, "TFMoviePlayer", false, S::None, BuildMoviePlayer},
    {9, "TFuncsManage", false, S::None, BuildFuncsManage},
};

// Hands a window to the UI handler when both exist. Callers may pass null freely. Without a
// handler the window stays built but unregistered, and nothing here remembers it for later, so the
// handler must exist before the groups are built.
void Register(TSe_Component* window) {
  if (window && Se_UIHandler) Se_UIHandler->AddWindow(window);
}

}  // namespace

// The view covers static constant rows, so it stays valid for the whole run and can be kept. It
// holds all groups, including the skin row that BuildFormGroup passes over and rows whose builder
// is null, so a caller must test Build before calling it.
std::span<const TFormRow> GameFormTable() {
  return kRows;
}

// Builds every row of one group in table order, with the extra steps its set-up tags ask for. A
// group number with no rows does nothing. Calling it twice for a group does not make a second copy
// of objects held through Make, but it registers their windows again. Moving a row changes when
// its object is built relative to its neighbours, so a builder that relies on another object needs
// that object's row above it or in a group built earlier.
void BuildFormGroup(TForm1& Form, uint8_t Group) {
  // These are borrowed pointers, owned elsewhere. The list lives for one call only, so a window
  // can be held back only for a manager in the same group.
  std::vector<TSe_Component*> waiting;  // registered only after the party room manager
  // The whole table is scanned for each group. Rows of a group therefore need not stand together,
  // but their relative order still decides the build order.
  for (const TFormRow& row : kRows) {
    // The skin window is step 3 of the building, before every group.
    if (row.Group != Group || row.SetUp == S::SkinList) continue;
    // A row without a builder is not skipped: it yields a null window and goes on, because its tag
    // may still ask for work. The ShowServerList row depends on this, since it has no builder at
    // present.
    TSe_Component* window = row.Build ? row.Build(Form) : nullptr;
    // This runs after the builder has hidden the box and before the box is registered. It looks at
    // the global rather than at the returned window, because the set-up takes the concrete type
    // and the row only gives back the base pointer. Of the two rows with this class name only the
    // first has the tag.
    if (row.SetUp == S::NoticeBox && NoticeBox) SetupNoticeBox(*NoticeBox);
    // Both halves matter. TCL_Font has a builder but is marked as not registered, while
    // TSe_ReFillForm is marked as registered but its builder returns null; neither reaches the UI
    // handler.
    if (row.Registered && window) {
      if (row.SetUp == S::AfterPartyRoomManager) {
        // The window is already built at this point and only its registration is put off. In group
        // 8 the activity award window and then the party room window land here, while
        // TStageDataManager between them is built in its normal turn.
        waiting.push_back(window);
      } else {
        Register(window);
        // The strip takes its width from the screen at build time: a ScreenWidth of 1024 gives 749
        // by 20, and 800 gives 525 by 20. A later change of ScreenWidth does not come back through
        // here. The step sits inside the window test, so a null window is never sized.
        if (row.SetUp == S::MarqueeWidth) window->SetSize(ScreenWidth - 275, 20);
      }
    }
    // This stands outside the registration block because the manager's own row is marked as not
    // registered, and inside it the release would not happen here. It checks that the row has a
    // builder, not what the builder returned, so a manager that returns null still releases the
    // waiting windows.
    if (row.SetUp == S::RegistersDeferred && row.Build) {
      // Released in the order they were held back: the activity award window first, then the party
      // room window. Both go in before any window from a row below the manager.
      for (TSe_Component* w : waiting) Register(w);
      // Without this the loop at the end of the function would register the same windows a second
      // time.
      waiting.clear();
    }
    // The server list is made visible here even while its window is built elsewhere.
    if (row.SetUp == S::ShowServerList && GameFormSeams.ShowServerList) GameFormSeams.ShowServerList();
  }
  // Catches windows that are still held back when the group ends, which happens if the manager's
  // row has no builder or stands above theirs. With the present table the list is already empty
  // here, but the loop keeps a reordered row from leaving its window unregistered.
  for (TSe_Component* w : waiting) Register(w);
}

// Builds the rows of one group that carry a class name, and registers what they return. The tags
// are not looked at: the notice box set-up, the marquee size, the held-back registration and the
// server list step belong to BuildFormGroup alone. The search does not stop at the first match, so
// group 2 with TSe_TalkMsgFormPlus builds both the notice box and the dialog box. An unknown name,
// or a name in another group, does nothing and reports nothing.
void BuildFormRow(TForm1& Form, uint8_t Group, const char* ClassName) {
  for (const TFormRow& row : kRows) {
    // The name is compared by its text, so the caller's string need not be the table's own
    // literal, but it must not be null. A row without a builder counts as no match, which keeps
    // the call below from going through a null pointer.
    if (row.Group != Group || std::strcmp(row.ClassName, ClassName) != 0 || !row.Build) continue;
    // The skin row is not left out here as it is in BuildFormGroup, so asking for group 1 and
    // TSe_SkinSelectForm does build the skin window.
    TSe_Component* window = row.Build(Form);
    // Register drops a null window itself, so the row's mark is the only thing to test.
    // Registration is immediate, even for a row that BuildFormGroup would hold back.
    if (row.Registered) Register(window);
  }
}

// Releases the windows family by family, in an order of its own that follows neither the group
// numbers nor the table. A family whose windows are held by globals outside this list needs its
// own free call here, or they outlive this function. Code that runs during one of these calls can
// still reach objects whose release comes further down, so check such uses before moving a line.
void FreeGameForms() {
  FreeLoginForms();
  FreeTimedForms();
  FreeHotKeyForms();
  FreeBuffForms();
  FreeRoleCountForms();
  FreeUpgradeForms();
  FreeCheatForm();
  FreeStatusForms();
  FreeTeamForms();
  FreeTooltipForms();
  FreeHudForms();
  FreePeripheryWindows();
  FreeGateForms();
  FreeCreationForms();
  FreeTalkMsgForm();
  FreeArmyCompanions();
  FreeArmyEconomy();
  FreeWareMenu();
  FreeArmyForm();
  FreeBattleForm();
  FreeWarWindows();
  FreeKibitzer();
  FreeNpcBookForm();
  FreeSellQuicklyForm();
  FreeBlissBagContinue();
  FreeChatInputForms();
  FreeChatRoomForms();
  FreeSecurityForms();
  FreeIpLockForms();
  FreeOptionForms();
  FreeCloseNotices();
  FreePromptForms();
  FreeMoneyMenus();
  FreeStallWindows();
  FreeSmallForms();
  FreeMiniGameForms();
  FreeSlotForms();
  FreeTableGameForms();
  FreePuzzleForms();
  FreeQuizForms();
  FreeSudoku();
  FreeMallForms();
  FreeServiceForms();
  FreeStageForm();
  FreeTrashCan();
  FreeFightSoulWindows();
  FreeSkillForms();
  FreeGrowthWindows();
  FreeNpcTalkForms();
  FreeMarriageForms();
  FreeNpcServiceForms();
  FreeInnStorage();
  FreeMissionForms();
  FreeGmForms();
  FreeAchievementForms();
  FreePassForms();
  FreeAwardForms();
  FreePartyRoomForms();
  FreeWarRoomForms();
  FreeWishTreeForm();
  FreeActivityForms();
  FreeBackPack();
  FreeEquipForm();
  FreeBlissBagList();
  FreeBankWindows();
  FreeOnlineTreasureForm();
  FreeEscortWindow();
  FreeEqUpgradeForms();
  FreeDyeForms();
  FreeFittingRoom();
  // From here on the globals are mostly reset directly. Resetting one that was never built does
  // nothing, so these lines also work when only some groups were built. Each global is null
  // afterwards, which is what lets a later build through Make create a fresh object.
  JK_sound_vol_Form.reset();
  MsgFlash.reset();
  CY_ThrowThingNumMenu.reset();
  // The standard dialogs go while the bee menu, the dialog box and the notice box still exist.
  FreeStandardDialogs();
  CY_BeeMenu.reset();
  DialogBox.reset();
  // The notice box goes last, although its row is the first of group 2, so it stays available to
  // everything released above. The dialog box, built after it, goes just before it.
  NoticeBox.reset();
}
