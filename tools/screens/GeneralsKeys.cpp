/*
 * Looks up the root window's direct children afresh on each call and sends them focus changes or
 * synthetic Right-arrow events over the connection opened in the constructor. Focus and Right use
 * that connection unchecked, so call them only when Ok() is true.
 */
#include "GeneralsKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <vector>

namespace screens {

namespace {

std::vector<Window> TopWindows(Display* display) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  std::vector<Window> out;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) && children) {
    out.assign(children, children + count);
    // Xlib allocates the child list, so it is copied first and then freed here.
    XFree(children);
  }
  return out;
}

}  // namespace

XKeys::XKeys() : display_(XOpenDisplay(nullptr)) {}

XKeys::~XKeys() {
  if (display_) XCloseDisplay(display_);
}

void XKeys::Focus() {
  for (Window w : TopWindows(display_)) XSetInputFocus(display_, w, RevertToParent, CurrentTime);
  // Xlib buffers requests; XSync sends them and waits until the server has processed them.
  XSync(display_, False);
}

void XKeys::Right(bool Press) {
  for (Window w : TopWindows(display_)) {
    XEvent e{};
    e.xkey.type = Press ? KeyPress : KeyRelease;
    e.xkey.display = display_;
    e.xkey.window = w;
    e.xkey.root = DefaultRootWindow(display_);
    e.xkey.subwindow = None;
    e.xkey.time = CurrentTime;
    e.xkey.same_screen = True;
    e.xkey.keycode = XKeysymToKeycode(display_, XK_Right);
    XSendEvent(display_, w, True, Press ? KeyPressMask : KeyReleaseMask, &e);
  }
  XSync(display_, False);
}

}  // namespace screens
