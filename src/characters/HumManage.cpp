/*
 * Holds the current map's figures in 1-based slot tables and translates between pick index, kind
 * and slot. Player ids reach their slot through IdIndex, which SetId maintains, so an id must be
 * changed through SetId and not by assignment. A hover is stored as a pick; a click copies it,
 * finds the figure and runs the hooks for its kind. The highest-slot fields bound the loops, but
 * slots below them may be empty, so each pointer is tested.
 */
#include "characters/HumManage.h"

#include <cstdlib>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/FigureSigns.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "characters/WorldPlayerSeams.h"
#include "map/Map.h"
#include "widgets/fMouse.h"

namespace cs = character_seams;

THumManage::THumManage() {
  const auto find = [](const std::string& name) {
    // Without a picture hook the handle is -1, the same as the fields' default.
    return cs::PictureHooks.Find ? cs::PictureHooks.Find(name) : -1;
  };
  const auto load = [&](const std::string& name) {
    // Falls back to a plain lookup when no loader is hooked up.
    return cs::PictureHooks.LoadFromPic ? cs::PictureHooks.LoadFromPic(name) : find(name);
  };
  HumPicture = find("Hum1");
  for (int i = 1; i <= 4; ++i) HeadPictures[i] = find("head" + std::to_string(i));
  for (int i = 1; i <= 7; ++i) {
    FacePictures[i] = find("f00" + std::to_string(i));
    SmallFacePictures[i] = find("sf00" + std::to_string(i));
  }
  ShadowPicture = find("Shadow");
  HorseShadowPicture = load("Horse_Shadow");
  MonsterShadowPicture = load("Monster_Shadow");
  LeaderIcon = find("icon_Leader_s");
  FanIcon = find("icon_Fan_s");
  OverlayPictures[51] = find("icon_KillEmyNum");
  OverlayPictures[52] = find("icon_DeadMan");
  OverlayPictures[53] = find("FrameTtitle1");
  OverlayPictures[54] = find("FrameTtitl2e");
  CampPicture = find("Camp");
  GuestWarPicture = find("icon_GuestWar");
  CreateTick = cs::Ticks();
}

// Each test relies on the ones before it having failed, so their order matters. The ranges after
// the generals shift with N: for N = 10, pick 1914 is ground object 10, 1915 is engine 1 and 2115
// is troop 1.
THumManage::TPick THumManage::DecodePick(int32_t Pick, int32_t N) {
  if (Pick < 0) return {0, 0, true};
  if (Pick == 0) return {kKindLocalPlayer, 0, true};
  // Placed figures keep a range of their own, clear of the map NPCs, generals and ground objects.
  if (Pick >= kPlacedPick && Pick <= kPlacedPick + kPlaced) return {kKindMonster, Pick - kPlacedPick, true};
  if (Pick <= 1800) return {kKindPlayer, Pick, true};
  if (Pick <= 1900) return {kKindMapNpc, Pick - 1800, true};
  if (Pick <= 1904) return {kKindGeneral, Pick - 1900, true};
  if (Pick <= 1904 + N) return {kKindGroundObject, Pick - 1904, true};
  if (Pick <= 2104 + N) return {kKindEngine, Pick - 1904 - N, true};
  if (Pick <= 2114 + N) return {kKindForeignNpc, Pick - 2104 - N, true};
  // Past the last range; Known false makes the setters below keep their former slot.
  return {0, 0, false};
}

int32_t THumManage::GroundCount() const {
  return Map ? Map->GroundObjectCount() : 0;
}

int32_t THumManage::FindHumanSlot(int32_t Id) const {
  const auto it = IdIndex.find(Id);
  // Slots start at 1, so 0 can stand for an unknown id.
  return it == IdIndex.end() ? 0 : it->second;
}

