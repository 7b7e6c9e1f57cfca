/*
 * Runs a window that shows a scaled map with markers and turns clicks into walking. LoadScene
 * shows either the player's live map or another scene read into OwnMap; FrameUpdate has the image
 * built, and Render settles the view origin before the markers are updated. Input handlers and
 * arrows leave steps in ScrollX and ScrollY, which UpdateViewOrigin uses up, while FollowPlayer
 * decides between centring on the player and free scrolling. The game is reached through
 * MapFrameHooks, which may be unset and are tested before use.
 */
#include "map/se_MapFrame.h"

#include <algorithm>

#include "map/EventManage.h"
#include "map/Map.h"
#include "platform/Events.h"
#include "render/FigureServices.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"

namespace {

// Calls a hook if it is set. The fallback's type fixes the return type, so a caller passes
// uint16_t{0} for a scene number.
template <typename F, typename R>
R Ask(const F& f, R fallback) {
  return f ? f() : fallback;
}

// The preset view origin on the world map for a region, which is the scene number divided by 1000:
// scene 14500 gives region 14 and 416, 253.
struct RegionView {
  int region;
  int32_t x, y;
};
constexpr RegionView kRegionViews[] = {{12, 416, 0},   {17, 416, 0},   {13, 416, 186}, {14, 416, 253},
                                       {15, 416, 350}, {16, 291, 350}, {18, 99, 350},  {19, 0, 350},
                                       {20, 416, 600}, {21, 50, 550}};

// The arrows at the view's corners and edge middles, with the step each sets while held.
struct ArrowPlace {
  // UpdateViewOrigin subtracts the step, so the top-left arrow has positive values: 2, 2 moves the
  // view left and up by 2 image pixels.
  const char* picture;
  int32_t x, y;
  int32_t dx, dy;
};
constexpr int32_t kArrowSize = 16;
constexpr int32_t kViewRight = Tse_MapFrame::kViewLeft + 544, kViewBottom = Tse_MapFrame::kViewTop + 328;
constexpr int32_t kMidX = Tse_MapFrame::kViewLeft + 272 - kArrowSize / 2;
constexpr int32_t kMidY = Tse_MapFrame::kViewTop + 164 - kArrowSize / 2;
constexpr ArrowPlace kArrows[8] = {
    {"Btn_Arrow_nW", Tse_MapFrame::kViewLeft, Tse_MapFrame::kViewTop, 2, 2},
    {"Btn_Arrow_n", kMidX, Tse_MapFrame::kViewTop, 0, 2},
    {"Btn_Arrow_nE", kViewRight - kArrowSize, Tse_MapFrame::kViewTop, -2, 2},
    {"Btn_Arrow_w", Tse_MapFrame::kViewLeft, kMidY, 2, 0},
    {"Btn_Arrow_e", kViewRight - kArrowSize, kMidY, -2, 0},
    {"Btn_Arrow_SW", Tse_MapFrame::kViewLeft, kViewBottom - kArrowSize, 2, -2},
    {"Btn_Arrow_s", kMidX, kViewBottom - kArrowSize, 0, -2},
    {"Btn_Arrow_sE", kViewRight - kArrowSize, kViewBottom - kArrowSize, -2, -2}};

constexpr int32_t kListLeft = 580, kListTop = 64, kListWidth = 146, kListHeight = 296;

bool InView(int32_t X, int32_t Y) {
  return X >= Tse_MapFrame::kViewLeft && Y >= Tse_MapFrame::kViewTop && X <= Tse_MapFrame::kMarkerRight &&
         Y <= Tse_MapFrame::kMarkerBottom;
}

}  // namespace

