// The map window's markers, place list and walks to what they stand for.
#include <algorithm>

#include "map/EventManage.h"
#include "map/Map.h"
#include "map/se_MapFrame.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "tables/FMapSw.h"
#include "tables/FSceneSet.h"
#include "text/DrawFont.h"
#include "widgets/LH_SelectText.h"

namespace {

// An empty hook gives the fallback, since calling an empty std::function throws. The fallback's
// type also fixes the return type, which is why callers write uint16_t{0} rather than a bare 0.
template <typename F, typename R>
R Ask(const F& f, R fallback) {
  return f ? f() : fallback;
}

// The NPC marker by the NPC's state.
struct NpcLook {
  const char* picture;
  // Tells UpdateNpcMarkers whether the cached picture still fits, so two looks with different
  // pictures need different kinds. 0 is left out because a fresh marker starts with it.
  uint8_t kind;
};
NpcLook NpcMarkerLook(const TMapFrameNpc& n) {
  // The quest light outranks the marker kind: an NPC with both shows the quest picture.
  if (n.QuestLight) return {"GPS_MissionRole", 5};
  switch (n.MarkKind) {
    case 1:
      return {"GPS_YellowRole", 4};
    case 2:
      return {"GPS_WeaponRole", 7};
    case 3:
      return {"GPS_EquipRole", 6};
    case 4:
      return {"GPS_ItemRole", 8};
    default:
      return {"GPS_GreenRole", 1};
  }
}

// -1 means no picture. The NPC, door and player updates look a negative picture up again, so
// markers made before the picture cache exists get theirs later.
int FindPicture(const char* name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(name) : -1;
}

// One step of each facing direction: 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right,
// 6 right, 7 up-right.
constexpr int32_t kFacingX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int32_t kFacingY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

constexpr uint32_t kWorldRowColour = 0xFF7BFF;
constexpr uint32_t kPlaceColour = 0xFFF551;
constexpr uint32_t kMarkedNpcColour = 0x31FF7A;
constexpr uint32_t kNpcColour = 0x91E8F4;
constexpr uint32_t kOutlineColour = 1978176;
constexpr uint32_t kDoorLabelColour = 0xF0FBFF;
constexpr uint32_t kSecondSideColour = 0x2C1BFF;

// A blocked target moves a few steps further the same way.
void StepPastBlocked(int32_t& X, int32_t& Y, int32_t StepX, int32_t StepY) {
  // Tests against the map of the player's scene, so the callers pass points of that scene only.
  // Without a map the target stays as it is.
  const TMap* map = Map.get();
  for (int tries = 0; map && tries < 5; ++tries) {
    // Turns a figure-frame point into a 1-based cell, the reverse of the cell-to-pixel step in
    // DoorRect.
    const int column = (X - map->CentreOffsetX) / TMap::kCellPixels + 1;
    const int row = (Y - map->CentreOffsetY) / TMap::kCellPixels + 1;
    // Cell value 0 ends the search. Otherwise the point moves at most five steps, and the fifth
    // position is taken without another test.
    if (map->Cell(column, row) == 0) break;
    X += StepX;
    Y += StepY;
  }
}

}  // namespace

const TEventBlock* Tse_MapFrame::ShownBlock() const {
  if (ShowsPlayerScene()) return EventManage ? &EventManage->Block : nullptr;
  return OwnEvents ? &OwnEvents->Block : nullptr;
}

