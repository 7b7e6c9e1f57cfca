/*
 * Runs ApplySelfUpdate and InstallPendingLibraries on scratch folders and compares the files left
 * behind. ApplySelfUpdate turns KV9Update into KV9Online, and InstallPendingLibraries moves
 * libraries from TEMP into the folder above it. Program builds an update that starts with a real
 * ELF header, while Read, Entries and Executable look at the outcome from outside. File names are
 * appended straight to folder.Path(), so that path has to end in a separator. The refusal cases
 * also go through the shared Memo1, which must be cleared around them.
 */
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/MemoLines.h"
#include "shell/SelfUpdate.h"
#include "support/ShellFixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// A missing file reads as an empty string, because the stream fails to open and nothing is copied.
// The cases can therefore use "" to mean that no program file exists.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Directory iteration has no defined order, so the names are sorted before they are compared with
// an expected list, which must be written in sorted order too.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The header of the running test program (or, changed, of another kind) followed by text.
std::string Program(const std::string& text, void (*change)(Elf64_Ehdr&) = nullptr) {
  // The header comes from the running test binary, so class, byte order and machine match the
  // computer the test runs on. The change callback then alters one field to make an unsuitable
  // file.
  Elf64_Ehdr h{};
  std::ifstream("/proc/self/exe", std::ios::binary).read(reinterpret_cast<char*>(&h), sizeof h);
  if (change) change(h);
  return std::string(reinterpret_cast<const char*>(&h), sizeof h) + text;
}

// Looks at the owner's execute bit alone. A missing file gives false because stat fails.
bool Executable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IXUSR) != 0;
}

