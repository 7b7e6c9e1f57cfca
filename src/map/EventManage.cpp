/*
 * Loads a scene's event block from the archive and turns its records into NPC figures, trigger
 * zones and door lights on the current picture map. On a scene change TakePendingScene stores the
 * destination; EnterPendingScene then clears the old scene, parses the new block, loads the
 * picture map, moves the player and sets the block up. LoadBlock and SetUpBlock are separate
 * because the block can name the picture map, while placing its records needs that map's origin.
 * EventSceneNo is the scene asked for and BlockMapNo the number that keyed the block read, so the
 * two can differ.
 */
#include "map/EventManage.h"

#include "map/CY_Door.h"
#include "map/EventSeams.h"
#include "map/Map.h"
#include "map/MapSeams.h"
#include "net/SceneSetOrMap.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace es = event_engine_seams;

namespace {

constexpr const char* kArchiveName = "Eve.Emg";
constexpr int kDoorLightLevel = 25;
constexpr int kDoorLightDelay = 300;
constexpr int kDoorLightFrames = 15;
constexpr uint32_t kSceneNameMs = 3000;

void ShowMessage(const std::string& text) {
  if (map_seams::Shell.ShowMessage) map_seams::Shell.ShowMessage(text);
}

// Added to the block's positions to get map pixels. It is 0 without a Map, so the picture map must
// be loaded before anything is placed.
int32_t OriginX() {
  return Map ? Map->CentreOffsetX : 0;
}

int32_t OriginY() {
  return Map ? Map->CentreOffsetY : 0;
}

}  // namespace

TEventManage::TEventManage(std::string BaseDir) : BaseDir(std::move(BaseDir)) {
  OpenArchive();
}

TEventManage::~TEventManage() {
  CloseArchive();
}

void TEventManage::OpenArchive() {
  const auto path = platform::ResolveExisting(BaseDir, std::string("Data\\") + kArchiveName);
  const TEventArchive::OpenResult result = path ? Archive.Open(*path) : TEventArchive::OpenResult::Missing;
  if (result == TEventArchive::OpenResult::Missing) {
    ShowMessage(B5("沒有") + kArchiveName + B5("...請下載更新"));
  } else if (result == TEventArchive::OpenResult::Empty) {
    ShowMessage(kArchiveName + B5("沒有足夠的資訊...請下載更新"));
  }
}

void TEventManage::CloseArchive() {
  Archive.Close();
}

// Exceptions from reading or parsing end here as a message and a 0, so callers tell failure by the
// number alone.
uint32_t TEventManage::LoadEventFile(const std::string& Name, TEventBlock& Target) {
  try {
    uint32_t blockNo = 0;
    const std::vector<uint8_t> bytes = Archive.ReadBlock(Name, blockNo);
    ParseEventBlock(bytes, Target);
    return blockNo;
  } catch (const std::exception& e) {
    ShowMessage(std::string(e.what()) + "\r\nIn <procedure TEventManage.LoadEventFile>");
    return 0;
  }
}

void TEventManage::EnterMap() {
  LoadBlock();
  SetUpBlock();
}

void TEventManage::LoadBlock() {
  Facing = false;
  WalkingNpcs = 0;
  FirstPassDone = false;
  BlockMapNo = LoadEventFile(std::to_string(EventSceneNo), Block);
}

// A block's ground map counts only if the block is the scene's own: with EventSceneNo 2001 and
// BlockMapNo 12003 the shared block was read, and Fallback is returned.
uint16_t TEventManage::PictureMapNo(uint16_t Fallback) const {
  return BlockMapNo == EventSceneNo && Block.GroundMapNo != 0 ? Block.GroundMapNo : Fallback;
}

void TEventManage::SetUpBlock() {
  // The player stands on the new map by now.
  AddInstanceSceneLinks();
  // Slot 0 is entered here because EnterRoles starts at slot 1.
  if (Block.Roles[0] && es::Figures.EnterNpc) es::Figures.EnterNpc(0, *Block.Roles[0], OriginX(), OriginY());
  GuardNpc = 0;
  GuardActive = GuardChasing = false;
  NpcSelected = false;
  EnterRoles();
  ConvertZones();
  BuildDoorLights();
}

// Shifts the role rectangles in place, so it must run once per parsed block: a second run would
// add the origin again.
void TEventManage::EnterRoles() {
  for (int i = 1; i <= Block.RoleCount; ++i) {
    TRole* role = Block.Role(i);
    if (!role) continue;
    for (TZoneRect* z : {&role->RangeZone, &role->GuardZone}) {
      if (z->Width <= 0) continue;
      z->Top += OriginY();
      z->Left += OriginX();
    }
    if (es::Figures.EnterNpc) es::Figures.EnterNpc(i, *role, OriginX(), OriginY());
  }
}