bool Tse_MapFrame::DoorRect(int Door, int32_t& Left, int32_t& Top, int32_t& W, int32_t& H) const {
  const TEventBlock* block = ShownBlock();
  // Door slots are 1-based, and a slot within the count can still be empty. On false the output
  // values are left untouched.
  if (!block || Door < 1 || Door > std::min(block->DoorCount, TEventBlock::kSlots)) return false;
  const TDoor* d = block->Doors[size_t(Door)].get();
  if (!d) return false;
  if (ShowsPlayerScene()) {
    Left = d->Left;
    Top = d->Top;
  } else {
    // The own block's doors stay in cells; the own map gives the origin.
    const TMap* own = OwnMap.get();
    // Column 1 starts at the map's origin offset itself, column 4 three cells further right.
    Left = (d->Column - 1) * TMap::kCellPixels + (own ? own->CentreOffsetX : 0);
    Top = (d->Row - 1) * TMap::kCellPixels + (own ? own->CentreOffsetY : 0);
  }
  // Width and height are in cells in both blocks, unlike Left and Top.
  W = d->Width * TMap::kCellPixels;
  H = d->Height * TMap::kCellPixels;
  return true;
}

void Tse_MapFrame::MarkerSize(const TMarker& Marker, int32_t& W, int32_t& H) const {
  // The marker's own size serves markers without a picture, such as the siege units, whose size
  // UpdateUnitMarkers sets.
  W = Marker.Width;
  H = Marker.Height;
  if (Marker.Picture < 0 || !Se_CachePicDB) return;
  W = Se_CachePicDB->PictureWidth(Marker.Picture);
  H = Se_CachePicDB->PictureHeight(Marker.Picture);
}

bool Tse_MapFrame::MarkerInside(const TMarker& Marker) const {
  int32_t w = 0, h = 0;
  MarkerSize(Marker, w, h);
  // The whole rectangle must fit, not just its corner: a marker 38 wide may start at X 528 at
  // most, as 528 + 38 = 566.
  return Marker.X >= kMarkerLeft && Marker.Y >= kMarkerTop && Marker.X + w <= kMarkerRight &&
         Marker.Y + h <= kMarkerBottom;
}

bool Tse_MapFrame::MarkerHit(const TMarker& Marker, int32_t PointX, int32_t PointY) const {
  if (!Marker.Shown) return false;
  int32_t w = 0, h = 0;
  MarkerSize(Marker, w, h);
  // The right and bottom edges are exclusive, so a marker of zero size is never hit.
  return PointX >= Marker.X && PointY >= Marker.Y && PointX < Marker.X + w && PointY < Marker.Y + h;
}

void Tse_MapFrame::UpdateMarkers() {
  // RefreshPlaceList builds its door and NPC rows from the Shown flags set here, so the markers
  // have to be updated before the list is.
  UpdateNpcMarkers();
  UpdateDoorMarkers();
  UpdatePlayerMarker();
  UpdateBattleMarkers();
}

bool Tse_MapFrame::OnBattleScene() const {
  return Ask(MapFrameHooks.PlayerScene, uint16_t{0}) == kBattleScene;
}

void Tse_MapFrame::UpdateBattleMarkers() {
  UpdateUnitMarkers();
  UpdateArmyMarkers();
  // Off the battle scene the own marker's picture is left alone, so a red one stays until
  // ClearWarMarkers sets it back to blue.
  if (OnBattleScene()) UpdateOwnSideMarker();
}

void Tse_MapFrame::UpdateUnitMarkers() {
  // Reset before the early return, so that away from the battle PlaceListStale expects no unit
  // rows.
  UnitRowsShown = 0;
  UnitSides = 0;
  for (TMarker& m : UnitMarkers) m.Shown = false;
  if (!OnBattleScene() || !ShowsPlayerScene() || !MapFrameHooks.SiegeUnit) return;
  const bool large = SmallMap.Scale == 4;
  for (int slot = 1; slot <= kUnitsShown; ++slot) {
    const TMapFrameUnit u = MapFrameHooks.SiegeUnit(slot);
    if (!u.Exists) continue;
    if (u.BodyId == kFirstSideBody || u.BodyId == kSecondSideBody) {
      // Counted whether or not the marker lies in the view, because AddUnitRows lists such units
      // too. A unit with another body gets a marker but no row.
      ++UnitRowsShown;
      // Slot 3 sets 1 << 6 = 64 on side 1 and 2 << 6 = 128 on side 2, so a change of side shows
      // even when the number of rows stays the same. The 32 bits have room for slots up to 15.
      UnitSides |= uint32_t(u.BodyId == kSecondSideBody ? 2 : 1) << (2 * slot);
    }
    TMarker& m = UnitMarkers[size_t(slot)];
    MapToWindow(u.X, u.Y, m.X, m.Y);
    // At scale 4 the rectangle is 76 by 66 and starts 65 above the unit's point, which puts the
    // point on its bottom row. The other scale uses a smaller rectangle with its own offsets.
    m.X += large ? -28 : -6;
    m.Y += large ? -65 : -25;
    m.Width = large ? 76 : 38;
    m.Height = large ? 66 : 34;
    m.Hint = u.Name;
    m.Kind = u.BodyId == kSecondSideBody ? 2 : 1;
    m.Shown = MarkerInside(m);
  }
}

