#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/Se_SmallMap.h"
#include "widgets/Se_Form.h"

class TMap;
class TEventManage;
class TLH_SelectText;
class TSe_FixedButton;
class TSe_ScrollButton;
class TSe_Button;
class TSe_panel;

// A map NPC as the map window shows it.
struct TMapFrameNpc {
  bool Exists = false;
  int32_t X = 0, Y = 0;  // figure-frame point
  uint8_t HideMode = 0;
  uint8_t Direction = 4;  // 0 up, 1 up-left .. 7 up-right
  uint8_t MarkKind = 0;   // the role's map marker kind
  bool QuestLight = false;
  std::string Name;      // the figure's name (Big5)
  std::string ListName;  // the NPC table's name, else the figure's
};

// A figure the army-battle markers stand for.
struct TMapFrameFigure {
  bool Exists = false;
  int32_t X = 0, Y = 0;
  std::string Name;
  bool SecondSide = false;  // its army is on side 2 of the army war
};

// A siege unit of the army battle (a post of the unit table).
struct TMapFrameUnit {
  bool Exists = false;
  int32_t X = 0, Y = 0;
  std::string Name;
  uint16_t BodyId = 0;  // 745 on side 1, 743 on side 2
};

// A city of the city war as the territory view shows it.
struct TMapFrameCity {
  std::string Name;       // empty when the city table lacks the city
  std::string OwnerName;  // empty while nobody holds it
  uint32_t Colour = 0xFFFFFF;  // the owner's colour, white without an owner
  int32_t MapX = 0, MapY = 0;  // its place in the world map's image
};

// What the map window needs of the local player, the figures, the feature switches and the message
// windows.
struct TMapFrameHooks {
  std::function<std::string()> ProgramFolder;
  std::function<uint16_t()> PlayerScene;
  std::function<bool(int32_t& X, int32_t& Y)> PlayerPosition;  // figure-frame point
  std::function<std::string()> PlayerName;
  std::function<bool()> PlayerFighting;
  std::function<bool()> WalkRefused;  // a seat of kind 15, or the war-room list open
  std::function<bool()> CityWarOn;
  std::function<void(int32_t X, int32_t Y)> WalkToMapPoint;
  // Navigation to a point of another scene (the old route is stopped first).
  std::function<void(uint16_t Scene, int32_t X, int32_t Y)> NavigateTo;
  std::function<TMapFrameNpc(int Slot)> Npc;  // map NPC slots 1..100
  std::function<TMapFrameFigure(int32_t PlayerId)> ArmyMember;
  std::function<TMapFrameUnit(int Slot)> SiegeUnit;  // unit table slots 1..
  // The player's army-battle side byte (1 fights as an ally) and its army in the war: 1 the first,
  // 2 the second, 0 neither.
  std::function<uint8_t()> PlayerBattleSide;
  std::function<uint8_t()> PlayerWarArmy;
  // A door that the server switched off or that the player's map cannot use is not shown.
  std::function<bool(uint16_t Scene, uint8_t Door)> DoorShown;
  std::function<bool(uint16_t Key)> MapSwitchOn;
  std::function<bool()> ArmyFeatureOn;
  std::function<void(const std::string& Text, uint32_t Ms)> ShowMessage;
  std::function<void(const std::string& Text)> RisingNotice;
  // The territory view: the five cities (1..5), the owner's emblem of a city drawn at a screen
  // point, and the city score and last-week garrison windows toggled by its two buttons.
  std::function<TMapFrameCity(int City)> City;
  std::function<void(int City, rSurface16& Target, int32_t X, int32_t Y)> DrawCityEmblem;
  std::function<void()> ToggleCityScore;
  std::function<void()> ToggleCityGarrison;
};
inline TMapFrameHooks MapFrameHooks;

