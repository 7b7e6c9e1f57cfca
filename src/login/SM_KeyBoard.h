#pragma once
#include <memory>

#include "login/LH_MinKeyboard.h"

// The login window's keyboard: a larger panel, keys and buttons 13 px lower, fixed in place.
class TSM_KeyBoard : public TLH_MinKeyboard {
 public:
  TSM_KeyBoard();
  void ShuffleKeys() override;
};

inline std::unique_ptr<TSM_KeyBoard> SM_KeyBoard;
