#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "map/Se_SmallMap.h"
#include "widgets/Se_Form.h"

class TMap;

// What the map window needs of the local player, the city war and the message windows.
struct TMapFrameHooks {
  std::function<std::string()> ProgramFolder;
  std::function<uint16_t()> PlayerScene;
  std::function<bool(int32_t& X, int32_t& Y)> PlayerPosition;  // figure-frame point
  std::function<bool()> PlayerFighting;
  std::function<bool()> WalkRefused;  // a seat of kind 15, or the war-room list open
  std::function<bool()> CityWarOn;
  std::function<void(int32_t X, int32_t Y)> WalkToMapPoint;
  std::function<void(const std::string& Text, uint32_t Ms)> ShowMessage;
  std::function<void(const std::string& Text)> RisingNotice;
};
inline TMapFrameHooks MapFrameHooks;

// The map window ("GPS"): the scaled map of the player's scene with the player's marker, scrolled by
// following the player, zoomed 1:4 or 1:8, and walked by a click into it.
class Tse_MapFrame : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 746, kHeight = 379;
  static constexpr int32_t kViewLeft = 20, kViewTop = 33;
  static constexpr int kArmyMarkers = 500;
  static constexpr uint16_t kBattleScene = 47103;

  Tse_MapFrame();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void Click() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;

  void FrameUpdate();
  void LoadScene(uint16_t Scene);
  void ShowMap(const TMap* Map, bool KeepSceneNo);
  void ToggleZoom();
  void LoadScale(uint8_t Scale);
  void PresetWorldView();
  void ResetPlacement();
  void ClearSmallMap();
  // Army members on the army battle's scene: the first free of 500 markers, nothing beyond.
  bool AddArmyMember(int32_t PlayerId);
  void RemoveArmyMember(int32_t PlayerId);
  void ClearArmyMembers();
  void HideBattleMarkers() { ClearArmyMembers(); }
  // The walk target of a window-relative point in the view; false outside it.
  bool ClickTarget(int32_t WindowX, int32_t WindowY, int32_t& MapX, int32_t& MapY) const;
  // A figure-frame point of the shown map in window coordinates.
  void MapToWindow(int32_t X, int32_t Y, int32_t& WindowX, int32_t& WindowY) const;
  bool ShowsPlayerScene() const;
  // Follows the player on its scene, else moves by the scroll step; kept inside the image.
  void UpdateViewOrigin();

  TSe_SmallMap SmallMap;
  int32_t ViewX = 0, ViewY = 0;
  int32_t ScrollX = 0, ScrollY = 0;
  bool FollowPlayer = true;
  bool TerritoryView = false;
  bool WorldMapShown = false;
  std::array<int32_t, kArmyMarkers + 1> ArmyMembers{};  // player id per marker slot, 0 free
  int32_t ArmyMemberCount = 0;
  int32_t HighestArmySlot = 0;
  int32_t MouseX = 0, MouseY = 0;  // the last mouse point, window-relative

 private:
  int32_t ViewWidth() const { return std::min(544, Width - 6); }
  int32_t ViewHeight() const { return std::min(328, Height - 22); }
  void DrawPlayerMarker();
};

inline std::unique_ptr<Tse_MapFrame> se_MapFrame;
