#pragma once
#include <cstdint>
#include <functional>

// The steps of the reset that belong to windows and managers not built yet, in the order the reset
// runs them.
enum class TResetStep : uint8_t {
  RefillWindow,
  GeneralUpgradeWindow,
  ArmyBattleWindow,
  StatusPanelMapLayout,
  HideFightPanel,
  MapFrameSceneStep,  // only when the player's scene kind is 2
  MapFrameReset,
  ArmyCreationWindow,
  ArmyLeaveSteps,
  ChatWindow,
  NpcBookWindow,
  RespondWindow,
  ClearTransitionDone,
  GmToolCounter,
  FriendWindow,
  MailManager,
  PromptList,
  PlayerCounter,
  LotteryWindow,
  // In the world only:
  CreditTradeWindow,
  AuctionWindow,
  FreeFightField,  // only while the player is in a fight
  OptionsSoundOn,
  FreeCharacterLists,
  LineSwitchPreparation,      // on a line switch
  ClearLineSwitchWindowFlag,  // otherwise
  FlyingScrollWindow,
  FreeOtherPlayers,
  CreateCharacterLists,
  ResetPlayerTables,
  ClearManagerCounts,
  ClearManagerFields,  // not on a line switch
  ClearWorldState,  // chat log, army, wish tree, switches, activities, missions, effects, chat rooms, events
  FreeGroundItems,
  NewGround,
  ClearWorldFlags,  // world players, character manager ready flag, mail window, equipment
  ClearPicks,
  ResetLateWindows,
  // After the world steps:
  ClearMarquee,
};

// Calls the reset makes into owners that are not built yet; empty until wired.
struct TResetSeams {
  std::function<void(TResetStep)> Run;
  std::function<void()> ShowServerList;
};
inline TResetSeams ResetSeams;

// Takes the client back to the state before login without rebuilding the windows. KeepConnection
// 0: the socket closes and the backdrop and the server list come back; 1: the socket stays open for
// the automatic re-login. 0 also forgets the saved password; 1 keeps it, because the re-login puts
// it back.
void ResetClientToLogin(uint8_t KeepConnection);

// Lets the game connection's automatic re-login reach the reset.
void WireResetToLogin();
