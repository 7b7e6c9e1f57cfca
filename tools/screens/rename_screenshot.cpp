// Drives the rename window through the real client window against the test server (server list,
// status feed and game server in this process): the server demands a new name (1/34) and the
// window opens; OK with nothing typed sends nothing; a name of letters, digits and Chinese
// characters is typed (a space and a comma among them are refused), OK asks the question and its
// OK must make the server log 1/55 with kind 1 and the name; the server's answer (1/35) closes the
// window. Then the birthplace window: OK before a choice does nothing, 江南 is chosen and asked about,
// and OK must make the server log 23/76 with the item's slot and 2. Meant to run under Xvfb (see
// rename.sh); exits with 1 when a step fails.
// Usage: rename_screenshot <sample folder> <output folder>
#include <iostream>
#include <string>

#include "GameServer.h"
#include "RenameSteps.h"
#include "ServerWalk.h"
#include "minigames/CL_ChangeBirthplace.h"
#include "minigames/CL_ChangeName.h"
#include "platform/Events.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint8_t kBirthplaceSlot = 7;

class Shot : public screens::ServerWalk {
 public:
  Shot(const screens::XScreen& x, std::string out) : ServerWalk(x, "rename_screenshot", std::move(out)) {}

 private:
  void AddSteps(testserver::GameServer& game) override { testserver::AddRenameSteps(game); }
  int Walk() override { return ReachLogin() ? Rename() || Birthplace() : 1; }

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
    if (!Until("the server's demand opens the rename window",
               [] { return CL_ChangeName && CL_ChangeName->Visible; }))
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

  int Birthplace() {
    TCL_ChangeBirthplace& w = *CL_ChangeBirthplace;
    // The carried item that opens it needs the world; the window is shown as the item's use shows it.
    w.Open(kBirthplaceSlot);
    Settle(300);
    Save("birthplace-1-choices");
    Click(*w.OkButton);
    Frames(100);
    if (!w.Visible || Logged("17 4C")) return Fail("OK before a choice did something");
    Click(*w.PlaceButtons[1]);
    if (!Until("the choice is asked about", [&] { return w.Confirming; })) return 1;
    Settle(300);
    Save("birthplace-2-question");
    Click(*w.OkButton);
    if (!Until("the server logs 23/76 with the slot and 江南", [this] { return Logged("17 4C 07 02"); }))
      return 1;
    return w.Visible ? Fail("the window stayed open after OK") : 0;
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
