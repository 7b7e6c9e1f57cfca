/*
 * Turns platform events for the side window into calls on the shared input device, tagging pointer
 * moves, presses and releases with this window's layer. HandleEvent is the entry point: it builds
 * clicks out of presses and releases, and sends resizing and closing to the form. Mouse handlers
 * also record the pointer in MouseInfo and fMouse, which the rest of the program shares. A press
 * in the splitter strip starts a drag that the next handled release ends by setting the two pane
 * heights.
 */
#include <algorithm>

#include "platform/Clock.h"
#include "platform/Events.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "shell/MainInputHooks.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/fMouse.h"

// The side window's input: the same input device as the main window's, on layer 1.

namespace {

constexpr uint8_t kSideLayer = 1;
// Must equal the margin FormResize uses, or the next resize would find the dragged heights not
// adding up and halve them again.
constexpr int32_t kPaneMargin = 57;
constexpr int32_t kMinPane = 100;
// The splitter strip along the system log's bottom edge.
constexpr int32_t kStripAbove = 5;
constexpr int32_t kStripHeight = 10;
constexpr int32_t kStripIndent = 13;

// Counts as disabled while there is no Form1, so the handlers that ask drop their input.
bool TimerEnabled() {
  return Form1 && Form1->TimerEnabled();
}

bool CutScenePlays() {
  return FCtrl && (FCtrl->MovieState == 1 || FCtrl->MovieState == 3);
}

}  // namespace

void TForm5::HandleEvent(const platform::InputEvent& event) {
  using platform::EventKind;
  const int button = static_cast<int>(event.button);
  // A copy, because the key handlers take the key by reference and the event is const.
  uint16_t key = event.key;
  switch (event.kind) {
    case EventKind::MouseMove:
      DXDraw2MouseMove(event.shift, event.x, event.y);
      break;
    case EventKind::MouseDown:
      // As in the main window: the second press of a double click is a double click and then a
      // press, and its release is no click.
      if (button == 0 && (event.shift & platform::ssDouble)) {
        // With no click pending, the release that follows sends MouseUp alone.
        clickPending_ = false;
        DXDraw2DblClick();
      } else if (button == 0) {
        clickPending_ = true;
      }
      DXDraw2MouseDown(button, event.shift, event.x, event.y);
      break;
    case EventKind::MouseUp:
      // The click is delivered before the release, and only if this window saw the press.
      if (button == 0 && clickPending_) {
        clickPending_ = false;
        DXDraw2Click();
      }
      DXDraw2MouseUp(button, event.shift, event.x, event.y);
      break;
    case EventKind::MouseWheel:
      if (event.wheelDelta < 0) {
        FormMouseWheelDown(event.shift, event.x, event.y);
      } else {
        FormMouseWheelUp(event.shift, event.x, event.y);
      }
      break;
    case EventKind::KeyDown:
      // The drawing surface has the focus: it keeps keys from the windows during a cut-scene.
      DXDraw2KeyDown(key, event.shift);
      break;
    case EventKind::KeyUp:
      FormKeyUp(key, event.shift);
      break;
    case EventKind::Char:
      WMChar(event.text);
      break;
    case EventKind::Resized: {
      // The event carries the drawing size while FormResize works on the outer size, so the frame
      // is added here and taken off there: 300 x 768 becomes 308 x 798 and comes back as 300 x
      // 768.
      int32_t width = event.x + kFrameWidth;
      int32_t height = event.y + kFrameHeight;
      FormResize(width, height);
      break;
    }
    case EventKind::CloseRequest:
      FormClose();
      break;
    default:
      break;
  }
}

void TForm5::DXDraw2MouseDown(int Button, uint32_t Shift, int32_t X, int32_t Y) {
  // Recorded ahead of the checks below, so MouseInfo learns of a press even when it is held back
  // from the windows.
  if (MouseInfo) {
    MouseInfo->X = X;
    MouseInfo->Y = Y;
    MouseInfo->ShiftState = static_cast<uint8_t>(Shift);
    MouseInfo->Pressed = true;
    MouseInfo->StampTime = platform::Now();
    MouseInfo->Layer = kSideLayer;
  }
  if ((FCtrl && FCtrl->HoldState != 0) || !TimerEnabled()) return;
  if (fMouse) {
    fMouse->X = X;
    fMouse->Y = Y;
    fMouse->ShiftState = static_cast<uint8_t>(Shift);
  }
  // The press still goes on to the input device; starting a drag does not consume it.
  if (InSplitterStrip(X, Y)) SplitterDragging = true;
  if (Se_HInputDevice) Se_HInputDevice->MouseDown(Button, Shift, X, Y, kSideLayer);
}

void TForm5::DXDraw2MouseMove(uint32_t Shift, int32_t X, int32_t Y) {
  if (!TimerEnabled()) return;
  if (MouseInfo) {
    MouseInfo->X = X;
    MouseInfo->Y = Y;
    MouseInfo->Layer = kSideLayer;
  }
  if (fMouse) {
    fMouse->X = X;
    fMouse->Y = Y;
  }
  if (Se_HInputDevice) Se_HInputDevice->MouseMove(Shift, X, Y, kSideLayer);
}

