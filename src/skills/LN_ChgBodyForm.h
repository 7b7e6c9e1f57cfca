#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/LH_Form.h"
#include "widgets/Se_panel.h"

class TLH_HumHead;
class TLH_RoleImage;
class TLN_SkillBtn;
class TSe_Button;

// A column of five head portraits of the transformation window.
class TLN_HumHeadGrid : public TSe_panel {
 public:
  static constexpr int kPlaces = 5;
  explicit TLN_HumHeadGrid(TSe_GrBasic* Parent = nullptr);
  void Show() override;
  void HideHeads();
  // Place 1..5 shows the NPC's head, hinted with its name and tagged; 0 leaves it hidden.
  void SetHead(int Place, int32_t Tag, uint16_t NpcNo);
  std::array<TLH_HumHead*, kPlaces + 1> Heads{};  // 1..5
  std::array<uint16_t, kPlaces + 1> Npcs{};
};

// The preview of the chosen shape: figure (turnable), name, level, class, element and skills.
class TLN_ChgBodyStatus : public TSe_panel {
 public:
  static constexpr int kSkills = 7;
  explicit TLN_ChgBodyStatus(TSe_GrBasic* Parent = nullptr);
  void SetFigure(uint16_t NpcNo);
  void ShowSkills();
  void TurnRight();
  void TurnLeft();
  void Paint() override;

  TLH_RoleImage* Figure = nullptr;
  TLH_HumHead* Portrait = nullptr;
  TSe_panel* ElementIcon = nullptr;
  TSe_Button* TurnRightButton = nullptr;
  TSe_Button* TurnLeftButton = nullptr;
  std::array<TLN_SkillBtn*, kSkills + 1> SkillButtons{};  // 1..7
  uint16_t Npc = 0;
  uint8_t Direction = 12;  // 8..15
  uint8_t Element = 0;

 private:
  std::array<int32_t, 2> labels_{-1, -1};
};

// The shapes a transformation number offers (5/21), in columns of five beside the preview; the
// player takes one (5/1).
class TLN_ChgBodyForm : public TLH_Form {
 public:
  static constexpr int kGrids = 4;
  static constexpr int32_t kBaseWidth = 348, kHeight = 393;

  TLN_ChgBodyForm();
  ~TLN_ChgBodyForm() override;

  void Show() override;
  void Hide() override;

  void OpenFromServer(std::string_view Data);
  void FillShapes();
  void ArrangeGrids(int N);
  void SelectShape(int K);
  void ChangeBody();

  uint16_t ChangeNo = 0;
  uint16_t ChosenShape = 0;
  TSe_Button* CloseButtonBottom = nullptr;
  TSe_Button* ChangeButton = nullptr;
  TLN_ChgBodyStatus* Status = nullptr;
  std::array<TLN_HumHeadGrid*, kGrids + 1> Grids{};  // 1..4

 private:
  void Resize(int32_t NewWidth);
};

inline std::unique_ptr<TLN_ChgBodyForm> LN_ChgBodyForm;
