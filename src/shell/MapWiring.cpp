#include "shell/MapWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/PlayerSeams.h"
#include "map/EventManage.h"
#include "map/Map.h"
#include "map/MapSeams.h"
#include "net/ReplySeams.h"
#include "shell/Ogg.h"
#include "shell/ResetToLogin.h"
#include "shell/SoundHooks.h"

namespace {

// The reset leaves no event of the map behind, humans included.
void WireMapReset() {
  HandleResetStep(TResetStep::ClearMapEvents, "TEventManage", [] {
    if (EventManage) EventManage->ClearMap(false);
  });
}

}  // namespace

void WireMapSeams(platform::Dialogs* dialogs) {
  map_seams::Shell.ShowMessage = [dialogs](const std::string& text) {
    if (dialogs) dialogs->ShowMessage(text, "KV9Online");
  };
  map_seams::Shell.StopMusic = [] {
    if (Ogg) Ogg->StopMusic();
  };
  sound_hooks::MapAreaAt = [](int32_t cellX, int32_t cellY) { return Map ? Map->AreaAt(cellX, cellY) : 0; };
  sound_hooks::MapSoundAreaAt = [](int index, sound_hooks::MapSoundArea& out) {
    if (!Map || index < 1 || index > Map->AreaCount) return false;
    const rMapArea& a = Map->Areas[static_cast<size_t>(index)];
    out = {a.CentreColumn, a.CentreRow, a.SoundNo, a.HalfSize};
    return true;
  };
  reply_seams::Map.CentreViewOn = [](int x, int y) {
    if (Map) Map->CentreViewOn(x, y);
  };
  player_seams::FrameHooks.MapWidth = [] { return Map ? Map->MapWidth : 0; };
  character_seams::SceneHooks.GroundObjectCount = [] { return Map ? int32_t{Map->GroundObjectCount()} : 0; };
  WireMapReset();
}

void UnwireMapSeams() {
  map_seams::Shell = {};
  sound_hooks::MapAreaAt = nullptr;
  sound_hooks::MapSoundAreaAt = nullptr;
}
