/*
 * Paints the figures of the scene in separate passes over the shared DrawList: bodies in
 * DrawScene, names, stalls and bubbles in DrawOverlays, emblems in DrawEmblems. Each pass keeps
 * the list's order, so the list must be built and sorted beforehand. Entries are resolved to
 * figures anew in each pass, with range and null checks, because a slot can empty after the list
 * was built. Seated players and generals are moved for drawing by a call with mode 1 and need the
 * matching mode 2 call afterwards.
 */
#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/SeatPlaces.h"
#include "render/Se_CachePicDB.h"

namespace cs = character_seams;

// A scene number added here stops DrawScene and DrawEmblems, which ask through Hidden, and
// DrawOverlays, which asks directly.
bool THumManage::SceneWithoutFigures(int32_t Scene) {
  switch (Scene) {
    case 54201:
    case 54301:
    case 54401:
    case 54601:
    case 54611:
    case 54621:
      return true;
    default:
      return false;
  }
}

namespace {

bool Fighting(const THuman& f) {
  return f.FightState >= 1 && f.FightState <= 3;
}

// The local player's head mark hides the whole scene too; DrawHeadMark draws only while that same
// flag is on.
bool Hidden() {
  if (cs::Ask(cs::SceneHooks.SceneHidden, false)) return true;
  return Player && (Player->HeadMarkOn || THumManage::SceneWithoutFigures(Player->SceneNumber));
}

}  // namespace

// Owner 0 is the local player, 1..kPlayers another player's slot. The pointer stays owned by the
// player's Generals array and is null for an empty slot or an index out of range.
TFollowNpc* THumManage::GeneralOf(int16_t Owner, int32_t Slot) {
  if (Slot < 1 || Slot > 4) return nullptr;
  if (Owner == 0) return Player ? Player->Generals[Slot].get() : nullptr;
  if (Owner < 1 || Owner > kPlayers || !Players[Owner]) return nullptr;
  return Players[Owner]->Generals[Slot].get();
}

// Owner indexes Players directly, so call this only with an owner GeneralOf has accepted. Overlay
// false asks about the body, true about the name. With FilterB 4 all bodies pass but names need
// the mouse over them; with 2 the local player's generals keep both while other players' generals
// show neither. A transformed owner's generals are hidden in every case.
bool THumManage::GeneralShown(int16_t Owner, bool Overlay, const THuman& General) const {
  const uint8_t b = cs::Ask(cs::SceneHooks.FilterB, uint8_t{1});
  if (Owner == 0) {
    if (!Player || Player->TransformId) return false;
    if (!Overlay) return b != 6;
    // On such a cell the local player's generals lose only their names; the body test above has
    // already returned.
    if (Player->CellAttr == 2) return false;
    return (b >= 1 && b <= 3) || ((b == 4 || b == 5) && General.MouseOver);
  }
  const TPlayers* owner = Players[Owner].get();
  if (!owner || owner->TransformId) return false;
  if (!Overlay) return b == 1 || b == 3 || b == 4;
  return b == 1 || ((b == 3 || b == 4) && General.MouseOver);
}

