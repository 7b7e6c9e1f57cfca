// Drives the rename window through the real client window against the test server (server list,
// status feed and game server in this process): the server demands a new name (1/34) and the
// window opens; OK with nothing typed sends nothing; a name of letters, digits and Chinese
// characters is typed (a space and a comma among them are refused), OK asks the question and its
// OK must make the server log 1/55 with kind 1 and the name; the server's answer (1/35) closes the
// window. Meant to run under Xvfb (see rename.sh); exits with 1 when a step fails.
// Usage: rename_screenshot <sample folder> <output folder>
#include <iostream>
#include <string>

#include "GameServer.h"
#include "RenameSteps.h"
#include "ServerWalk.h"
#include "minigames/CL_ChangeName.h"
#include "platform/Events.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

class Shot : public screens::ServerWalk {
 public:
  Shot(const screens::XScreen& x, std::string out) : ServerWalk(x, "rename_screenshot", std::move(out)) {}

 private:
  void AddSteps(testserver::GameServer& game) override { testserver::AddRenameSteps(game); }
  int Walk() override { return ReachLogin() ? Rename() : 1; }

  void Type(const std::string& Bytes) {
    for (char c : Bytes) {
      platform::InputEvent e;
      e.kind = platform::EventKind::Char;
      e.text = std::string(1, c);
      Form->HandleEvent(e);
    }
    Frames(100);
  }

  int Rename() {
    Game->Send(std::string("\x01\x22", 2));
    if (!Until("the server's demand opens the rename window", [] { return CL_ChangeName && CL_ChangeName->Visible; }))
      return 1;
    TCL_ChangeName& w = *CL_ChangeName;
    Click(*w.OkButton);
    Frames(200);
    if (Logged("01 37")) return Fail("OK with an empty name sent 1/55");
    const std::string name = B5("關") + "KV9" + B5("羽");
    Click(*w.NameEditor);
    Type(B5("關") + "KV 9," + B5("羽"));
    if (w.NameEditor->GetText() != name) return Fail("the editor holds \"" + w.NameEditor->GetText() + "\"");
    Settle(300);
    Save("rename-1-name");
    Click(*w.OkButton);
    if (!Until("the question is asked",
               [] { return DialogBox && DialogBox->Visible && DialogBox->ContentVisible; }))
      return 1;
    Settle(300);
    Save("rename-2-question");
    Click(*DialogBox->OkButton);
    const std::string sent = "01 37 01 " + testserver::Hex(name);
    if (!Until("the server logs 1/55 with the name", [&] { return Logged(sent); })) return 1;
    if (!Until("the server's answer closes the window", [&] { return !w.Visible; })) return 1;
    std::cout << "rename_screenshot: the server logged " << sent << "\n";
    return 0;
  }
};

}  // namespace
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: rename_screenshot <sample folder> [output folder]\n";
    return 2;
  }
  screens::XScreen x;
  Shot shot(x, argc > 2 ? argv[2] : "");
  return shot.Run(argv[1]);
}
