/*
 * Runs the client inside the test process and plays it through synthetic SDL events. Open builds
 * the platform and the form and has to succeed before anything that touches them. Step is the one
 * place where events, sockets and a frame are worked through; clicking, typing and waiting all
 * come down to queueing input and repeating Step. Pictures of the screen need both the X11 build
 * and a screens folder, and without them those methods do nothing or report success. PlayWalk
 * wraps a whole run, from writing the settings to closing the form.
 */
#include "WalkDriver.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

#include "ServerList.h"
#include "map/FMoviePlayer.h"
#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/SdlDisplay.h"
#include "platform/TcpSocket.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"
#include "widgets/Se_Component.h"
#include "widgets/Se_GrBasic.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_UIHandler.h"

#ifdef KV9_LOGIN_WALK_X11
#include "ScreenHarness.h"
#endif

namespace walk {

// The platform's boxes, but for the yes-or-no questions the player answers as the walk says. The
// real boxes stay inside: code that keeps a pointer to them keeps a live one.
class WalkDriver::AnsweringDialogs final : public platform::Dialogs {
 public:
  explicit AnsweringDialogs(std::unique_ptr<platform::Dialogs> real) : real_(std::move(real)) {}
  void ShowMessage(const std::string& ansiText, const std::string& ansiCaption) override {
    real_->ShowMessage(ansiText, ansiCaption);
  }
  // Notes the question and answers at once without passing it to the real boxes, so the walk does
  // not stop for an answer.
  bool AskYesNo(const std::string& ansiText, const std::string&) override {
    asked.push_back(ansiText);
    return yes;
  }
  bool yes = true;
  std::vector<std::string> asked;

 private:
  std::unique_ptr<platform::Dialogs> real_;
};

WalkDriver::WalkDriver(std::string folder, std::string screens)
    : folder_(std::move(folder)), screens_(std::move(screens)) {}

// The form was built on *platform_, so it has to go first.
WalkDriver::~WalkDriver() {
  form_.reset();
  platform_.reset();
}

bool WalkDriver::Open() {
  platform_ = platform::CreateSdlPlatform();
  if (!platform_) return false;
  // The platform takes ownership of the clock; clock_ is a plain pointer kept for Advance and is
  // valid only as long as the platform holds that clock.
  auto clock = std::make_unique<WalkClock>();
  clock_ = clock.get();
  platform::InstallClock(clock_);
  platform_->clock = std::move(clock);
  // Clock and folder are set before the form is constructed, so its start-up already runs with
  // both.
  platform_->programFolder = folder_;
  form_ = std::make_unique<TForm1>(*platform_);
  form_->FormCreate();
  form_->WaitForLoadingThread();
  return true;
}

// Checks that each window's source cell lies within its picture: a cell 100 wide at SrcX 50 needs
// a picture at least 150 wide. Windows with a negative picture number are skipped and not counted.
// The loop goes on after a misfit, so one failure lists them all.
int WalkDriver::CheckWindowPictures() {
  if (!Se_UIHandler || !Se_CachePicDB) return Fail("no windows to check");
  std::string small;
  int checked = 0;
  for (const TSe_Component* w : Se_UIHandler->Windows) {
    if (!w || w->Picture < 0) continue;
    ++checked;
    const int32_t pw = Se_CachePicDB->PictureWidth(w->Picture), ph = Se_CachePicDB->PictureHeight(w->Picture);
    if (w->SrcX + w->SrcWidth <= pw && w->SrcY + w->SrcHeight <= ph) continue;
    small += "\n  " + w->Name + ": cell " + std::to_string(w->SrcWidth) + " x " +
             std::to_string(w->SrcHeight) + " at " + std::to_string(w->SrcX) + "," + std::to_string(w->SrcY) +
             ", picture " + std::to_string(pw) + " x " + std::to_string(ph);
  }
  if (!small.empty()) return Fail("window pictures smaller than their cells:" + small);
  std::cout << "login walk: " << checked << " window pictures hold their cells" << std::endl;
  return 0;
}

int WalkDriver::NothingMissing() {
  static const std::string kMissing = "\xA4\xA3\xA6\x73\xA6\x62";  // "不存在" in Big5
  std::string missing;
  // The lines are searched as Big5 bytes and converted to UTF-8 only for the message.
  for (const std::string& line : Memo1.Lines())
    if (line.find(kMissing) != std::string::npos) missing += "\n  " + platform::AnsiToUtf8(line);
  return missing.empty() ? 0 : Fail("the sample folder lacks pictures or sounds:" + missing);
}

// Returns 1 so that a caller can print the reason and leave with a failing result in one
// statement.
int WalkDriver::Fail(const std::string& why) {
  std::cerr << "login walk: " << why << std::endl;
  return 1;
}

// All queued events are handled and the sockets polled before the frame, so that the frame can
// already reflect them. A nonzero stallMs_ makes every step that much slower in real time.
void WalkDriver::Step() {
  platform::InputEvent event;
  while (platform_->events->PollEvent(event)) form_->HandleEvent(event);
  platform::TcpSocket::PollAll();
  if (stallMs_ != 0) std::this_thread::sleep_for(std::chrono::milliseconds(stallMs_));
  form_->WaitForFrameEvent();
}

// Runs no frame itself; the client meets the new time in the next Step.
void WalkDriver::Advance(uint32_t ms) {
  clock_->Advance(ms);
}

// The first call wraps the platform's dialogs, and later calls only change the answer, so the list
// of asked questions keeps growing across them. The platform owns the wrapper and answering_
// merely points to it.
void WalkDriver::AnswerQuestions(bool yes) {
  if (!answering_) {
    auto answering = std::make_unique<AnsweringDialogs>(std::move(platform_->dialogs));
    answering_ = answering.get();
    platform_->dialogs = std::move(answering);
  }
  answering_->yes = yes;
}

// Before the first AnswerQuestions there is no list, so a shared empty one is returned. Afterwards
// the reference is to the live list, which grows as questions come.
const std::vector<std::string>& WalkDriver::QuestionsAsked() const {
  static const std::vector<std::string> none;
  return answering_ ? answering_->asked : none;
}

void WalkDriver::Frames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

// Steps before it tests, so at least one frame runs even if the condition already holds. The 20
// seconds are real time, so Advance does not use them up.
bool WalkDriver::Until(const char* what, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    Step();
    if (done()) {
      std::cout << "login walk: " << what << std::endl;
      return true;
    }
  }
  Fail(std::string("timed out waiting until ") + what);
  return false;
}

