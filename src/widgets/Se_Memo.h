#pragma once
#include "widgets/Se_Component.h"

// Least form of the multi-line text element: typed bytes arrive as for the editor.
class TSe_Memo : public TSe_Component {
 public:
  explicit TSe_Memo(TSe_GrBasic* Parent = nullptr) : TSe_Component(Parent) { Name = "TSe_Memo"; }
  virtual void InputChar(char) {}
};
