#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/LH_Form.h"

class TLH_RoleImage;
class TSe_Button;

// The fitting preview: a right-click on a costume puts it on a copy of the player's figure (costumes
// tried one after another combine; trying one twice gives back the player's own), a right-click on a
// mount rides it with its alternative looks; "btn_Undo" returns to the player's real look.
class TSM_FitForm : public TLH_Form {
 public:
  static constexpr int32_t kWidth = 222, kHeight = 277;
  static constexpr uint8_t kMountUse = 18;

  TSM_FitForm();
  ~TSM_FitForm() override;

  bool CanTryOn(uint16_t ItemNumber) const;
  void TryOn(uint16_t ItemNumber);
  void Reset();
  void Show() override;
  void Hide() override;
  void StepMountLook(int Step);

  TLH_RoleImage* FitFigure = nullptr;
  std::array<uint16_t, 6> MountLooks{};  // 1..5
  uint8_t MountLookCount = 0;
  uint8_t MountLook = 0;
  uint16_t RiddenHorse = 0;  // the horse the figure rides, 0 none
  TSe_Button* UndoButton = nullptr;
  TSe_Button* LeftArrow = nullptr;
  TSe_Button* RightArrow = nullptr;

 private:
  void ClearMountLooks();
  // The figure rides Horse (0: it stands on foot again).
  void Ride(uint16_t Horse);
};

inline std::unique_ptr<TSM_FitForm> SM_FitForm;
