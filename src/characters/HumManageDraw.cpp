/*
 * Builds the per-frame list of things to draw and sorts it by depth. BuildDrawList empties the
 * shared DrawList and refills it through AddEntry from players, NPCs, generals, engines and the
 * scene hooks; SortDrawList then orders a range of it by SortY. Entries hold indexes rather than
 * pointers, so code that walks the list has to look each figure up again.
 */
#include <algorithm>
#include <utility>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/SeatPlaces.h"

// Subtracted from an engine's ScreenY to get its sort key, which moves the engine toward the back.
// Kind 10 at ScreenY 500 gets key 320 and so is drawn before a figure at 400.
int32_t TGarNpc::SortLift() const {
  switch (EngineKind) {
    case 15:
      return 60;
    case 10:
    case 11:
      return 180;
    case 12:
    case 13:
      return 30;
    default:
      return 0;
  }
}

// A full list drops the entry without notice, so the sources BuildDrawList reads early, the local
// player first, win over later ones.
void THumManage::AddEntry(int32_t Index, int16_t Owner, uint8_t Kind, int32_t SortY) {
  if (DrawCount >= kDrawListSize) return;
  DrawList[DrawCount++] = {Index, Owner, Kind, SortY};
}

void THumManage::BuildDrawList() {
  namespace cs = character_seams;
  if (MapNpcCount < 0) MapNpcCount = 0;
  DrawCount = 0;
  if (Player) AddEntry(Player->PickIndex, 0, kKindLocalPlayer, seat_places::PlayerSortY(*Player, 1));
  for (int i = 1; i <= HighestPlayerSlot && i <= kPlayers; ++i)
    if (Players[i] && Players[i]->Present)
      AddEntry(i, 0, kKindPlayer, seat_places::PlayerSortY(*Players[i], 2));
  for (int i = 1; i <= MapNpcCount && i <= kMapNpcs; ++i)
    if (MapNpcs[i]) AddEntry(i, 0, kKindMapNpc, MapNpcs[i]->ScreenY);
  if (cs::SceneHooks.Monster)
    for (int i = 1; i <= 100; ++i)
      if (const THuman* m = cs::SceneHooks.Monster(i))
        AddEntry(i, 0, m->Kind == kKindActor ? kKindActor : kKindMonster, m->ScreenY);
  if (Player)
    for (int i = 1; i <= 4; ++i)
      if (Player->Generals[i] && Player->Generals[i]->Id != 0)
        AddEntry(i, 0, kKindGeneral, seat_places::GeneralSortY(0, i));
  for (int p = 1; p <= HighestPlayerSlot && p <= kPlayers; ++p)
    if (Players[p])
      for (int i = 1; i <= 4; ++i)
        if (const auto& g = Players[p]->Generals[i]; g && g->Id != 0)
          AddEntry(i, static_cast<int16_t>(p), kKindGeneral,
                   seat_places::GeneralSortY(static_cast<int16_t>(p), i));
  const int32_t objects = std::min<int32_t>(cs::Ask(cs::SceneHooks.GroundObjectCount, 0), 255);
  for (int i = 1; i <= objects; ++i) {
    int32_t y = 0;
    if (cs::SceneHooks.StandingGroundObject && cs::SceneHooks.StandingGroundObject(i, y))
      AddEntry(i, 0, kKindGroundObject, y);
  }
  for (int i = 1; i <= HighestEngineSlot && i <= kEngines; ++i)
    if (Engines[i]) AddEntry(i, 0, kKindEngine, Engines[i]->ScreenY - Engines[i]->SortLift());
  for (int i = 1; i <= ForeignCount && i <= kForeign; ++i)
    if (ForeignNpcs[i]) AddEntry(i, 0, kKindForeignNpc, ForeignNpcs[i]->ScreenY);
  if (cs::SceneHooks.DoorLight)
    for (int i = 1; i <= 30; ++i) {
      int32_t x = 0, y = 0;
      if (cs::SceneHooks.DoorLight(i, x, y)) AddEntry(i, 0, kKindDoorLight, y);
    }
}

namespace {
// Smaller SortY comes first, so figures lower on the screen are painted over higher ones. Equal
// heights go by Kind: at 300 the local player (1) precedes a monster (20).
bool Before(const THumManage::TDrawEntry& a, const THumManage::TDrawEntry& b) {
  if (a.SortY != b.SortY) return a.SortY < b.SortY;
  if (a.Kind != b.Kind) return a.Kind < b.Kind;
  return a.Index < b.Index;
}

// Quicksort around the middle entry; no allocation, the list is sorted every frame.
void QuickSort(THumManage::TDrawEntry* e, int lo, int hi) {
  while (lo < hi) {
    // Copied, not referenced, because the swaps below can move the entry it came from.
    const THumManage::TDrawEntry pivot = e[lo + (hi - lo) / 2];
    int i = lo, j = hi;
    while (i <= j) {
      while (Before(e[i], pivot)) ++i;
      while (Before(pivot, e[j])) --j;
      if (i <= j) std::swap(e[i++], e[j--]);
    }
    // Recurse into the smaller half to bound the stack.
    if (j - lo < hi - i) {
      QuickSort(e, lo, j);
      lo = i;
    } else {
      QuickSort(e, i, hi);
      hi = j;
    }
  }
}
}  // namespace

void THumManage::SortDrawList(int32_t Start, int32_t End) {
  Start = std::max(Start, 0);
  // End is inclusive. The clamp keeps leftovers of earlier frames out of the sort, and an empty
  // list gives End -1, so nothing is sorted.
  End = std::min(End, DrawCount - 1);
  if (Start < End) QuickSort(DrawList.data(), Start, End);
}
