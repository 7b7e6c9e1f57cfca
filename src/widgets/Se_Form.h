#pragma once
#include "widgets/Se_panel.h"

// The draggable window and the fixed window. Least forms: shown they come to the top, hidden they
// hand the top to the window below.
class TSe_Form : public TSe_panel {
 public:
  TSe_Form() : TSe_panel(nullptr) {
    Name = "TSe_Form";
    Visible = false;
    CursorKind = 0;
  }
  void Hide() override;
  void SetActive(bool Active) override;
};

class TSe_FixedForm : public TSe_panel {
 public:
  TSe_FixedForm() : TSe_panel(nullptr) {
    Name = "TSe_FixedForm";
    Visible = false;
    CursorKind = 0;
  }
  void Hide() override;
  void SetActive(bool Active) override;
};
