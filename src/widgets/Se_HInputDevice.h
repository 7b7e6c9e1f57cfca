#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/Se_GrBasic.h"

// The input device: hands mouse events to the element under the mouse (found by the previous
// frame's render pass) and keys, typed characters and the wheel to the focused element.
class TSe_HInputDevice {
 public:
  // Button 0 left, 1 right, 2 middle. True when an element under the mouse took the press.
  bool MouseDown(int Button, uint32_t Shift, int32_t X, int32_t Y, uint8_t Layer);
  void MouseUp(int Button, uint32_t Shift, int32_t X, int32_t Y, uint8_t Layer);
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y, uint8_t Layer);
  void Click();
  void DblClick();
  // One byte of a typed character, to the focused editor or memo.
  void KeyPress(char Char);
  void KeyDown(uint16_t& Key, uint32_t Shift);
  void KeyUp(uint16_t& Key, uint32_t Shift);
  void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled);
  void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled);
  void SetMousePos(int32_t X, int32_t Y);
  TPoint GetMousePos() const { return TPoint{MouseX, MouseY}; }
  void SetFocus(TSe_GrBasic* Element);
  void ClearStopObject() { FStopObject = nullptr; }
  // Drops every reference to Element (it is being freed).
  void Forget(const TSe_GrBasic* Element);
  // Drops every reference into Root's tree (Root and its descendants).
  void ForgetTree(const TSe_GrBasic* Root);
  // A focus that a box gives back when it closes. Held here so that freeing the element clears it
  // like the device's own references; Owner takes it back (or drops it) with TakeFocus.
  void KeepFocus(const void* Owner, TSe_GrBasic* Focus);
  TSe_GrBasic* TakeFocus(const void* Owner);
  TSe_GrBasic* KeptFocusOf(const void* Owner) const;

  int32_t MouseX = 0;
  int32_t MouseY = 0;
  TSe_GrBasic* FStopObject = nullptr;
  TSe_GrBasic* DragObject = nullptr;
  TSe_GrBasic* FFocusedObject = nullptr;

 private:
  struct KeptFocus {
    const void* owner;
    TSe_GrBasic* focus;
  };
  std::vector<KeptFocus> keptFocus_;
};

inline std::unique_ptr<TSe_HInputDevice> Se_HInputDevice;
