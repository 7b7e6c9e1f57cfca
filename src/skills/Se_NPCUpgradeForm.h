#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Se_FixedForm.h"

class TFollowNpc;
class TLH_RoleImage;
class TSe_Button;
class TThing;

// A general of level 30 or more and loyalty 60 or more turned into another by a rebirth token
// (class 37): the server shows the window (44/2), the player browses the carried generals a carried
// token fits and confirms (44/1); the server answers with a result code (44/1).
class TSe_NPCUpgradeForm : public TSe_FixedForm {
 public:
  static constexpr uint8_t kTokenClass = 37;
  static constexpr uint16_t kTokenMark = 65;
  static constexpr uint8_t kMinLevel = 30;
  static constexpr uint8_t kMinLoyalty = 60;

  TSe_NPCUpgradeForm();
  ~TSe_NPCUpgradeForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void SetTextColor(uint32_t Color) override;

  static bool IsToken(uint16_t ItemId);
  static uint16_t TokenGeneral(uint16_t ItemId);
  static uint16_t TokenTarget(uint16_t ItemId);
  static bool Fits(const TFollowNpc& General, uint16_t TokenGeneralNpc);
  void BuildCandidates();
  void ShowCandidate();
  void NextCandidate();
  void PrevCandidate();
  void LoadSkillIcons();
  void DoRebirth();

  TSe_Button* CloseCornerButton = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  TSe_Button* PrevButton = nullptr;
  TSe_Button* NextButton = nullptr;
  TLH_RoleImage* CurrentFigure = nullptr;
  TLH_RoleImage* NewFigure = nullptr;
  int8_t Candidate = 0;
  std::vector<int32_t> CandidateGenerals;  // team slots
  std::vector<const TThing*> CandidateTokens;
  std::array<std::array<int32_t, 3>, 2> SkillIcons{};
  std::array<std::array<std::string, 3>, 2> SkillNames{};
  std::array<int32_t, 2> ElementIcons{-1, -1};  // the figures' elements (their Attr24)
  uint8_t TextStyle = 0;
  uint8_t ChosenSlot = 0;

 private:
  struct Side {
    uint16_t Npc = 0;
    std::string Name;
    int32_t Level = 0, HP = 0, SP = 0, Loyalty = 0;
    std::array<uint16_t, 6> Attrs{};
    bool Known = false;
  };
  std::array<Side, 2> sides_{};
};

inline std::unique_ptr<TSe_NPCUpgradeForm> Se_NPCUpgradeForm;
