#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The steps of the reset that belong to windows and managers, in the order the reset runs them.
// Each owner registers what it does at its step (HandleResetStep); a step nobody handles is a seam
// waiting for its owner (docs/stand-ins.md).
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
  ClearLineSwitchWindowFlag,  // unless a line switch keeps the player
  FlyingScrollWindow,
  FreeOtherPlayers,  // the players table and the world-player manager
  CreateCharacterLists,
  ResetPlayerTables,
  ClearManagerCounts,
  ClearManagerFields,  // not on a line switch
  ClearChatLog,
  ArmyWindow,
  WishTreeWindow,
  FeatureSwitches,
  ActivityWindows,  // the activity list, the countdown, mission and mission inspection windows
  EffectCountdown,
  CancelTimeBar,
  ChatRoomWindows,
  BoardGames,
  ClearMapEvents,
  FreeGroundItems,
  FreeEnginesAndForeignNpcs,
  EndTableGame,
  NewGround,
  ClearWorldPlayerField,
  ClearCharacterReady,
  MailWriteFlags,
  EquipmentWindow,
  ClearPicks,
  ResetLateWindows,
  // After the world steps:
  ClearMarquee,
  Count
};
constexpr size_t kResetStepCount = static_cast<size_t>(TResetStep::Count);

// The step's name as code and docs/stand-ins.md write it ("TResetStep::ClearChatLog").
const char* ResetStepName(TResetStep Step);

// What the reset runs at each step, by owner, and what it asks of the login windows.
struct TResetSeams {
  // Observes every step as it runs (after its handlers); for probes.
  std::function<void(TResetStep)> Run;
  std::function<void()> ShowServerList;
  struct THandler {
    const char* Owner;
    std::function<void()> Action;
  };
  std::array<std::vector<THandler>, kResetStepCount> Steps;
};
inline TResetSeams ResetSeams;

// Registers Owner's action at Step; a second registration of the same owner replaces the first.
void HandleResetStep(TResetStep Step, const char* Owner, std::function<void()> Action);
// Runs one step's handlers, then the observer.
void RunResetStep(TResetStep Step);

// Takes the client back to the state before login without rebuilding the windows. KeepConnection
// 0: the socket closes and the backdrop and the server list come back; 1: the socket stays open for
// the automatic re-login. 0 also forgets the saved password; 1 keeps it, because the re-login puts
// it back.
void ResetClientToLogin(uint8_t KeepConnection);

// Lets the game connection's automatic re-login reach the reset.
void WireResetToLogin();
