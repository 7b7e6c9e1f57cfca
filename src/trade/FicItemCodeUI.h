#pragma once
#include <memory>
#include <string>

#include "widgets/LH_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// The item-code window: a code of at most 16 bytes redeemed with 35/6.
class TFicItemCodeUI : public TLH_Form {
 public:
  TFicItemCodeUI();

  void Paint() override;
  void Redeem();
  // The code the next 35/6 carries (emptied once sent).
  std::string PendingCode;

  TSe_Editor* CodeBox = nullptr;
  TSe_FixedButton* OkButton = nullptr;
};

inline std::unique_ptr<TFicItemCodeUI> FicItemCodeUI;