TEST(SelfUpdate, ReplacesTheProgramOnlyOnceTheNewOneIsWholeAndLeavesNoSpareFiles) {
  using S = TUpdateStep;
  // The first three flags choose which files exist beforehand, and the last list is the whole
  // folder afterwards. A staging file or backup left behind therefore fails the comparison as an
  // extra name. Failing at RemoveUpdate still counts as installed, since the program has been
  // replaced by then; only KV9Update remains.
  struct Case {
    const char* what;
    bool update, program, backup;
    int failAt;  // -1: no failure
    bool installed;
    std::string program_after;  // "" : no program file
    std::vector<std::string> after;
  } cases[] = {
      {"no update", false, true, false, -1, false, "old", {"KV9Online"}},
      {"update and program", true, true, false, -1, true, Program("new"), {"KV9Online"}},
      {"update only", true, false, false, -1, true, Program("new"), {"KV9Online"}},
      {"an earlier backup goes", true, true, true, -1, true, Program("new"), {"KV9Online"}},
      {"reading fails", true, true, false, int(S::ReadUpdate), false, "old", {"KV9Online", "KV9Update"}},
      {"writing fails", true, true, false, int(S::WriteStaging), false, "old", {"KV9Online", "KV9Update"}},
      {"mode fails", true, true, false, int(S::MakeExecutable), false, "old", {"KV9Online", "KV9Update"}},
      {"renaming fails", true, true, false, int(S::ReplaceProgram), false, "old", {"KV9Online", "KV9Update"}},
      {"removing the update fails",
       true,
       true,
       false,
       int(S::RemoveUpdate),
       true,
       Program("new"),
       {"KV9Online", "KV9Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    if (c.update) folder.WriteFile("KV9Update", Program("new"));
    if (c.program) folder.WriteFile("KV9Online", "old");
    if (c.backup) folder.WriteFile("KV9Online.tmp", "older");
    // The hook is asked about a step by its TUpdateStep value and answers true to make that step
    // fail. With failAt at -1 it matches none of the steps used in the table.
    const TUpdateFault fault = [&](TUpdateStep step) { return int(step) == c.failAt; };
    EXPECT_EQ(ApplySelfUpdate(folder.Path(), {}, fault), c.installed);
    EXPECT_EQ(Read(folder.Path() + "KV9Online"), c.program_after);
    EXPECT_EQ(Entries(folder.Path()), c.after);
    if (c.installed) {
      EXPECT_TRUE(Executable(folder.Path() + "KV9Online"));
    }
  }
}

TEST(SelfUpdate, AnUpdateThatIsNoProgramOfThisMachineIsRefusedAndLeftInPlace) {
  // Starting from a valid header, each refused variant differs in one respect, so a refusal points
  // at that one check. The text and empty cases have no header at all. ET_EXEC is accepted next to
  // the test program's own type, whereas ET_REL is not.
  struct Case {
    const char* what;
    std::string update;
    bool installed;
  } cases[] = {
      {"a program", Program("new"), true},
      {"a fixed-address program", Program("new", [](Elf64_Ehdr& h) { h.e_type = ET_EXEC; }), true},
      {"empty", "", false},
      {"text", "#!/bin/sh\necho new\n", false},
      {"a header cut short", Program("").substr(0, 40), false},
      {"another machine",
       Program("new", [](Elf64_Ehdr& h) { h.e_machine = h.e_machine == EM_S390 ? EM_SPARC : EM_S390; }),
       false},
      {"32 bits", Program("new", [](Elf64_Ehdr& h) { h.e_ident[EI_CLASS] = ELFCLASS32; }), false},
      {"big-endian", Program("new", [](Elf64_Ehdr& h) { h.e_ident[EI_DATA] = ELFDATA2MSB; }), false},
      {"an object file", Program("new", [](Elf64_Ehdr& h) { h.e_type = ET_REL; }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.WriteFile("KV9Update", c.update);
    folder.WriteFile("KV9Online", Program("old"));
    // Cleared for each case so that the count below covers this call's messages alone.
    Memo1.Clear();
    EXPECT_EQ(ApplySelfUpdate(folder.Path()), c.installed);
    EXPECT_EQ(Read(folder.Path() + "KV9Online"), c.installed ? c.update : Program("old"));
    // What follows applies to refusals: the update keeps its content, no extra file appears, and
    // exactly one line is reported.
    if (c.installed) continue;
    EXPECT_EQ(Read(folder.Path() + "KV9Update"), c.update);
    EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"KV9Online", "KV9Update"}));
    EXPECT_EQ(Memo1.Count(), 1u);
  }
  // Memo1 outlives this test, so the last case's message is removed before other tests run.
  Memo1.Clear();
}

// Covers a link on either side of the replacement. A linked update is refused even before its
// content could matter, and the old program stays. A linked program is replaced as a directory
// entry: the link becomes a regular file.
TEST(SelfUpdate, TakesNoLinkAndReplacesALinkedProgramWithoutTouchingItsTarget) {
  TempFolder outside;
  outside.WriteFile("elsewhere", "outside");
  {
    TempFolder folder;
    fs::create_symlink(outside.Path() + "elsewhere", folder.Path() + "KV9Update");
    folder.WriteFile("KV9Online", "old");
    EXPECT_FALSE(ApplySelfUpdate(folder.Path()));
    EXPECT_EQ(Read(folder.Path() + "KV9Online"), "old");
  }
  {
    TempFolder folder;
    folder.WriteFile("KV9Update", Program("new"));
    fs::create_symlink(outside.Path() + "elsewhere", folder.Path() + "KV9Online");
    EXPECT_TRUE(ApplySelfUpdate(folder.Path()));
    // Read follows links, so the content check alone would also pass if the new program had been
    // written through the link. This check and the one on the target rule that out.
    EXPECT_FALSE(fs::is_symlink(folder.Path() + "KV9Online"));
    EXPECT_EQ(Read(folder.Path() + "KV9Online"), Program("new"));
    EXPECT_EQ(Read(outside.Path() + "elsewhere"), "outside");
  }
}

TEST(PendingLibraries, MoveIntoTheProgramFolderReplacingOlderOnesAtMostTwoHundredAtATime) {
  TempFolder folder;
  folder.WriteFile("lib000.so", "older");
  for (int i = 0; i < 201; ++i) {
    char name[32];
    // Three digits with leading zeros make name order equal to number order, which the expected
    // leftovers depend on.
    std::snprintf(name, sizeof name, "TEMP/lib%03d.so", i);
    folder.WriteFile(name, "new");
  }
  folder.WriteFile("TEMP/readme.txt", "stays");
  fs::create_directories(folder.Path() + "TEMP/dir.so");
  // The folder holds 201 libraries and dir.so. One call takes 200 matching entries in name order:
  // dir.so and lib000 to lib198, of which 199 are files that move. That leaves lib199 and lib200
  // for the second call, which returns 2. The .txt file does not match the extension and uses up
  // no place.
  EXPECT_EQ(InstallPendingLibraries(folder.Path(), "so"), 199);  // "dir.so" takes a place, moves nowhere
  EXPECT_EQ(Read(folder.Path() + "lib000.so"), "new");
  EXPECT_EQ(Entries(folder.Path() + "TEMP"),
            (std::vector<std::string>{"dir.so", "lib199.so", "lib200.so", "readme.txt"}));
  EXPECT_EQ(InstallPendingLibraries(folder.Path(), "so"), 2);
  EXPECT_TRUE(fs::exists(folder.Path() + "lib200.so"));
}

// Two links could bring in a file from outside: TEMP itself, or a library within a real TEMP. Both
// must give a count of 0, with the outside file unchanged.
TEST(PendingLibraries, ALinkedTempFolderOrLibraryIsNotFollowed) {
  TempFolder outside;
  outside.WriteFile("evil.so", "outside");
  {
    TempFolder folder;
    fs::create_directory_symlink(outside.Path(), folder.Path() + "TEMP");
    EXPECT_EQ(InstallPendingLibraries(folder.Path(), "so"), 0);
    EXPECT_FALSE(fs::exists(folder.Path() + "evil.so"));
  }
  {
    TempFolder folder;
    fs::create_directories(folder.Path() + "TEMP");
    fs::create_symlink(outside.Path() + "evil.so", folder.Path() + "TEMP/evil.so");
    EXPECT_EQ(InstallPendingLibraries(folder.Path(), "so"), 0);
    EXPECT_FALSE(fs::exists(folder.Path() + "evil.so"));
  }
  EXPECT_EQ(Read(outside.Path() + "evil.so"), "outside");
}

}  // namespace
