#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_FixedForm.h"

class TCL_StarLight;
class TFollowNpc;
class TLH_HumHead;
class TLH_RoleImage;
class THumanLook;
class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;
struct rInnGeneral;

// The inn window: the four team generals on the right, the chosen inn's four places on the left.
// Store, take out and exchange are asked of the server (31/3, 31/2, 31/4); the inn manager copies
// the generals when it answers.
class TINNFNpcForm : public TSe_FixedForm {
 public:
  static constexpr int32_t kWidth = 549, kHeight = 470;

  TINNFNpcForm();
  ~TINNFNpcForm() override;

  void Show() override;
  void Paint() override;
  void SelectInn(int32_t N);
  void SelectInnPlace(int32_t P);
  void SelectTeam(int32_t G);
  void Withdraw();
  void Deposit();
  void CloseWindow();
  // Step 1 of the drawing: a selection whose general or place became empty is dropped.
  void DropEmptySelections();

  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* CloseCornerButton = nullptr;
  TSe_FixedButton* WithdrawButton = nullptr;
  TSe_FixedButton* DepositButton = nullptr;
  std::array<TSe_FixedButton*, 4> TabButtons{};  // 1..3
  std::array<TSe_panel*, 5> TeamButtons{};       // 1..4
  std::array<TSe_panel*, 5> InnButtons{};        // 1..4
  TSe_Editor* NameEdit = nullptr;
  uint8_t SelectedTeam = 0;
  uint8_t SelectedInnPlace = 0;
  uint8_t RequestIndex = 0;
  uint8_t CurrentInn = 1;
  std::array<TLH_HumHead*, 5> Portraits{};      // 1..4
  TLH_RoleImage* FigurePreview = nullptr;       // one figure, drawn in every occupied place in turn
  std::array<TCL_StarLight*, 9> StarLights{};   // 1..4 team, 5..8 inn
  std::array<TSe_panel*, 9> BindIcons{};        // 1..4 team, 5..8 inn
  std::array<TSe_panel*, 9> VitalityHints{};    // 1..4 team, 5..8 inn
  double BlinkStart = 0;

 private:
  void SendRequest(uint8_t Sub, uint8_t Second);
  void TakeExchangeCopy();
  void DrawTeam(int32_t I);
  void DrawPlace(int32_t I);
  void DrawFigure(int32_t I, uint16_t Npc);
  // Every 10 s the pose plays again; once it has played, the figure holds still.
  void StepPose();
  void DrawCellTexts(const TSe_panel& Cell, const std::string& Name, int32_t Level, int32_t Vitality,
                     int32_t VitalityMax, int32_t Hp, int32_t HpMax);
  void Cover(const TSe_panel& Cell, bool Selected, bool Shaded);

  std::array<uint16_t, 5> portraitNpc_{};
  std::array<uint16_t, 5> previewNpc_{};
  std::array<std::unique_ptr<THumanLook>, 5> previewLook_;  // the look of place 1..4's NPC
  std::unique_ptr<TFollowNpc> scratch_;
  int32_t shadePicture_ = -1;
};

inline std::unique_ptr<TINNFNpcForm> INNFNpcForm;