// The cast relies on Open having created the SDL platform.
uint32_t WalkDriver::WindowId() {
  return static_cast<platform::SdlDisplay&>(*platform_->display).WindowId();
}

// Only queues the event, which SDL copies; the caller has to run frames before the client sees it.
void WalkDriver::Mouse(Uint32 type, int x, int y, Uint8 clicks) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = WindowId();
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void WalkDriver::MoveTo(int x, int y) {
  Mouse(SDL_MOUSEMOTION, x, y);
  Frames(4);
}

// Moves there, lets a frame find the element under the mouse, then presses and releases.
void WalkDriver::ClickAt(int x, int y) {
  Mouse(SDL_MOUSEMOTION, x, y);
  Frames(2);
  Mouse(SDL_MOUSEBUTTONDOWN, x, y);
  Frames(1);
  Mouse(SDL_MOUSEBUTTONUP, x, y);
  Frames(2);
}

// Sends the same position six times over 18 frames and never presses a button.
void WalkDriver::HoverAt(int x, int y) {
  for (int i = 0; i < 6; ++i) {
    Mouse(SDL_MOUSEMOTION, x, y);
    Frames(3);
  }
}

// Aims at the middle of the rectangle as it is now: edges 100 and 140 give 120. An element that is
// still moving may have left that point by the time of the press.
void WalkDriver::Click(const TSe_GrBasic& element) {
  const TRect r = element.GetScreenRect();
  ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// ClickAt makes the first click. The second carries a click count of 2, which has to be set by
// hand because SDL does not count clicks for pushed events.
void WalkDriver::DoubleClick(const TSe_GrBasic& element) {
  const TRect r = element.GetScreenRect();
  const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  ClickAt(x, y);
  Mouse(SDL_MOUSEBUTTONDOWN, x, y, 2);
  Frames(1);
  Mouse(SDL_MOUSEBUTTONUP, x, y, 2);
  Frames(2);
}

void WalkDriver::ClickLine(const TSe_SelectText& list, int line) {
  const TRect r = list.GetScreenRect();
  ClickAt(r.Left + 20, r.Top + (line - list.TopLine) * list.RowHeight + list.RowHeight / 2);
}

// Sends the text as one event to whatever has the focus. SDL's buffer holds 32 bytes, so at most
// 31 are passed on and the rest is cut; the zeroed event supplies the terminator.
void WalkDriver::Type(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = WindowId();
  std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
  SDL_PushEvent(&e);
  Frames(2);
}

// Press and release are both queued before a frame runs. No text event goes with them, so letters
// for a field have to go through Type.
void WalkDriver::Key(SDL_Keycode sym, SDL_Scancode code, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = WindowId();
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
  Frames(2);
}

void WalkDriver::HoldKey(SDL_Scancode code, bool down) {
  // A pushed key event never reaches the state array; only the video driver's own events do, so the
  // walk writes the array SDL hands out.
  int count = 0;
  Uint8* state = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
  // The entry stays as written until a second call releases the key, so each press needs its
  // matching release.
  if (code < count) state[code] = down ? 1 : 0;
}

// Returns the window's pixels row by row as RGB565, two bytes each, or an empty vector if they
// cannot be read.
std::vector<uint16_t> WalkDriver::ShownFrame() {
  SDL_Window* window = SDL_GetWindowFromID(WindowId());
  if (!window) return {};
  std::vector<uint16_t> pixels(size_t(ScreenWidth) * ScreenHeight);
  const int pitch = ScreenWidth * 2;
  // The display writes either into the window's own surface or through a renderer.
  if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
    const SDL_Rect all{0, 0, ScreenWidth, ScreenHeight};
    if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGB565, pixels.data(), pitch) != 0) return {};
    return pixels;
  }
  // Reached only when the window has no renderer, since SDL does not allow a window surface and a
  // renderer on the same window.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->w < ScreenWidth || surface->h < ScreenHeight) return {};
  if (SDL_LockSurface(surface) != 0) return {};
  // The result is kept and tested after the unlock, so the surface is released on failure too.
  const int failed = SDL_ConvertPixels(ScreenWidth, ScreenHeight, surface->format->format, surface->pixels,
                                       surface->pitch, SDL_PIXELFORMAT_RGB565, pixels.data(), pitch);
  SDL_UnlockSurface(surface);
  if (failed != 0) return {};
  return pixels;
}

