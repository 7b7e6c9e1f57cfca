#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "shell/Form1.h"

class TSe_GrBasic;
class TSe_SelectText;

namespace testserver {
class ListAndFeed;
}

namespace walk {

// The machine's clocks, ahead by the time the walk has let pass.
class WalkClock final : public platform::Clock {
 public:
  uint32_t TickCount() const override { return machine_.TickCount() + ahead_.load(); }
  uint32_t MultimediaTime() const override { return machine_.MultimediaTime() + ahead_.load(); }
  double Now() const override { return machine_.Now() + ahead_.load() / 86400000.0; }
  void Advance(uint32_t ms) { ahead_ += ms; }

 private:
  platform::SystemClock machine_;
  std::atomic<uint32_t> ahead_{0};
};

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
  // Makes every following frame take at least ms longer, as on a machine busy with other work,
  // while the test server keeps its own pace; 0 ends the stall.
  void StallFrames(uint32_t ms) { stallMs_ = ms; }
  // Lets ms pass at once on the client's clocks: a wait of minutes goes by without sitting through it.
  void Advance(uint32_t ms);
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
  // Holds the key down (or lets it go) as SDL's keyboard state reports it, for the client's tick
  // that reads held keys rather than key events.
  void HoldKey(SDL_Scancode code, bool down);
  void Screen(const std::string& name);
  // The frame on the display as 5-6-5 pixels, ScreenWidth x ScreenHeight, read back from the
  // window's renderer (the back buffer is cleared once presented); empty when it cannot be read.
  std::vector<uint16_t> ShownFrame();
  // Under X: waits for a tick that draws nothing (its frame equals the one on the screen), grabs the
  // screen, draws the same tick's frame with skipping off and grabs again; true when the two are
  // pixel-equal (always true without a screens folder).
  bool SameWithoutSkipping();
  // From now on the player answers every yes-or-no question of the client so (under X too, instead of
  // the box); the questions asked are kept.
  void AnswerQuestions(bool yes);
  const std::vector<std::string>& QuestionsAsked() const;
  // Every built window's picture is at least as large as the source cell the window cuts from it;
  // 1 with the windows that are not.
  int CheckWindowPictures();
  // The sample folder holds every picture and sound the client has looked up so far: a missing one
  // leaves a memo line; 1 with those lines.
  int NothingMissing();

  const std::string& Folder() const { return folder_; }

 private:
  uint32_t WindowId();
  void Mouse(Uint32 type, int x, int y, Uint8 clicks = 1);

  std::string folder_, screens_;
  std::unique_ptr<platform::Platform> platform_;
  WalkClock* clock_ = nullptr;
  std::unique_ptr<TForm1> form_;
  class AnsweringDialogs;
  AnsweringDialogs* answering_ = nullptr;
  uint32_t stallMs_ = 0;
};

// A walk program's command line: <sample program folder> [case] [screens folder].
struct WalkArguments {
  std::string folder;    // ends in '/'
  std::string caseName;  // empty for a walk without cases
  std::string screens;   // empty without a screens folder
};

// Reads the command line of the walk program `name`; false, with the usage line on stderr, when the
// folder (or, withCase, the case) is missing.
bool ReadWalkArguments(int argc, char** argv, const char* name, bool withCase, WalkArguments& args);

// The client side of a walk program: the client's settings point at the test server's game port, the
// window opens on the sample folder and play runs on it. A walk that held says so; the client then
// closes without asking, wherever the walk left it.
int PlayWalk(const char* name, const WalkArguments& args, const testserver::ListAndFeed& list, uint16_t port,
             const std::function<int(WalkDriver&)>& play);

// Runs the walk's case of that name from its table of cases; an unknown name fails.
template <class Walk>
int RunCase(WalkDriver& driver, Walk& walk, const std::string& name,
            std::initializer_list<std::pair<const char*, int (std::type_identity_t<Walk>::*)()>> cases) {
  for (const auto& [key, play] : cases)
    if (name == key) return (walk.*play)();
  return driver.Fail("no case " + name);
}

}  // namespace walk
