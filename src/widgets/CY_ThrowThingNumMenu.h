#pragma once
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_FixedButton;

// The small window that asks how many items of a carried stack to move onto another slot (split),
// drop on the ground or use at once.
class TCY_ThrowThingNumMenu : public TSe_Form {
 public:
  enum Mode : uint8_t { kNotOpened = 0, kSplit = 1, kDrop = 2, kUse = 3 };

  TCY_ThrowThingNumMenu();

  void OpenSplit(int Source, int Target);
  void OpenDrop(int Source);
  void OpenUse(int Source);
  // The OK button and Enter in the editor.
  void Confirm();
  void ClampToMax();
  void Increment();
  void Decrement();

  void Show() override;
  void Paint() override;

  Mode OpenMode = kNotOpened;
  TSe_Editor* Editor = nullptr;  // digits only, right-aligned
  int32_t Maximum = 0;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* UpArrow = nullptr;
  TSe_FixedButton* DownArrow = nullptr;
  uint8_t SourceSlot = 0;
  uint8_t TargetSlot = 0;

 private:
  int32_t SourceCount() const;
  // The editor's number, Fallback when its text is none (empty, or beyond 32 bits).
  int64_t Number(int64_t Fallback) const;
};

inline std::unique_ptr<TCY_ThrowThingNumMenu> CY_ThrowThingNumMenu;