Tse_MapFrame::Tse_MapFrame() : SmallMap("") {
  Name = "Tse_MapFrame";
  SetSize(kWidth, kHeight);
  for (size_t i = 0; i < Arrows.size(); ++i) {
    auto* arrow = new TSe_FixedButton(this);
    arrow->SetupPicture(kArrows[i].picture, kArrows[i].x, kArrows[i].y, kArrowSize, kArrowSize, false);
    arrow->Tag = int32_t(i);
    arrow->Visible = false;
    Arrows[i] = arrow;
  }
  ZoomButton = new TSe_FixedButton(this);
  ZoomButton->SetupPicture("btn_GpsMin", 670, 8, 24, 20, false);
  ZoomButton->SetHintText(B5("顯示比例"));
  ZoomButton->OnLeftUp = [this] { ToggleZoom(); };
  TerritoryButton = new TSe_FixedButton(this);
  TerritoryButton->SetupPicture("btn_GPSCity", 640, 8, 24, 20, false);
  TerritoryButton->SetHintText(B5("軍團勢力圖"));
  TerritoryButton->OnLeftUp = [this] { ToggleWorldMap(); };
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("btn_close_s", kWidth - 30, 8, 20, 20, false);
  CloseButton->OnLeftUp = [this] { Hide(); };

  PlaceBar = new TSe_ScrollButton(this);
  PlaceList = new TLH_SelectText(this);
  PlaceList->FrameOn = false;
  PlaceList->HoverBarOn = true;
  PlaceList->SelectionBarOn = true;
  PlaceList->SetTextStyle(2);
  PlaceList->SetBounds(kListLeft, kListTop, kListWidth, kListHeight);
  PlaceBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  PlaceBar->SetupPicture("rail_H6", kListLeft + kListWidth + 2, kListTop, 13, kListHeight, true, 0, 0, 13,
                         101);
  PlaceBar->SetCapSizes(10, 50);
  PlaceList->SetScrollButton(PlaceBar);
  PlaceList->OnLineDblClick = [this](int32_t row) { PlaceClicked(row); };
  PlaceList->OnLineHover = [this](int32_t row) { PlaceList->RowHintText = PlaceHint(row); };
  MakeTerritoryPanel();
  Visible = false;
}

Tse_MapFrame::~Tse_MapFrame() = default;

// Scene 0 never matches; otherwise an empty small map and an unset hook, both 0, would count as
// the player's scene.
bool Tse_MapFrame::ShowsPlayerScene() const {
  return SmallMap.ShownSceneNo != 0 && SmallMap.ShownSceneNo == Ask(MapFrameHooks.PlayerScene, uint16_t{0});
}

void Tse_MapFrame::ToggleFromStatusPanel(int32_t SurfaceWidth, int32_t SurfaceHeight) {
  if (Visible) {
    Hide();
    return;
  }
  if (!Map || Map->SatelliteMap == 0) {
    if (MapFrameHooks.ShowMessage) MapFrameHooks.ShowMessage(B5("這裡收不到訊號，無法使用衛星地圖"), 1500);
    return;
  }
  SetPosition(SurfaceWidth / 2 - Width / 2, SurfaceHeight / 2 - Height / 2);
  Show();
}

void Tse_MapFrame::Show() {
  if (Ask(MapFrameHooks.PlayerFighting, false)) return;
  if (MapFrameHooks.ProgramFolder) SmallMap.Root = MapFrameHooks.ProgramFolder();
  if (!OwnMap) OwnMap = std::make_unique<TMap>(SmallMap.Root);
  if (!OwnEvents) {
    OwnEvents = std::make_unique<TEventManage>(SmallMap.Root);
    OwnEvents->OpenArchive();
  }
  TSe_Form::Show();
  LoadScene(Ask(MapFrameHooks.PlayerScene, uint16_t{0}));
  SetupPicture("form_GPS", X, Y, kWidth, kHeight, false);
  SetSize(kWidth, kHeight);
  TerritoryButton->Visible = Ask(MapFrameHooks.ArmyFeatureOn, false);
}

void Tse_MapFrame::Hide() {
  // ToggleWorldMap restores the earlier scene and ignores a hidden window, so it runs before the
  // form is hidden.
  if (TerritoryView) ToggleWorldMap();
  // ToggleWorldMap leaves the flag set when Map->SatelliteMap is 0, so it is cleared here in any
  // event.
  TerritoryView = false;
  TSe_Form::Hide();
}

const TMap* Tse_MapFrame::ShownMapObject() const {
  return ShowsPlayerScene() ? Map.get() : OwnMap.get();
}

void Tse_MapFrame::LoadScene(uint16_t Scene) {
  if (OwnEvents) OwnEvents->Block.Clear();
  if (Scene == Ask(MapFrameHooks.PlayerScene, uint16_t{0}) || !OwnMap) {
    SmallMap.ShownSceneNo = Scene;
    ShowMap(Map.get(), true);
    return;
  }
  SmallMap.ShownSceneNo = Scene;
  const std::string number = std::to_string(Scene);
  if (OwnEvents) {
    OwnEvents->EventSceneNo = Scene;
    OwnEvents->LoadEventFile(number, OwnEvents->Block);
  }
  OwnMap->LoadMap(SmallMap.Root + "\\DATA\\" + number + ".Map", true);
  ShowMap(OwnMap.get(), true);
}

