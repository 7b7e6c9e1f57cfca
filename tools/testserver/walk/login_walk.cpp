// Walks the login chain through the real client window against the test server, with synthetic
// mouse and key input pushed into SDL's queue: the agreement (accepted), the server list with its
// load words, a server, the
// login window, an account typed and a password clicked on the on-screen keyboard, and the login
// message the server receives, checked byte for byte against what was typed.
//
//   login_walk <sample program folder> [screens folder]
//
// With a screens folder (under Xvfb, see walk.sh) each screen is grabbed from the X server into
// login-*.png there. Exits 0 when the server received the expected login.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "LoginSteps.h"
#include "ServerList.h"
#include "login/SM_KeyBoard.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "login/ServerGroups.h"
#include "platform/Platform.h"
#include "platform/SdlDisplay.h"
#include "platform/TcpSocket.h"
#include "runtime/ClientGlobals.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ft_Agree.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"
#include "text/PngWriter.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_SelectText.h"

#ifdef KV9_LOGIN_WALK_X11
#include "ScreenHarness.h"
#endif

namespace {

constexpr char kAccount[] = "tester";
constexpr char kPassword[] = "KV9";

class Walk {
 public:
  Walk(std::string folder, std::string screens) : folder_(std::move(folder)), screens_(std::move(screens)) {}

  int Run() {
    testserver::ListAndFeed list(testserver::DefaultServers());
    testserver::GameServer game({}, [this](const std::string& hex) {
      std::lock_guard lock(mutex_);
      hex_.push_back(hex);
    });
    game.On(1, 1, [this](testserver::GameServer& s, const std::string& payload) {
      {
        std::lock_guard lock(mutex_);
        login_ = payload;
      }
      s.Send(testsupport::LoginAccepted(1001, kAccount));
    });
    WriteSettings(list, game.Port());

    platform_ = platform::CreateSdlPlatform();
    if (!platform_) return Fail("no SDL video");
    platform_->programFolder = folder_;
    form_ = std::make_unique<TForm1>(*platform_);
    form_->FormCreate();
    form_->WaitForLoadingThread();

    if (!Until("the agreement shows", [] { return ft_Agree && ft_Agree->Visible; })) return 1;
    Screen("login-0-agreement");
    Click(*ft_Agree->AcceptButton);
    if (!Until("the server list drops in", [] {
          return Se_SelectServer && Se_SelectServer->Visible && Se_SelectServer->ShowStep == 5 &&
                 Se_SelectServer->ServerList->LineCount() > 0;
        }))
      return 1;
    // The status feed answered before the list arrived: the first server shows its load word.
    const std::string& caption = Se_SelectServer->Groups[0].Servers[0].Caption;
    if (caption.find(LoadTag(0)) == std::string::npos) return Fail("no load word on the first server");
    Screen("login-1-server-list");
    ClickLine(*Se_SelectServer->ServerList, 0);
    if (!Until("the login window drops in",
               [] { return Se_IDPassored && Se_IDPassored->Visible && Se_IDPassored->ShowStep == 5; }))
      return 1;
    Screen("login-2-login-window");

    Click(*Se_IDPassored->AccountBox);
    Type(kAccount);
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    if (!Until("the keyboard opens for the password", [] { return SM_KeyBoard && SM_KeyBoard->Visible; }))
      return 1;
    for (const char* c = kPassword; *c; ++c) ClickKey(*c);
    Frames(10);
    Screen("login-3-keyboard");
    if (Se_IDPassored->PasswordEdit->Text != kPassword)
      return Fail("the keyboard typed " + Se_IDPassored->PasswordEdit->Text);
    Click(*Se_IDPassored->LoginButton);
    if (!Until("the server receives the login", [this] {
          std::lock_guard lock(mutex_);
          return !login_.empty();
        }))
      return 1;
    return Check();
  }

  ~Walk() {
    form_.reset();
    platform_.reset();
  }

 private:
  int Fail(const std::string& why) {
    std::cerr << "login walk: " << why << std::endl;
    return 1;
  }

  void WriteSettings(const testserver::ListAndFeed& list, uint16_t gamePort) {
    std::ofstream(folder_ + "Setup.ini", std::ios::binary)
        << "[System]\r\nServerListAddress=" << list.ListUrl()
        << "\r\nLightAddress=127.0.0.1\r\nLightPort=" << list.FeedPort() << "\r\nGamePort=" << gamePort
        << "\r\n";
    std::ofstream(folder_ + "config.ini", std::ios::binary)
        << "[System]\r\nReadAgree=0\r\nFullScreen=2\r\nScreenSize=0\r\n";
  }

  // One turn of the message loop: events, sockets, then the frame.
  void Step() {
    platform::InputEvent event;
    while (platform_->events->PollEvent(event)) form_->HandleEvent(event);
    platform::TcpSocket::PollAll();
    form_->WaitForFrameEvent();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  bool Until(const char* what, const std::function<bool()>& done) {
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

  uint32_t WindowId() { return static_cast<platform::SdlDisplay&>(*platform_->display).WindowId(); }
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  void Mouse(Uint32 type, int x, int y) {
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
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  // Moves there, lets a frame find the element under the mouse, then presses and releases.
  void ClickAt(int x, int y) {
    Mouse(SDL_MOUSEMOTION, x, y);
    Frames(2);
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    Frames(1);
    Mouse(SDL_MOUSEBUTTONUP, x, y);
    Frames(2);
  }
  void Click(const TSe_GrBasic& element) {
    const TRect r = element.GetScreenRect();
    ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void ClickLine(const TSe_SelectText& list, int line) {
    const TRect r = list.GetScreenRect();
    ClickAt(r.Left + 20, r.Top + (line - list.TopLine) * list.RowHeight + list.RowHeight / 2);
  }
  void ClickKey(char c) {
    for (TSe_Button* key : SM_KeyBoard->Keys) {
      if (TLH_MinKeyboard::KeyChar(key->Tag) == c) {
        Click(*key);
        return;
      }
    }
  }
  void Type(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId();
    std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
    Push(e);
    Frames(2);
  }
  void Key(SDL_Keycode sym, SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = WindowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    Push(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Push(e);
    Frames(2);
  }

  void Screen(const std::string& name) {
    if (screens_.empty()) return;
#ifdef KV9_LOGIN_WALK_X11
    const screens::XScreen x;
    if (!x.Ok()) return;
    screens::Save(screens_ + "/" + name + ".png", x.Grab(ScreenWidth, ScreenHeight), ScreenWidth,
                  ScreenHeight);
#else
    (void)name;
#endif
  }

  int Check() {
    std::string payload;
    std::vector<std::string> hex;
    {
      std::lock_guard lock(mutex_);
      payload = login_;
      hex = hex_;
    }
    const testsupport::LoginRequest login = testsupport::ReadLogin(payload);
    if (!login.valid) return Fail("the login message does not read as one: " + testserver::Hex(payload));
    if (login.account != kAccount || login.password != kPassword)
      return Fail("the server read account " + login.account + " and another password");
    bool logged = false;
    for (const std::string& line : hex) logged = logged || line == testserver::Hex(payload);
    if (!logged) return Fail("the server's log lacks the login message");
    std::cout << "login walk: the server received 1/1 " << testserver::Hex(payload) << std::endl;
    return 0;
  }

  std::string folder_, screens_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<TForm1> form_;
  std::mutex mutex_;
  std::string login_;
  std::vector<std::string> hex_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: login_walk <sample program folder> [screens folder]\n";
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  Walk walk(folder, argc > 2 ? argv[2] : "");
  return walk.Run();
}
