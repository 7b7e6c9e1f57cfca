#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "skills/GeneralSkillForm.h"

class TCC_TimeBar;
class TLH_ItemImage;
class TSe_Button;
class TSe_Editor;

// A general's skill of level 10 or more trained further, one level at a time, with skill-upgrade
// books (use type 66), army resources and money. Opened by the server (28/5); each level is asked
// for with 28/6 and the next follows when the server has raised the level, until the target.
class TCC_NpcUpgradeSklForm : public TGeneralSkillForm {
 public:
  static constexpr uint8_t kBookUseType = 66;
  static constexpr uint16_t kBookPicture = 22188;
  static constexpr int32_t kMostTarget = 20;

  TCC_NpcUpgradeSklForm();
  ~TCC_NpcUpgradeSklForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;

  void RefreshGeneral() override;
  void OnGeneralSkillLevel(uint16_t NpcNo, uint16_t SkillId, uint8_t NewLevel);
  void SelectSkill(int32_t Row);
  void ClampTarget();
  void StepTarget(int32_t Direction);
  void UpgradeClick();
  void StartUpgrade();
  void AllowConfirm() { ConfirmNeeded = true; }
  void Cancel();
  void HandleFailure();
  void UpdateBookCount();
  static int32_t CountBooks();
  static int32_t FirstBookSlot();

  int32_t SelectedRow = 0;
  bool Upgrading = false;
  bool ConfirmNeeded = true;
  int32_t Target = 0;
  int32_t Remaining = 0;
  uint8_t BookSlot = 0;
  uint16_t UpgradingSkill = 0;
  TCC_TimeBar* TimeBar = nullptr;
  TLH_ItemImage* BookIcon = nullptr;
  TSe_Editor* TargetEditor = nullptr;
  TSe_Button* UpgradeButton = nullptr;
  TSe_Button* CancelButton = nullptr;

 protected:
  void OnRow(int32_t Row) override { SelectSkill(Row); }

 private:
  int32_t EditorValue() const;
  void ShowTarget();
  void Refuse(const char* Utf8, bool ToChat);
  void RefuseB5(const std::string& Big5, bool ToChat);
  int32_t shownGeneral_ = 0;
};

inline std::unique_ptr<TCC_NpcUpgradeSklForm> CC_NpcUpgradeSklForm;
