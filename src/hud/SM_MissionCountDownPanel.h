#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/Se_panel.h"

class TSe_FixedButton;
class TSe_ScrollButton;
class TSM_SelectText;

// What the countdown reads of the player's missions and the mission table.
struct TMissionCountdownHooks {
  // The mission id and start time stamp of a mission slot 1..40 (0: none).
  std::function<uint16_t(int Slot)> SlotMission;
  std::function<double(int Slot)> SlotStamp;
  // The time left of a mission in days, never below 0.
  std::function<double(uint16_t Mission)> TimeLeft;
  // The mission table: known, kind byte, countdown flag, name.
  std::function<bool(uint16_t Mission)> Known;
  std::function<uint8_t(uint16_t Mission)> Kind;
  std::function<bool(uint16_t Mission)> CountsDown;
  std::function<std::string(uint16_t Mission)> Name;
  std::function<uint32_t()> Clock;  // milliseconds
};
inline TMissionCountdownHooks MissionCountdownHooks;

// The panel the system bar owns that counts down the player's timed missions: the shown one's
// name and time left, and a list of all of them to choose from.
class TSM_MissionCountDownPanel : public TSe_panel {
 public:
  static constexpr int kSlots = 40;
  static constexpr uint8_t kTimedKind = 2;

  explicit TSM_MissionCountDownPanel(TSe_GrBasic* Parent = nullptr);

  void RefreshList();
  void Reset();
  void Expand();
  void Collapse();
  void SelectEntry(int32_t Index);
  void Paint() override;
  // The list entry drawn: the forced entry, else the selection (1-based, 0 none).
  int32_t ShownEntry() const { return ForcedEntry != 0 ? ForcedEntry : Selection; }
  // Whole hours, minutes and seconds of a time span in days.
  static void SplitTime(double Days, int64_t& Hours, int32_t& Minutes, int32_t& Seconds);
  // The last entry whose mission is a timed kind with time left (0 none).
  int32_t FindForcedEntry() const;
  int32_t EntryCount() const;

  TSe_panel* ListPanel = nullptr;
  int32_t TimeoutPicture = -1;
  int32_t BackgroundPicture = -1;
  int32_t Selection = 0;
  TSe_FixedButton* ExpandButton = nullptr;
  TSe_FixedButton* CollapseButton = nullptr;
  std::array<int32_t, kSlots + 2> EntrySlots{};  // 1..40, 0 ends the list
  TSM_SelectText* List = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_FixedButton* ScrollUpButton = nullptr;
  TSe_FixedButton* ScrollDownButton = nullptr;
  int32_t ForcedEntry = 0;
  uint32_t LastCheck = 0;

 private:
  uint16_t MissionOf(int32_t Entry) const;
  void ShowList(bool Shown);
  void ExpiryCheck();
};