void Tse_MapFrame::ShowMap(const TMap* Shown, bool KeepSceneNo) {
  if (!KeepSceneNo) SmallMap.ShownSceneNo = Ask(MapFrameHooks.PlayerScene, uint16_t{0});
  // SetMap pads the image to the view's size, so the size has to be set before it.
  SmallMap.ViewWidth = ViewWidth();
  SmallMap.ViewHeight = ViewHeight();
  SmallMap.SetMap(Shown);
  WorldMapShown = SmallMap.ShownSceneNo == kWorldScene;
  FollowPlayer = true;
  ScrollX = ScrollY = 0;
  ShowArrows(false);
  // PresetWorldView turns FollowPlayer off again and sets the origin, so it comes after the resets
  // above. Its positions are for scale 4.
  if (WorldMapShown && SmallMap.Scale == 4) PresetWorldView();
  RefreshPlaceList();
}

void Tse_MapFrame::FrameUpdate() {
  if (!Visible) return;
  const bool battle = Ask(MapFrameHooks.PlayerScene, uint16_t{0}) == kBattleScene;
  SetupPicture(battle ? "form_GPSFight" : "form_GPS", X, Y, kWidth, kHeight, false);
  SetSize(kWidth, kHeight);
  // The territory view shows the world map, so it stays open where the player's own map has no
  // satellite view.
  if (!TerritoryView && Map && Map->SatelliteMap == 0) {
    Hide();
    return;
  }
  if (!SmallMap.Build()) {
    Hide();
    return;
  }
  // Build may replace the image with the cached one, so the posts are stamped after it.
  if (battle && ShowsPlayerScene()) SmallMap.DrawBattleObjects();
}

void Tse_MapFrame::ShowArrows(bool Shown) {
  for (TSe_FixedButton* arrow : Arrows)
    if (arrow) arrow->Visible = Shown;
}

// Turns a held arrow into this frame's scroll step, replacing any pending drag. Hidden arrows are
// passed over, and with several held the last one counts.
void Tse_MapFrame::HoldArrows() {
  for (size_t i = 0; i < Arrows.size(); ++i) {
    const TSe_FixedButton* arrow = Arrows[i];
    if (!arrow || !arrow->Visible || !arrow->Armed || arrow->ButtonState != 2) continue;
    ScrollX = kArrows[i].dx;
    ScrollY = kArrows[i].dy;
    FollowPlayer = false;
  }
}

// Following centres the player and then clamps: at scale 4 a player at 4000 in a 1200-pixel image
// with a 544-pixel view gives 1000 - 272 = 728, held to 656. Otherwise the pending step is
// subtracted, so a drag to the right moves the picture with the mouse.
void Tse_MapFrame::UpdateViewOrigin() {
  const int32_t maxX = std::max(0, SmallMap.ImageWidth - ViewWidth());
  const int32_t maxY = std::max(0, SmallMap.ImageHeight - ViewHeight());
  int32_t px = 0, py = 0;
  if (FollowPlayer && ShowsPlayerScene() && MapFrameHooks.PlayerPosition &&
      MapFrameHooks.PlayerPosition(px, py)) {
    ViewX = std::clamp(px / SmallMap.Scale - ViewWidth() / 2, 0, maxX);
    ViewY = std::clamp(py / SmallMap.Scale - ViewHeight() / 2, 0, maxY);
    return;
  }
  ViewX = std::clamp(ViewX - ScrollX, 0, maxX);
  ViewY = std::clamp(ViewY - ScrollY, 0, maxY);
  // A step counts once; without this the view would go on sliding after the mouse stops.
  ScrollX = ScrollY = 0;
}

// From map pixels to window pixels: 4000 at scale 4, with no padding and ViewX 700, gives 1000 -
// 700 + 9 = 309. ClickTarget has constants of its own, so a change here does not carry over.
void Tse_MapFrame::MapToWindow(int32_t MapX, int32_t MapY, int32_t& WindowX, int32_t& WindowY) const {
  WindowX = MapX / SmallMap.Scale + SmallMap.ImageOffsetX - ViewX + 9;
  WindowY = MapY / SmallMap.Scale + SmallMap.ImageOffsetY - ViewY + 21;
}

void Tse_MapFrame::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  // The order matters: HoldArrows leaves the step that UpdateViewOrigin uses, and MapToWindow
  // needs the new ViewX and ViewY.
  HoldArrows();
  UpdateViewOrigin();
  // The arrows show while the view does not follow the player.
  ShowArrows(!(FollowPlayer && ShowsPlayerScene()));
  UpdateMarkers();
  if (PlaceListStale()) RefreshPlaceList();
  TSe_Form::Render(Input);
}

