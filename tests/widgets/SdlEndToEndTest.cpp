// The real SDL event path under the dummy video driver: events pushed into SDL's queue reach an
// element of a test window through the main form.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/SdlDisplay.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/Form1.h"
#include "support/ShellFixture.h"
#include "text/Big5GB.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"

namespace {

// Records what reaches the editor. The mouse handlers log and then run the editor's own handling,
// while Click, KeyDown and InputChar only record, so typing does not change the editor's text.
class LoggingEditor : public TSe_Editor {
 public:
  explicit LoggingEditor(TSe_GrBasic* parent) : TSe_Editor(parent) {}
  void LeftMouseDown(uint32_t shift, int32_t x, int32_t y) override {
    log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    TSe_Editor::LeftMouseDown(shift, x, y);
  }
  void LeftMouseUp(uint32_t shift, int32_t x, int32_t y) override {
    log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    TSe_Editor::LeftMouseUp(shift, x, y);
  }
  void Click() override { log.push_back("click"); }
  void KeyDown(uint16_t& key, uint32_t) override { log.push_back("key " + std::to_string(key)); }
  void InputChar(char c) override { typed += c; }
  std::vector<std::string> log;
  std::string typed;
};

class SdlEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // Typed text from a Simplified Chinese locale: the platform still hands over Big5 once.
    const char* old = std::getenv("LC_ALL");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    savedLocale = old ? old : "";
    // Set before the platform and the form are created, so that both start under this locale.
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    platform = platform::CreateSdlPlatform();
    ASSERT_NE(platform, nullptr);
    platform->programFolder = folder.Path();
    // The skin has to be in the folder before the form is created and its loading thread runs.
    testsupport::WriteOneSkin(folder);
    form = std::make_unique<TForm1>(*platform);
    form->FormCreate();
    // The test window is added only after loading has finished.
    form->WaitForLoadingThread();
    ASSERT_FALSE(LoadingActive);
    window.SetupPicture("", 100, 100, 200, 100, false);
    window.Visible = true;
    Se_UIHandler->AddWindow(&window);
    editor = new LoggingEditor(&window);
    // The offset is relative to the window at 100, 100, so the editor covers x 120 to 220 and y
    // 110 to 140 on the screen. The test's point 130, 120 lies inside.
    editor->SetupPicture("", 20, 10, 100, 30, false);
    // Throws away the events from start-up, so that the form later gets only what a test pushes.
    Drain();
  }
  // Also runs when an ASSERT ended SetUp early, hence the null check. The window leaves the
  // registry before the form goes, and the form goes before the platform it was given by
  // reference.
  void TearDown() override {
    if (Se_UIHandler) Se_UIHandler->RemoveWindow(&window);
    form.reset();
    platform.reset();
    if (savedLocale.empty()) {
      unsetenv("LC_ALL");
    } else {
      setenv("LC_ALL", savedLocale.c_str(), 1);
    }
  }

  // The cast relies on CreateSdlPlatform having made the display. Every pushed event carries this
  // id.
  uint32_t WindowId() { return static_cast<platform::SdlDisplay&>(*platform->display).WindowId(); }
  void Drain() {
    platform::InputEvent event;
    while (platform->events->PollEvent(event)) {
    }
  }
  // Hands everything queued to the form, as its message loop does.
  void Pump() {
    platform::InputEvent event;
    while (platform->events->PollEvent(event)) form->HandleEvent(event);
  }
  // SDL_PushEvent returns 1 on success, 0 if a filter dropped the event and a negative value on
  // error. A failed ASSERT here leaves only Push, not the calling test.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
  SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the type may be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = WindowId();
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = WindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }

  std::string savedLocale;
  testsupport::TempFolder folder;
  std::unique_ptr<platform::Platform> platform;
  std::unique_ptr<TForm1> form;
  TSe_Form window;
  LoggingEditor* editor = nullptr;
};

TEST_F(SdlEndToEnd, MouseKeysAndTypedTextReachTheElementUnderTheMouse) {
  // Without this the text check below could pass with no conversion for such a locale having been
  // exercised.
  ASSERT_TRUE(IsSimplifiedChineseLocale());
  Push(Mouse(SDL_MOUSEMOTION, 130, 120));
  Pump();
  form->DXTimer1Timer();  // the render pass finds the editor under the mouse
  ASSERT_EQ(Se_HInputDevice->FStopObject, editor);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 130, 120));
  Push(Mouse(SDL_MOUSEBUTTONUP, 130, 120));
  Pump();
  // The release produces the click first and then the up. Coordinates arrive in screen terms, not
  // relative to the editor.
  EXPECT_EQ(editor->log, (std::vector<std::string>{"down 130,120", "click", "up 130,120"}));
  EXPECT_EQ(Se_HInputDevice->FFocusedObject, editor);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = WindowId();
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_a;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  Push(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = WindowId();
  // SDL passes typed text as UTF-8: one byte for the a and three for the character, which fits the
  // event's fixed array.
  std::strcpy(text.text.text, "a冬");
  Push(text);
  Pump();
  // SDLK_a is 97, but the widget receives the virtual key code of the letter, 65.
  EXPECT_EQ(editor->log.back(), "key 65");
  // Big5 once: the editor never sees GB2312 or UTF-8 bytes.
  EXPECT_EQ(editor->typed, "a" + B5("冬"));
  // Pins the helper to the actual two bytes, so the comparison above cannot pass with both sides
  // wrong in the same way.
  EXPECT_EQ(B5("冬"), "\xA5\x56");
}

}  // namespace
