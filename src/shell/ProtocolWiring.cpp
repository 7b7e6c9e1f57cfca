/*
 * Joins the protocol object to the rest of the client in one pass at start-up. It first empties
 * the shared hooks, then gives the connection its ways out: a send queue, a receive pause and the
 * callbacks that supply values for messages. After that it registers a few message handlers itself
 * and calls the wiring function of each feature area, which adds its own routes and hooks. Most
 * callbacks fetch their global object when they run, so that object may be created later or be
 * gone again; they then do nothing or return an empty value.
 */
#include "shell/PartyRoomWiring.h"
#include "shell/WarRoomWiring.h"
#include "shell/WishTreeWiring.h"
#include "shell/ProtocolWiring.h"

#include "characters/Player.h"
#include "characters/RosterSeams.h"
#include "hud/CY_MoneyMenu.h"
#include "login/Se_SelectServer.h"
#include "net/FConnect.h"
#include "widgets/WidgetHooks.h"
#include "shell/ActivityWiring.h"
#include "shell/BuffWiring.h"
#include "shell/LoginWiring.h"
#include "shell/GrowthWindowsWiring.h"
#include "shell/GrowthWiring.h"
#include "shell/CheatWiring.h"
#include "shell/RoleCountWiring.h"
#include "shell/StatusWiring.h"
#include "shell/SysTemBarMarksWiring.h"
#include "shell/TeamFormWiring.h"
#include "shell/UpgradeWiring.h"
#include "shell/ChatInputWiring.h"
#include "shell/AchievementWiring.h"
#include "shell/AwardWiring.h"
#include "shell/PassWiring.h"
#include "shell/ArmyWarWiring.h"
#include "shell/GmToolsWiring.h"
#include "shell/WarWindowsWiring.h"
#include "shell/NpcBookWiring.h"
#include "shell/BlissBagContinueWiring.h"
#include "shell/ArmyWiring.h"
#include "shell/ArmyCompanionWiring.h"
#include "shell/ArmyEconomyWiring.h"
#include "shell/TreasuryWiring.h"
#include "shell/ChatLogWiring.h"
#include "shell/ChatRoomWiring.h"
#include "shell/CityWiring.h"
#include "shell/CloudWiring.h"
#include "shell/ConstIniMge.h"
#include "shell/CreationWiring.h"
#include "shell/DialogWiring.h"
#include "shell/EffectWiring.h"
#include "shell/EventWiring.h"
#include "shell/FCtrl.h"
#include "shell/FightWiring.h"
#include "shell/FuncsWiring.h"
#include "shell/GameLink.h"
#include "shell/GameScreenHud.h"
#include "shell/GateWiring.h"
#include "shell/GeneralWiring.h"
#include "shell/HotKeyWiring.h"
#include "shell/TooltipWiring.h"
#include "shell/HudWiring.h"
#include "shell/IpLockWiring.h"
#include "shell/BankWiring.h"
#include "shell/ChestWiring.h"
#include "shell/DyeWiring.h"
#include "shell/EqUpgradeWiring.h"
#include "shell/EscortWiring.h"
#include "shell/WardrobeWiring.h"
#include "shell/FightSoulWiring.h"
#include "shell/GroundWiring.h"
#include "shell/ItemManageWiring.h"
#include "shell/StallWiring.h"
#include "shell/TradeWiring.h"
#include "shell/LookWiring.h"
#include "shell/MarriageWiring.h"
#include "shell/MallWiring.h"
#include "shell/InnWiring.h"
#include "shell/NpcServiceWiring.h"
#include "shell/NpcTalkWiring.h"
#include "shell/PartyWiring.h"
#include "shell/MissionWiring.h"
#include "shell/OptionsWiring.h"
#include "shell/PeripheryWiring.h"
#include "shell/PromptWiring.h"
#include "shell/PuzzleWiring.h"
#include "shell/QuizWiring.h"
#include "shell/SlotWiring.h"
#include "shell/SmallFormsWiring.h"
#include "shell/MiniGameFormsWiring.h"
#include "shell/MoneyMenuWiring.h"
#include "shell/PlayerFigureWiring.h"
#include "shell/ProgramVersion.h"
#include "shell/PurseWiring.h"
#include "shell/QuestWiring.h"
#include "shell/ReplyWiring.h"
#include "shell/RosterWiring.h"
#include "shell/SecurityWiring.h"
#include "shell/ServiceWiring.h"
#include "shell/ServerNoticeWiring.h"
#include "shell/SiegeWiring.h"
#include "shell/SkillWiring.h"
#include "shell/StageWiring.h"
#include "shell/TableGameWiring.h"
#include "shell/TableWiring.h"
#include "shell/TeamWiring.h"
#include "shell/TimeManage.h"
#include "shell/TimedWiring.h"
#include "shell/WalkWiring.h"
#include "shell/WorldPlayersWiring.h"
#include "shell/WorldWiring.h"
#include "tables/FMark.h"

