/*
 * Sets up and takes down what figure drawing and portraits need from the rest of the client.
 * CreateFigureServices makes the glow tables and light packs, then installs callbacks that copy
 * world state to the drawer, pass hovered figures back, and look up items and pictures.
 * FreeFigureServices removes those hooks before it frees the figure sets and glow tables.
 */
#include "shell/FigureStartUp.h"

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightManage.h"
#include "map/CombineBitmapManage.h"
#include "render/EffRGB.h"
#include "render/FigureServices.h"
#include "render/FigureSets.h"
#include "render/Se_CachePicDB.h"
#include "shell/FCtrl.h"
#include "shell/MainInputHooks.h"
#include "shell/PortraitWiring.h"
#include "shell/SharedUtils.h"
#include "tables/FItem.h"
#include "widgets/MouseInfo.h"
#include "widgets/PortraitHooks.h"

namespace {

bool FindItem(uint16_t id, rItemLook& out) {
  // RecordIndex 0 means the id has no record; out is then left untouched.
  if (!FItem || FItem->RecordIndex(id) == 0) return false;
  const std::string record = FItem->GetRecord(id);
  out.Record.assign(record.begin(), record.end());
  // Low byte first: 0x34 at 25 and 0x12 at 26 give 0x1234. A record under 27 bytes gives picture
  // 0.
  out.Picture = out.Record.size() >= 27 ? static_cast<uint16_t>(out.Record[25] | out.Record[26] << 8) : 0;
  out.Class = FItem->ItemClass(id);
  out.Grade = FItem->Grade(id);
  out.EquipSlot = FItem->EquipSlot(id);
  out.Name = FItem->GetName(id);
  return true;
}

// The figure an item shows on a layered body: the set-1 id at offset 29, the set-2 id at 31.
int32_t ItemFigure(uint16_t id, uint8_t set) {
  if (!FItem || FItem->RecordIndex(id) == 0 || (set != 1 && set != 2)) return 1000;
  const std::string r = FItem->GetRecord(id);
  const size_t at = set == 1 ? 29 : 31;
  // Set 2 reads offsets 31 and 32, so it needs 33 bytes; a shorter record gets the fallback 1000.
  if (r.size() < at + 2) return 1000;
  // The casts keep bytes above 127 from turning negative where char is signed.
  return static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8;
}

void WireFigureInput() {
  MainInputHooks.ClickHovered = [] {
    if (HumManage) HumManage->ClickHovered();
  };
  MainInputHooks.DblClickHovered = [] {
    if (HumManage) HumManage->DblClickHovered();
  };
}

}  // namespace

// Start-up may run this again after a failure: existing objects are kept, while the hooks are
// simply assigned anew. The back buffer is borrowed, not owned.
void CreateFigureServices(rSurface16* backBuffer) {
  if (!EffRGB) EffRGB = std::make_unique<TEffRGB>(ProgramFolder());
  if (!CombineBitmapManage) {
    CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
    LoadLightPacks(ProgramFolder(), "Light");
  }
  figure_services::BackBuffer = backBuffer;
  // Fields whose source object is missing keep the value the caller gave them.
  figure_services::ReadWorld = [](figure_services::WorldState& w) {
    if (FCtrl) {
      w.FightScreen = FCtrl->FightFlag != 0;
      w.HoldState = FCtrl->HoldState;
    }
    if (Player) {
      w.LocalScene = Player->SceneNumber;
      w.InFight = Player->InFight != 0;
      w.LocalMapKind = Player->MapKind;
    }
    if (MouseInfo) {
      w.MouseX = MouseInfo->X;
      w.MouseY = MouseInfo->Y;
      w.MouseOverElement = MouseInfo->OverUI;
    }
  };
  figure_services::SetHoverPick = [](int32_t pick) {
    if (HumManage) HumManage->SetHoverPick(pick);
  };
  figure_services::SetHoverFighter = [](int32_t pick) {
    if (FightManage) FightManage->SetHoverFighter(pick);
  };
  PortraitHooks.FindItem = FindItem;
  PortraitHooks.GmKindOf = GmKindOf;
  WirePortraits();
  character_seams::SceneHooks.ItemFigure = ItemFigure;
  character_seams::PictureHooks.Find = [](const std::string& name) {
    return Se_CachePicDB ? Se_CachePicDB->FindPicture(name) : -1;
  };
  character_seams::PictureHooks.LoadFromPic = [](const std::string& name) {
    if (!Se_CachePicDB) return -1;
    Se_CachePicDB->LoadBmpFile("pic\\", name);
    // The name is looked up again after loading, and that lookup supplies the index returned.
    return Se_CachePicDB->FindPicture(name);
  };
  WireFigureInput();
  // Filled by position, so the order must match the hook struct's fields.
  character_seams::ShellHooks = {GmKindOf, [] { return FCtrl && FCtrl->InWorld != 0; },
                                 [] { return FCtrl && FCtrl->LinkLost != 0; }};
}

// CombineBitmapManage is left alive here, because figures freed later still borrow its pictures.
void FreeFigureServices() {
  figure_services::ReadWorld = nullptr;
  figure_services::SetHoverPick = nullptr;
  figure_services::SetHoverFighter = nullptr;
  figure_services::BackBuffer = nullptr;
  PortraitHooks = TPortraitHooks{};
  character_seams::ShellHooks = {};
  character_seams::SceneHooks = {};
  character_seams::PictureHooks = {};
  MainInputHooks.ClickHovered = nullptr;
  MainInputHooks.DblClickHovered = nullptr;
  FreeFigureSets();
  EffRGB.reset();
}