void Tse_MapFrame::Paint() {
  ShowTerritoryPanel(TerritoryView);
  TSe_Form::Paint();
  if (Se_CachePicDB) {
    const int icon = Se_CachePicDB->FindPicture("Icon_GPS");
    if (icon >= 0) Se_CachePicDB->Draw(icon, X + 336, Y + 6);
  }
  if (rSurface16* target = figure_services::BackBuffer)
    SmallMap.Draw(*target, ViewX, ViewY, X + kViewLeft, Y + kViewTop, ViewWidth(), ViewHeight());
  for (int i = 1; i <= kDoorMarkers; ++i) DrawMarker(DoorMarkers[size_t(i)]);
  for (int i = 1; i <= kNpcMarkers; ++i) DrawMarker(NpcMarkers[size_t(i)]);
  for (int i = 1; i <= kUnitsShown; ++i) DrawUnitMarker(i);
  for (int i = 1; i <= HighestArmySlot; ++i) DrawMarker(ArmyMarkers[size_t(i)]);
  DrawMarker(PlayerMarker);
  DrawDoorLabels();
  if (TerritoryView) DrawCityEnsigns();
}

bool Tse_MapFrame::ClickTarget(int32_t WindowX, int32_t WindowY, int32_t& MapX, int32_t& MapY) const {
  if (!InView(WindowX, WindowY)) return false;
  // Undoes the scroll, padding and scale: window 314 with ViewX 700 at scale 4 and no padding
  // gives 1000 * 4 - 56 = 3944. Outside the view the outputs are left untouched.
  MapX = (WindowX + ViewX - SmallMap.ImageOffsetX - 14) * SmallMap.Scale - 56;
  MapY = (WindowY + ViewY - SmallMap.ImageOffsetY - 48) * SmallMap.Scale - 76;
  return true;
}

// Refusals come before any hit test. Where markers overlap the first hit wins, in the order NPC,
// door, army member, unit, and a plain point is tried last.
void Tse_MapFrame::Click() {
  if (Ask(MapFrameHooks.WalkRefused, false)) return;
  if (Ask(MapFrameHooks.CityWarOn, false)) {
    if (MapFrameHooks.RisingNotice) MapFrameHooks.RisingNotice(B5("城戰中無法使用GPS走動！"));
    return;
  }
  // A marker under the mouse walks to what it stands for.
  for (int i = 1; i <= kNpcMarkers; ++i)
    if (MarkerHit(NpcMarkers[size_t(i)], MouseX, MouseY)) return WalkToNpc(i);
  for (int i = 1; i <= kDoorMarkers; ++i)
    if (MarkerHit(DoorMarkers[size_t(i)], MouseX, MouseY)) return HeadForDoor(i);
  for (int i = 1; i <= HighestArmySlot; ++i)
    if (MarkerHit(ArmyMarkers[size_t(i)], MouseX, MouseY)) return WalkToArmyMember(i);
  for (int i = 1; i <= kUnitsShown; ++i)
    if (MarkerHit(UnitMarkers[size_t(i)], MouseX, MouseY)) return WalkToUnit(i);
  int32_t mapX = 0, mapY = 0;
  // A bare map point is accepted only in the player's own scene, while markers are tried in any
  // shown scene.
  if (!ShowsPlayerScene() || !ClickTarget(MouseX, MouseY, mapX, mapY)) return;
  if (MapFrameHooks.WalkToMapPoint) MapFrameHooks.WalkToMapPoint(mapX, mapY);
}

void Tse_MapFrame::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  MouseX = PointX - X;
  MouseY = PointY - Y;
  // Inside the view the press is a click on the map, not a drag.
  if (InView(MouseX, MouseY)) return;
  TSe_Form::LeftMouseDown(Shift, PointX, PointY);
}

void Tse_MapFrame::RightMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  MouseX = PointX - X;
  MouseY = PointY - Y;
  if (!InView(MouseX, MouseY)) return TSe_Form::RightMouseDown(Shift, PointX, PointY);
  RightX = MouseX;
  RightY = MouseY;
  FollowPlayer = false;
  ShowArrows(true);
}

void Tse_MapFrame::MouseMove(uint32_t Shift, int32_t PointX, int32_t PointY) {
  MouseX = PointX - X;
  MouseY = PointY - Y;
  const uint32_t buttons = Shift & (platform::ssLeft | platform::ssRight);
  if (InView(MouseX, MouseY)) {
    if (buttons == platform::ssRight) {
      ScrollX = MouseX - RightX;
      ScrollY = MouseY - RightY;
      // Moving the start along makes the next event carry just the new distance.
      RightX = MouseX;
      RightY = MouseY;
    }
    if (buttons != 0) return;
  }
  TSe_Form::MouseMove(Shift, PointX, PointY);
}

