/*
 * On a timer, moves the sound listener to the local player and plays the looked-up map area's
 * sound, with the position, map and sound options supplied by hooks that may be unset.
 */
#include "shell/AmbientSound.h"

#include <cstdint>
#include <exception>

#include "platform/Clock.h"
#include "runtime/MemoLines.h"
#include "shell/Ogg.h"
#include "shell/SharedUtils.h"
#include "shell/SoundHooks.h"

double LastAmbientStep = 0;

namespace {

constexpr uint32_t kAmbientStepMs = 500;
// Converts between pixels and map cells: x = 130 lies in cell 130 / 20 = 6.
constexpr int32_t kCellPixels = 20;

}  // namespace

void RunAmbientSoundStep(TOgg* ogg, const std::string& programFolder) {
  if (sound_hooks::ApplySoundOptions) sound_hooks::ApplySoundOptions();
  sound_hooks::LocalPlayerPlace player;
  if (!sound_hooks::LocalPlayer || !sound_hooks::LocalPlayer(player)) return;
  // A fight leaves the time stamp alone, so a step that fell due meanwhile runs on the first tick
  // after it.
  if (player.inFight || !ElapsedMsAtLeast(kAmbientStepMs, LastAmbientStep)) return;
  LastAmbientStep = platform::Now();
  if (ogg == nullptr) return;
  ogg->UpdateListener(player.x, player.y);
  if (!sound_hooks::MapAreaAt) return;
  // Index 0 means no sound area here.
  const int index = sound_hooks::MapAreaAt(player.x / kCellPixels, player.y / kCellPixels);
  sound_hooks::MapSoundArea area;
  if (index == 0 || !sound_hooks::MapSoundAreaAt || !sound_hooks::MapSoundAreaAt(index, area)) return;
  const std::string file = programFolder + "sound\\" + std::to_string(area.soundNumber) + ".ogg";
  // A sound that fails with a standard exception is logged and the tick ends normally.
  try {
    ogg->PlayEffectAt(file, player.x, player.y, area.centerCellX * kCellPixels,
                      area.centerCellY * kCellPixels, area.halfSizeCells * kCellPixels);
  } catch (const std::exception& error) {
    Memo1.Add(file + ": " + error.what());
  }
}
