// The program's wiring as start-up makes it: every hook is set, except those docs/stand-ins.md lists
// under "Hooks still empty" with the owner that will set them. The list and the code cannot drift
// apart: a hook left empty must be listed, and a listed hook must exist and still be empty.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "net/FConnect.h"
#include "shell/ChatLogWiring.h"
#include "shell/FCtrl.h"
#include "shell/Form5.h"
#include "shell/FuncsManage.h"
#include "shell/GameLink.h"
#include "shell/ResetToLogin.h"
#include "support/ShellFixture.h"

namespace hook_catalogue {
using Visitor = std::function<void(const std::string& Name, bool Set)>;
void VisitGlobals(const Visitor& v);
void VisitMembers(const TLinkHooks& s, const std::string& prefix, const Visitor& v);
void VisitMembers(const TFCtrlHooks& s, const std::string& prefix, const Visitor& v);
void VisitMembers(const TForm5Hooks& s, const std::string& prefix, const Visitor& v);
void VisitMembers(const TSendSources& s, const std::string& prefix, const Visitor& v);
void VisitMembers(const TRevSources& s, const std::string& prefix, const Visitor& v);
void VisitMembers(const TFuncsWindows& s, const std::string& prefix, const Visitor& v);
}  // namespace hook_catalogue

namespace {

constexpr char kSection[] = "## Hooks still empty";

// Hook name -> owner, from the doc's section: lines "- **Owner** ...: `hook`, `hook`".
std::map<std::string, std::string> ListedHooks(std::string& error) {
  std::ifstream in(std::string(KV9_SOURCE_DIR) + "/docs/stand-ins.md");
  if (!in) {
    error = "docs/stand-ins.md cannot be read";
    return {};
  }
  std::map<std::string, std::string> listed;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line.rfind(kSection, 0) == 0;
    const size_t ownerEnd = line.find("**", 4);
    if (!inSection || line.rfind("- **", 0) != 0 || ownerEnd == std::string::npos) continue;
    const std::string owner = line.substr(4, ownerEnd - 4);
    for (size_t at = line.find('`', ownerEnd); at != std::string::npos; at = line.find('`', at + 1)) {
      const size_t end = line.find('`', at + 1);
      if (end == std::string::npos) break;
      const std::string hook = line.substr(at + 1, end - at - 1);
      if (!listed.emplace(hook, owner).second) error += "listed twice: " + hook + "\n";
      at = end;
    }
  }
  if (listed.empty()) error = std::string("docs/stand-ins.md has no \"") + kSection + "\" list";
  return listed;
}

class Wiring : public testsupport::ShellFixture {
 protected:
  void TearDown() override {
    Form5.reset();
    ShellFixture::TearDown();
  }

  // Every hook of the program, set or empty, as start-up leaves it.
  std::map<std::string, bool> AllHooks() {
    std::map<std::string, bool> hooks;
    const hook_catalogue::Visitor note = [&hooks](const std::string& name, bool set) { hooks[name] = set; };
    hook_catalogue::VisitGlobals(note);
    hook_catalogue::VisitMembers(form->GameLink.Hooks, "TLinkHooks", note);
    hook_catalogue::VisitMembers(FCtrl->Hooks, "TFCtrlHooks", note);
    hook_catalogue::VisitMembers(Form5->Hooks, "TForm5Hooks", note);
    hook_catalogue::VisitMembers(FConnect->Sources, "TSendSources", note);
    hook_catalogue::VisitMembers(FConnect->Game, "TRevSources", note);
    hook_catalogue::VisitMembers(FuncsManage->Windows, "TFuncsWindows", note);
    for (size_t i = 0; i < kResetStepCount; ++i)
      hooks[std::string("TResetStep::") + ResetStepName(static_cast<TResetStep>(i))] =
          !ResetSeams.Steps[i].empty();
    return hooks;
  }
};

TEST_F(Wiring, EveryHookIsSetOrListedWithItsOwner) {
  StartUp();
  Form5 = std::make_unique<TForm5>(platform.get());
  Form5->FormCreate(form->Caption);
  WireChatSideWindow(*Form5);
  ASSERT_TRUE(FCtrl && FConnect && FuncsManage);

  std::string error;
  const std::map<std::string, std::string> listed = ListedHooks(error);
  ASSERT_TRUE(error.empty()) << error;
  const std::map<std::string, bool> hooks = AllHooks();
  ASSERT_GT(hooks.size(), 500u);  // the scan found the hook structs

  std::ostringstream unlisted, wired, unknown;
  for (const auto& [name, set] : hooks) {
    const bool isListed = listed.count(name) != 0;
    if (!set && !isListed) unlisted << "  " << name << "\n";
    if (set && isListed) wired << "  " << name << " (listed for " << listed.at(name) << ")\n";
  }
  for (const auto& [name, owner] : listed)
    if (!hooks.count(name)) unknown << "  " << name << " (" << owner << ")\n";
  EXPECT_EQ(unlisted.str(), "") << "empty hooks that docs/stand-ins.md does not list with an owner";
  EXPECT_EQ(wired.str(), "") << "wired hooks that docs/stand-ins.md still lists as empty";
  EXPECT_EQ(unknown.str(), "") << "docs/stand-ins.md lists hooks the code does not have";
}

TEST(ResetSteps, EveryStepHasItsName) {
  std::set<std::string> names;
  for (size_t i = 0; i < kResetStepCount; ++i) {
    const std::string name = ResetStepName(static_cast<TResetStep>(i));
    EXPECT_FALSE(name.empty()) << "step " << i;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

// The late-window step resets every window that outlives a login, and each once.
TEST_F(Wiring, TheLateWindowStepReachesEachLateWindowOnce) {
  StartUp();
  std::multiset<std::string> owners;
  for (const auto& h : ResetSeams.Steps[static_cast<size_t>(TResetStep::ResetLateWindows)]) owners.insert(h.Owner);
  const std::multiset<std::string> expected = {
      "TCC_EnterWeddingForm", "TCC_CoupleForm",      "TSe_MainStatus",      "TCC_SlotForm",
      "TJD_PokeForm",         "TZW_BlissBagContinue", "TZW_WarRoomListForm", "TFightSoulUI"};
  EXPECT_EQ(owners, expected);
  for (const auto& h : ResetSeams.Steps[static_cast<size_t>(TResetStep::MailManager)])
    EXPECT_STRNE(h.Owner, "TCC_CoupleForm") << "the couple window waits for the late step";
}

}  // namespace
