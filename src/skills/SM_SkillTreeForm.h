#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/LH_Form.h"

class TFSkillTree;
class TSe_Button;
class TSe_FixedButton;
class TSe_ScrollButton;
class TSM_SkRegressBtn;

// The skill trees: a grid of skill icons joined by line pictures, one tree per job (tab 1 with
// four sub-tabs) and two more (tabs 2 and 3). Learned skills are framed, those at their maximum
// level animated, the rest darkened; a click walks to the skill's teacher.
class TSM_SkillTreeForm : public TLH_Form {
 public:
  static constexpr int32_t kWidth = 653, kHeight = 450;
  static constexpr int kButtons = 120, kColumns = 15, kRows = 8;
  static constexpr uint32_t kFrameMs = 150;

  TSM_SkillTreeForm();
  ~TSM_SkillTreeForm() override;

  void Show() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  void SelectTab(int32_t NewTab);
  void SelectSubTab(int32_t NewSubTab);
  TPoint CellPosition(int32_t Row, int32_t Column) const;
  void GoToTeacher(int32_t Button);
  // Whether the skill's teacher may be walked to: the tree gives the way only then.
  static bool TeacherOpen(uint16_t SkillId);
  // The table the tab shows (null when it is not loaded).
  const TFSkillTree* Tree() const;

  int32_t Tab = 1, SubTab = 1;
  int32_t Frame = 0;
  uint32_t FrameTick = 0;
  std::array<TSM_SkRegressBtn*, kButtons + 1> Buttons{};  // 1..120
  std::array<TSe_FixedButton*, 4> TabButtons{};            // 1..3
  std::array<TSe_FixedButton*, 5> SubTabButtons{};         // 1..4
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_Button* ScrollUp = nullptr;
  TSe_Button* ScrollDown = nullptr;

 private:
  void StepAnimation();
  void DrawRecord(uint32_t Record, int32_t Position);
  bool Learned(uint16_t SkillId, uint8_t& Level) const;

  int32_t panelLearned_ = -1, panelOther_ = -1, anim_ = -1;
  std::array<int32_t, 6> backgrounds_{};
  std::array<int32_t, 16> lines_{};
};

inline std::unique_ptr<TSM_SkillTreeForm> SM_SkillTreeForm;
