/*
 * Supplies the map window with what it shows and carries its commands out to the world. Its
 * queries go through MapFrameHooks to the local player, the NPC figures, the figure manager and
 * the feature switches, and come back as plain values, so the window holds no pointer to a figure.
 * In the other direction, scene changes, army members entering or leaving and the login reset act
 * on se_MapFrame. WireMapFrame installs all this and tests the globals at call time; BuildMapFrame
 * creates the window and ties its zoom to the settings.
 */
#include "shell/MapFrameWiring.h"

#include <memory>
#include <utility>

#include "army/OrganBattleManage.h"
#include "characters/GarNpc.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "characters/SiegeSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "login/LH_ChangeBranchForm.h"
#include "map/EventManage.h"
#include "map/Map.h"
#include "map/se_MapFrame.h"
#include "net/ReplySeams.h"
#include "shell/ConfigManage.h"
#include "shell/FuncsManage.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "tables/FNpc.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WindowKinds.h"

namespace {

// Seat kind on which the seated player may not walk by the map.
constexpr uint8_t kFixedSeatKind = 15;
constexpr size_t kArmyFeatureFlag = 24;

// The NPC table's name: a length byte and up to 14 bytes.
std::string NpcTableName(uint16_t number) {
  // RecordIndex answers 0 for a number that is treated as not in the table; the empty name lets
  // NpcOf fall back to the figure's own.
  if (!FNpc || FNpc->RecordIndex(number) == 0) return {};
  const std::string record = FNpc->GetRecord(number);
  if (record.empty()) return {};
  // The length byte is read as unsigned, since a negative char would turn into a huge count. A
  // byte of 3 takes bytes 1 to 3; a byte of 20 is cut to 14. The empty record was ruled out above
  // because it has no length byte and substr(1) would throw.
  return record.substr(1, std::min<size_t>(static_cast<uint8_t>(record[0]), 14));
}

// Merges three sources for one slot: the figure gives place, look and name, the event block's role
// gives the mark, and the NPC table gives the list name. Exists is set only when the figure is
// found, so a caller must test it before using the rest.
TMapFrameNpc NpcOf(int slot) {
  TMapFrameNpc v;
  const TMapNpc* n = MapNpcFigures ? MapNpcFigures->At(slot) : nullptr;
  if (!n) return v;
  v.Exists = true;
  v.X = n->MapX;
  v.Y = n->MapY;
  v.HideMode = n->HideMode;
  v.Direction = THuman::SpriteRowDirection(n->SpriteRow);
  // Without an event engine or a role for this slot, MarkKind keeps its default.
  if (EventManage)
    if (const TRole* role = EventManage->Block.Role(slot)) v.MarkKind = role->MapMarkKind;
  v.QuestLight = n->NpcLights[0] != nullptr;
  v.Name = n->Name;
  v.ListName = NpcTableName(n->NpcNo);
  // An NPC with no table name is listed under the name its figure carries.
  if (v.ListName.empty()) v.ListName = n->Name;
  return v;
}

TMapFrameFigure ArmyMemberOf(int32_t id) {
  TMapFrameFigure f;
  const TBasePlayer* p = HumManage ? HumManage->PlayerById(id) : nullptr;
  if (!p) return f;
  f.Exists = true;
  f.X = p->MapX;
  f.Y = p->MapY;
  f.Name = p->Name;
  const auto& side = character_seams::SiegeHooks.SideOfArmy;
  // An unwired side hook leaves the member off the second side.
  f.SecondSide = side && side(p->ArmyId) == 2;
  return f;
}

TMapFrameUnit SiegeUnitOf(int slot) {
  TMapFrameUnit u;
  const TGarNpc* g = HumManage ? HumManage->Engine(slot) : nullptr;
  if (!g) return u;
  u.Exists = true;
  u.X = g->MapX;
  u.Y = g->MapY;
  u.Name = g->EngineName;
  u.BodyId = g->BodyId;
  return u;
}

// The war's first army defends, its second attacks.
uint8_t WarArmyOfPlayer() {
  // A player without an army must leave here; otherwise army id 0 could match a defender or
  // attacker id that is also 0. The result is 1 for the defender, 2 for the attacker and 0 for
  // neither.
  if (!Player || !OrganBattleManage || Player->ArmyId == 0) return 0;
  const auto army = uint32_t(Player->ArmyId);
  if (army == OrganBattleManage->DefenderArmyId) return 1;
  if (army == OrganBattleManage->AttackerArmyId) return 2;
  return 0;
}

}  // namespace