void THumManage::DrawScene() {
  if (Hidden()) return;
  cs::Call(cs::SceneHooks.DrawFlatThings);
  const bool war = Player && Player->WarCityNo != 0;
  bool playerDrawn = false;
  const int32_t w = figure_canvas::ScreenWidth(), h = figure_canvas::ScreenHeight();
  for (int32_t n = 0; FiguresShown && n < DrawCount; ++n) {
    const TDrawEntry& e = DrawList[n];
    switch (e.Kind) {
      case kKindLocalPlayer:
        if (!Player) break;
        // The mode 1 and mode 2 calls belong together, so no early exit may come between them. The
        // emote is drawn after the mode 2 call.
        PlaceSeatedMember(1, 1, 0);
        Player->UpdateAndDraw();
        PlaceSeatedMember(1, 2, 0);
        Player->DrawEmote();
        playerDrawn = true;
        break;
      case kKindPlayer: {
        TPlayers* p = e.Index >= 1 && e.Index <= kPlayers ? Players[e.Index].get() : nullptr;
        // In a city war, players in a fight are held back here and drawn by the second loop, on
        // top of everything else.
        if (!p || (war && p->FightState != 0 && p->FightState != 4)) break;
        PlaceSeatedMember(2, 1, e.Index);
        p->DrawIfShown();
        PlaceSeatedMember(2, 2, e.Index);
        p->DrawEmote();
        break;
      }
      case kKindMapNpc:
        if (e.Index >= 1 && e.Index <= kMapNpcs && MapNpcs[e.Index]) {
          MapNpcs[e.Index]->DrawOnMap();
          MapNpcs[e.Index]->DrawEmote();
        }
        break;
      case kKindGeneral:
        if (TFollowNpc* g = GeneralOf(e.Owner, e.Index); g && GeneralShown(e.Owner, false, *g)) {
          seat_places::PlaceGeneral(e.Owner, e.Index, 1);
          g->DrawOnMap();
          seat_places::PlaceGeneral(e.Owner, e.Index, 2);
        }
        break;
      case kKindGroundObject:
        cs::Call(cs::SceneHooks.DrawGroundObject, e.Index);
        break;
      case kKindEngine: {
        if (e.Index < 1 || e.Index > kEngines || !Engines[e.Index]) break;
        TGarNpc& g = *Engines[e.Index];
        // Leaves before the Present test, so an occupied engine is neither drawn nor freed by this
        // pass.
        if (g.Occupied) break;
        g.DrawOnMap();
        // An engine that is no longer present after its draw is destroyed here, and g dangles from
        // then on. Its entry stays in the list, so later passes must cope with an empty slot.
        if (!g.Present) Engines[e.Index].reset();
        break;
      }
      case kKindForeignNpc:
        if (e.Index >= 1 && e.Index <= kForeign && ForeignNpcs[e.Index] && !Fighting(*ForeignNpcs[e.Index]))
          ForeignNpcs[e.Index]->Draw(1, 255, 0);
        break;
      case kKindDoorLight: {
        int32_t x = 0, y = 0;
        // The position is asked for again and checked against the screen with a margin. At 800 x
        // 600, x may run from -50 to 849 and y from -50 to 749.
        if (cs::SceneHooks.DoorLight && cs::SceneHooks.DoorLight(e.Index, x, y) && x >= -50 && y >= -50 &&
            x < w + 50 && y < h + 150)
          cs::Call(cs::SceneHooks.DrawDoorLight, e.Index);
        break;
      }
      case kKindMonster:
      case kKindActor:
        if (THuman* m = cs::Ask(cs::SceneHooks.Monster, static_cast<THuman*>(nullptr), e.Index)) {
          m->Draw(1, 255, 0);
          m->DrawEmote();
        }
        break;
      default:
        break;
    }
  }
  // Draws the local player even when FiguresShown is off or the list has no entry for it, but then
  // without seat placement or emote.
  if (!playerDrawn && Player) Player->UpdateAndDraw();
  cs::Call(cs::SceneHooks.DrawTopThings);
  DrawWarGuestBanner();
  UpdateFireworks();
  // The second loop runs only in a city war. It comes after the top things, banner and fireworks
  // so that the fighters cover them, and it keeps the list's order among the fighters.
  if (!war || !FiguresShown) return;
  for (int32_t n = 0; n < DrawCount; ++n) {
    const TDrawEntry& e = DrawList[n];
    if (e.Kind == kKindPlayer && e.Index >= 1 && e.Index <= kPlayers && Players[e.Index]) {
      TPlayers& p = *Players[e.Index];
      if (p.FightState != 0 && p.FightState != 4) p.DrawIfShown();
    } else if (e.Kind == kKindForeignNpc && e.Index >= 1 && e.Index <= kForeign && ForeignNpcs[e.Index] &&
               Fighting(*ForeignNpcs[e.Index])) {
      ForeignNpcs[e.Index]->Draw(1, 255, 0);
    }
  }
}

bool THumManage::NameShown(const TPlayers& p) const {
  const int32_t leader = Player ? Player->TeamLeaderId : 0;
  const int32_t army = Player ? Player->ArmyId : 0;
  switch (cs::Ask(cs::SceneHooks.FilterA, uint8_t{1})) {
    case 1:
    case 2:
      return true;
    case 3:
      return p.MouseOver;
    case 4:
      // Without the test for 0, a local player with no team would match every other player with no
      // team. With leader 70, only players whose TeamLeaderId is 70 pass, besides the one under
      // the mouse.
      return p.MouseOver || (leader != 0 && p.TeamLeaderId == leader);
    case 5:
      // A player whose TeamLeaderId is its own Id leads a team, so this filter keeps the names of
      // leaders.
      return p.MouseOver || (p.TeamLeaderId != 0 && p.TeamLeaderId == p.Id);
    case 6:
      return army != 0 && p.ArmyId == army;
    default:
      return false;
  }
}