int32_t THumManage::SlotForHuman(int32_t Id) const {
  // The whole table is searched for the id before a free slot is considered; otherwise a player in
  // slot 9 would get a second figure once slot 3 fell empty.
  for (int i = 1; i <= kPlayers; ++i)
    if (Players[i] && Players[i]->Id == Id) return i;
  for (int i = 1; i <= kPlayers; ++i)
    if (!Players[i]) return i;
  return 0;
}

TPlayers* THumManage::ShowPlayer(int32_t Id) {
  const int32_t slot = SlotForHuman(Id);
  if (slot == 0) return nullptr;
  if (!Players[slot]) {
    Players[slot] = std::make_unique<TPlayers>(slot);
    if (slot > HighestPlayerSlot) HighestPlayerSlot = slot;
  }
  Players[slot]->Present = 1;
  // Goes through SetId so that a new or reused slot is entered in the index.
  Players[slot]->SetId(Id);
  return Players[slot].get();
}

void THumManage::IndexId(int32_t OldId, int32_t NewId, int32_t Slot) {
  const auto it = IdIndex.find(OldId);
  // The old entry goes only if it still names this slot. If the id has meanwhile been indexed at
  // another slot, that newer entry must survive.
  if (it != IdIndex.end() && it->second == Slot) IdIndex.erase(it);
  // Id 0 means no player and is not indexed.
  if (NewId != 0) IdIndex[NewId] = Slot;
}

void TPlayers::DblClick() {
  cs::Call(cs::PlayerHooks.WhisperTo, Name);
}

void TPlayers::SetId(int32_t NewId) {
  // A slot taken by another player loses the sign of the one before.
  if (NewId != Id)
    if (std::unique_ptr<TLight>* sign = figure_signs::Of(PickIndex)) sign->reset();
  // Must run while Id still holds the old value, which IndexId needs to drop the old entry.
  // Figures outside the player slots stay out of the index.
  if (HumManage && PickIndex >= 1 && PickIndex <= THumManage::kPlayers)
    HumManage->IndexId(Id, NewId, PickIndex);
  Id = NewId;
}

void THumManage::RemoveHuman(int32_t Id) {
  const int32_t slot = FindHumanSlot(Id);
  // The slot comes from the index, so an id missing there removes nothing.
  if (slot == 0) return;
  if (Player && Player->SceneNumber == 47103)  // the army battle drops the member's marker
    character_seams::Call(character_seams::WorldPlayerHooks.RemoveArmyMember, Id);
  IdIndex.erase(Id);
  Players[slot].reset();
  // The freed slot may have been the highest, so the loop bound is worked out again.
  RecountHumans();
}

void THumManage::ClearHumans() {
  for (auto& p : Players) p.reset();
  ClearFireworks();
  IdIndex.clear();
  HighestPlayerSlot = 0;
}

void THumManage::FreeGarNpcs() {
  for (auto& e : Engines) e.reset();
  // The list holds engine slots, which name nothing once the engines are freed.
  WreckList = {};
  HighestEngineSlot = 0;
}

void THumManage::FreeForeignNpcs() {
  for (auto& f : ForeignNpcs) f.reset();
  ForeignCount = 0;
}

void THumManage::RecountHumans() {
  HighestPlayerSlot = 0;
  // Searches from the top, so the first filled slot found is the answer: players in 3 and 8 give
  // 8.
  for (int i = kPlayers; i >= 1; --i)
    if (Players[i]) {
      HighestPlayerSlot = i;
      break;
    }
}

void THumManage::RecountEngines() {
  HighestEngineSlot = 0;
  for (int i = kEngines; i >= 1; --i)
    if (Engines[i]) {
      HighestEngineSlot = i;
      break;
    }
}

void THumManage::SetHoverPick(int32_t Pick) {
  HoverPick = Pick;
  // The ground-object count is read at each call because the ranges depend on the current map.
  const TPick p = DecodePick(Pick, GroundCount());
  HoverValid = Pick >= 0;
  HoverKind = p.Kind;
  // A negative or unknown pick leaves the old slot in place, so HoverSlot means something only
  // together with HoverValid and HoverKind.
  if (p.Known && Pick >= 0) HoverSlot = p.Slot;
}