void Tse_MapFrame::UpdateOwnSideMarker() {
  const char* picture = nullptr;
  // A non-zero battle side decides first; the war army is asked only when it is 0. If neither
  // names a side, the picture stays as it was.
  if (Ask(MapFrameHooks.PlayerBattleSide, uint8_t{0}) != 0)
    picture = "GPS_BlueRole";
  else if (const uint8_t army = Ask(MapFrameHooks.PlayerWarArmy, uint8_t{0}); army == 1)
    picture = "GPS_BlueRole";
  else if (army == 2)
    picture = "GPS_RedRole";
  if (picture) PlayerMarker.Picture = FindPicture(picture);
}

void Tse_MapFrame::ClearWarMarkers() {
  for (TMarker& m : UnitMarkers) m.Shown = false;
  UnitRowsShown = 0;
  UnitSides = 0;
  PlayerMarker.Picture = FindPicture("GPS_BlueRole");
}

void Tse_MapFrame::HideBattleMarkers() {
  ClearWarMarkers();
  ClearArmyMembers();
}

void Tse_MapFrame::UpdateNpcMarkers() {
  NpcMarkersShown = 0;
  for (TMarker& m : NpcMarkers) m.Shown = false;
  if (!ShowsPlayerScene() || !MapFrameHooks.Npc) return;
  for (int slot = 1; slot <= kNpcMarkers; ++slot) {
    const TMapFrameNpc n = MapFrameHooks.Npc(slot);
    // Hide modes 1 and 3 keep an NPC off the map, and thereby out of the place list.
    if (!n.Exists || n.HideMode == 1 || n.HideMode == 3) continue;
    TMarker& m = NpcMarkers[size_t(slot)];
    MapToWindow(n.X, n.Y, m.X, m.Y);
    m.X += 10;
    m.Y -= 14;
    m.Hint = n.Name;
    const NpcLook look = NpcMarkerLook(n);
    // The picture is looked up again only when the kind changes.
    if (m.Kind != look.kind || m.Picture < 0) {
      m.Kind = look.kind;
      m.Picture = FindPicture(look.picture);
    }
    m.Shown = MarkerInside(m);
    // Must equal the number of NPC rows RefreshPlaceList would make, since PlaceListStale compares
    // the two.
    if (m.Shown) ++NpcMarkersShown;
  }
}

void Tse_MapFrame::UpdateDoorMarkers() {
  for (TMarker& m : DoorMarkers) m.Shown = false;
  const TEventBlock* block = ShownBlock();
  if (!block || SmallMap.ShownSceneNo == kWorldScene) return;
  const auto scene = uint16_t(SmallMap.ShownSceneNo);
  for (int door = 1; door <= std::min(block->DoorCount, kDoorMarkers); ++door) {
    const TDoor* d = block->Doors[size_t(door)].get();
    // A door without a destination scene gets no marker and so no row.
    if (!d || d->DestSceneNo == 0) continue;
    // The hook is asked with the door's own number, not with its slot in the block.
    if (MapFrameHooks.DoorShown && !MapFrameHooks.DoorShown(scene, uint8_t(d->Number))) continue;
    int32_t left = 0, top = 0, w = 0, h = 0;
    DoorRect(door, left, top, w, h);
    TMarker& m = DoorMarkers[size_t(door)];
    // The marker's top left corner goes to the middle of the door, without the shift of 10 and -14
    // that the figure markers get.
    MapToWindow(left + w / 2, top + h / 2, m.X, m.Y);
    // With an empty name the picture is still drawn, but the door gets no label, hint or place
    // row.
    m.Hint = FSceneSet ? FSceneSet->GetName(d->DestSceneNo) : std::string();
    m.Kind = 6;
    if (m.Picture < 0) m.Picture = FindPicture("GPS_DoorPoint");
    m.Shown = MarkerInside(m);
  }
}

