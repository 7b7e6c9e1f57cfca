/*
 * Takes the running client back to its state before login. ResetClientToLogin runs a fixed
 * sequence in which its own work on the controller, player, map and sound is interleaved with
 * named steps, and the owners of windows and managers attach their actions to those steps through
 * HandleResetStep. The world part runs only if the client was in the world, and the backdrop part
 * only if the connection is not kept. A line switch is a special case of the world part: it resets
 * the player object in place instead of replacing it. The order matters, as later steps use what
 * earlier ones freed or created.
 */
#include "shell/ResetToLogin.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/FMoviePlayer.h"
#include "map/Map.h"
#include "platform/TcpSocket.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/GameLink.h"
#include "shell/Ogg.h"
#include "shell/SharedUtils.h"
#include "widgets/Se_UIHandler.h"

namespace {

void Run(TResetStep step) {
  RunResetStep(step);
}

// The names are looked up by enum value, so they must stand in the same order as TResetStep; a new
// step needs its name at the same position.
constexpr std::array<const char*, kResetStepCount> kStepNames = {
    "RefillWindow",
    "GeneralUpgradeWindow",
    "ArmyBattleWindow",
    "StatusPanelMapLayout",
    "HideFightPanel",
    "MapFrameSceneStep",
    "MapFrameReset",
    "ArmyCreationWindow",
    "ArmyLeaveSteps",
    "ChatWindow",
    "NpcBookWindow",
    "RespondWindow",
    "ClearTransitionDone",
    "GmToolCounter",
    "FriendWindow",
    "MailManager",
    "PromptList",
    "PlayerCounter",
    "LotteryWindow",
    "CreditTradeWindow",
    "AuctionWindow",
    "FreeFightField",
    "OptionsSoundOn",
    "FreeCharacterLists",
    "ClearLineSwitchWindowFlag",
    "FlyingScrollWindow",
    "FreeOtherPlayers",
    "CreateCharacterLists",
    "ResetPlayerTables",
    "ClearManagerCounts",
    "ClearManagerFields",
    "ClearChatLog",
    "ArmyWindow",
    "WishTreeWindow",
    "FeatureSwitches",
    "ActivityWindows",
    "EffectCountdown",
    "CancelTimeBar",
    "ChatRoomWindows",
    "BoardGames",
    "ClearMapEvents",
    "FreeGroundItems",
    "FreeEnginesAndForeignNpcs",
    "EndTableGame",
    "NewGround",
    "ClearWorldPlayerField",
    "ClearCharacterReady",
    "MailWriteFlags",
    "EquipmentWindow",
    "ClearPicks",
    "ResetLateWindows",
    "ClearMarquee",
};
// With too few names the rest of the array is null and this fails; too many do not compile. Two
// swapped names would pass unnoticed.
static_assert(kStepNames.back() != nullptr, "every reset step has its name");

void ShowServerList() {
  if (ResetSeams.ShowServerList) ResetSeams.ShowServerList();
}

bool LineSwitching() {
  return FCtrl && FCtrl->Hooks.LineSwitching && FCtrl->Hooks.LineSwitching();
}

// Step 10: everything that belongs to the character that was in the world.
void LeaveWorld(uint8_t k) {
  using S = TResetStep;
  Run(S::CreditTradeWindow);
  Run(S::AuctionWindow);
  // This must come before the player is replaced below, since a new player would no longer show
  // the old one's fight.
  if (Player && Player->InFight) Run(S::FreeFightField);
  if (Ogg) Ogg->PlayMusic("Sound\\WC0001.ogg");
  Run(S::OptionsSoundOn);
  if (Ogg) {
    Ogg->ResumeMusic(1);
    Ogg->ResumeEffects();
  }
  // Bytes left over from the old session would otherwise be read as the start of the next message.
  FCtrl->RecvBuffer.clear();
  Run(S::FreeCharacterLists);
  // The name is copied before the player and lists are rebuilt and written back after them, so
  // nothing that runs in between can lose it.
  const std::string account = FCtrl->AccountName;
  // Read once and kept, so the three later tests agree even if a step ends the line switch in
  // between.
  const bool lineSwitch = LineSwitching();
  if (lineSwitch) {
    // The player's reset is the whole of the line switch's preparation.
    if (Player) Player->Reset();
    if (Se_UIHandler) Se_UIHandler->SetDrawOnlyStay(false);
  } else {
    // Assigning the new object destroys the old player, so a raw pointer taken from Player before
    // this is invalid afterwards.
    Player = std::make_unique<TPlayer>();
    Run(S::ClearLineSwitchWindowFlag);
  }
  Run(S::FlyingScrollWindow);
  Run(S::FreeOtherPlayers);
  Run(S::CreateCharacterLists);
  FCtrl->AccountName = account;
  Run(S::ResetPlayerTables);
  Run(S::ClearManagerCounts);
  if (!lineSwitch) Run(S::ClearManagerFields);
  for (S step : {S::ClearChatLog, S::ArmyWindow, S::WishTreeWindow, S::FeatureSwitches, S::ActivityWindows,
                 S::EffectCountdown, S::CancelTimeBar, S::ChatRoomWindows, S::BoardGames, S::ClearMapEvents,
                 S::FreeGroundItems, S::FreeEnginesAndForeignNpcs, S::EndTableGame, S::NewGround})
    Run(step);
  FCtrl->DisconnectText.clear();
  FCtrl->LoggedIn = 0;
  FCtrl->SetInWorld(false);
  // The name survives when the automatic re-login (k = 1) or a line switch still needs it.
  if (k == 0 && !lineSwitch) FCtrl->AccountName.clear();
  for (S step : {S::ClearWorldPlayerField, S::ClearCharacterReady, S::MailWriteFlags, S::EquipmentWindow})
    Run(step);
  // The map is replaced by a fresh one. The click and hover picks after it are set to -1, so they
  // do not point at characters that are gone.
  Map = std::make_unique<TMap>(ProgramFolder());
  if (HumManage) {
    HumManage->SetClickPick(-1);
    HumManage->SetHoverPick(-1);
  }
  Run(S::ClearPicks);
  Run(S::ResetLateWindows);
}

// Step 11: the backdrop and the server list; false when the backdrop already plays.
bool BackToBackdrop() {
  // State 4 is the value set below together with the backdrop film, so a second reset does not
  // start the film again.
  if (FMoviePlayer && FCtrl->MovieState == 4) return false;
  if (FMoviePlayer) {
    FMoviePlayer->StopMovie();
  } else {
    if (Se_UIHandler) Se_UIHandler->HideAllWindows();
    // The list is shown here only when no movie player existed; with one, its film is stopped
    // first.
    ShowServerList();
  }
  FCtrl->MovieState = 4;
  FMoviePlayer = std::make_unique<TFMoviePlayer>();
  FMoviePlayer->PlayMovie("10000.ctn");
  return true;
}

}  // namespace

