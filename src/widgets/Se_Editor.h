#pragma once
#include "widgets/Se_Component.h"

// Least form of the one-line text editor: typed bytes arrive one character message at a time,
// already in Big5 (the platform converts typed text once).
class TSe_Editor : public TSe_Component {
 public:
  explicit TSe_Editor(TSe_GrBasic* Parent = nullptr) : TSe_Component(Parent) { Name = "TSe_Editor"; }
  virtual void InputChar(char) {}
};