void Tse_MapFrame::ShowZoomButton() {
  ZoomButton->SetupPicture(SmallMap.Scale == 4 ? "btn_GpsMin" : "btn_GpsMax", ZoomButton->X, ZoomButton->Y,
                           ZoomButton->Width, ZoomButton->Height, false);
}

// SetMap blanks the image, and the next FrameUpdate builds or loads it at the other scale. ViewX
// and ViewY are not converted, merely clamped later, except on the world map at scale 4, which
// gets its preset.
void Tse_MapFrame::ToggleZoom() {
  SmallMap.Scale = SmallMap.Scale == 8 ? 4 : 8;
  ShowZoomButton();
  const TMap* shown = SmallMap.ShownMap;
  SmallMap.SetMap(shown);
  if (WorldMapShown && SmallMap.Scale == 4) PresetWorldView();
}

void Tse_MapFrame::LoadScale(int32_t Scale) {
  SmallMap.Scale = Scale == 8 ? 8 : 4;
  ShowZoomButton();  // the button tells the zoom it switches from
}

void Tse_MapFrame::PresetWorldView() {
  const int region = Ask(MapFrameHooks.PlayerScene, uint16_t{0}) / 1000;
  ViewX = 416;
  ViewY = 186;
  for (const RegionView& r : kRegionViews)
    if (r.region == region) {
      ViewX = r.x;
      ViewY = r.y;
    }
  // Otherwise UpdateViewOrigin would centre on a player who stands in the world scene and lose the
  // preset.
  FollowPlayer = false;
}

void Tse_MapFrame::ToggleWorldMap() {
  if (!Visible) return;
  if (TerritoryView) {
    if (Map && Map->SatelliteMap == 0) {
      if (MapFrameHooks.ShowMessage) MapFrameHooks.ShowMessage(B5("這裡收不到訊號，無法使用衛星地圖"), 1500);
      return;
    }
    TerritoryView = false;
    ShowTerritoryPanel(false);
    LoadScene(SceneBeforeTerritory);
    return;
  }
  TerritoryView = true;
  FillCityList();
  ShowTerritoryPanel(true);
  // LoadScene overwrites ShownSceneNo, so the way back is saved first.
  SceneBeforeTerritory = uint16_t(SmallMap.ShownSceneNo);
  LoadScene(kWorldScene);
}

void Tse_MapFrame::ResetPlacement() {
  SetPosition(ScreenWidth - kWidth, 0);
  ShowArrows(false);
  FollowPlayer = false;
  SmallMap.Clear(false);
}

void Tse_MapFrame::ClearSmallMap() {
  SmallMap.Clear(false);
}

// Slots count from 1 and 0 marks a free one, so an id must not be 0. The lowest gap is filled
// first: with 7, 0, 9 a new 12 takes slot 2 and HighestArmySlot stays 3. False when the slots are
// full.
bool Tse_MapFrame::AddArmyMember(int32_t PlayerId) {
  // A figure shown again keeps its marker.
  for (int slot = 1; slot <= HighestArmySlot; ++slot)
    if (ArmyMembers[size_t(slot)] == PlayerId) return true;
  for (int slot = 1; slot <= kArmyMarkers; ++slot) {
    if (ArmyMembers[size_t(slot)] != 0) continue;
    ArmyMembers[size_t(slot)] = PlayerId;
    ++ArmyMemberCount;
    HighestArmySlot = std::max(HighestArmySlot, slot);
    return true;
  }
  return false;
}

// Members are not moved up, so the others keep their markers. The closing loop trims free slots at
// the end: removing 9 from 7, 0, 9 lowers HighestArmySlot from 3 to 1.
void Tse_MapFrame::RemoveArmyMember(int32_t PlayerId) {
  for (int slot = HighestArmySlot; slot >= 1; --slot) {
    if (ArmyMembers[size_t(slot)] != PlayerId) continue;
    ArmyMembers[size_t(slot)] = 0;
    ArmyMarkers[size_t(slot)].Shown = false;
    --ArmyMemberCount;
    break;
  }
  while (HighestArmySlot > 0 && ArmyMembers[size_t(HighestArmySlot)] == 0) --HighestArmySlot;
}

void Tse_MapFrame::ClearArmyMembers() {
  ArmyMembers.fill(0);
  for (TMarker& m : ArmyMarkers) m.Shown = false;
  ArmyMemberCount = 0;
  HighestArmySlot = 0;
}
