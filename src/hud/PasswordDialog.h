#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/Se_FixedForm.h"

class TSe_Button;
class TSe_Editor;

// A dialog of masked password boxes (letters and digits, at most 12) with OK and Cancel. Enter or
// Tab moves to the next box; from the last one it confirms and goes back to the first. The boxes
// are emptied whenever the dialog shows or hides, so no typed password stays in memory.
class TPasswordDialog : public TSe_FixedForm {
 public:
  TPasswordDialog(const char* name, const char* picture, int32_t width, int32_t height, int32_t cancelX, int boxes,
                  int32_t boxTop, int32_t boxStep, int32_t boxWidth, int32_t boxHeight, int32_t boxX);

  void Show() override;
  void Hide() override;
  virtual void Confirm() = 0;
  void FocusBox(int index);
  const std::string& BoxText(int index) const;
  bool AllEmpty() const;
  // Shows a refusal and gives the named box the focus.
  void Refuse(const char* utf8, int box, int32_t ms = 2000);

  std::vector<TSe_Editor*> Boxes;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  TSe_Button* CloseButton = nullptr;
  uint8_t FocusIndex = 0;

 protected:
  void EmptyBoxes();
  // The question of the last step, with the local player as speaker.
  void Ask(const char* utf8, std::function<void()> ok, std::function<void()> cancel);
};