void Tse_MapFrame::UpdatePlayerMarker() {
  TMarker& m = PlayerMarker;
  m.Shown = false;
  int32_t px = 0, py = 0;
  if (!ShowsPlayerScene() || !MapFrameHooks.PlayerPosition || !MapFrameHooks.PlayerPosition(px, py)) return;
  MapToWindow(px, py, m.X, m.Y);
  m.X += 10;
  m.Y -= 14;
  m.Hint = Ask(MapFrameHooks.PlayerName, std::string());
  // Only a missing picture is filled in, so the side's picture chosen by UpdateOwnSideMarker
  // survives later updates.
  if (m.Picture < 0) m.Picture = FindPicture("GPS_BlueRole");
  m.Shown = MarkerInside(m);
}

void Tse_MapFrame::UpdateArmyMarkers() {
  const bool battle = Ask(MapFrameHooks.PlayerScene, uint16_t{0}) == kBattleScene;
  // Slots above the highest one in use are not visited; free slots below it hold id 0 and stay
  // hidden.
  for (int slot = 1; slot <= HighestArmySlot; ++slot) {
    TMarker& m = ArmyMarkers[size_t(slot)];
    m.Shown = false;
    const int32_t id = ArmyMembers[size_t(slot)];
    if (!battle || id == 0 || !ShowsPlayerScene() || !MapFrameHooks.ArmyMember) continue;
    const TMapFrameFigure f = MapFrameHooks.ArmyMember(id);
    if (!f.Exists) continue;
    MapToWindow(f.X, f.Y, m.X, m.Y);
    m.X += 10;
    m.Y -= 14;
    m.Hint = f.Name;
    // Looked up on every update, so a member's change of side shows at once.
    m.Picture = FindPicture(f.SecondSide ? "GPS_RedRole" : "GPS_BlueRole");
    m.Shown = MarkerInside(m);
  }
}

void Tse_MapFrame::DrawMarker(const TMarker& Marker) const {
  if (!Marker.Shown || Marker.Picture < 0 || !Se_CachePicDB) return;
  Se_CachePicDB->Draw(Marker.Picture, X + Marker.X, Y + Marker.Y);
}

// The units have no picture of their own: their slot number stands in their rectangle, in their
// side's colour.
void Tse_MapFrame::DrawUnitMarker(int Slot) const {
  const TMarker& m = UnitMarkers[size_t(Slot)];
  if (!m.Shown || !DrawFont) return;
  const std::string number = std::to_string(Slot);
  const int32_t w = TDrawFont::TextWidth(number, 12);
  // Centres the number in the rectangle: at height 66 the 12-pixel text starts (66 - 12) / 2 = 27
  // below the top.
  DrawFont->TextOut12(X + m.X + (m.Width - w) / 2, Y + m.Y + (m.Height - 12) / 2, number,
                      m.Kind == 2 ? kSecondSideColour : kPlaceColour, kOutlineColour, 2, false);
}