// Installs callbacks that hold no owner of their own: they reach the game link, the controller and
// the player through globals. Calling it a second time is allowed for, which is why the shared
// hooks are cleared at the top.
void WireProtocol(TFConnect& connect) {
  // The hooks that several owners chain onto start empty: a test process starts up once per test,
  // and a second chain would run every step twice (a window toggled twice stays as it was).
  MoneyMenuHooks.ToggleService = nullptr;
  // These resets have to stay ahead of the wiring calls further down; moved below them, they would
  // wipe out the steps those calls have just chained on.
  WidgetHooks.ShowMainWindows = nullptr;
  WidgetHooks.AfterUIHidden = nullptr;
  WidgetHooks.AfterUIRestored = nullptr;
  character_seams::RosterHooks.ReselectGeneralWindows = nullptr;
  // The connection hands over a finished payload and the game link queues it. With no link the
  // payload is dropped, not kept for later.
  connect.SendQueue = [](const std::string& payload) {
    if (MainGameLink) MainGameLink->CY_AddSedQueue(payload);
  };
  connect.SetReceivePause = [](uint8_t value) {
    // The inn's rest plays only in the world: outside it nothing would end its pause.
    constexpr uint8_t kInnRestPause = 6;
    // Value 6 is ignored unless the controller exists and reports being in the world. Any other
    // value goes straight into HoldState, so 0 is stored both in and out of the world.
    if (value == kInnRestPause && !(FCtrl && FCtrl->InWorld)) return;
    if (FCtrl) FCtrl->HoldState = value;
  };

  // The sources are functions, not stored values, so a message built later gets the state of that
  // moment, such as a server address chosen after this call.
  TSendSources& s = connect.Sources;
  s.ClientVersion = [] { return static_cast<uint32_t>(GetClientVersionNumber()); };
  s.AccountText = LoginAccountText;
  // Without a controller the password and the address come back as empty strings.
  s.ScrambledPassword = [] { return FCtrl ? FCtrl->SavedPassword : std::string(); };
  s.ServerAddress = [] { return FCtrl ? FCtrl->ServerAddress : std::string(); };
  // Three things must hold: the controller exists, its LineSwitching hook is set, and that hook
  // returns true. The hook is tested before the call because calling an empty std::function
  // throws.
  s.LineSwitchPending = [] { return FCtrl && FCtrl->Hooks.LineSwitching && FCtrl->Hooks.LineSwitching(); };

  // Id 0 stands for "no local player", and the scene number below falls back to 0 in the same way.
  connect.Game.LocalPlayerId = [] { return Player ? Player->Id : 0; };
  connect.Game.LocalSceneNumber = [] { return Player ? Player->SceneNumber : uint16_t{0}; };
  // RecordIndex answers 0 for a mark that has no record, so an unloaded table and an unknown mark
  // both give false.
  connect.Game.MarkExists = [](uint16_t mark) { return FMark && FMark->RecordIndex(mark) != 0; };

  TDispatcher& routes = connect.Routes();
  // The route names are the keys by which the dispatcher finds a handler, so a name has to match
  // the message table exactly. The payload text is turned into a std::string because the function
  // called takes its own string.
  routes.Register("TForm1.ServerChosen",
                  [](const TRouteCall& call) { ApplyServerChosen(std::string(call.Text)); });
  routes.Register("SendLogoutAck", [](const TRouteCall&) { SendLogoutAck(); });
  // 54: the servers' load states, one (server number, state) pair per call.
  routes.Register("TSe_SelectServer.SetServerState", [](const TRouteCall& call) {
    // Values[0] is the server number and Values[1] its state, cut to 8 bits. A state that arrives
    // while the selection window does not exist is dropped.
    if (Se_SelectServer)
      Se_SelectServer->SetServerState(static_cast<int32_t>(call.Values[0]),
                                      static_cast<uint8_t>(call.Values[1]));
  });
  routes.Register("TTimeManage.SetServerTime", [](const TRouteCall& call) {
    if (TimeManage) TimeManage->SetServerTime(std::string(call.Text));
  });
  routes.Register("TConstIniMge.ApplyConstants", [](const TRouteCall& call) {
    if (ConstIniMge) ConstIniMge->ApplyConstants(std::string(call.Text));
  });
  // From here on the features add their own parts. Some take the whole connection, some just its
  // route table or its sources, and some nothing because they set global hooks alone.
  WireReplySeams();
  WireFuncsManage(routes);
  WireStandardDialogs();
  WireChallenges(connect);
  WireCreation(connect);
  WireIpLock(connect);
  WireOptions(connect);
  WirePrompts(connect);
  WireSmallForms(connect);
  WireMiniGameForms(connect);
  WireSlot(connect);
  // This one chains onto a hook of FCtrl, and skips that step when FCtrl is null, so the
  // controller has to exist before this function runs.
  WirePuzzles(connect);
  WireQuiz(connect);
  WireServiceForms(connect);
  WireTables(routes);
  // Receives the same Sources object that was partly filled above and gets a chance to add to it.
  WireTableSources(connect.Sources);
  WirePeriphery(routes);
  WireWorld(connect);
  WirePlayerFigures(connect);
  WireWorldPlayers(connect);
  WireLooks(connect);
  WireWalkTargets(connect);
  WireGenerals();
  WireTimedReplies(connect);
  WireChatInput(connect);
  WireChatLog(connect);
  WireNpcTalkWindows(connect);
  WireMarriage(connect);
  WireChatRooms(connect);
  WireArmy(connect);
  WireArmyCompanions(connect);
  WireArmyEconomy(connect);
  WireTreasury(connect);
  WireCities(connect);
  WireArmyWar(connect);
  WireGmTools(connect);
  WireWarWindows(connect);
  WireNpcBook(connect);
  WireBlissBagContinue(connect);
  WirePurse(connect);
  WireItemManagers(connect);
  WireGround(connect);
  WireBank(connect);
  WireChest(connect);
  WireEscort(connect);
  WireEqUpgrade(connect);
  WireWardrobe(connect);
  WireFightSouls(connect);
  WireTrade(connect);
  WireStalls(connect);
  WireMoneyMenuServices();
  WireMall(connect);
  WireNpcServices(connect);
  WireInnStorage(connect);
  WireEvents(routes);
  WireQuests(connect);
  WireClouds();
  WireStages(connect);
  WireServerNotices(connect);
  WireParty(connect);
  WireTeam(connect);
  WireRoster(connect);
  WireSecurity(connect);
  WireEffects(routes);
  WireSiege(connect);
  WireFight(connect);
  WireHud(connect);
  WireHotKeys(connect);
  WireTooltips();
  WireBuffForm();
  WireGrowthTables();
  WireRoleCountSummary();
  WireUpgradeForm(connect);
  WireCheat(connect);
  WireStatusForm();
  WireTeamForm(connect);
  WireSysTemBarMarks();
  WireMissions();
  WireAchievements(connect);
  WirePass(connect);
  WireAwards(connect);
  WireActivities(connect);
  WirePartyRooms(connect);
  WireWarRoom(connect);
  WireWishTree(connect);
  WireSkills(connect);
  WireGrowthWindows(connect);
  WireDyeWindows(connect);
  WireTableGames(connect);
  WireGameScreenHud();
}
