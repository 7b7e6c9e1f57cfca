#pragma once
#include <functional>
#include <memory>

#include "widgets/Se_FixedForm.h"

class TSe_FixedButton;

// The small button that stays on the screen while the game interface is hidden and brings it back.
class TSM_UIHideMainUI : public TSe_FixedForm {
 public:
  TSM_UIHideMainUI();

  TSe_FixedButton* RestoreButton = nullptr;
  // Shows the interface again (the interface handler's toggle).
  std::function<void()> OnRestore;
};

inline std::unique_ptr<TSM_UIHideMainUI> SM_UIHideMainUI;
