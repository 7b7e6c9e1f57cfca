#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/LH_SelectText.h"

// The mission log's list: four rows of 22 px, a selection picture stretched under the selected
// line, and the failed-mission hint on the selected line of a failed party mission.
class TSM_SelectList : public TLH_SelectText {
 public:
  explicit TSM_SelectList(TSe_GrBasic* Parent = nullptr);

  // Selects a line, scrolls it into the four rows and fires the select event.
  void SelectLine(int32_t Index);
  void SetSelectionPicture(const std::string& Name) override;
  void DrawSelectionBar() override;
  void Paint() override;
  void UpdateFailedHint(int32_t Index);

  static constexpr int32_t kRows = 4;
  // The select event (the log's ShowMissionDetails).
  std::function<void(int32_t Index)> OnSelect;
  // Whether the mission of a line's tag failed and is a party mission; set by the log.
  std::function<bool(int32_t MissionId)> FailedPartyMission;
};
