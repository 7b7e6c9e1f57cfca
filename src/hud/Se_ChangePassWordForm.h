#pragma once
#include <memory>

#include "hud/PasswordDialog.h"

// Changes the account password and the second password "暗碼" together (35/1): the old one and the
// new one typed twice, for each.
class TSe_ChangePassWordForm : public TPasswordDialog {
 public:
  TSe_ChangePassWordForm();

  void Confirm() override;
  void ConfirmedOk();
  void Cancelled();
};

inline std::unique_ptr<TSe_ChangePassWordForm> Se_ChangePassWordForm;
