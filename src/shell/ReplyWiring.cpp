/*
 * Fills the hook tables that the network reply code calls with access to the connection
 * controller, the game link and the local player. Getters return a default and setters do nothing
 * while their object is missing, so replies can be handled at any stage of start-up or reset.
 * Folder deletion passes through a path check first, because it acts on the disk.
 */
#include "shell/ReplyWiring.h"

#include <vector>

#include "characters/Player.h"
#include "net/ReplySeams.h"
#include "runtime/RunTime.h"
#include "shell/FCtrl.h"
#include "shell/GameLink.h"
#include "shell/LoginWiring.h"
#include "shell/SharedUtils.h"

bool IsPlayerFolderPath(const std::string& windowsPath) {
  // Starts with one empty part, so n separators give n + 1 parts: "User\12\Ann" gives three, and a
  // trailing backslash adds an empty last part that is refused below.
  std::vector<std::string> parts(1);
  for (size_t at = 0; at < windowsPath.size(); ++at) {
    const auto byte = static_cast<uint8_t>(windowsPath[at]);
    if (byte == '\\') {
      parts.emplace_back();
      continue;
    }
    parts.back() += windowsPath[at];
    // A lead byte takes the next byte with it, whatever its value. For the pair B3 5C the 5C is
    // copied as half of a character and does not split the name.
    if (byte >= 0x80 && at + 1 < windowsPath.size()) parts.back() += windowsPath[++at];
  }
  if (parts.size() != 3 || rtl::AnsiUpperCase(parts[0]) != "USER") return false;
  for (size_t i = 1; i < parts.size(); ++i) {
    // "." and ".." would make the path climb or stay in place, and an empty name would shorten it,
    // so the target would be a larger folder than one player's.
    if (parts[i].empty() || parts[i] == "." || parts[i] == "..") return false;
  }
  return true;
}

void RemoveAutoPlaySettings(const std::string& playerFolder) {
  // Without this test an empty folder would turn the path into "\Cheat.Dat", at the root of the
  // drive.
  if (!IsPlayerFolderPath(playerFolder)) return;
  DeleteFolder(playerFolder + "\\Cheat.Dat");
}

void WireReplySeams() {
  using namespace reply_seams;
  Shell.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  Shell.SetInWorld = [](bool flag) {
    if (FCtrl) FCtrl->SetInWorld(flag);
  };
  Shell.AcceptLogin = [] {
    if (FCtrl) FCtrl->LoginAccepted = 1;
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
    if (IsPlayerFolderPath(folder)) DeleteFolder(folder);
  };
  Shell.ResetClientToLogin = [](int keepSocket) {
    // Both the link and its hook are tested, because WireResetToLogin sets the hook separately and
    // calling an empty std::function throws.
    if (MainGameLink && MainGameLink->Hooks.ResetToLoginState)
      MainGameLink->Hooks.ResetToLoginState(keepSocket);
  };
  Shell.StartTransition = [](int kind) {
    if (FCtrl && FCtrl->Hooks.StartTransition) FCtrl->Hooks.StartTransition(kind);
  };
  Shell.GmKindOf = [](int32_t id) { return GmKindOf(id); };
  Login.AccountText = LoginAccountText;
  Characters.SetLocalMapNo = [](uint16_t mapNo) {
    if (Player) Player->MapNo = mapNo;
  };
  // The scene-set number the player stands on is its scene number.
  Characters.LocalSceneSet = [] { return Player ? Player->SceneNumber : uint16_t{0}; };
  Characters.LocalMapNo = [] { return Player ? Player->MapNo : uint16_t{0}; };
  // Without a player the map kind is 1, while the numbers above fall back to 0.
  Characters.LocalMapKind = [] { return Player ? Player->MapKind : uint8_t{1}; };
  Characters.ClearLineSwitch = [] {
    if (MainGameLink && MainGameLink->Hooks.ClearLineSwitch) MainGameLink->Hooks.ClearLineSwitch();
  };
}
