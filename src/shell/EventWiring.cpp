/*
 * Connects the map event engine, EventManage, to the figures, the player, the connection, the
 * input code and the interface. The engine reaches the world through the Figures and Shell hooks;
 * replies, clicks and services reach the engine through seams of their own, many of which just
 * read or set its flags. WireEvents installs all of these, while WireEventSwitches is called
 * separately for the switch changes. The hooks look their globals up when they run, so most owners
 * may be made later or be gone; the holder of the map NPCs is made here if absent.
 */
#include "shell/EventWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "characters/PromptSeams.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "hud/Se_ReFillForm.h"
#include "items/BankSeams.h"
#include "items/GroundSeams.h"
#include "map/CY_Door.h"
#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "map/Map.h"
#include "map/se_MapFrame.h"
#include "net/Dispatcher.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "net/SceneSetOrMap.h"
#include "platform/Clock.h"
#include "shell/FCtrl.h"
#include "shell/FuncsManage.h"
#include "shell/MainInputHooks.h"
#include "shell/Ogg.h"
#include "shell/ResetToLogin.h"
#include "shell/TimeManage.h"
#include "social/SocialSeams.h"
#include "tables/FSceneSet.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/WidgetHooks.h"
#include "widgets/WindowKinds.h"
#include "widgets/fMouse.h"

namespace es = event_engine_seams;

