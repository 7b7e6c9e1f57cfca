#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Form.h"
#include "widgets/Se_SelectText.h"

class TSe_Button;
class TSe_SizeBtn;

namespace lh_missionforms {

// The tracker's list: lines that may carry a progress pair drawn right of their text.
class TLH_MissionSelectText : public TSe_SelectText {
 public:
  explicit TLH_MissionSelectText(TSe_GrBasic* Parent = nullptr) : TSe_SelectText(Parent) {}
  void AddGoalLine(const std::string& Text, int32_t Value, uint32_t Color, int32_t Max);
  void AddPlainLine(const std::string& Text, uint32_t Color);
  void Clear() override;
  void Paint() override;
  std::vector<int32_t> Values, Maxes;
};

}  // namespace lh_missionforms

// The on-screen mission tracker: up to five missions with one line per goal of their current step
// and its progress, red until reached and green after. A left click opens the mission in the log,
// a right click navigates to it.
class TSM_MissionInSpectForm : public TSe_Form {
 public:
  static constexpr int kPlaces = 5;

  TSM_MissionInSpectForm();
  ~TSM_MissionInSpectForm() override;

  void Track(uint16_t MissionId);
  void Untrack(uint16_t MissionId);
  int IndexOf(uint16_t MissionId) const;
  int FreePlace() const;
  void Reset();
  void Rebuild();
  void Layout();
  void Prune();
  // A tracked mission is held in a slot and its step has goals.
  bool HasTrackableMission() const;
  void Show() override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;
  void LineClick(int32_t Row);
  void LineRightClick(int32_t Row);
  void LineHover(int32_t Row);
  void ToggleBackground();
  void ResizeDone();
  std::string TitleLine() const;

  std::array<uint16_t, kPlaces + 1> Tracked{};
  std::array<uint8_t, kPlaces + 1> LineOf{};
  uint8_t MissionsShown = 0;
  int32_t LineCount = 0;
  bool BackgroundOff = false;
  uint8_t WashAlpha = 120;
  uint32_t WashColor = 0;

  lh_missionforms::TLH_MissionSelectText* List = nullptr;
  TSe_Button* BackgroundSwitch = nullptr;
  TSe_SizeBtn* Handle = nullptr;

 private:
  bool Keeps(uint16_t MissionId) const;
  int PlaceOfLine(int32_t Row) const;
};

inline std::unique_ptr<TSM_MissionInSpectForm> SM_MissionInSpectForm;
