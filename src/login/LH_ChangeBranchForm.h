#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/LH_Form.h"

class TLH_SelectText;
class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;

// What the line switch asks of owners that sit beside or above it; the shell wires them. An empty
// hook answers "no", 0 or does nothing.
struct TLineSwitchHooks {
  std::function<bool()> SlotSpinRunning;     // TCC_SlotForm is visible with a spin running (state 3)
  std::function<int()> SceneKind;            // TFSceneSet.SceneKind of the local player's scene, 0 when none
  std::function<int()> TrashCanItems;        // TMS_PersonTrashCan.ItemCount
  std::function<bool()> IsNavigating;        // TPlayer's navigation flag
  std::function<void()> StopNavigation;      // TPlayer.StopNavigation
  std::function<void()> ClearAutoReconnect;  // TFCtrl.AutoReconnect, which keeps the login window away
  std::function<void()> SetChessQuietLeave;  // TMS_ZMChessManage closes without its leave message
};
inline TLineSwitchHooks LineSwitchHooks;

// Lists the lines of the server group the player logged into, shows the current one and asks the
// server to move the character to the chosen line (1/50). The server's 1/11 does the move.
class TLH_ChangeBranchForm : public TLH_Form {
 public:
  TLH_ChangeBranchForm();

  void Show() override;
  void Paint() override;
  // OK: a refusal notice, or the question whose OK is ConfirmSwitch.
  void Confirm();
  void ConfirmSwitch();

  TLH_SelectText* LineList = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_Button* LineUpButton = nullptr;
  TSe_Button* LineDownButton = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  TSe_Memo* Memo = nullptr;
  uint8_t ChosenLine = 0;  // 0: none
  int32_t IconPicture = -1;
};

inline std::unique_ptr<TLH_ChangeBranchForm> LineSwitchWindow;