void WireMapFrame() {
  MapFrameHooks.ProgramFolder = [] { return ProgramFolder(); };
  MapFrameHooks.PlayerScene = [] { return Player ? Player->SceneNumber : uint16_t{0}; };
  MapFrameHooks.PlayerPosition = [](int32_t& x, int32_t& y) {
    // On false, x and y are left untouched, so the caller must check the answer first.
    if (!Player) return false;
    x = Player->MapX;
    y = Player->MapY;
    return true;
  };
  MapFrameHooks.PlayerName = [] { return Player ? Player->Name : std::string(); };
  MapFrameHooks.PlayerFighting = [] { return Player && Player->InFight != 0; };
  // Either reason is enough: the player sits on a fixed seat, or the war room list is shown.
  // Seated and SeatLink are both tested before the seat's kind is read.
  MapFrameHooks.WalkRefused = [] {
    const bool fixedSeat =
        Player && Player->Seated && Player->SeatLink && Player->SeatLink->SeatKind == kFixedSeatKind;
    return fixedSeat || WindowKinds().Shown("TZW_WarRoomListForm");
  };
  MapFrameHooks.CityWarOn = [] { return Player && Player->WarCityNo != 0; };
  MapFrameHooks.WalkToMapPoint = [](int32_t x, int32_t y) {
    if (Player) Player->WalkToMapPoint(x, y);
  };
  // The running navigation is stopped before the new one starts; in the reverse order the stop
  // would hit the new route.
  MapFrameHooks.NavigateTo = [](uint16_t scene, int32_t x, int32_t y) {
    if (LineSwitchHooks.StopNavigation) LineSwitchHooks.StopNavigation();
    if (PeripheryHooks.StartNavigation) PeripheryHooks.StartNavigation(scene, x, y);
  };
  MapFrameHooks.Npc = NpcOf;
  MapFrameHooks.ArmyMember = ArmyMemberOf;
  MapFrameHooks.SiegeUnit = SiegeUnitOf;
  MapFrameHooks.PlayerBattleSide = [] { return Player ? Player->BattleSide : uint8_t{0}; };
  MapFrameHooks.PlayerWarArmy = WarArmyOfPlayer;
  // The defaults differ when there is no switch manager: doors and maps count as on, the army
  // feature as off. With a manager, a door must be both not switched off and available.
  MapFrameHooks.DoorShown = [](uint16_t scene, uint8_t door) {
    if (!FuncsManage) return true;
    return !FuncsManage->IsDoorSwitchedOff(scene, door) && FuncsManage->IsDoorAvailable(scene, door);
  };
  MapFrameHooks.MapSwitchOn = [](uint16_t key) { return !FuncsManage || FuncsManage->MapSwitchOn(key) != 0; };
  MapFrameHooks.ArmyFeatureOn = [] { return FuncsManage && FuncsManage->Flag(kArmyFeatureFlag) != 0; };
  MapFrameHooks.ShowMessage = [](const std::string& text, uint32_t ms) {
    if (DialogBox) DialogBox->ShowText(text, int32_t(ms), false, false);
  };
  MapFrameHooks.RisingNotice = [](const std::string& text) {
    if (MsgFlash) MsgFlash->AddMessage(text, 16, 0xFFFFFF, 0);
  };
  // A scene change shows the new map and forgets the battle's markers.
  reply_seams::Map.SetMinimapMap = [] {
    if (!se_MapFrame) return;
    // The old battle's markers go before the new map is shown, so they are not drawn over it.
    se_MapFrame->HideBattleMarkers();
    se_MapFrame->ShowMap(Map.get(), false);
  };
  // Leaving the army battle's scene.
  reply_seams::Map.ClearWarMarkers = [] {
    if (se_MapFrame) se_MapFrame->ClearWarMarkers();
  };
  // Members are added only while the player is in the battle scene, but removal below has no such
  // test, so a figure can still be taken off after the scene has changed.
  character_seams::WorldPlayerHooks.AddArmyMember = [](THuman& figure) {
    if (se_MapFrame && Player && Player->SceneNumber == Tse_MapFrame::kBattleScene)
      se_MapFrame->AddArmyMember(figure.Id);
  };
  character_seams::WorldPlayerHooks.RemoveArmyMember = [](int32_t id) {
    if (se_MapFrame) se_MapFrame->RemoveArmyMember(id);
  };
  // A dungeon's small map is not kept for the next login.
  HandleResetStep(TResetStep::MapFrameSceneStep, "Tse_MapFrame dungeon", [] {
    if (se_MapFrame) se_MapFrame->ClearSmallMap();
  });
  HandleResetStep(TResetStep::MapFrameReset, "Tse_MapFrame", [] {
    if (se_MapFrame) se_MapFrame->ResetPlacement();
  });
}

TSe_Component* BuildMapFrame(TForm1&) {
  // The early return matters beyond saving work: going on would wrap GatherWindowSettings once
  // more on each call.
  if (se_MapFrame) return se_MapFrame.get();
  se_MapFrame = std::make_unique<Tse_MapFrame>();
  if (ConfigManage) {
    // The minimap's zoom is kept between runs.
    auto previous = std::move(ConfigManage->GatherWindowSettings);
    // Extends the hook instead of replacing it: the earlier handler is moved out, kept in the
    // lambda and run first, then the zoom is stored. Both globals are tested again because this
    // runs long after the build, when either may be gone.
    ConfigManage->GatherWindowSettings = [previous](TPlayerWindowSettings& w) {
      if (previous) previous(w);
      if (ConfigManage && se_MapFrame) ConfigManage->MinimapScale = se_MapFrame->SmallMap.Scale;
    };
  }
  return se_MapFrame.get();
}