// The map window ("GPS"): the scaled map of a scene with markers for the player, NPCs, doors and
// army members, a place list, scrolling by arrows or the right button, following the player, zoom
// 1:4 or 1:8, the world map and walking by a click into it.
class Tse_MapFrame : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 746, kHeight = 379;
  static constexpr int32_t kViewLeft = 20, kViewTop = 33;
  static constexpr int32_t kMarkerLeft = 11, kMarkerTop = 29, kMarkerRight = 566, kMarkerBottom = 368;
  static constexpr int kNpcMarkers = 100, kDoorMarkers = 100;
  static constexpr int kArmyMarkers = 500;
  static constexpr int kUnitMarkers = 200, kUnitsShown = 5;
  static constexpr uint16_t kFirstSideBody = 745, kSecondSideBody = 743;
  static constexpr uint16_t kBattleScene = 47103;
  static constexpr uint16_t kWorldScene = TSe_SmallMap::kWorldScene;

  // A marker: a picture at a window-relative point with its hint; a marker without a picture has
  // its own size.
  struct TMarker {
    bool Shown = false;
    int32_t X = 0, Y = 0;
    int32_t Width = 0, Height = 0;
    int Picture = -1;
    uint8_t Kind = 0;
    std::string Hint;
  };
  enum class TPlaceKind : uint8_t { Scene, Door, Npc, Unit };
  struct TPlaceRow {
    TPlaceKind Kind = TPlaceKind::Scene;
    int32_t Value = 0;  // scene number, door slot or NPC slot
  };

  Tse_MapFrame();
  ~Tse_MapFrame() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void Click() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void DrawHint() override;

  // The status panel's satellite-map button: refused without a satellite map, else the window is
  // centred on the surface and toggled.
  void ToggleFromStatusPanel(int32_t SurfaceWidth, int32_t SurfaceHeight);
  void FrameUpdate();
  void LoadScene(uint16_t Scene);
  void ShowMap(const TMap* Map, bool KeepSceneNo);
  void ToggleZoom();
  void LoadScale(int32_t Scale);
  void PresetWorldView();
  // The territory view: the world map with the city list, and back to the scene shown before.
  void ToggleWorldMap();
  // The territory panel's city rows in their owners' colours, a row's view and its two buttons.
  void FillCityList();
  void CityClicked(int32_t Row);
  void ScoreQueryClick();
  void LastWeekClick();
  // A city's place in window coordinates; false outside the view area.
  bool CityPoint(const TMapFrameCity& City, int32_t& WindowX, int32_t& WindowY) const;
  void ResetPlacement();
  void ClearSmallMap();
  // Army members on the army battle's scene: the first free of 500 markers, nothing beyond; a
  // player with a marker keeps it.
  bool AddArmyMember(int32_t PlayerId);
  void RemoveArmyMember(int32_t PlayerId);
  void ClearArmyMembers();
  // Leaving the army battle: the unit markers hide and the own marker is blue again.
  void ClearWarMarkers();
  // Every scene change: the war markers and all army members go.
  void HideBattleMarkers();
  // The army battle's units, army members and own marker, every frame on its scene.
  void UpdateBattleMarkers();
  void UpdateOwnSideMarker();
  bool OnBattleScene() const;
  // The walk target of a window-relative point in the view; false outside it.
  bool ClickTarget(int32_t WindowX, int32_t WindowY, int32_t& MapX, int32_t& MapY) const;
  // A figure-frame point of the shown map in window coordinates.
  void MapToWindow(int32_t X, int32_t Y, int32_t& WindowX, int32_t& WindowY) const;
  bool ShowsPlayerScene() const;
  // Follows the player on its scene, else moves by the scroll step; kept inside the image.
  void UpdateViewOrigin();

  // Markers and the place list.
  void UpdateMarkers();
  void RefreshPlaceList();
  // Rows added or gone since the list was made, or a post that changed sides.
  bool PlaceListStale() const;
  void PlaceClicked(int32_t Row);
  std::string PlaceHint(int32_t Row) const;
  void WalkToNpc(int Slot);
  void HeadForDoor(int Door);
  void WalkToArmyMember(int Slot);
  void WalkToUnit(int Slot);
  // The event block of the shown scene: the world engine's on the player's scene, else the own one.
  const struct TEventBlock* ShownBlock() const;
  // A door's rectangle in figure-frame points; false when the door is missing.
  bool DoorRect(int Door, int32_t& Left, int32_t& Top, int32_t& Width, int32_t& Height) const;

  TSe_SmallMap SmallMap;
  int32_t ViewX = 0, ViewY = 0;
  int32_t ScrollX = 0, ScrollY = 0;
  int32_t RightX = 0, RightY = 0;  // the last right-button point, window-relative
  bool FollowPlayer = true;
  bool TerritoryView = false;
  bool WorldMapShown = false;
  uint16_t SceneBeforeTerritory = 0;
  std::array<int32_t, kArmyMarkers + 1> ArmyMembers{};  // player id per marker slot, 0 free
  int32_t ArmyMemberCount = 0;
  int32_t HighestArmySlot = 0;
  int32_t MouseX = 0, MouseY = 0;  // the last mouse point, window-relative

  TMarker PlayerMarker;
  std::array<TMarker, kNpcMarkers + 1> NpcMarkers;    // 1-based
  std::array<TMarker, kDoorMarkers + 1> DoorMarkers;  // 1-based
  std::array<TMarker, kArmyMarkers + 1> ArmyMarkers;  // 1-based
  std::array<TMarker, kUnitMarkers + 1> UnitMarkers;  // 1-based
  int32_t NpcMarkersShown = 0;
  int32_t UnitRowsShown = 0;  // units of the two sides' bodies listed in the place list
  // Two bits a unit slot: 1 side 1, 2 side 2; this frame's and the place list's.
  uint32_t UnitSides = 0, ListedUnitSides = 0;
  // One entry per row of the place list, never fewer than the rows.
  std::vector<TPlaceRow> PlaceRows;
  int32_t SceneRowCount = 0;  // the world or scene rows and the door rows

  std::array<TSe_FixedButton*, 8> Arrows{};  // nW, n, nE, w, e, SW, s, sE
  TSe_FixedButton* ZoomButton = nullptr;
  TSe_FixedButton* TerritoryButton = nullptr;
  TSe_panel* TerritoryPanel = nullptr;
  TLH_SelectText* CityList = nullptr;
  TSe_ScrollButton* CityBar = nullptr;
  TSe_Button* ScoreQueryButton = nullptr;
  TSe_Button* LastWeekButton = nullptr;
  TSe_Button* CloseButton = nullptr;
  TLH_SelectText* PlaceList = nullptr;
  TSe_ScrollButton* PlaceBar = nullptr;
  // The map and event block of a scene other than the player's, made at the first showing.
  std::unique_ptr<TMap> OwnMap;
  std::unique_ptr<TEventManage> OwnEvents;

 private:
  void ShowZoomButton();
  int32_t ViewWidth() const { return std::min(544, Width - 6); }
  int32_t ViewHeight() const { return std::min(328, Height - 22); }
  const TMap* ShownMapObject() const;
  void UpdateNpcMarkers();
  void UpdateDoorMarkers();
  void UpdatePlayerMarker();
  void UpdateArmyMarkers();
  void UpdateUnitMarkers();
  void DrawUnitMarker(int Slot) const;
  void AddUnitRows();
  void HoldArrows();
  void ShowArrows(bool Shown);
  void DrawMarker(const TMarker& Marker) const;
  void DrawDoorLabels() const;
  void MakeTerritoryPanel();
  void ShowTerritoryPanel(bool Shown);
  void DrawCityEnsigns() const;
  void AddPlaceRow(const std::string& Text, TPlaceKind Kind, int32_t Value, uint32_t Colour);
  // Walks to a point of the shown map: on the player's scene at once, else by navigation.
  void WalkOrNavigate(int32_t X, int32_t Y);
  void MarkerSize(const TMarker& Marker, int32_t& W, int32_t& H) const;
  bool MarkerInside(const TMarker& Marker) const;
  bool MarkerHit(const TMarker& Marker, int32_t X, int32_t Y) const;
};

inline std::unique_ptr<Tse_MapFrame> se_MapFrame;