void THumManage::SetClickPick(int32_t Pick) {
  ClickPick = Pick;
  const TPick p = DecodePick(Pick, GroundCount());
  ClickValid = Pick >= 0;
  ClickKind = p.Kind;
  if (p.Known && Pick >= 0) ClickSlot = p.Slot;
}

THuman* THumManage::FigureAt(int32_t Pick) {
  const TPick p = DecodePick(Pick, GroundCount());
  if (Pick < 0 || !p.Known) return nullptr;
  switch (p.Kind) {
    case kKindLocalPlayer:
      return Player.get();
    case kKindPlayer:
      return Players[p.Slot].get();
    case kKindMapNpc:
      // MapNpcs are borrowed pointers, and those past the count are not handed out.
      return p.Slot <= MapNpcCount ? MapNpcs[p.Slot] : nullptr;
    case kKindGeneral:
      return Player ? Player->Generals[p.Slot].get() : nullptr;
    case kKindEngine:
      return Engines[p.Slot].get();
    case kKindForeignNpc:
      return ForeignNpcs[p.Slot].get();
    case kKindMonster:
      return PlacedFigures[size_t(p.Slot)].get();
    // Ground objects have a pick range but no THuman, so they end here as null.
    default:
      return nullptr;
  }
}

void THumManage::ClearClickMarks() {
  // Also drops the clicked pick, which is why callers set the new one after this call and not
  // before.
  SetClickPick(-1);
  if (Player) {
    Player->Clicked = 0;
    for (int i = 1; i <= 4; ++i)
      if (i <= Player->GeneralCount && Player->Generals[i]) Player->Generals[i]->Clicked = 0;
  }
  for (int i = 1; i <= HighestPlayerSlot; ++i)
    if (Players[i]) Players[i]->Clicked = 0;
  for (int i = 1; i <= MapNpcCount && i <= kMapNpcs; ++i)
    if (MapNpcs[i]) MapNpcs[i]->Clicked = 0;
  for (int i = 1; i <= HighestEngineSlot; ++i)
    if (Engines[i]) Engines[i]->Clicked = 0;
  for (int i = 1; i <= ForeignCount && i <= kForeign; ++i)
    if (ForeignNpcs[i]) ForeignNpcs[i]->Clicked = 0;
}

void THumManage::ClickHovered() {
  if (!cs::ShellHooks.InWorld || !cs::ShellHooks.InWorld()) return;
  ClearClickMarks();
  // A click on empty ground still clears the earlier marks.
  if (!HoverValid) return;
  SetClickPick(HoverPick);
  if (THuman* f = FigureAt(ClickPick)) RunClick(*f);
}

void THumManage::DblClickHovered() {
  ClearClickMarks();
  SetClickPick(HoverPick);
  // With nothing hovered the pick is -1 and FigureAt gives null, so no separate test is needed.
  if (THuman* f = FigureAt(ClickPick)) f->DblClick();
}

