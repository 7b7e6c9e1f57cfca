#include "map/se_MapFrame.h"

#include <algorithm>

#include "map/Map.h"
#include "render/FigureServices.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"

namespace {

template <typename F, typename R>
R Ask(const F& f, R fallback) {
  return f ? f() : fallback;
}

struct RegionView {
  int region;
  int32_t x, y;
};
constexpr RegionView kRegionViews[] = {{12, 416, 0},   {17, 416, 0},   {13, 416, 186}, {14, 416, 253},
                                       {15, 416, 350}, {16, 291, 350}, {18, 99, 350},  {19, 0, 350},
                                       {20, 416, 600}, {21, 50, 550}};

}  // namespace

Tse_MapFrame::Tse_MapFrame() : SmallMap("") {
  SetSize(kWidth, kHeight);
  Visible = false;
}

bool Tse_MapFrame::ShowsPlayerScene() const {
  return SmallMap.ShownSceneNo != 0 && SmallMap.ShownSceneNo == Ask(MapFrameHooks.PlayerScene, uint16_t{0});
}

void Tse_MapFrame::Show() {
  if (Ask(MapFrameHooks.PlayerFighting, false)) return;
  if (MapFrameHooks.ProgramFolder) SmallMap.Root = MapFrameHooks.ProgramFolder();
  TSe_Form::Show();
  LoadScene(Ask(MapFrameHooks.PlayerScene, uint16_t{0}));
  SetupPicture("form_GPS", X, Y, kWidth, kHeight, false);
  SetSize(kWidth, kHeight);
}

void Tse_MapFrame::Hide() {
  TerritoryView = false;
  TSe_Form::Hide();
}

void Tse_MapFrame::LoadScene(uint16_t Scene) {
  // Other scenes than the player's need the event engine of their own; only the player's is shown.
  SmallMap.ShownSceneNo = Scene;
  ShowMap(Map.get(), true);
}

void Tse_MapFrame::ShowMap(const TMap* Shown, bool KeepSceneNo) {
  if (!KeepSceneNo) SmallMap.ShownSceneNo = Ask(MapFrameHooks.PlayerScene, uint16_t{0});
  SmallMap.ViewWidth = ViewWidth();
  SmallMap.ViewHeight = ViewHeight();
  SmallMap.SetMap(Shown);
  WorldMapShown = SmallMap.ShownSceneNo == TSe_SmallMap::kWorldScene;
  FollowPlayer = true;
  ScrollX = ScrollY = 0;
  if (WorldMapShown && SmallMap.Scale == 4) PresetWorldView();
}

void Tse_MapFrame::FrameUpdate() {
  if (!Visible) return;
  const bool battle = Ask(MapFrameHooks.PlayerScene, uint16_t{0}) == kBattleScene;
  SetupPicture(battle ? "form_GPSFight" : "form_GPS", X, Y, kWidth, kHeight, false);
  SetSize(kWidth, kHeight);
  if (!TerritoryView && Map && Map->SatelliteMap == 0) {
    Hide();
    return;
  }
  if (!SmallMap.Build()) Hide();
}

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
  ScrollX = ScrollY = 0;
}

void Tse_MapFrame::MapToWindow(int32_t MapX, int32_t MapY, int32_t& WindowX, int32_t& WindowY) const {
  WindowX = MapX / SmallMap.Scale + SmallMap.ImageOffsetX - ViewX + 9;
  WindowY = MapY / SmallMap.Scale + SmallMap.ImageOffsetY - ViewY + 21;
}

void Tse_MapFrame::Render(TSe_HInputDevice& Input) {
  UpdateViewOrigin();
  TSe_Form::Render(Input);
}

void Tse_MapFrame::Paint() {
  TSe_Form::Paint();
  if (Se_CachePicDB) {
    const int icon = Se_CachePicDB->FindPicture("Icon_GPS");
    if (icon >= 0) Se_CachePicDB->Draw(icon, X + 336, Y + 6);
  }
  if (rSurface16* target = figure_services::BackBuffer)
    SmallMap.Draw(*target, ViewX, ViewY, X + kViewLeft, Y + kViewTop, ViewWidth(), ViewHeight());
  DrawPlayerMarker();
}