void TForm5::DXDraw2MouseUp(int Button, uint32_t Shift, int32_t X, int32_t Y) {
  if (!TimerEnabled()) return;
  // The device handles the release first, so code it runs still finds the Pressed flags as they
  // were before.
  if (Se_HInputDevice) Se_HInputDevice->MouseUp(Button, Shift, X, Y, kSideLayer);
  if (fMouse) {
    fMouse->Pressed = false;
    fMouse->ShiftState = static_cast<uint8_t>(Shift);
  }
  if (MouseInfo) {
    MouseInfo->Pressed = false;
    MouseInfo->ShiftState = static_cast<uint8_t>(Shift);
    MouseInfo->Layer = kSideLayer;
  }
  // Only the release height matters; the panes do not change while the mouse moves.
  if (SplitterDragging) SplitterDrop(Y);
}

void TForm5::DXDraw2Click() {
  if (TimerEnabled() && Se_HInputDevice) Se_HInputDevice->Click();
}

void TForm5::DXDraw2DblClick() {
  if (TimerEnabled() && Se_HInputDevice) Se_HInputDevice->DblClick();
}

void TForm5::DXDraw2KeyDown(uint16_t& Key, uint32_t Shift) {
  if (!TimerEnabled() || CutScenePlays()) return;
  if (Se_HInputDevice) Se_HInputDevice->KeyDown(Key, Shift);
}

void TForm5::FormKeyDown(uint16_t& Key, uint32_t Shift) {
  if (Se_HInputDevice) Se_HInputDevice->KeyDown(Key, Shift);
}

void TForm5::FormKeyUp(uint16_t& Key, uint32_t Shift) {
  if (Se_HInputDevice) Se_HInputDevice->KeyUp(Key, Shift);
}

void TForm5::WMChar(const std::string& Character) {
  if (!Se_HInputDevice) return;
  TSe_GrBasic* focused = Se_HInputDevice->FFocusedObject;
  // With nothing focused both casts give null, which counts as not taking text.
  const bool takesText = dynamic_cast<TSe_Editor*>(focused) || dynamic_cast<TSe_Memo*>(focused);
  const bool inWorld = FCtrl && FCtrl->InWorld;
  // Typing with nothing editable focused starts typing into the chat input bar.
  if (!takesText && inWorld && MainInputHooks.ChatEditor) {
    if (TSe_Editor* editor = MainInputHooks.ChatEditor()) {
      // Focus moves before the bytes are sent below, so the character that opened the chat bar is
      // also typed into it.
      Se_HInputDevice->FStopObject = editor;
      Se_HInputDevice->SetFocus(editor);
      editor->SetActive(true);
      if (MainInputHooks.ActivateChatEditor) MainInputHooks.ActivateChatEditor(editor);
    }
  }
  // One character may be several bytes long; they are passed on singly, in order.
  for (char byte : Character) Se_HInputDevice->KeyPress(byte);
}

void TForm5::FormMouseWheelDown(uint32_t Shift, int32_t X, int32_t Y) {
  if (!TimerEnabled() || !Se_HInputDevice) return;
  bool handled = false;
  Se_HInputDevice->MouseWheelDown(Shift, TPoint{X, Y}, handled);
}

void TForm5::FormMouseWheelUp(uint32_t Shift, int32_t X, int32_t Y) {
  if (!TimerEnabled() || !Se_HInputDevice) return;
  bool handled = false;
  Se_HInputDevice->MouseWheelUp(Shift, TPoint{X, Y}, handled);
}

bool TForm5::InSplitterStrip(int32_t X, int32_t Y) const {
  TRect log;
  if (!Hooks.SysLogBounds || !Hooks.SysLogBounds(log)) return false;
  // For a log with Left 0, Right 300 and Bottom 700 the strip covers X 13 to 299 and Y 695 to 704.
  const int32_t top = log.Bottom - kStripAbove;
  return X >= log.Left + kStripIndent && X < log.Right && Y >= top && Y < top + kStripHeight;
}

void TForm5::SplitterDrop(int32_t Y) {
  // Greatest upper height that leaves the lower pane its minimum. At DrawHeight 768 it is 768 - 57
  // - 100 = 611, so a drop at 700 gives 611 and 100, and a drop at 20 gives 100 and 611.
  const int32_t lastUpper = DrawHeight - kPaneMargin - kMinPane;
  UpperPaneHeight = std::min(std::max(Y, kMinPane), lastUpper);
  LowerPaneHeight = DrawHeight - kPaneMargin - UpperPaneHeight;
  if (LowerPaneHeight < kMinPane) {
    LowerPaneHeight = kMinPane;
    UpperPaneHeight = lastUpper;
  }
  SplitterDragging = false;
}
