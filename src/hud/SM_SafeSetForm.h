#pragma once
#include <memory>

#include "widgets/LH_Form.h"

class TSe_FixedButton;

// The account security menu: its one entry opens the password change.
class TSM_SafeSetForm : public TLH_Form {
 public:
  TSM_SafeSetForm();

  void SelectEntry(int tag);

  TSe_FixedButton* ChangePasswordButton = nullptr;
  TSe_FixedButton* BottomCloseButton = nullptr;
};

inline std::unique_ptr<TSM_SafeSetForm> SM_SafeSetForm;
