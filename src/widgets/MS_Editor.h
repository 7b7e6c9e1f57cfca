#pragma once
#include "widgets/Se_Editor.h"

// An editor that also reports Backspace: deleting fires no change event, so owners attach their
// change handler to both events.
class TMS_Editor : public TSe_Editor {
 public:
  explicit TMS_Editor(TSe_GrBasic* Parent = nullptr) : TSe_Editor(Parent) {}
  void KeyDown(uint16_t& Key, uint32_t Shift) override;

  TNotifyEvent OnBackspace;
};