void ResetClientToLogin(uint8_t k) {
  using S = TResetStep;
  // LeaveWorld and BackToBackdrop use FCtrl without a test of their own and rely on this one.
  if (!FCtrl) return;
  FCtrl->LinkLost = 1;
  FCtrl->AutoReconnect = k;
  if (k == 0) {
    if (MainGameLink) MainGameLink->Socket().Close();
    FCtrl->ForgetPassword();
  }
  Run(S::RefillWindow);
  Run(S::GeneralUpgradeWindow);
  Run(S::ArmyBattleWindow);
  Run(S::StatusPanelMapLayout);
  if (ConfigManage) ConfigManage->SavePlayerSettings();
  Run(S::HideFightPanel);
  // SceneKind is read while the old player still exists; LeaveWorld may replace it further down.
  if (Player && Player->SceneKind == 2) Run(S::MapFrameSceneStep);
  Run(S::MapFrameReset);
  Run(S::ArmyCreationWindow);
  Run(S::ArmyLeaveSteps);
  Run(S::ChatWindow);
  Run(S::NpcBookWindow);
  Run(S::RespondWindow);
  if (Se_UIHandler) {
    Se_UIHandler->ForgetHiddenWindows();
    Se_UIHandler->HideAllWindows();
    // Hiding all windows runs no Hide, so a talk box that was up would leave its draw-only and
    // modal modes behind: the login windows would never draw or take a click.
    Se_UIHandler->SetDrawOnlyStay(false);
    Se_UIHandler->SetModalPanel(false, nullptr);
  }
  // Out of the world the list can come up at once. InWorld still has its old value here, because
  // LeaveWorld clears it later.
  if (!FCtrl->InWorld && k == 0) ShowServerList();
  Run(S::ClearTransitionDone);
  Run(S::GmToolCounter);
  Run(S::FriendWindow);
  Run(S::MailManager);
  Run(S::PromptList);
  Run(S::PlayerCounter);
  Run(S::LotteryWindow);
  FCtrl->LoggedIn = 0;
  FCtrl->LoginAccepted = 0;
  if (FCtrl->InWorld) LeaveWorld(k);
  // If the backdrop is already playing, the reset ends here, without the marquee step and the
  // yield.
  if (k == 0 && !BackToBackdrop()) return;
  Run(S::ClearMarquee);
  FCtrl->YieldSlice();
}

const char* ResetStepName(TResetStep step) {
  const auto i = static_cast<size_t>(step);
  return i < kStepNames.size() ? kStepNames[i] : "";
}

void HandleResetStep(TResetStep step, const char* owner, std::function<void()> action) {
  const auto i = static_cast<size_t>(step);
  if (i >= kResetStepCount) return;
  auto& handlers = ResetSeams.Steps[i];
  for (auto& h : handlers) {
    // Owners are compared by text, not by pointer, so equal names from different source files
    // count as one owner. The pointer itself is stored, so the name must live as long as the
    // table, as a string literal does.
    if (std::string_view(h.Owner) == owner) {
      h.Action = std::move(action);
      return;
    }
  }
  handlers.push_back({owner, std::move(action)});
}

void RunResetStep(TResetStep step) {
  const auto i = static_cast<size_t>(step);
  if (i >= kResetStepCount) return;
  // A copy: a handler may register again while the step runs.
  const auto handlers = ResetSeams.Steps[i];
  for (const auto& h : handlers)
    if (h.Action) h.Action();
  if (ResetSeams.Run) ResetSeams.Run(step);
}

void WireResetToLogin() {
  // The hook passes an int and the reset wants 0 or 1, so any non-zero value becomes 1.
  if (MainGameLink) MainGameLink->Hooks.ResetToLoginState = [](int keep) { ResetClientToLogin(keep != 0); };
}