void Tse_MapFrame::DrawPlayerMarker() {
  int32_t px = 0, py = 0;
  if (!ShowsPlayerScene() || !Se_CachePicDB || !MapFrameHooks.PlayerPosition ||
      !MapFrameHooks.PlayerPosition(px, py))
    return;
  const int marker = Se_CachePicDB->FindPicture("GPS_BlueRole");
  if (marker < 0) return;
  int32_t wx = 0, wy = 0;
  MapToWindow(px, py, wx, wy);
  wx += 10;
  wy -= 14;
  const int32_t w = Se_CachePicDB->PictureWidth(marker), h = Se_CachePicDB->PictureHeight(marker);
  // Shown only inside the marker area.
  if (wx < 11 || wy < 29 || wx + w > 566 || wy + h > 368) return;
  Se_CachePicDB->Draw(marker, X + wx, Y + wy);
}

bool Tse_MapFrame::ClickTarget(int32_t WindowX, int32_t WindowY, int32_t& MapX, int32_t& MapY) const {
  if (WindowX < kViewLeft || WindowY < kViewTop || WindowX > 566 || WindowY > 368) return false;
  MapX = (WindowX + ViewX - SmallMap.ImageOffsetX - 14) * SmallMap.Scale - 56;
  MapY = (WindowY + ViewY - SmallMap.ImageOffsetY - 48) * SmallMap.Scale - 76;
  return true;
}

void Tse_MapFrame::Click() {
  if (Ask(MapFrameHooks.WalkRefused, false)) return;
  if (Ask(MapFrameHooks.CityWarOn, false)) {
    if (MapFrameHooks.RisingNotice) MapFrameHooks.RisingNotice(B5("城戰中無法使用GPS走動！"));
    return;
  }
  int32_t mapX = 0, mapY = 0;
  if (!ShowsPlayerScene() || !ClickTarget(MouseX, MouseY, mapX, mapY)) return;
  if (MapFrameHooks.WalkToMapPoint) MapFrameHooks.WalkToMapPoint(mapX, mapY);
}

void Tse_MapFrame::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  MouseX = PointX - X;
  MouseY = PointY - Y;
  int32_t mx = 0, my = 0;
  // Inside the view the press is a click on the map, not a drag.
  if (ClickTarget(MouseX, MouseY, mx, my)) return;
  TSe_Form::LeftMouseDown(Shift, PointX, PointY);
}

void Tse_MapFrame::MouseMove(uint32_t Shift, int32_t PointX, int32_t PointY) {
  MouseX = PointX - X;
  MouseY = PointY - Y;
  TSe_Form::MouseMove(Shift, PointX, PointY);
}

void Tse_MapFrame::ToggleZoom() {
  SmallMap.Scale = SmallMap.Scale == 8 ? 4 : 8;
  const TMap* shown = SmallMap.ShownMap;
  SmallMap.SetMap(shown);
  if (WorldMapShown && SmallMap.Scale == 4) PresetWorldView();
}

void Tse_MapFrame::LoadScale(uint8_t Scale) {
  SmallMap.Scale = Scale == 8 ? 8 : 4;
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
  FollowPlayer = false;
}

void Tse_MapFrame::ResetPlacement() {
  SetPosition(ScreenWidth - kWidth, 0);
  FollowPlayer = false;
  SmallMap.Clear(false);
}

void Tse_MapFrame::ClearSmallMap() {
  SmallMap.Clear(false);
}

bool Tse_MapFrame::AddArmyMember(int32_t PlayerId) {
  for (int slot = 1; slot <= kArmyMarkers; ++slot) {
    if (ArmyMembers[size_t(slot)] != 0) continue;
    ArmyMembers[size_t(slot)] = PlayerId;
    ++ArmyMemberCount;
    HighestArmySlot = std::max(HighestArmySlot, slot);
    return true;
  }
  return false;
}

void Tse_MapFrame::RemoveArmyMember(int32_t PlayerId) {
  for (int slot = HighestArmySlot; slot >= 1; --slot) {
    if (ArmyMembers[size_t(slot)] != PlayerId) continue;
    ArmyMembers[size_t(slot)] = 0;
    --ArmyMemberCount;
    break;
  }
  while (HighestArmySlot > 0 && ArmyMembers[size_t(HighestArmySlot)] == 0) --HighestArmySlot;
}

void Tse_MapFrame::ClearArmyMembers() {
  ArmyMembers.fill(0);
  ArmyMemberCount = 0;
  HighestArmySlot = 0;
}