void Tse_MapFrame::DrawDoorLabels() const {
  if (!DrawFont || !Se_CachePicDB) return;
  for (int door = 1; door <= kDoorMarkers; ++door) {
    const TMarker& m = DoorMarkers[size_t(door)];
    if (!m.Shown || m.Hint.empty()) continue;
    int32_t at = m.X + Se_CachePicDB->PictureWidth(m.Picture);
    // A label that would end outside the marker area ends at its edge instead.
    const int32_t end = at + int32_t(m.Hint.size()) * 8;
    // The width is reckoned at 8 pixels a byte. An 8-byte name starting at 520 would end at 584,
    // 18 past the edge at 566, so it starts at 502 instead.
    if (end > kMarkerRight) at -= end - kMarkerRight;
    DrawFont->TextOut12(X + at, Y + m.Y, m.Hint, kDoorLabelColour, kOutlineColour, 2, false);
  }
}

void Tse_MapFrame::DrawHint() {
  TSe_Form::DrawHint();
  if (!MouseOver) return;
  const TMarker* hovered = nullptr;
  auto check = [&](const TMarker& m) {
    // The first hit wins, so where markers overlap the order of the calls below decides: player,
    // NPCs, doors, units, army members.
    if (!hovered && !m.Hint.empty() && MarkerHit(m, MouseX, MouseY)) hovered = &m;
  };
  check(PlayerMarker);
  for (const TMarker& m : NpcMarkers) check(m);
  for (const TMarker& m : DoorMarkers) check(m);
  for (const TMarker& m : UnitMarkers) check(m);
  for (int i = 1; i <= HighestArmySlot; ++i) check(ArmyMarkers[size_t(i)]);
  if (!hovered) return;
  TLH_StringList lines;
  lines.AddColored(hovered->Hint, 0xFFFFFF);
  DrawHintBox(lines);
}

void Tse_MapFrame::AddPlaceRow(const std::string& Text, TPlaceKind Kind, int32_t Value, uint32_t Colour) {
  // Pushed first, so that size - 1 is this row's index. PlaceRows and the list must grow together,
  // because PlaceClicked and PlaceHint find a row by its index.
  PlaceRows.push_back({Kind, Value});
  PlaceList->AddItem(Text, int32_t(PlaceRows.size()) - 1, Colour, kOutlineColour, 2);
}

void Tse_MapFrame::RefreshPlaceList() {
  if (!PlaceList) return;
  // Kept across the rebuild so the list does not jump back to its start; it is limited to the new
  // line count when set again.
  const int32_t top = PlaceList->TopLine;
  PlaceList->Clear();
  PlaceRows.clear();
  if (SmallMap.ShownSceneNo == kWorldScene) {
    AddPlaceRow(B5("幽州"), TPlaceKind::Scene, 12000, kPlaceColour);
    for (uint32_t r = 1; FMapSw && r <= FMapSw->Count && r < FMapSw->Records.Capacity(); ++r) {
      const uint16_t scene = FMapSw->MapNumber(r);
      // Scene number 0 ends the table even before its count is reached.
      if (scene == 0) break;
      if (MapFrameHooks.MapSwitchOn && !MapFrameHooks.MapSwitchOn(scene)) continue;
      AddPlaceRow(FMapSw->Name(r), TPlaceKind::Scene, scene, kPlaceColour);
    }
    SceneRowCount = int32_t(PlaceRows.size());
    PlaceList->SetTopLine(std::min(top, PlaceList->LineCount()));
    return;
  }
  AddPlaceRow(B5("世界地圖"), TPlaceKind::Scene, kWorldScene, kWorldRowColour);
  for (int door = 1; door <= kDoorMarkers; ++door) {
    const TMarker& m = DoorMarkers[size_t(door)];
    // Only doors whose marker fits in the view are listed, so the rows depend on the scroll
    // position.
    if (m.Shown && !m.Hint.empty()) AddPlaceRow(m.Hint, TPlaceKind::Door, door, kPlaceColour);
  }
  SceneRowCount = int32_t(PlaceRows.size());
  if (ShowsPlayerScene() && MapFrameHooks.Npc) {
    // NPCs with a marker kind first, then the others.
    for (int pass = 0; pass < 2; ++pass)
      for (int slot = 1; slot <= kNpcMarkers; ++slot) {
        if (!NpcMarkers[size_t(slot)].Shown) continue;
        const TMapFrameNpc n = MapFrameHooks.Npc(slot);
        const bool marked = n.MarkKind != 0 || n.QuestLight;
        // Pass 0 takes the marked NPCs and pass 1 the rest, so each shown NPC is listed once.
        if (marked != (pass == 0)) continue;
        AddPlaceRow(marked && !n.ListName.empty() ? n.ListName : n.Name, TPlaceKind::Npc, slot,
                    marked ? kMarkedNpcColour : kNpcColour);
      }
  }
  AddUnitRows();
  PlaceList->SetTopLine(std::min(top, PlaceList->LineCount()));
}