namespace {

constexpr uint32_t kBumpPauseMs = 6000;

// May return null, so callers must test the result before using it.
TMapNpc* Npc(int slot) {
  return MapNpcFigures ? MapNpcFigures->At(slot) : nullptr;
}

// 22/x names map NPCs by slot 1..100; the monster list's figures are not built here.
// 22/12..22/14 name the figures the server placed (22/11, 22/15); the others the map's NPCs.
TMapNpc* MessageNpc(bool extra, int slot) {
  // Placed figures take slots 0 up to and including kPlaced, while the map's NPCs start at 1. Slot
  // 0, which SpeakerOf fills for a talk, therefore cannot be reached by a message.
  if (extra) {
    if (!HumManage || slot < 0 || slot > THumManage::kPlaced) return nullptr;
    return HumManage->PlacedFigures[size_t(slot)].get();
  }
  return slot < 1 ? nullptr : Npc(slot);
}

// The engine gets a copy, so it has to ask again to see later changes. Exists is set only when the
// slot holds a figure; otherwise the view keeps its default values.
es::TNpcView ViewOf(int slot) {
  es::TNpcView v;
  const TMapNpc* n = Npc(slot);
  if (!n) return v;
  v.Exists = true;
  v.X = n->MapX;
  v.Y = n->MapY;
  v.HideMode = n->HideMode;
  v.IdleAction = n->IdleActionCode();
  v.Idle = n->Idle != 0;
  v.Action = n->Action;
  v.NpcNo = n->NpcNo;
  v.Id = n->Id;
  v.NpcKind = n->NpcKind;
  v.ShowName = n->ShowName != 0;
  // BumpedBefore keeps out an NPC that was never bumped, whose LastBumpTime means nothing. A bump
  // 5999 ms ago still counts as waiting, one 6000 ms ago no longer does.
  v.BumpWaiting = n->BumpedBefore && character_seams::Ticks() - n->LastBumpTime < kBumpPauseMs;
  v.AppearTick = n->AppearTick;
  v.Name = n->Name;
  return v;
}

es::TPlayerView PlayerView() {
  es::TPlayerView v;
  if (!Player) return v;
  v.Id = Player->Id;
  v.X = Player->MapX;
  v.Y = Player->MapY;
  v.MapNo = Player->MapNo;
  v.SceneNo = SceneSetOrMap(Player->SceneNumber, Player->MapNo);
  v.FightState = Player->FightState;
  v.MapKind = Player->MapKind;
  v.PartyRole = Player->PartyRole;
  v.BusyState = Player->BusyState;
  v.ItemStallOpen = Player->ItemStallOpen != 0;
  v.Idle = Player->Idle != 0;
  // Sex comes through the hook that WirePlayerEventValues installs, which returns BodySet; it is 0
  // while that hook is unset.
  v.Sex = event_seams::Player.Sex ? event_seams::Player.Sex() : 0;
  v.Name = Player->Name;
  v.LeaderId = Player->TeamLeaderId;
  v.GmKind = character_seams::ShellHooks.GmKindOf ? character_seams::ShellHooks.GmKindOf(Player->Id) : 0;
  return v;
}

// Sets the player down at a pixel position without a walk. Position, cell, map kind and screen
// position have to change together, or parts of the game would still place him at the old spot.
void MovePlayer(uint16_t mapNo, uint16_t sceneNo, int32_t x, int32_t y) {
  if (!Player) return;
  Player->MapNo = mapNo;
  Player->SceneNumber = sceneNo;
  Player->PlaceAt(x, y);
  // The target cell is made equal to the current one, so no unfinished step leads back toward the
  // old place. The cell is the pixel position divided by the cell size, with the remainder
  // dropped.
  Player->CellX = Player->TargetCellX = x / TMap::kCellPixels;
  Player->CellY = Player->TargetCellY = y / TMap::kCellPixels;
  Player->ApplyMapKind(mapNo);
  // The old route belongs to the place he left and must not be walked on from here.
  Player->RouteLength = Player->RouteIndex = 0;
  Player->Idle = 1;
  if (Map) {
    // Screen position is map position less the view's origin: x 500 with ViewX 320 gives 180.
    // Without a map the old value stays.
    Player->ScreenX = x - Map->ViewX;
    Player->ScreenY = y - Map->ViewY;
  }
  Player->PlaceGeneralsAround(x, y);
}

// Turns the player and his generals 1 to 4 toward the NPC and then, if asked, the NPC as well. The
// generals turn even if the NPC does not.
void FaceEachOther(int slot, uint8_t sub, bool turnNpc) {
  TMapNpc* npc = Npc(slot);
  if (!npc || !Player) return;
  Player->SetAction(8);
  Player->FaceToward(npc->MapX, npc->MapY);
  for (int i = 1; i <= 4; ++i) {
    if (THuman* g = Player->General(i)) {
      g->SetAction(8);
      g->FaceToward(npc->MapX, npc->MapY);
    }
  }
  // An NPC in any action other than 0 or 8 is left alone, so its action is not cut short.
  if (!turnNpc || (npc->Action != 0 && npc->Action != 8)) return;
  if (sub == 0) {
    npc->SetAction(8);
    npc->FaceToward(Player->MapX, Player->MapY);
  } else {
    // A sub other than 0 picks a fixed sprite row instead of a turn toward the player: 1 gives row
    // 8, 3 gives row 10.
    npc->SpriteRow = static_cast<uint8_t>(sub + 7);
  }
}

// Describes who speaks in a talk. Slot 0 with an NPC number stands for a speaker without a slot of
// its own on the map; figure 0 is shared by such speakers and takes the look of npcNo at each
// call. If no figure is found, the speaker keeps its default values.
TSpeaker SpeakerOf(int slot, uint16_t npcNo) {
  TSpeaker s;
  TMapNpc* npc = Npc(slot);
  if (slot == 0 && npcNo != 0 && MapNpcFigures) {
    // Figure 0 is entered with an empty role at 0,0 only if it is not there yet; LoadNpcLook then
    // gives it its look.
    if (!npc) npc = &MapNpcFigures->Enter(0, TRole{}, 0, 0);
    npc->LoadNpcLook(npcNo);
  }
  if (!npc) return s;
  s.Id = npc->Id;
  s.Kind = kKindMapNpc;
  s.Name = npc->Name;
  s.NpcPicture = npc->NpcNo;
  return s;
}

void WireFigures() {
  auto& f = es::Figures;
  f.EnterNpc = [](int slot, const TRole& role, int32_t x, int32_t y) {
    if (MapNpcFigures) MapNpcFigures->Enter(slot, role, x, y);
  };
  // The map's own NPCs and the figures the server placed have separate owners, so both must be
  // cleared.
  f.FreeNpcs = [] {
    if (MapNpcFigures) MapNpcFigures->Clear();
    if (HumManage) HumManage->FreePlacedFigures();
  };
  f.Npc = ViewOf;
  f.Condition = [](const TCondition& c) { return Player ? Player->EvaluateCondition(c) : uint8_t{0}; };
  f.PromptTick = [](int slot) {
    const TMapNpc* n = Npc(slot);
    return n ? n->PromptTick : 0u;
  };
  f.SetPromptLights = [](int slot, uint8_t kind) {
    if (TMapNpc* n = Npc(slot)) n->SetPromptLights(kind);
  };
  f.StampPrompt = [](int slot, uint8_t fulfilled) {
    if (TMapNpc* n = Npc(slot)) {
      n->PromptTick = platform::GetTickCount();
      n->AreaState = fulfilled;
    }
  };
  f.HoldForTalk = [](int slot, bool held) {
    if (TMapNpc* n = Npc(slot)) n->HeldForTalk = held ? 1 : 0;
  };
  f.StampBump = [](int slot) {
    if (TMapNpc* n = Npc(slot)) {
      // This must be the clock ViewOf subtracts from for BumpWaiting; StampPrompt uses the
      // platform's tick count instead.
      n->LastBumpTime = character_seams::Ticks();
      n->BumpedBefore = true;
    }
  };
  f.Player = PlayerView;
  f.MovePlayer = MovePlayer;
  // Only the valid marks are lowered; the picks themselves are not touched.
  f.DropPicks = [] {
    if (!HumManage) return;
    HumManage->HoverValid = 0;
    HumManage->ClickValid = 0;
  };
  f.NpcWalkTo = [](int slot, int32_t x, int32_t y, bool wait) {
    if (TMapNpc* n = Npc(slot)) {
      n->WalkTo(x, y);
      // Without wait, a WaitArrival that is already set stays set.
      if (wait) n->WaitArrival = 1;
    }
  };
  f.NpcPlaceAt = [](int slot, int32_t x, int32_t y) {
    if (TMapNpc* n = Npc(slot)) n->PlaceAt(x, y);
  };
  f.NpcHideForRespawn = [](int slot, uint32_t ms) {
    if (TMapNpc* n = Npc(slot)) n->HideForRespawn(ms);
  };
  f.NpcVanishAfter = [](int slot, uint32_t ms) {
    if (TMapNpc* n = Npc(slot)) n->VanishAfter(ms);
  };
  f.FaceEachOther = FaceEachOther;
  f.PlayerStands = [] {
    if (Player) Player->SetAction(8);
  };
  f.NpcRow = [](int slot) {
    const TMapNpc* n = Npc(slot);
    return n ? n->SpriteRow : uint8_t{0};
  };
  f.SetNpcRow = [](int slot, uint8_t row) {
    if (TMapNpc* n = Npc(slot)) n->SpriteRow = row;
  };
  f.SpeakerFromNpc = SpeakerOf;
  // A quest's marks are its step counter.
  f.QuestMarks = [](int slot, uint8_t& marks) {
    // Quest slots run from 1 to 40. A slot outside them or without a quest gives false and leaves
    // marks as the caller had it.
    if (!Player || slot < 1 || slot > 40 || Player->QuestSlots[size_t(slot)].QuestId == 0) return false;
    marks = TPlayer::QuestStep(Player->QuestSlots[size_t(slot)]);
    return true;
  };
  f.SetQuestMarks = [](int slot, uint8_t marks) {
    if (!Player || slot < 1 || slot > 40) return;
    // The step is assigned in place, inside the quest slot, and QuestListChanged then records that
    // the list is no longer the same.
    TPlayer::QuestStep(Player->QuestSlots[size_t(slot)]) = marks;
    Player->QuestListChanged = 1;
  };
  f.WorldPlayer = [](int32_t id, std::string& name, uint8_t& sex) {
    // Sex is cleared first but the name is not, so for an unknown player the caller gets sex 0 and
    // keeps the name it passed in. Only slots above 0 count as found.
    sex = 0;
    const int32_t slot = WHumManage ? WHumManage->FindWorldSlot(id) : 0;
    if (const TWorldPlayer* w = slot > 0 ? WHumManage->Entry(slot) : nullptr) {
      name = w->Name;
      sex = w->BodySet;
    }
  };
  f.StartEventNavigation = [](uint16_t mapNo, int32_t x, int32_t y) {
    if (!Player) return;
    // Marked before the navigation starts, and also when no navigation hook is set.
    Player->NavByEvent = 1;
    if (PeripheryHooks.StartNavigation) PeripheryHooks.StartNavigation(mapNo, x, y);
  };
}

void WireShell() {
  auto& s = es::Shell;
  // Without FuncsManage a door counts as available and, in the next hook, as not switched off, so
  // the missing switches close nothing.
  s.DoorAvailable = [](uint16_t scene, uint8_t door) {
    return !FuncsManage || FuncsManage->IsDoorAvailable(scene, door);
  };
  s.DoorSwitchedOff = [](uint16_t scene, uint8_t door) {
    return FuncsManage && FuncsManage->IsDoorSwitchedOff(scene, door);
  };
  // Flag byte 1 opens the A areas, flag byte 4 the B area (the two bytes the engine reads).
  s.AreaSwitch = [](char which) { return FuncsManage && FuncsManage->Flag(which == 'A' ? 1 : 4) != 0; };
  s.MovieState = [] { return FCtrl ? FCtrl->MovieState : uint8_t{0}; };
  s.SetMovieState = [](uint8_t state) {
    if (FCtrl) FCtrl->MovieState = state;
  };
  s.PlaySceneMusic = [](uint16_t scene) {
    if (!FSceneSet || !Ogg) return;
    const std::string file = FSceneSet->MusicFile(scene);
    // A scene without a music file leaves the current music as it is.
    if (!file.empty()) Ogg->PlayMusic(file);
  };
}

// Blocked counts as busy too, so input stays held while the engine waits even if no event is
// running.
bool EngineBusy() {
  return EventManage && (EventManage->EventRunning || EventManage->Blocked);
}

void WireEventFlags() {
  using event_seams::EventFlag;
  auto& e = event_seams::Event;
  // The seam's flag names differ from the engine's fields. Running in particular is ZonesPaused,
  // while the running event itself is Busy; Lock is ServiceOpen.
  e.Flag = [](EventFlag flag) {
    if (!EventManage) return false;
    switch (flag) {
      case EventFlag::Busy:
        return EventManage->EventRunning;
      case EventFlag::Hold:
        return EventManage->Blocked;
      case EventFlag::Done:
        return EventManage->EndRequest;
      case EventFlag::Running:
        return EventManage->ZonesPaused;
      case EventFlag::Lock:
        return EventManage->ServiceOpen;
    }
    return false;
  };
  e.SetFlag = [](EventFlag flag, bool on) {
    if (!EventManage) return;
    // The flag's numeric value picks the entry, so this order must follow the declaration of
    // EventFlag and agree with the switch in Flag. A new flag has to be added in both places.
    bool* field[] = {&EventManage->EventRunning, &EventManage->Blocked, &EventManage->EndRequest,
                     &EventManage->ZonesPaused, &EventManage->ServiceOpen};
    *field[static_cast<size_t>(flag)] = on;
  };
  e.SetResult = [](const event_seams::EventResult& r) {
    // The values are matched by position, so their order must stay that of Result's fields.
    if (EventManage) EventManage->Result = {r.Phase, r.Kind, r.Object, r.Flag, r.Amount, r.FollowUp};
  };
  e.Inter_RunResults = [] {
    if (EventManage) EventManage->Inter_RunResults();
  };
  e.ClickState = [] { return EventManage ? EventManage->TriggerKind : uint8_t{0}; };
  e.SetClickState = [](uint8_t kind) {
    if (EventManage) EventManage->TriggerKind = kind;
  };
  e.StampEventNpc = [] {
    // Stamps the NPC the event serves, CurrentNpc, which is kept apart from the clicked one in
    // TriggerNpc.
    if (EventManage && es::Figures.StampBump) es::Figures.StampBump(EventManage->CurrentNpc);
  };
  e.ClearTalkTexts = [] {
    if (!EventManage) return;
    EventManage->NpcTalkText.clear();
    EventManage->PlayerTalkText.clear();
  };
  e.ReleaseClickedNpc = [] {
    if (!EventManage) return;
    // The hold is lifted before TriggerNpc is cleared, because that slot number is what finds the
    // NPC.
    if (TMapNpc* n = Npc(EventManage->TriggerNpc)) n->HeldForTalk = 0;
    EventManage->TriggerNpc = 0;
  };
  e.ClickedNpcId = [] {
    const TMapNpc* n = EventManage ? Npc(EventManage->TriggerNpc) : nullptr;
    // This is the NPC's number; ClickedNpcIndex gives its slot.
    return n ? int32_t{n->NpcNo} : 0;
  };
  e.ClickedNpcIndex = [] { return EventManage ? int32_t{EventManage->TriggerNpc} : 0; };
  e.CurrentEventKind = [] { return EventManage ? EventManage->TriggerKind : uint8_t{0}; };
  e.EventNpcId = [] {
    const TMapNpc* n = EventManage ? Npc(EventManage->CurrentNpc) : nullptr;
    return n ? int32_t{n->NpcNo} : 0;
  };
  e.HideInterForm = [] { WindowKinds().HideIfShown("TInterForm"); };
}

// A scene change comes in two steps: TakePendingScene hands the destination to the engine, and
// MoveToPendingScene enters it later. On the way the map number is cut to 16 bits and the entry to
// 8.
void WireSceneChange() {
  auto& m = reply_seams::Map;
  m.TakePendingScene = [](const std::string& name, uint32_t mapNo, uint16_t sceneSet, uint32_t x, uint32_t y,
                          int32_t entry) {
    if (EventManage)
      EventManage->TakePendingScene(name, static_cast<uint16_t>(mapNo), sceneSet, static_cast<int32_t>(x),
                                    static_cast<int32_t>(y), static_cast<uint8_t>(entry));
  };
  m.MoveToPendingScene = [] {
    if (EventManage) EventManage->EnterPendingScene();
  };
  m.ShowSceneName = [] {
    if (EventManage) EventManage->ShowSceneName();
  };
  m.ClearEventRunning = [] {
    if (EventManage) EventManage->EventRunning = false;
  };
  m.SetSceneChanging = [](bool on) {
    if (EventManage) EventManage->SceneChanging = on;
  };
  m.SceneChanging = [] { return EventManage && EventManage->SceneChanging; };
}

// An order for a slot without a figure is ignored, and NpcId then answers 0. The two hooks without
// an extra argument reach the map's own NPCs only.
void WireNpcMessages() {
  auto& c = reply_seams::Characters;
  c.NpcId = [](bool extra, int slot) {
    const TMapNpc* n = MessageNpc(extra, slot);
    return n ? n->Id : 0;
  };
  c.NpcWalkTo = [](bool extra, int slot, int x, int y) {
    if (TMapNpc* n = MessageNpc(extra, slot)) n->WalkTo(x, y);
  };
  c.NpcPlaceAt = [](int slot, int x, int y) {
    if (TMapNpc* n = MessageNpc(false, slot)) n->PlaceAt(x, y);
  };
  c.NpcHide = [](bool extra, int slot, uint32_t ms) {
    if (TMapNpc* n = MessageNpc(extra, slot)) n->HideForRespawn(ms);
  };
  c.NpcSetState = [](bool extra, int slot, uint8_t state) {
    if (TMapNpc* n = MessageNpc(extra, slot)) n->SetHideMode(state);
  };
  c.NpcSetDisplayFlag = [](int slot, bool shown) {
    if (TMapNpc* n = MessageNpc(false, slot)) n->ShowName = shown ? 1 : 0;
  };
}

// The world entry: the scene's block and figures on the picture map, then the scene name.
void EnterPlayerMap() {
  if (!Map || !Player || !EventManage) return;
  const uint16_t scene = SceneSetOrMap(Player->SceneNumber, Player->MapNo);
  // The scene number is stored first, because ClearMap and LoadBlock take no scene argument.
  EventManage->EventSceneNo = scene;
  EventManage->ClearMap(false);
  EventManage->LoadBlock();
  // The map that is drawn goes by PictureMapNo, not directly by the player's map number. The block
  // is set up only after this map has been entered.
  Map->EnterMapNumber(EventManage->PictureMapNo(Player->MapNo), Player->MapX, Player->MapY);
  Map->SetViewOrigin(0, 0);
  EventManage->SetUpBlock();
  EventManage->ShowSceneName();
}

// The local player's part of the engine's replies: 20/8 releases the server's movement lock,
// 20/12 forgets the zone the player stands in, 20/33 and 20/34 keep their values.
void WirePlayerEventValues() {
  auto& p = event_seams::Player;
  p.ClearEventFlag = [] {
    if (Player) Player->MoveLock = 0;
  };
  // Player and engine each keep a copy of the zone number, so both are written. The value becomes
  // signed: 65535 is stored as -1.
  p.SetEventValue = [](uint16_t value) {
    if (Player) Player->CurrentZoneNo = static_cast<int16_t>(value);
    if (EventManage) EventManage->CurrentZoneNo = static_cast<int16_t>(value);
  };
  p.SetEventMark = [](bool on) {
    if (Player) Player->EnterMapFlag = on ? 1 : 0;
  };
  p.SetRecordValues = [](uint16_t x, uint16_t y) {
    if (!Player) return;
    Player->EventNpcX = static_cast<int16_t>(x);
    Player->EventNpcY = static_cast<int16_t>(y);
  };
  // The argument is ignored; the NPC meant is the one the event serves.
  p.ClearNpcEventFlag = [](int32_t) {
    if (TMapNpc* n = EventManage ? Npc(EventManage->CurrentNpc) : nullptr) n->ClearWalkPause();
  };
  p.Sex = [] { return Player ? Player->BodySet : uint8_t{0}; };
}

// The bank and the ground items during an event: closing the bank lets the event end, and items
// given by the event fly from the NPC it serves.
void WireEventServices() {
  bank_seams::Hooks.ContinueMapEvent = [] {
    if (EventManage) EventManage->EndRequest = true;
  };
  ground_seams::Hooks.ServedFigure = []() -> const THuman* {
    // Null when the engine is absent or the served slot holds no figure.
    return EventManage ? Npc(EventManage->CurrentNpc) : nullptr;
  };
}

void WireInput() {
  character_seams::WorldHooks.ClickNpc = [](int32_t slot) {
    if (EventManage) EventManage->ClickNpc(slot);
  };
  character_seams::WorldHooks.EventRunning = [] { return EventManage && EventManage->EventRunning; };
  // The main input and the widgets share one test, so both are held off at the same times.
  MainInputHooks.EventEngineBusy = EngineBusy;
  WidgetHooks.EventEngineBusy = EngineBusy;
  // The release (or double click) that ends the press on an NPC or a door stays off the widgets,
  // so the talk box the event opens under the mouse does not take it.
  MainInputHooks.TakeSwallowFlag = [] {
    // Reading the mark also clears it, so one press swallows one release: a second call gives
    // false until NpcSelected is set again.
    if (!EventManage || !EventManage->NpcSelected) return false;
    EventManage->NpcSelected = false;
    return true;
  };
  // Esc in a cut-scene ends the map event that plays it. Outside an event no 20/6 goes out: the
  // engine would stay held waiting for an answer to an end nobody asked for.
  MainInputHooks.SetSkipFlag = [] {
    if (EventManage && EventManage->EventRunning) EventManage->EndRequest = true;
  };
  // The wandering and feather-making states have no owner of their own; they do not hold the click.
  MainInputHooks.DoorClickAllowed = [] {
    return Player && Player->PartyRole != 2 && !Player->InFight && !(Se_ReFillForm && Se_ReFillForm->Visible);
  };
  MainInputHooks.ClickDoor = [] {
    if (EventManage && fMouse) EventManage->ClickDoor(fMouse->X, fMouse->Y);
  };
  // NPC clicks wait while the refill window is shown, as door clicks do.
  TWindowKinds::TKind refill;
  // This window is registered with its own Shown and Hide functions, and hiding it does no more
  // than clear Visible.
  refill.Shown = [] { return Se_ReFillForm && Se_ReFillForm->Visible; };
  refill.Hide = [] {
    if (Se_ReFillForm) Se_ReFillForm->Visible = false;
  };
  WindowKinds().Register("TSe_ReFillForm", std::move(refill));
}

// "DoorLight" lights are sorted among the figures; "SmallDoorLight" ones draw over the scene.
void WireDoorLights() {
  auto& scene = character_seams::SceneHooks;
  // Gives the screen position of light i, counted from 1 up to and including kMaxLights. A number
  // out of range, an empty entry or a light of another name gives false and leaves x and y
  // untouched. A light at X 900 with ViewX 640 comes out at 260.
  scene.DoorLight = [](int32_t i, int32_t& x, int32_t& y) {
    const TCY_DoorLight* l =
        CY_Door && i >= 1 && i <= TCY_Door::kMaxLights ? CY_Door->Lights[size_t(i)].get() : nullptr;
    if (!l || l->Name != "DoorLight") return false;
    x = l->X - (Map ? Map->ViewX : 0);
    y = l->Y - (Map ? Map->ViewY : 0);
    return true;
  };
  // The light's name is not checked here, so this draws either sort, and the caller decides when.
  scene.DrawDoorLight = [](int32_t i) {
    TCY_DoorLight* l =
        CY_Door && i >= 1 && i <= TCY_Door::kMaxLights ? CY_Door->Lights[size_t(i)].get() : nullptr;
    if (l) l->Draw(Map ? Map->ViewX : 0, Map ? Map->ViewY : 0);
  };
}

}  // namespace

