#pragma once
#include <memory>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_Memo;

// The system notice "系統通知": the server says the game files are outdated.
class TLH_SystemMsgFrom : public TLH_Form {
 public:
  TLH_SystemMsgFrom();
  void Paint() override;

  TSe_Button* BottomCloseButton = nullptr;
  TSe_Memo* Memo = nullptr;
};

inline std::unique_ptr<TLH_SystemMsgFrom> LH_SystemMsgFrom;
