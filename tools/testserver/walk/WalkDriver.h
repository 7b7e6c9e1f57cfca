#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "shell/Form1.h"

class TSe_GrBasic;
class TSe_SelectText;

namespace walk {

// Drives the real client window: runs the message loop and pushes synthetic mouse, text and key
// input into SDL's queue. With a screens folder (under Xvfb) Screen grabs the X screen.
class WalkDriver {
 public:
  WalkDriver(std::string folder, std::string screens);
  ~WalkDriver();

  // Opens the SDL window and creates the client; false when there is no video.
  bool Open();
  TForm1& Form() { return *form_; }

  int Fail(const std::string& why);
  // One turn of the message loop: events, sockets, then the frame.
  void Step();
  void Frames(int count);
  // Runs until done holds (true) or 20 seconds pass (false, with the reason on stderr).
  bool Until(const char* what, const std::function<bool()>& done);

  // Moves the mouse there and lets a few frames find what lies under it.
  void MoveTo(int x, int y);
  void ClickAt(int x, int y);
  // The mouse rests at (x, y) for a few frames, as a player points before clicking.
  void HoverAt(int x, int y);
  void Click(const TSe_GrBasic& element);
  // Two clicks, the second marked as a double click.
  void DoubleClick(const TSe_GrBasic& element);
  void ClickLine(const TSe_SelectText& list, int line);
  void Type(const std::string& text);
  void Key(SDL_Keycode sym, SDL_Scancode code, Uint16 mod = KMOD_NONE);
  void Screen(const std::string& name);
  // The frame on the display as 5-6-5 pixels, ScreenWidth x ScreenHeight, read back from the
  // window's renderer (the back buffer is cleared once presented); empty when it cannot be read.
  std::vector<uint16_t> ShownFrame();
  // Under X: waits for a tick that draws nothing (its frame equals the one on the screen), grabs the
  // screen, draws the same tick's frame with skipping off and grabs again; true when the two are
  // pixel-equal (always true without a screens folder).
  bool SameWithoutSkipping();
  // Every built window's picture is at least as large as the source cell the window cuts from it;
  // 1 with the windows that are not.
  int CheckWindowPictures();

  const std::string& Folder() const { return folder_; }

 private:
  uint32_t WindowId();
  void Mouse(Uint32 type, int x, int y, Uint8 clicks = 1);

  std::string folder_, screens_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<TForm1> form_;
};

// The sample program folder of argv[1], ending in '/'; empty, with the usage line on stderr, when
// fewer than `needed` arguments were given.
std::string SampleFolderArgument(int argc, char** argv, int needed, const char* usage);

}  // namespace walk