// On the army battle's scene: the first side's units, then the second's.
void Tse_MapFrame::AddUnitRows() {
  ListedUnitSides = 0;
  if (!OnBattleScene() || !ShowsPlayerScene() || !MapFrameHooks.SiegeUnit) return;
  for (const uint16_t body : {kFirstSideBody, kSecondSideBody})
    for (int slot = 1; slot <= kUnitsShown; ++slot) {
      // Asks the hook rather than the markers, so units outside the view are listed as well.
      const TMapFrameUnit u = MapFrameHooks.SiegeUnit(slot);
      if (!u.Exists || u.BodyId != body) continue;
      AddPlaceRow(u.Name, TPlaceKind::Unit, slot, body == kFirstSideBody ? kPlaceColour : kSecondSideColour);
      // Must use the same bit layout as UnitSides in UpdateUnitMarkers, or PlaceListStale would
      // see a difference that is not there.
      ListedUnitSides |= uint32_t(body == kSecondSideBody ? 2 : 1) << (2 * slot);
    }
}

bool Tse_MapFrame::PlaceListStale() const {
  // SceneRowCount is fixed when the list is made, so the count differs only through NPC or unit
  // rows. The side bits catch a unit that changed sides without changing the count.
  return PlaceList && (PlaceList->LineCount() != SceneRowCount + NpcMarkersShown + UnitRowsShown ||
                       UnitSides != ListedUnitSides);
}

std::string Tse_MapFrame::PlaceHint(int32_t Row) const {
  if (Row < 0 || Row >= int32_t(PlaceRows.size()) || !FSceneSet) return {};
  const TPlaceRow& row = PlaceRows[size_t(Row)];
  uint16_t scene = 0;
  if (row.Kind == TPlaceKind::Scene) scene = uint16_t(row.Value);
  if (row.Kind == TPlaceKind::Door)
    if (const TEventBlock* block = ShownBlock())
      if (const TDoor* d = block->Doors[size_t(std::clamp(row.Value, 0, TEventBlock::kSlots))].get())
        scene = d->DestSceneNo;
  std::string hint;
  // NPC and unit rows leave the scene at 0 and so get no level text.
  const uint16_t low = scene ? FSceneSet->MinLevel(scene) : 0, high = scene ? FSceneSet->MaxLevel(scene) : 0;
  // Levels 10 and 20 give a range, Lv10~Lv20; if one of them is 0, the other stands alone.
  if (low != 0 && high != 0)
    hint = B5("建議等級Lv") + std::to_string(low) + B5("~Lv") + std::to_string(high);
  else if (low != 0 || high != 0)
    hint = B5("建議等級Lv") + std::to_string(low != 0 ? low : high);
  if (WorldMapShown) hint += (hint.empty() ? "" : "\r") + B5("滑鼠雙擊進入地圖");
  return hint;
}

void Tse_MapFrame::PlaceClicked(int32_t Row) {
  if (Row < 0 || Row >= int32_t(PlaceRows.size())) return;
  // A copy, so the row does not depend on PlaceRows while the called method runs.
  const TPlaceRow row = PlaceRows[size_t(Row)];
  // On the world map the rows are scenes and their value is the scene number to load.
  if (WorldMapShown) return LoadScene(uint16_t(row.Value));
  switch (row.Kind) {
    case TPlaceKind::Scene:
      if (Ask(MapFrameHooks.PlayerScene, uint16_t{0}) == kBattleScene) {
        if (MapFrameHooks.ShowMessage) MapFrameHooks.ShowMessage(B5("軍團戰中無法點選世界地圖"), 1200);
        return;
      }
      // In a scene's list the only Scene row is the one for the world map.
      return LoadScene(kWorldScene);
    case TPlaceKind::Door:
      return HeadForDoor(row.Value);
    case TPlaceKind::Npc:
      return WalkToNpc(row.Value);
    case TPlaceKind::Unit:
      return WalkToUnit(row.Value);
  }
}

