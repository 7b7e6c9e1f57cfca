#pragma once
#include <memory>

#include "widgets/Se_Form.h"

class TCL_Question;
class TSe_Button;
class TSe_panel;

// The quiz window "霜垣小百科": the question panel in a fixed frame with the rules and leave
// buttons. It cannot be moved and hides the status panel and the hot-key bar while shown.
class TCL_PantologyHumState : public TSe_Form {
 public:
  TCL_PantologyHumState();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  // Its fixed place: (screen width / 2 - 220, 14).
  void PlaceBack();

  TSe_panel* Frame = nullptr;
  TCL_Question* Question = nullptr;
  TSe_Button* RulesButton = nullptr;
  TSe_Button* LeaveButton = nullptr;
};

inline std::unique_ptr<TCL_PantologyHumState> CL_PantologyHumState;
