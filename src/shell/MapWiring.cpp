#include "shell/MapWiring.h"

#include "map/Map.h"
#include "map/MapSeams.h"
#include "shell/Ogg.h"
#include "shell/SoundHooks.h"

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
}

void UnwireMapSeams() {
  map_seams::Shell = {};
  sound_hooks::MapAreaAt = nullptr;
  sound_hooks::MapSoundAreaAt = nullptr;
}
