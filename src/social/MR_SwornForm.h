#pragma once
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// The sworn-title window: 68/3 asks for the title of a sworn-sibling group, sent with 68/11.
// Closing it ends the map event's step.
class TMR_SwornForm : public TSe_Form {
 public:
  TMR_SwornForm();

  void Paint() override;
  void Hide() override;
  void Submit();

  TSe_Editor* Title = nullptr;
  TSe_FixedButton* OkButton = nullptr;
};

inline std::unique_ptr<TMR_SwornForm> MR_SwornForm;