void THumManage::RunClick(THuman& Figure) {
  Figure.Clicked = 1;
  // Uses up the press before any hook runs.
  if (fMouse) fMouse->Pressed = false;
  // Mode and fight state are read once, so a hook that changes the cursor does not alter the tests
  // further down.
  const uint8_t mode = cs::HudHooks.CursorMode ? cs::HudHooks.CursorMode() : 0;
  if (mode == 18) cs::Call(cs::OtherHooks.ShowArmyWindow);
  const bool fighting = figure_services::CurrentWorld().InFight;
  switch (ClickKind) {
    case kKindLocalPlayer:
      cs::Call(cs::HudHooks.UseOnSelf);
      break;
    case kKindPlayer: {
      const auto& o = cs::OtherHooks;
      const auto& f = cs::FightHooks;
      // These hooks run in a fixed order whatever the cursor mode, without being told it, and one
      // does not stop the next. Using an item comes between the two groups and is left out during
      // a fight.
      for (const auto* step :
           {&o.JoinClickedTeam, &o.InviteClickedPlayer, &f.PkClickedPlayer, &f.JoinClickedFight})
        cs::Call(*step);
      if (!fighting) cs::Call(cs::HudHooks.UseOnClickedPlayer);
      for (const auto* step :
           {&f.WatchClickedFight, &o.TradeClickedPlayer, &o.GeneralTradeClickedPlayer,
            &o.PlusTradeClickedPlayer, &o.FriendClickedPlayer, &o.GmAskClickedPlayer, &o.GmMuteClickedPlayer,
            &o.GmUnmuteClickedPlayer, &o.ArmyClickedPlayer, &f.AttackClickedOrganRival,
            &f.AttackClickedOrganRival2, &f.AttackClickedCityRival, &f.AttackClickedPrepRival,
            &f.AttackClickedCampRival})
        cs::Call(*step);
      break;
    }
    case kKindMapNpc: {
      // A GM body gets no reaction from map NPCs, not even the walk toward them.
      if (Player && cs::IsGmBody(Player->Id)) break;
      const int32_t px = Player ? Player->MapX : 0, py = Player ? Player->MapY : 0;
      // Within 300 units on both axes the NPC can be used; farther off, the click becomes a walk
      // to the mouse.
      if (std::abs(Figure.MapX - px) <= 300 && std::abs(Figure.MapY - py) <= 300) {
        cs::Call(cs::FightHooks.PkClickedNpc);
        if (mode == 4) cs::Call(cs::FightHooks.JoinClickedNpcFight);
        // A plain click reaches the NPC only while the local player stands idle, or when there is
        // no local player.
        if (mode == 0 && (!Player || Player->Idle)) cs::Call(cs::WorldHooks.ClickNpc, ClickSlot);
      } else {
        cs::Call(cs::WorldHooks.WalkToMouse);
      }
      break;
    }
    case kKindGeneral:
      if (!fighting) cs::Call(cs::HudHooks.UseOnGeneral, ClickSlot);
      break;
    case kKindEngine:
      cs::Call(cs::WorldHooks.ClickEngine);
      break;
    case kKindForeignNpc:
      cs::Call(cs::WorldHooks.ClickForeignNpc);
      break;
    default:
      break;
  }
}

void THumManage::TickAll() {
  // With the connection lost nothing ticks, so all figures freeze where they are.
  if (cs::ShellHooks.ConnectionLost && cs::ShellHooks.ConnectionLost()) return;
  if (Player) {
    Player->Tick();
    for (int i = 1; i <= 4; ++i)
      if (Player->Generals[i] && Player->Generals[i]->Id != 0) Player->Generals[i]->Tick();
  }
  // The generals of other players tick before their owners, while the local player ticks before
  // his own. They are looked up by order, and slot 0 means that no general holds it.
  for (int i = 1; i <= HighestPlayerSlot; ++i)
    if (Players[i])
      for (int order = 1; order <= Players[i]->GeneralCount && order <= 4; ++order)
        if (const int32_t slot = Players[i]->FindGeneralByOrder(order); slot != 0)
          Players[i]->General(slot)->Tick();
  for (int i = 1; i <= HighestPlayerSlot; ++i)
    if (Players[i]) Players[i]->Tick();
  for (int i = 1; i <= MapNpcCount && i <= kMapNpcs; ++i)
    if (MapNpcs[i]) MapNpcs[i]->Tick();
  for (auto& f : PlacedFigures)
    if (f) f->Tick();
  // Engines that are not present skip their tick, unlike the troops below, which tick whenever
  // their slot is filled.
  for (int i = 1; i <= HighestEngineSlot; ++i)
    if (Engines[i] && Engines[i]->Present) Engines[i]->Tick();
  // Troops walk the routes that 41/21 plans for them.
  for (int i = 1; i <= ForeignCount && i <= kForeign; ++i)
    if (ForeignNpcs[i]) ForeignNpcs[i]->Tick();
}
