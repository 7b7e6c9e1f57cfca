// Every window the code asks about by kind (the scene change's list, the NPC-click blockers, and
// each Shown or HideIfShown with a kind written out) is registered once start-up has built the
// windows, unless its class does not exist. A kind nobody registered is never shown and never
// hidden, so such a window would stay open across a scene change or let NPC clicks through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ShellFixture.h"
#include "widgets/WindowKinds.h"

namespace {

// The kinds whose windows do not exist.
const std::set<std::string> kWithoutClass = {"TInterForm", "TSe_ArmyRecruit", "TSe_CoupleList"};

std::vector<std::string> SourceTexts() {
  std::vector<std::string> texts;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(KV9_SOURCE_DIR) + "/src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  return texts;
}

// The string literals of the array named Name ("Name ... = {" or "Name{" up to "};").
void ListLiterals(const std::string& text, const std::string& Name, std::set<std::string>& kinds) {
  const size_t at = text.find(Name);
  if (at == std::string::npos) return;
  const size_t open = text.find('{', at), close = text.find("};", at);
  if (open == std::string::npos || close == std::string::npos || open > close) return;
  const std::string body = text.substr(open, close - open);
  static const std::regex literal("\"([^\"]+)\"");
  for (std::sregex_iterator m(body.begin(), body.end(), literal), end; m != end; ++m) kinds.insert((*m)[1]);
}

std::set<std::string> AskedKinds(const std::vector<std::string>& texts) {
  std::set<std::string> kinds;
  static const std::regex asked("(?:Shown|HideIfShown)\\(\"([^\"]+)\"\\)");
  for (const std::string& text : texts) {
    if (text.find("Shown(\"") == std::string::npos && text.find("kSceneWindows") == std::string::npos &&
        text.find("kClickBlockers") == std::string::npos)
      continue;
    for (std::sregex_iterator m(text.begin(), text.end(), asked), end; m != end; ++m) kinds.insert((*m)[1]);
    for (const char* list : {"kSceneWindows", "kClickBlockers[]"}) ListLiterals(text, list, kinds);
  }
  return kinds;
}

bool Defined(const std::vector<std::string>& texts, const std::string& name) {
  const std::regex head("\\b(class|struct)\\s+" + name + "\\b(\\s+final)?\\s*(\\{|:[^:])");
  for (const std::string& text : texts)
    if ((text.find("class " + name) != std::string::npos ||
         text.find("struct " + name) != std::string::npos) &&
        std::regex_search(text, head))
      return true;
  return false;
}

class WindowKindsAfterStartUp : public testsupport::ShellFixture {};

TEST_F(WindowKindsAfterStartUp, EveryBuiltWindowAskedForByKindIsRegistered) {
  const std::vector<std::string> texts = SourceTexts();
  const std::set<std::string> kinds = AskedKinds(texts);
  ASSERT_GT(kinds.size(), 50u);  // the two lists and the single asks were found
  StartUp();
  std::ostringstream missing, classless;
  for (const std::string& kind : kinds) {
    const std::string name = kind.substr(0, kind.find(' '));  // "TSe_TalkMsgFormPlus 2"
    if (!Defined(texts, name)) {
      classless << " " << name;
      continue;
    }
    if (!WindowKinds().Registered(kind)) missing << " " << kind;
  }
  EXPECT_EQ(missing.str(), "") << "built windows asked for by kind that no one registers";
  std::ostringstream expected;
  for (const std::string& name : kWithoutClass) expected << " " << name;
  EXPECT_EQ(classless.str(), expected.str()) << "kinds asked for whose class does not exist";
}

TEST(WindowKindsScan, FindsTheKindsOfListsAndSingleAsks) {
  const std::vector<std::string> texts = {
      "constexpr std::array<const char*, 2> kSceneWindows{\"TA\", \"TB 2\"};\nint x = {1};",
      "if (WindowKinds().Shown(\"TC\")) return; kinds.HideIfShown(\"TD\"); Shown(kind);",
      "class TA : public TBase {};  class TC;  struct TD final {};  TB::TB() {}"};
  EXPECT_EQ(AskedKinds(texts), (std::set<std::string>{"TA", "TB 2", "TC", "TD"}));
  EXPECT_TRUE(Defined(texts, "TA"));
  EXPECT_FALSE(Defined(texts, "TB"));
  EXPECT_FALSE(Defined(texts, "TC"));
  EXPECT_TRUE(Defined(texts, "TD"));
}

}  // namespace
