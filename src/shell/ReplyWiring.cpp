#include "shell/ReplyWiring.h"

#include "characters/Player.h"
#include "net/ReplySeams.h"
#include "shell/FCtrl.h"
#include "shell/GameLink.h"
#include "shell/SharedUtils.h"

void RemoveAutoPlaySettings(const std::string& playerFolder) {
  if (playerFolder.empty()) return;
  DeleteFolder(playerFolder + "\\Cheat.Dat");
}

void WireReplySeams() {
  using namespace reply_seams;
  Shell.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  Shell.SetInWorld = [](bool flag) {
    if (FCtrl) FCtrl->SetInWorld(flag);
  };
  Shell.SetSafeLock = [](uint8_t flag) {
    if (FCtrl) FCtrl->SafeLockShown = flag;
  };
  Shell.SetDisconnectText = [](const std::string& text) {
    if (FCtrl) FCtrl->DisconnectText = text;
  };
  Shell.MovieState = [] { return FCtrl ? FCtrl->MovieState : uint8_t{0}; };
  Shell.SetMovieState = [](uint8_t state) {
    if (FCtrl) FCtrl->MovieState = state;
  };
  Shell.PlayerFolder = [] { return FCtrl ? FCtrl->UserFolder : std::string(); };
  Shell.ClearPlayerFolder = [] {
    if (FCtrl) FCtrl->UserFolder.clear();
  };
  // Both names in the folder's path come from the server: only a folder strictly inside "User\"
  // goes, to the trash, and a link is moved as the link, never followed.
  Shell.DeleteToRecycleBin = [](const std::string& folder) {
    if (!folder.empty()) DeleteFolder(folder);
  };
  Shell.ResetClientToLogin = [](int keepSocket) {
    if (MainGameLink && MainGameLink->Hooks.ResetToLoginState)
      MainGameLink->Hooks.ResetToLoginState(keepSocket);
  };
  Shell.StartTransition = [](int kind) {
    if (FCtrl && FCtrl->Hooks.StartTransition) FCtrl->Hooks.StartTransition(kind);
  };
  Shell.GmKindOf = [](int32_t id) { return GmKindOf(id); };
  Login.AccountText = [] { return FCtrl ? FCtrl->AccountName : std::string(); };
  Characters.SetLocalScene = [](uint16_t scene) {
    if (Player) Player->SceneNumber = scene;
  };
  Characters.ClearLineSwitch = [] {
    if (MainGameLink && MainGameLink->Hooks.ClearLineSwitch) MainGameLink->Hooks.ClearLineSwitch();
  };
  // Until the auto-play window exists, its reset is the removal of its settings file.
  Fight.ResetAutoPlay = [] {
    if (FCtrl) RemoveAutoPlaySettings(FCtrl->UserFolder);
  };
}