// After 1/17: the doors' lights, and the minimap's place list when it is shown.
void WireEventSwitches(TFuncsManage& Funcs) {
  // The door lights are rebuilt in any case, while the place list is refreshed only if the minimap
  // is open.
  Funcs.Windows.MapSwitchesChanged = [] {
    if (EventManage) EventManage->RebuildDoorLights();
    if (se_MapFrame && se_MapFrame->Visible) se_MapFrame->RefreshPlaceList();
  };
}

void WireEvents(TDispatcher& routes) {
  if (!MapNpcFigures) MapNpcFigures = std::make_unique<TMapNpcFigures>();
  WireFigures();
  WireShell();
  WireEventFlags();
  WireSceneChange();
  WireNpcMessages();
  WirePlayerEventValues();
  WireEventServices();
  WireInput();
  WireDoorLights();
  // Without TimeManage the server time reads as 0.
  character_seams::PromptHooks.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  character_seams::PromptHooks.ServerLine = [] { return uint16_t(FCtrl ? FCtrl->LineNumber : 0); };
  // The NPC talk lines of the chat (2/14) speak to the player they name.
  social_seams::NeighbourHooks.ExpandTalkText = [](const std::string& text, int32_t player) {
    // Without the engine the text is returned unexpanded.
    return EventManage ? EventManage->ExpandTalkText(text, player) : text;
  };
  event_seams::Event.RevEventReward = [](const std::string& payload) {
    if (EventManage) EventManage->ShowTournamentReply(payload);
  };
  // This hook is stored in FCtrl itself, so FCtrl must exist when WireEvents runs; otherwise the
  // world entry stays unconnected.
  if (FCtrl) FCtrl->Hooks.EnterPlayerMap = EnterPlayerMap;
  routes.Register("TEventManage.HideSwitchedGroundObjects", [](const TRouteCall&) {
    if (EventManage) EventManage->HideSwitchedGroundObjects();
  });
  HandleResetStep(TResetStep::ClearMapEvents, "TEventManage flags", [] {
    if (!EventManage) return;
    // Either of the first two flags left standing would keep EngineBusy true and hold the input
    // after the reset. The zone numbers go too, since they belong to the map that was left.
    EventManage->EventRunning = EventManage->Blocked = EventManage->EndRequest = false;
    EventManage->SceneChanging = false;
    EventManage->ZonesPaused = EventManage->ServiceOpen = false;
    EventManage->WalkingNpcs = 0;
    EventManage->CurrentZoneNo = EventManage->CurrentNpcAreaNo = 0;
  });
}
