/*
 * Links the loaded map to the systems around it: message boxes, music, sound areas, scene drawing
 * and the small map. Most hooks read the global Map when called and answer 0, false or nothing
 * while no map exists, so wiring does not depend on a map being loaded. WireMapSeams installs
 * everything, and UnwireMapSeams must run while the dialogs object still exists, because two hooks
 * hold its pointer.
 */
#include "shell/MapWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/PlayerSeams.h"
#include "characters/SiegeSeams.h"
#include "map/EventManage.h"
#include "map/Map.h"
#include "map/MapSeams.h"
#include "map/Se_SmallMap.h"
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

// Ground objects: layers 0..2 under the figures, 3 sorted among them, 4 and up over them.
void WireGroundObjects() {
  namespace cs = character_seams;
  cs::SceneHooks.DrawFlatThings = [] {
    if (Map) Map->PaintGroundObjects(0, 2);
  };
  cs::SceneHooks.DrawTopThings = [] {
    if (Map) Map->PaintGroundObjects(4, 255);
  };
  // Tells the figure sorting where a standing object belongs. Only a drawable object of layer 3
  // gets true and a sort line in y; for others y is untouched. Layer 3 lies outside both ranges
  // painted above, so such an object is drawn through DrawGroundObject.
  cs::SceneHooks.StandingGroundObject = [](int32_t slot, int32_t& y) {
    const TGroundObj* o = Map ? Map->GroundObject(slot) : nullptr;
    if (!o || o->DrawLayer != 3 || !o->Drawable()) return false;
    y = o->SortLine();
    return true;
  };
  cs::SceneHooks.DrawGroundObject = [](int32_t slot) {
    if (Map) Map->PaintGroundObject(slot);
  };
  cs::SiegeHooks.GroundObjectPicture = [](int32_t slot, const std::string& picture) {
    // An object is found only through Map, so Map is certain to exist where its ambient colour is
    // read.
    if (TGroundObj* o = Map ? Map->GroundObject(slot) : nullptr)
      o->LoadPicture(picture, Map->AmbientColourValue());
  };
  // Lists the objects the small map can show. Slots count from 1, and the slot number travels
  // along as the last field. Objects that are not loaded or have no frame height are skipped. The
  // pixels are passed as a pointer into the object's own buffer.
  SmallMapHooks.GroundObjects = [](const TMap& map) {
    std::vector<rMinimapObject> out;
    for (int i = 1; i <= map.GroundObjectCount(); ++i) {
      const TGroundObj& o = map.GroundObjectSlots[size_t(i)];
      if (!o.Loaded || o.FrameHeight <= 0) continue;
      out.push_back({o.PictureName, o.Pixels.data(), o.FrameWidth, o.FrameHeight, o.Left, o.Top,
                     o.ShadowFlag != 0, o.DrawLevel, i});
    }
    return out;
  };
}

}  // namespace

// The pointer is captured as it is and not owned. With null the messages are dropped without a
// sign.
void WireMapSeams(platform::Dialogs* dialogs) {
  map_seams::Shell.ShowMessage = [dialogs](const std::string& text) {
    if (dialogs) dialogs->ShowMessage(text, "KV9Online");
  };
  map_seams::Shell.ShowCaptionedMessage = [dialogs](const std::string& text, const std::string& caption) {
    if (dialogs) dialogs->ShowMessage(text, caption);
  };
  map_seams::Shell.StopMusic = [] {
    if (Ogg) Ogg->StopMusic();
  };
  sound_hooks::MapAreaAt = [](int32_t cellX, int32_t cellY) { return Map ? Map->AreaAt(cellX, cellY) : 0; };
  sound_hooks::MapSoundAreaAt = [](int index, sound_hooks::MapSoundArea& out) {
    // Areas count from 1 up to and including AreaCount: with 3 areas, 1 to 3 are accepted, 0 and 4
    // refused. A refusal leaves out unchanged.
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
  WireGroundObjects();
}

void UnwireMapSeams() {
  // Assigning an empty struct drops all shell hooks at once, including those that hold the dialogs
  // pointer.
  map_seams::Shell = {};
  sound_hooks::MapAreaAt = nullptr;
  sound_hooks::MapSoundAreaAt = nullptr;
  SmallMapHooks.GroundObjects = nullptr;
}
