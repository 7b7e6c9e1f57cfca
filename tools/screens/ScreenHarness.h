#pragma once
// Drives the real client window under a virtual X server (Xvfb) for the screenshots in
// the build folder's screens/: grabs what the X server shows, runs the frame loop and sends synthetic input.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "render/Surface16.h"

class TForm1;
struct _XDisplay;

namespace screens {

// The X server the client window is shown on (DISPLAY).
class XScreen {
 public:
  XScreen();
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;
  bool Ok() const { return display_ != nullptr; }
  // The root window's top-left Width x Height as 5-6-5 pixels.
  std::vector<uint16_t> Grab(int Width, int Height) const;

 private:
  _XDisplay* display_ = nullptr;
};

// The platform for a shot of the client started on the program folder Folder; nullptr, with a line
// naming Tool on stderr, when X or the window cannot be had.
std::unique_ptr<platform::Platform> OpenClient(const XScreen& X, const char* Tool, const std::string& Folder);

// Runs the frame loop (window events, socket events, ticks) until Done holds or Ms milliseconds
// have passed; true when Done held (always true without one).
bool RunTicks(TForm1& Form, platform::Platform& Platform, int Ms, const std::function<bool()>& Done = {});
// One mouse event at (X, Y), left button.
void Mouse(TForm1& Form, platform::EventKind Kind, int X, int Y);
// Move, press and release at (X, Y), with a few frames between each.
void Click(TForm1& Form, platform::Platform& Platform, int X, int Y);
// Shows a Width x Height 5-6-5 buffer in the window (for shots drawn without the main form).
void Present(platform::Platform& Platform, const std::vector<uint16_t>& Pixels, int Width, int Height);
// A window without the main form, for shots that draw one part of the client into a back buffer:
// the platform's display, the globals' screen size and the picture cache drawing into BackBuffer.
class BareWindow {
 public:
  // False (with a line on stderr naming Tool) when there is no display.
  bool Open(const char* Tool, const std::string& Folder, int Width, int Height, uint16_t Fill = 0);
  ~BareWindow();
  // Presents the back buffer and lets the window system show it, so that a grab sees it.
  void Show();

  std::unique_ptr<platform::Platform> Platform;
  std::vector<uint16_t> BackBuffer;
  rSurface16 Surface{};
  int Width = 0;
  int Height = 0;
};

// Writes a grabbed frame as PNG; says so on stdout.
bool Save(const std::string& Path, const std::vector<uint16_t>& Pixels, int Width, int Height);

}  // namespace screens
