// Walks the login chain through the real client window against the test server, with synthetic
// mouse and key input pushed into SDL's queue: the agreement (accepted), the server list with its
// load words, a server, the login window, an account typed and a password clicked on the on-screen
// keyboard, and the login message the server receives, checked byte for byte against what was
// typed and ending with the item table's check value. The account has no character, so the walk goes
// on into character creation (CreationWalk) and ends with the new character walking on the map.
//
//   login_walk <sample program folder> [screens folder]
//
// With a screens folder (under Xvfb, see walk.sh) each screen is grabbed from the X server into
// login-*.png there. Exits 0 when the server received the expected login and creation record and
// the new character walked in the world.
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "CreationSteps.h"
#include "CreationWalk.h"
#include "GameServer.h"
#include "ServerList.h"
#include "WalkDriver.h"
#include "WorldSteps.h"
#include "login/LH_MinKeyboard.h"
#include "login/SM_KeyBoard.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "login/ServerGroups.h"
#include "shell/ft_Agree.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectText.h"

namespace {

constexpr char kAccount[] = "tester";
constexpr char kPassword[] = "KV9";
// The check value record 1 of the sample folder's item table carries (tools/samplefolder/sample_tables.cpp).
constexpr int32_t kSampleItemCheck = 20240101;

// Every payload the server received, as bytes.
class PayloadLog {
 public:
  void Add(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    std::lock_guard lock(mutex_);
    hex_.push_back(hex);
    payloads_.push_back(bytes);
  }
  // The first payload whose hex starts with prefix; empty when none came.
  std::string Find(const std::string& prefix) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < hex_.size(); ++i) {
      if (hex_[i].rfind(prefix, 0) == 0) return payloads_[i];
    }
    return {};
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> hex_, payloads_;
};

class LoginWalk {
 public:
  LoginWalk(walk::WalkDriver& driver, PayloadLog& log) : d_(driver), log_(log) {}

  int Run() {
    if (!d_.Until("the agreement shows", [] { return ft_Agree && ft_Agree->Visible; })) return 1;
    if (const int failed = d_.CheckWindowPictures()) return failed;
    d_.Screen("login-0-agreement");
    d_.Click(*ft_Agree->AcceptButton);
    if (!d_.Until("the server list drops in", [] {
          return Se_SelectServer && Se_SelectServer->Visible && Se_SelectServer->ShowStep == 5 &&
                 Se_SelectServer->ServerList->LineCount() > 0;
        }))
      return 1;
    // The status feed answered before the list arrived: the first server shows its load word.
    const std::string& caption = Se_SelectServer->Groups[0].Servers[0].Caption;
    if (caption.find(LoadTag(0)) == std::string::npos) return d_.Fail("no load word on the first server");
    d_.Screen("login-1-server-list");
    d_.ClickLine(*Se_SelectServer->ServerList, 0);
    if (!d_.Until("the login window drops in",
                  [] { return Se_IDPassored && Se_IDPassored->Visible && Se_IDPassored->ShowStep == 5; }))
      return 1;
    d_.Screen("login-2-login-window");
    // The idle login window: what skipping leaves on the screen is what drawing it whole gives.
    d_.Frames(60);
    if (!d_.SameWithoutSkipping()) return d_.Fail("the idle login window differs from the one drawn whole");

    d_.Click(*Se_IDPassored->AccountBox);
    d_.Type(kAccount);
    d_.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    if (!d_.Until("the keyboard opens for the password", [] { return SM_KeyBoard && SM_KeyBoard->Visible; }))
      return 1;
    for (const char* c = kPassword; *c; ++c) ClickKey(*c);
    d_.Frames(10);
    d_.Screen("login-3-keyboard");
    if (Se_IDPassored->PasswordEdit->Text != kPassword)
      return d_.Fail("the keyboard typed " + Se_IDPassored->PasswordEdit->Text);
    d_.Click(*Se_IDPassored->LoginButton);
    if (!d_.Until("the server receives the login", [this] { return !log_.Find("01 01").empty(); })) return 1;
    return Check(log_.Find("01 01"));
  }

 private:
  void ClickKey(char c) {
    for (TSe_Button* key : SM_KeyBoard->Keys) {
      if (TLH_MinKeyboard::KeyChar(key->Tag) == c) {
        d_.Click(*key);
        return;
      }
    }
  }

  int Check(const std::string& payload) {
    const testsupport::LoginRequest login = testsupport::ReadLogin(payload);
    if (!login.valid) return d_.Fail("the login message does not read as one: " + testserver::Hex(payload));
    if (login.account != kAccount || login.password != kPassword)
      return d_.Fail("the server read account " + login.account + " and another password");
    if (login.itemCheck != kSampleItemCheck)
      return d_.Fail("1/1 ends with check value " + std::to_string(login.itemCheck) +
                     ", not the item table's " + std::to_string(kSampleItemCheck));
    std::cout << "login walk: the server received 1/1 " << testserver::Hex(payload) << std::endl;
    return 0;
  }

  walk::WalkDriver& d_;
  PayloadLog& log_;
};

}  // namespace

int main(int argc, char** argv) {
  walk::WalkArguments args;
  if (!walk::ReadWalkArguments(argc, argv, "login_walk", false, args)) return 2;
  PayloadLog log;
  testserver::ListAndFeed list(testserver::DefaultServers());
  testserver::CreationSteps creation;
  testserver::GameServer game({}, [&log](const std::string& hex) { log.Add(hex); });
  // "tester" has no character: the world steps send it to creation and answer its clock.
  testserver::AddWorldSteps(game, testserver::WorldCharacter{});
  creation.Attach(game);
  // The creation record waits for the walk, which answers it once it has seen the client wait.
  game.On(1, 2, [](testserver::GameServer&, const std::string&) {});
  return walk::PlayWalk("login_walk", args, list, game.Port(), [&](walk::WalkDriver& driver) {
    LoginWalk login(driver, log);
    if (const int failed = login.Run()) return failed;
    return walk::WalkCreation(
        driver, [&log](const std::string& prefix) { return log.Find(prefix); },
        [&] { creation.AnswerRecord(game, log.Find("01 02")); });
  });
}
