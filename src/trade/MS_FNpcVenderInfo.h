#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/Se_panel.h"

class TCY_EquipImage;
class TFightSoulIcon;
class TFollowNpc;
class TSe_Button;
class TSe_FixedButton;
class TSM_TradSkilBtn;
class TTradeGeneralShow;

// One general of a general stall in detail: figure, stats, skills, equipment, grade, stars and
// bind state. In the own stall window its arrows step through the player's own generals.
class TMS_FNpcVenderInfo : public TSe_panel {
 public:
  explicit TMS_FNpcVenderInfo(TSe_GrBasic* Owner, bool BrowseOwnGenerals);
  ~TMS_FNpcVenderInfo() override;

  void NextGeneral();
  void PrevGeneral();
  // A copy of Source is shown; the fight-soul icon shows SoulSlot when Source has an id.
  void ShowGeneral(const TFollowNpc& Source, uint8_t SoulSlot = 0);
  void Reset();
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  uint8_t BrowseOwn = 0;
  int32_t GeneralOrder = 0;
  uint8_t GeneralNo = 0;
  int32_t GeneralId = 0;
  uint8_t SoulSlot = 0;
  uint8_t FrameVariant = 0;  // rates the shown general's equipment, 0..3
  std::unique_ptr<TFollowNpc> General;
  std::array<TCY_EquipImage*, 14> EquipIcons{};  // 1..13
  std::array<TSM_TradSkilBtn*, 8> SkillIcons{};  // 1..4 learned, 5..7 innate
  TSe_FixedButton* RightArrow = nullptr;
  TSe_FixedButton* LeftArrow = nullptr;
  TSe_Button* BindIcon = nullptr;
  TFightSoulIcon* SoulIcon = nullptr;
  std::unique_ptr<TTradeGeneralShow> Show;

 private:
  void StepGeneral(int Delta);
  void RefreshIcons();
};
