// The program's wiring as start-up makes it: every hook is set, except those docs/stand-ins.md lists
// under "Hooks still empty" with the owner that will set them. The list and the code cannot drift
// apart: a hook left empty must be listed, a listed hook must exist and still be empty, and a line
// that waits for a class fails once that class is defined.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// Owners that need no class: the hook is a test's or a probe's, or nothing in the game can fill it.
constexpr const char* kOwnerWithoutClass[] = {"test injection", "probes"};
constexpr const char* kReasonWithoutClass[] = {"nothing carries:", "kept empty on purpose:"};
// Lines that sibling work is wiring right now; each mark goes once its lines are gone.
constexpr const char* kWiredElsewhereMarks[] = {"(issue 116)"};

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// True when `text` defines class or struct `name` (a body or a base list follows), not only
// declares it.
bool DefinesClass(const std::string& text, const std::string& name) {
  for (const char* keyword : {"class ", "struct "}) {
    const std::string head = keyword + name;
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
      if (at > 0 && IsNameChar(text[at - 1])) continue;
      size_t p = at + head.size();
      if (p < text.size() && IsNameChar(text[p])) continue;
      while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
      if (text.compare(p, 5, "final") == 0) p += 5;
      while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
      if (p >= text.size()) continue;
      if (text[p] == '{') return true;
      if (text[p] == ':' && text.compare(p, 2, "::") != 0) return true;
    }
  }
  return false;
}

// Every source text of src/, read once.
const std::vector<std::string>& SourceTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(KV9_SOURCE_DIR) + "/src")) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) all.push_back(ReadWhole(entry.path()));
    }
    return all;
  }();
  return texts;
}

bool DefinedInSources(const std::string& name) {
  for (const std::string& text : SourceTexts())
    if (DefinesClass(text, name)) return true;
  return false;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// True when the word `word` stands on its own in `text` (no letter, digit or '_' touches it).
bool HasWord(const std::string& text, const std::string& word) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || !IsNameChar(text[at - 1])) && (end >= text.size() || !IsNameChar(text[end]))) return true;
  }
  return false;
}

// The word by which a line of the debt list would point at a numbered section of an outside
// document instead of saying what is missing.
constexpr const char* kOutsideWord = "Part";

bool PointsOutside(const std::string& line) {
  return HasWord(line, kOutsideWord) || HasWord(line, std::string(kOutsideWord) + "s");
}

std::vector<std::string> BacktickedNames(const std::string& text) {
  std::vector<std::string> names;
  for (size_t at = text.find('`'); at != std::string::npos; at = text.find('`', at + 1)) {
    const size_t end = text.find('`', at + 1);
    if (end == std::string::npos) break;
    names.push_back(text.substr(at + 1, end - at - 1));
    at = end;
  }
  return names;
}

// Empty when the owner of a line is one the list may name; else why it may not.
std::string OwnerFault(const std::string& owner) {
  for (const char* start : kOwnerWithoutClass)
    if (owner.rfind(start, 0) == 0) return "";
  for (const char* reason : kReasonWithoutClass)
    if (Contains(owner, reason)) return "";
  for (const char* mark : kWiredElsewhereMarks)
    if (Contains(owner, mark)) return "";
  const std::vector<std::string> classes = BacktickedNames(owner);
  if (classes.size() != 1) return "names no one class in backticks, no missing datum and no purpose";
  if (DefinedInSources(classes[0])) return classes[0] + " is defined in src/: wire its hooks";
  return "";
}

// Hook name -> owner, from the doc's section: lines "- **Owner** ...: `hook`, `hook`".
std::map<std::string, std::string> ListedHooks(std::string& error, std::string* ownerFaults = nullptr) {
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
    if (ownerFaults) {
      const std::string fault = OwnerFault(owner);
      if (!fault.empty()) *ownerFaults += "  " + owner + ": " + fault + "\n";
    }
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

// Every listed line waits for a class that is not there or a datum nothing carries, or keeps its
// hook empty on purpose; a built owner can never stay listed.
TEST(HookList, EveryLineNamesAnOwnerThatIsNotBuilt) {
  std::string error, faults;
  ListedHooks(error, &faults);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(faults, "") << "lines of docs/stand-ins.md's hook list whose owner is built or unnamed";
}

// The list says what is missing in the project's own words, which a reader of this code can check.
TEST(HookList, TheDebtListSpeaksOnlyOfTheProject) {
  std::ifstream in(std::string(KV9_SOURCE_DIR) + "/docs/stand-ins.md");
  ASSERT_TRUE(in) << "docs/stand-ins.md cannot be read";
  std::string naming;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (PointsOutside(line)) naming += "  " + std::to_string(number) + ": " + line + "\n";
  }
  EXPECT_EQ(naming, "") << "lines of docs/stand-ins.md that point outside the project";
}

TEST(HookList, OnlyTheWordOnItsOwnPointsOutside) {
  const std::string word = kOutsideWord;
  const struct {
    std::string line;
    bool names;
  } cases[] = {
      {"nothing but " + word + " 3 says where the rally point is", true},
      {"its " + word + " describes only the teacher's window", true},
      {word + "s of built classes", true},
      {"nothing carries: the rally point", false},
      {"their part of the world tick", false},
      {"`TGameScreenHud::TPart` and `PartyHooks`", false},
      {"a Partner's title", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PointsOutside(c.line), c.names) << c.line;
}

TEST(HookList, AClassCountsAsBuiltOnlyWhenDefined) {
  struct Case {
    const char* text;
    bool defined;
  };
  const Case cases[] = {
      {"class TGround;", false},
      {"friend class TGround;", false},
      {"class TGround {", true},
      {"class TGround final : public TBase {", true},
      {"struct TGround\n{", true},
      {"class TGroundForm {", false},
      {"class XTGround {", false},
      {"TGround::TGround() {", false},
      {"std::unique_ptr<class TGround> g;", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DefinesClass(c.text, "TGround"), c.defined) << c.text;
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
  for (const auto& h : ResetSeams.Steps[static_cast<size_t>(TResetStep::ResetLateWindows)])
    owners.insert(h.Owner);
  const std::multiset<std::string> expected = {
      "TCC_EnterWeddingForm", "TCC_CoupleForm",      "TSe_MainStatus", "TCC_SlotForm",      "TJD_PokeForm",
      "TZW_BlissBagContinue", "TZW_WarRoomListForm", "TFightSoulUI",   "TSe_StatusInfoForm"};
  EXPECT_EQ(owners, expected);
  for (const auto& h : ResetSeams.Steps[static_cast<size_t>(TResetStep::MailManager)])
    EXPECT_STRNE(h.Owner, "TCC_CoupleForm") << "the couple window waits for the late step";
}

}  // namespace
