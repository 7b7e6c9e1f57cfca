#pragma once

struct _XDisplay;

namespace screens {

// Gives the keyboard focus to the top-level windows and presses or releases the Right arrow key in
// them, as a keyboard on the X server would (kept apart: Xlib's macros clash with client names).
class XKeys {
 public:
  XKeys();
  ~XKeys();
  XKeys(const XKeys&) = delete;
  XKeys& operator=(const XKeys&) = delete;
  bool Ok() const { return display_ != nullptr; }
  void Focus();
  void Right(bool Press);

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace screens