void Tse_MapFrame::WalkOrNavigate(int32_t TargetX, int32_t TargetY) {
  if (ShowsPlayerScene()) {
    if (MapFrameHooks.WalkToMapPoint) MapFrameHooks.WalkToMapPoint(TargetX, TargetY);
    return;
  }
  if (MapFrameHooks.NavigateTo) MapFrameHooks.NavigateTo(uint16_t(SmallMap.ShownSceneNo), TargetX, TargetY);
}

void Tse_MapFrame::WalkToNpc(int Slot) {
  if (Ask(MapFrameHooks.WalkRefused, false) || !MapFrameHooks.Npc || Slot < 1 || Slot > kNpcMarkers) return;
  const TMapFrameNpc n = MapFrameHooks.Npc(Slot);
  if (!n.Exists) return;
  // Keeps the index inside the eight-entry step tables.
  const int dir = n.Direction & 7;
  // Aims 20 pixels in front of the NPC: facing down (4) at (300, 200) gives (300, 220). If that is
  // blocked, steps of 5 lead down to (300, 245) at the furthest.
  int32_t tx = n.X + kFacingX[dir] * 20, ty = n.Y + kFacingY[dir] * 20;
  StepPastBlocked(tx, ty, kFacingX[dir] * 5, kFacingY[dir] * 5);
  if (MapFrameHooks.WalkToMapPoint) MapFrameHooks.WalkToMapPoint(tx, ty);
}

void Tse_MapFrame::HeadForDoor(int Door) {
  int32_t left = 0, top = 0, w = 0, h = 0;
  if (!DoorRect(Door, left, top, w, h)) return;
  int32_t tx = left + w / 2, ty = top + h / 2;
  int32_t px = 0, py = 0;
  // For a door one cell high with the player below it, the target moves 10 pixels up from the
  // door's middle.
  if (h == TMap::kCellPixels && MapFrameHooks.PlayerPosition && MapFrameHooks.PlayerPosition(px, py) &&
      ty < py)
    ty -= 10;
  WalkOrNavigate(tx, ty);
}

void Tse_MapFrame::WalkToArmyMember(int Slot) {
  if (Ask(MapFrameHooks.WalkRefused, false) || !MapFrameHooks.ArmyMember || Slot < 1 || Slot > kArmyMarkers)
    return;
  const int32_t id = ArmyMembers[size_t(Slot)];
  // Id 0 marks a free slot, so there is nobody to walk to.
  if (id == 0) return;
  const TMapFrameFigure f = MapFrameHooks.ArmyMember(id);
  if (f.Exists && MapFrameHooks.WalkToMapPoint) MapFrameHooks.WalkToMapPoint(f.X, f.Y);
}

// A unit is approached from its lower right.
void Tse_MapFrame::WalkToUnit(int Slot) {
  if (Ask(MapFrameHooks.WalkRefused, false) || !MapFrameHooks.SiegeUnit || Slot < 1 || Slot > kUnitMarkers)
    return;
  const TMapFrameUnit u = MapFrameHooks.SiegeUnit(Slot);
  if (!u.Exists) return;
  // A unit at (100, 100) gives (120, 120), and blocked cells push the target diagonally as far as
  // (145, 145).
  int32_t tx = u.X + 20, ty = u.Y + 20;
  StepPastBlocked(tx, ty, 5, 5);
  if (MapFrameHooks.WalkToMapPoint) MapFrameHooks.WalkToMapPoint(tx, ty);
}
