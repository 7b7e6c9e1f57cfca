#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "missions/MissionRecord.h"
#include "widgets/Se_panel.h"

// The mission log's info panels. Each is drawn at a memo line (its anchor) that the log keeps free.

// A panel with one text line: the "MissionDesc" and "MissionHint" labels, the team advice and the
// daily count.
class TSM_ScrollPanel : public TSe_panel {
 public:
  explicit TSM_ScrollPanel(TSe_GrBasic* Parent = nullptr) : TSe_panel(Parent) {}
  void Paint() override;
  std::string Text;
  int32_t Anchor = 0;
};

// The timer line of a timed mission.
class TSM_CounterPanel : public TSe_panel {
 public:
  explicit TSM_CounterPanel(TSe_GrBasic* Parent = nullptr) : TSe_panel(Parent) {}
  void Paint() override;
  // "計時時間 ..." for kind 1, else "限制時間 ..."; days are not shown.
  std::string Line() const;
  uint8_t CounterKind = 0;
  double TimeLeft = 0;  // days
  int32_t Anchor = 0;
};

// The goal lines of the selected step with their progress.
class TSM_RequirePanel : public TSe_panel {
 public:
  explicit TSM_RequirePanel(TSe_GrBasic* Parent = nullptr) : TSe_panel(Parent) {}
  void Clear();
  void Load(uint16_t MissionId, uint8_t Step);
  // Progress from the player's generals, the slot's counts and the carried items.
  void UpdateProgress(uint16_t MissionId);
  void Paint() override;

  missions::TGoals Goals{};
  std::array<std::string, 4> GoalNames{};
  std::array<uint16_t, 4> GoalProgress{};
  std::array<bool, 4> GoalDone{};
  bool AllDone = false;
  int32_t VisibleRows = 0;
  int32_t Anchor = 0;
};

// The progress of one goal: kind 1 owns a general of that NPC (0/1), kind 2 the slot's count,
// kind 3 the carried items; -1 for other kinds.
int32_t MissionGoalProgress(uint16_t MissionId, size_t Goal, const missions::TGoal& G);