void THumManage::DrawOverlays() {
  if (cs::Ask(cs::SceneHooks.TopDialogShown, false) || cs::Ask(cs::SceneHooks.SceneHidden, false)) return;
  if (Player && SceneWithoutFigures(Player->SceneNumber)) return;
  if (!FiguresShown) return;
  const bool titles = cs::Ask(cs::PlayerHooks.TitleSwitch, false);
  for (int32_t n = 0; n < DrawCount; ++n) {
    const TDrawEntry& e = DrawList[n];
    // Set only by kinds that need nothing but a name, which is drawn after the switch. Players and
    // generals draw inside their case because of the seat placement and leave this null.
    THuman* f = nullptr;
    switch (e.Kind) {
      case kKindLocalPlayer:
      case kKindPlayer: {
        TBasePlayer* p = PlayerOf(e);
        if (!p) break;
        const int which = e.Kind == kKindLocalPlayer ? 1 : 2;
        PlaceSeatedFollower(which, 1, e.Index);
        // The filter holds back only the name; the stall and title calls below run either way. The
        // cast holds because a kKindPlayer entry is resolved from Players, and the local player
        // never reaches it.
        if (e.Kind == kKindLocalPlayer || NameShown(static_cast<TPlayers&>(*p))) p->DrawNameOverlay();
        p->DrawGeneralStall();
        if (titles) p->DrawTitle();
        PlaceSeatedFollower(which, 2, e.Index);
        break;
      }
      case kKindMapNpc:
        f = e.Index >= 1 && e.Index <= kMapNpcs ? MapNpcs[e.Index] : nullptr;
        break;
      case kKindEngine:
        f = e.Index >= 1 && e.Index <= kEngines ? Engines[e.Index].get() : nullptr;
        break;
      case kKindForeignNpc:
        f = e.Index >= 1 && e.Index <= kForeign ? ForeignNpcs[e.Index].get() : nullptr;
        break;
      case kKindMonster:
      case kKindActor:
        f = cs::Ask(cs::SceneHooks.Monster, static_cast<THuman*>(nullptr), e.Index);
        break;
      case kKindGeneral:
        if (THuman* g = GeneralOf(e.Owner, e.Index); g && GeneralShown(e.Owner, true, *g)) {
          seat_places::PlaceGeneral(e.Owner, e.Index, 1);
          g->DrawNameOverlay();
          seat_places::PlaceGeneral(e.Owner, e.Index, 2);
        }
        break;
      default:
        break;
    }
    if (f) f->DrawNameOverlay();
  }
  // Stall boards and speech bubbles go over every name.
  for (int32_t n = 0; n < DrawCount; ++n)
    if (TBasePlayer* p = PlayerOf(DrawList[n])) {
      const int which = DrawList[n].Kind == kKindLocalPlayer ? 1 : 2;
      PlaceSeatedFollower(which, 1, DrawList[n].Index);
      p->DrawItemStall();
      p->DrawChatBubble();
      PlaceSeatedFollower(which, 2, DrawList[n].Index);
    }
}

// Null for all other kinds, which lets callers use this as their filter for player entries. Index
// is ignored for the local player.
TBasePlayer* THumManage::PlayerOf(const TDrawEntry& e) {
  if (e.Kind == kKindLocalPlayer) return Player.get();
  if (e.Kind == kKindPlayer && e.Index >= 1 && e.Index <= kPlayers) return Players[e.Index].get();
  return nullptr;
}

void THumManage::DrawHeadMark() {
  if (!Player || !Player->HeadMarkOn || CampPicture < 0) return;
  const int32_t w = Se_CachePicDB ? Se_CachePicDB->PictureWidth(CampPicture) : 0;
  const int32_t h = Se_CachePicDB ? Se_CachePicDB->PictureHeight(CampPicture) : 0;
  // Centred on the figure and raised by three quarters of the picture's height. An 80 x 40 picture
  // for a figure at (400, 300) goes to (360, 270).
  figure_canvas::Picture(CampPicture, Player->ScreenX - w / 2, Player->ScreenY - (h / 4) * 3);
}

void THumManage::DrawWarGuestBanner() {
  if (!Player || !Player->CityWarOut || Player->InFight || GuestWarPicture < 0) return;
  figure_canvas::Picture(GuestWarPicture, 376, 277);
}

void THumManage::DrawEmblems() {
  if (Hidden() || figure_services::CurrentWorld().InFight || DrawCount == 0) return;
  const bool war = Player && Player->WarCityNo != 0;
  for (int32_t n = 0; n < DrawCount; ++n) {
    const TDrawEntry& e = DrawList[n];
    if (e.Kind == kKindPlayer && HighestPlayerSlot == 0) continue;
    if (TBasePlayer* p = PlayerOf(e)) {
      const int which = e.Kind == kKindLocalPlayer ? 1 : 2;
      PlaceSeatedMember(which, 1, e.Index);
      if (war)
        p->DrawEmblem();
      else
        p->DrawArmyEmblem();
      PlaceSeatedMember(which, 2, e.Index);
    }
  }
}
