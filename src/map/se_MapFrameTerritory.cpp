// The map window's territory view: the panel of the five cities over the place list, the owners'
// emblems and names over the world map, and the buttons of the city score and garrison windows.
#include "map/se_MapFrame.h"

#include "render/FigureServices.h"
#include "text/DrawFont.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_panel.h"

namespace {

constexpr int32_t kPanelLeft = 576, kPanelTop = 60, kPanelWidth = 164, kPanelHeight = 304;
constexpr int32_t kButtonWidth = 72, kButtonHeight = 25;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kOutlineColour = 1978176;

// The view origin of each city row.
struct CityView {
  int32_t x, y;
};
constexpr CityView kCityViews[5] = {{324, 178}, {342, 60}, {416, 190}, {416, 320}, {268, 346}};

TMapFrameCity CityOf(int City) {
  return MapFrameHooks.City ? MapFrameHooks.City(City) : TMapFrameCity{};
}

}  // namespace

void Tse_MapFrame::MakeTerritoryPanel() {
  TerritoryPanel = new TSe_panel(this);
  TerritoryPanel->SetupPicture("Panel_GPSCity", kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight, false);
  TerritoryPanel->Visible = false;
  CityBar = new TSe_ScrollButton(TerritoryPanel);
  CityList = new TLH_SelectText(TerritoryPanel);
  CityList->FrameOn = false;
  CityList->HoverBarOn = true;
  CityList->SelectionBarOn = true;
  CityList->SetTextStyle(2);
  CityList->SetBounds(10, 12, 130, 180);
  CityBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  CityBar->SetupPicture("rail_H6", 144, 12, 13, 180, true, 0, 0, 13, 101);
  CityBar->SetCapSizes(10, 50);
  CityList->SetScrollButton(CityBar);
  CityList->OnLineDblClick = [this](int32_t row) { CityClicked(row); };
  const int32_t left = (kPanelWidth - kButtonWidth) / 2;
  ScoreQueryButton = new TSe_Button(TerritoryPanel);
  ScoreQueryButton->SetupPicture("btn_GpsScoreQuery", left, 214, kButtonWidth, kButtonHeight, false);
  ScoreQueryButton->OnLeftUp = [this] { ScoreQueryClick(); };
  LastWeekButton = new TSe_Button(TerritoryPanel);
  LastWeekButton->SetupPicture("btn_GpsLastWeekInfo", left, 250, kButtonWidth, kButtonHeight, false);
  LastWeekButton->OnLeftUp = [this] { LastWeekClick(); };
}

void Tse_MapFrame::ShowTerritoryPanel(bool Shown) {
  if (TerritoryPanel) TerritoryPanel->Visible = Shown;
  // The panel takes the place list's place.
  if (PlaceList) PlaceList->Visible = !Shown;
  if (PlaceBar) PlaceBar->Visible = !Shown;
}

void Tse_MapFrame::FillCityList() {
  if (!CityList) return;
  CityList->Clear();
  for (int c = 1; c <= 5; ++c) {
    const TMapFrameCity city = CityOf(c);
    CityList->AddItem(city.Name, c, city.OwnerName.empty() ? kWhite : city.Colour, kOutlineColour, 2);
  }
}

void Tse_MapFrame::CityClicked(int32_t Row) {
  if (Row < 0 || Row >= 5) return;
  ViewX = kCityViews[Row].x;
  ViewY = kCityViews[Row].y;
  FollowPlayer = false;
}

namespace {

// The two buttons open their windows only with the army feature on (the windows' toggle refuses on
// the scenes where no window toggles).
bool OverviewOffered() {
  return MapFrameHooks.ArmyFeatureOn && MapFrameHooks.ArmyFeatureOn();
}

}  // namespace

void Tse_MapFrame::ScoreQueryClick() {
  if (OverviewOffered() && MapFrameHooks.ToggleCityScore) MapFrameHooks.ToggleCityScore();
}

void Tse_MapFrame::LastWeekClick() {
  if (OverviewOffered() && MapFrameHooks.ToggleCityGarrison) MapFrameHooks.ToggleCityGarrison();
}

bool Tse_MapFrame::CityPoint(const TMapFrameCity& City, int32_t& WindowX, int32_t& WindowY) const {
  WindowX = City.MapX + SmallMap.ImageOffsetX - ViewX + kViewLeft;
  WindowY = City.MapY + SmallMap.ImageOffsetY - ViewY + kViewTop;
  return WindowX >= kViewLeft && WindowY >= kViewTop && WindowX < kViewLeft + ViewWidth() &&
         WindowY < kViewTop + ViewHeight();
}

void Tse_MapFrame::DrawCityEnsigns() const {
  rSurface16* target = figure_services::BackBuffer;
  if (!target) return;
  for (int c = 1; c <= 5; ++c) {
    const TMapFrameCity city = CityOf(c);
    int32_t x = 0, y = 0;
    if (city.OwnerName.empty() || !CityPoint(city, x, y)) continue;
    if (MapFrameHooks.DrawCityEmblem) MapFrameHooks.DrawCityEmblem(c, *target, X + x - 20, Y + y - 12);
    // The owner's name under the emblem.
    if (DrawFont) DrawFont->TextOut12(X + x - 20, Y + y + 14, city.OwnerName, city.Colour, kOutlineColour, 2, false);
  }
}
