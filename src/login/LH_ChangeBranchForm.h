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
  std::function<bool()> SlotSpinRunning;  // the slot machine window is visible with a spin running
  std::function<int()> SceneKind;         // the local player's scene kind, 0 when not in the table
  std::function<int()> TrashCanItems;     // items in the personal trash can
  std::function<bool()> IsNavigating;     // the local player walks to a far target
  std::function<void()> StopNavigation;
  std::function<void()>
      ClearAutoReconnect;  // the connection controller's flag that keeps the login window away
  std::function<void()> SetChessQuietLeave;  // the chess-table list closes without its leave message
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
