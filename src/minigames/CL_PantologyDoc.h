#pragma once
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Memo;

// The quiz's rules: txt\Pantology.txt in a scrolling memo just below the quiz window.
class TCL_PantologyDoc : public TSe_Form {
 public:
  TCL_PantologyDoc();

  void Show() override;
  void Paint() override;
  // The file's lines replace the memo's; a missing file leaves the memo as it was.
  void LoadRules();

  TSe_Memo* Memo = nullptr;
};

inline std::unique_ptr<TCL_PantologyDoc> CL_PantologyDoc;
