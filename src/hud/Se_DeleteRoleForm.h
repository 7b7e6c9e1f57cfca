#pragma once
#include <functional>
#include <memory>

#include "hud/PasswordDialog.h"

// What the account dialogs need of the main form and the configuration; the shell wires them.
struct TAccountDialogHooks {
  std::function<void(int kind)> StartTransition;
  std::function<void()> ClearFadedScreen;
  std::function<uint8_t()> DisplayMode;  // 1 full screen, 2 windowed
  // Keeps the display mode and screen size (1 800 x 600, 2 1024 x 768) for the next start.
  std::function<void(uint8_t mode, uint8_t size)> SaveDisplay;
};
inline TAccountDialogHooks AccountDialogHooks;

// Deletes the current character after its password and second password, each typed twice (35/2).
class TSe_DeleteRoleForm : public TPasswordDialog {
 public:
  TSe_DeleteRoleForm();

  void Confirm() override;
  void ConfirmedOk();
  void Cancelled();
};

inline std::unique_ptr<TSe_DeleteRoleForm> Se_DeleteRoleForm;