void WalkDriver::Screen(const std::string& name) {
  if (screens_.empty()) return;
#ifdef KV9_LOGIN_WALK_X11
  const screens::XScreen x;
  if (!x.Ok()) return;
  screens::Save(screens_ + "/" + name + ".png", x.Grab(ScreenWidth, ScreenHeight), ScreenWidth, ScreenHeight);
#else
  (void)name;
#endif
}

// Finds a tick on which the client skipped drawing, grabs the screen, forces a full draw of the
// same state and counts the pixels that differ. Returns true when there is nothing to compare
// with: no screens folder, no X screen or a build without X11.
bool WalkDriver::SameWithoutSkipping() {
  if (screens_.empty()) return true;
#ifdef KV9_LOGIN_WALK_X11
  const screens::XScreen x;
  if (!x.Ok()) return true;
  // Gives the drawn frame time to reach the screen before it is grabbed.
  const auto shown = [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); };
  // The backdrop animates for part of its loop: wait for a tick it leaves unchanged (a loop is
  // under 30 s).
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (std::chrono::steady_clock::now() < end) {
    const uint32_t drawn = form_->OutOfWorldFramesDrawn;
    const int32_t ticks = FrameCount;
    Step();
    // Only a step that advanced FrameCount without raising the count of drawn frames is a skipped
    // one.
    if (FrameCount == ticks || form_->OutOfWorldFramesDrawn != drawn) continue;
    shown();
    const auto skipping = x.Grab(ScreenWidth, ScreenHeight);
    // A caret blink or another timed change due now would make the next frame differ rightly.
    if (frame_change::Pending(platform::timeGetTime() + 5)) continue;
    // The timer is called directly instead of through Step, so no input or network data is handled
    // between the two grabs. Skipping is switched back on before the loop can continue, or later
    // rounds would find no skipped tick.
    form_->SkipUnchangedFrames = false;
    form_->DXTimer1Timer();
    form_->SkipUnchangedFrames = true;
    // The backdrop moved on that tick, so its frame differs rightly: wait for another.
    if (FMoviePlayer && FMoviePlayer->BackdropChanged()) continue;
    shown();
    const auto whole = x.Grab(ScreenWidth, ScreenHeight);
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != skipping[i];
    std::cout << "login walk: frame on the screen while skipping vs drawn whole: " << differing
              << " pixels differ" << std::endl;
    return differing == 0;
  }
  Fail("no tick skipped its frame");
  return false;
#else
  return true;
#endif
}

// The screens folder comes right after the required arguments: argv[2] without a case, argv[3]
// with one. Left out, it becomes an empty string, which turns the pictures off.
bool ReadWalkArguments(int argc, char** argv, const char* name, bool withCase, WalkArguments& args) {
  const int needed = withCase ? 3 : 2;
  if (argc < needed) {
    std::cerr << "usage: " << name << " <sample program folder>" << (withCase ? " <case>" : "")
              << " [screens folder]\n";
    return false;
  }
  args.folder = argv[1];
  if (args.folder.back() != '/') args.folder += '/';
  if (withCase) args.caseName = argv[2];
  args.screens = argc > needed ? argv[needed] : "";
  return true;
}

int PlayWalk(const char* name, const WalkArguments& args, const testserver::ListAndFeed& list, uint16_t port,
             const std::function<int(WalkDriver&)>& play) {
  // Written before Open, so the settings are in the folder when the form starts up.
  list.WriteClientSettings(args.folder, port, false);
  WalkDriver driver(args.folder, args.screens);
  if (!driver.Open()) return driver.Fail("no SDL video");
  const int result = play(driver);
  if (result == 0)
    std::cout << name << (args.caseName.empty() ? "" : ": " + args.caseName) << " held" << std::endl;
  // Set while the form still exists; the driver destroys it on return.
  driver.Form().CloseConfirmed = true;
  return result;
}

}  // namespace walk