// Cells count from 1, so column 1 starts at the map's origin and column 5 four cells further. Left
// and Top are recomputed from Column and Row, so a repeat gives the same result.
void TEventManage::ConvertZones() {
  auto convert = [](TZone& z) {
    z.Left = (z.Column - 1) * TMap::kCellPixels + OriginX();
    z.Top = (z.Row - 1) * TMap::kCellPixels + OriginY();
  };
  for (int i = 1; i <= Block.DoorCount; ++i)
    if (Block.Doors[size_t(i)]) convert(*Block.Doors[size_t(i)]);
  for (int i = 1; i <= Block.MineCount; ++i)
    if (Block.Mines[size_t(i)]) convert(*Block.Mines[size_t(i)]);
}

// Clears the lights before adding them, so a rebuild leaves no duplicates. A door gets a light if
// its kind is 1, its light point is not (0, 0) and neither shell hook rules it out; a hook that is
// not set rules nothing out.
void TEventManage::BuildDoorLights() {
  if (!CY_Door) return;
  CY_Door->ClearLights();
  const uint16_t scene = es::Figures.Player ? es::Figures.Player().SceneNo : EventSceneNo;
  // Scenes 12000 and 13000 take the small light, 12003 the normal one.
  const char* name = scene % 1000 == 0 ? "SmallDoorLight" : "DoorLight";
  for (int i = 1; i <= Block.DoorCount; ++i) {
    const TDoor* d = Block.Doors[size_t(i)].get();
    if (!d || d->LightKind != 1 || (d->LightX == 0 && d->LightY == 0)) continue;
    const auto door = static_cast<uint8_t>(d->Number);
    if (es::Shell.DoorAvailable && !es::Shell.DoorAvailable(static_cast<uint16_t>(BlockMapNo), door))
      continue;
    if (es::Shell.DoorSwitchedOff && es::Shell.DoorSwitchedOff(scene, door)) continue;
    CY_Door->AddLight(name, d->LightX + OriginX(), d->LightY + OriginY(), kDoorLightLevel, kDoorLightDelay,
                      kDoorLightFrames);
  }
}

void TEventManage::RebuildDoorLights() {
  BuildDoorLights();
}

void TEventManage::ClearMap(bool KeepHumans) {
  if (!KeepHumans && es::Figures.FreeNpcs) es::Figures.FreeNpcs();
  Block.Clear();
  CurrentNpc = 0;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  if (CY_Door) CY_Door->ClearLights();
}

// EventSceneNo changes at once, while Block and BlockMapNo still belong to the old scene until
// EnterPendingScene runs.
void TEventManage::TakePendingScene(const std::string& Name, uint16_t MapNo, uint16_t SceneSet, int32_t X,
                                    int32_t Y, uint8_t Entry) {
  PendingSceneName = Name;
  PendingMapNo = MapNo;
  EventSceneNo = SceneSetOrMap(SceneSet, MapNo);
  PendingX = X;
  PendingY = Y;
  PendingEntryByte = Entry;
}

void TEventManage::EnterPendingScene() {
  if (es::Figures.DropPicks) es::Figures.DropPicks();
  CurrentZoneNo = CurrentNpcAreaNo = 0;
  ZonesPaused = false;
  ClearMap(false);
  // The picture map first, so the block's positions and taken cells are the new map's, and the
  // player's screen point is taken against the new view.
  LoadBlock();
  if (Map) Map->EnterMapNumber(PictureMapNo(PendingMapNo), PendingX, PendingY);
  if (es::Figures.MovePlayer) es::Figures.MovePlayer(PendingMapNo, EventSceneNo, PendingX, PendingY);
  SetUpBlock();
}

void TEventManage::ShowSceneName() {
  // The name is cleared after use, so a second call plays the music again but shows no name.
  if (!PendingSceneName.empty()) {
    if (NoticeBox) NoticeBox->ShowText(PendingSceneName, kSceneNameMs, false, false);
    PendingSceneName.clear();
  }
  const uint16_t scene = es::Figures.Player ? es::Figures.Player().SceneNo : EventSceneNo;
  if (es::Shell.PlaySceneMusic) es::Shell.PlaySceneMusic(scene);
}

void TEventManage::HideSwitchedGroundObjects() {
  for (int i = 1; i <= Block.SwitchCount && i <= TEventBlock::kSlots; ++i) {
    const TGroundSwitch* s = Block.Switches[size_t(i)].get();
    if (!s || s->Kind != 1) continue;
    if (TGroundObj* o = Map ? Map->GroundObject(s->ObjectNo) : nullptr) o->Visible = false;
  }
}
