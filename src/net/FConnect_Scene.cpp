// The scene change of message 12 and its completion.
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "net/SceneSetOrMap.h"

using namespace reply_seams;

namespace {

constexpr uint16_t kWarSceneSet = 47103;
constexpr size_t kSceneNameBytes = 20;
constexpr int kCityMatchKind = 3;

// At most limit bytes of a Big5 text, never ending inside a two-byte character.
std::string CutBig5(std::string text, size_t limit) {
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t next = at + (static_cast<uint8_t>(text[at]) >= 0x80 ? 2 : 1);
    if (next > limit || next > text.size()) break;
    end = at = next;
  }
  text.resize(end);
  return text;
}

}  // namespace

void TFConnect::RevSceneChange(std::string_view payload) {
  Call(Hud.SetStatusPanelValue, U16At(payload, 14));
  const int32_t id = I32At(payload, 0);
  const bool local = Game.LocalPlayerId && Game.LocalPlayerId() == id;
  if (!local) {
    dispatcher_.Call("inline 12 (another figure)", TRouteCall{payload});
    return;
  }
  PendingScene = U16At(payload, 4);
  PendingX = U16At(payload, 6);
  PendingY = U16At(payload, 8);
  PendingPlayerId = static_cast<uint32_t>(id);
  PendingEntry = U16At(payload, 10);
  PendingSceneSet = SceneSetOrMap(U16At(payload, 12), static_cast<uint16_t>(PendingScene));
  Call(Map.SetSceneChanging, true);
  if (SetReceivePause) SetReceivePause(1);
  Call(Characters.ClearSceneReady);
  // The scene change completes within this call and clears the pause again, so the receive loop is
  // told separately to hand nothing more over in this tick.
  tickBreak_ = true;
  RevSceneReady();
}

void TFConnect::RevSceneReady() {
  if (!Ask(Map.SceneChanging, false)) return;
  if (Ask(Characters.LocalSceneSet, uint16_t{0}) == kWarSceneSet) Call(Map.ClearWarMarkers);
  Call(Characters.ResetSiegeSlots);
  const std::string name = CutBig5(Ask(Tables.SceneSetName, std::string(), PendingSceneSet), kSceneNameBytes);
  Call(Map.TakePendingScene, name, PendingScene, PendingSceneSet, PendingX, PendingY, PendingEntry);
  Call(Characters.KeepSceneName, name);
  Call(Map.MoveToPendingScene);
  Call(Map.ShowSceneName);
  Call(Map.SetSceneChanging, false);
  Call(Map.ClearEventRunning);
  if (SetReceivePause) SetReceivePause(0);
  Call(Characters.FreePlayerFigures);
  Call(Items.ClearGroundItems);
  Call(Characters.ResetParty);
  Call(Characters.FreeGarNpcs);
  Call(Characters.FreeForeignNpcs);
  Call(Characters.ResetSceneObjects);
  Call(Map.StopAllEffects);
  SedMsg(12, 1);
  if (Ask(Shell.MovieState, uint8_t{0}) == 5) Call(Shell.SetMovieState, uint8_t{2});
  if (Ask(Characters.LocalMapKind, uint8_t{1}) == 0) Call(Map.LayoutClouds);
  Call(Characters.KeepSceneNumber, static_cast<uint16_t>(PendingScene));
  Call(Characters.ClearSceneFlags);
  Call(Map.SetMinimapMap);
  Call(Characters.SetCityOfScene, Ask(Army.CityOfScene, 0, PendingScene, kCityMatchKind),
       Ask(Army.IsWarScene, false, PendingSceneSet));
  // The weather bits are the scene set's, as at the world entry.
  TRouteCall weather;
  weather.Values[0] = PendingSceneSet;
  weather.ValueCount = 1;
  dispatcher_.Call("TFT_EffectManage.SetSceneWeather", weather);
  Call(Characters.ClearTempObjects);
  if (Ask(Map.CountdownRunning, false)) Call(Map.ClearCountdown);
  Call(Characters.CloseSceneWindows);
  if (Ask(Widgets.UiHidden, false)) Call(Widgets.ToggleUIHidden);
}
