/*
 * Writes skill scripts with the table writer, loads them from bytes, loose files or a pack, and
 * checks at which offset of the maker's slots each part lands. A step slot holds block A at 0, two
 * 40-byte blocks at 6 and 47, up to five sub-entries of 54 bytes from 88, and the closing byte and
 * blocks from 358. Script steps start at slot 1, while slot 0 keeps defaults. Scripts with short
 * headers, oversized blocks or a cut end check that nothing spills into a neighbour and that a
 * failed load leaves no old data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tables/FSkillMaker.h"
#include "tables/TableFixtures.h"
#include "tables/TableWriter2.h"

using namespace tables_test;

namespace {

class SkillScripts : public TablesTest {
 protected:
  // The tests here share one folder, and nothing in this class empties it, so a file written by
  // one test can still be there for the next.
  void SetUp() override {
    TablesTest::SetUp();
    folder = ::testing::TempDir() + "/skill-scripts";
    std::filesystem::create_directories(folder);
  }
  // A failed write is reported but does not stop the test, because a function that returns a value
  // cannot use ASSERT_TRUE.
  std::string Write(const table_writer::TSkillScriptSource& source) {
    std::string out, error;
    EXPECT_TRUE(table_writer::WriteSkillScript(source, out, error)) << error;
    return out;
  }
  // Step slot 0 as every load leaves it.
  void ExpectSlotZeroDefaults(const TFSkillMaker& maker) {
    // Bytes 6 to 45 are the first 40-byte block and 47 onward the second. Words are read low byte
    // first: 360 is 0x68 at 10 and 1 at 11.
    const uint8_t* slot = maker.StepSlot(0);
    EXPECT_EQ(slot[5], 1);
    EXPECT_EQ(slot[46], 1);
    EXPECT_EQ(std::memcmp(slot + 6, TFSkillMaker::DefaultBlock40().data(), 40), 0);
    EXPECT_EQ(slot[6], 2);
    EXPECT_EQ(slot[9], 1);
    EXPECT_EQ(slot[10] | slot[11] << 8, 360);
    EXPECT_EQ(slot[14] | slot[15] << 8, 2001);
    EXPECT_EQ(slot[16] | slot[17] << 8, 2000);
    EXPECT_EQ(slot[47 + 7], 2);
  }

  std::string folder;
};

// Each part gets its own letter, so a part that lands in the wrong place is seen at once:
// Step('C', 3) fills its second block with 'D' and its sub-entries with 'a', 'b' and 'c'.
table_writer::TSkillScriptStep Step(char tag, size_t subEntries) {
  table_writer::TSkillScriptStep step;
  step.blockA = std::string(5, tag);
  step.byte5 = 5;
  step.block1 = std::string(40, tag);
  step.block2 = std::string(40, static_cast<char>(tag + 1));
  for (size_t k = 0; k < subEntries; ++k)
    step.subEntries.push_back(std::string(54, static_cast<char>('a' + k)));
  step.byte358 = 9;
  step.blockB = "BB";
  step.blockE = "EEEE";
  return step;
}

TEST_F(SkillScripts, AWholeScriptFillsItsSlots) {
  table_writer::TSkillScriptSource source;
  // The size is given because the text has zero bytes in it. Byte 4, the step count, is zero here
  // and StepCount() still gives 2, so the writer fills it in from the list of steps.
  source.general = std::string("\x01\x02\x03\x04\x00\x00\x07", 7);
  source.steps = {Step('A', 1), Step('C', 3)};
  source.tails = {std::string(11, 't'), std::string(11, 'u')};
  source.small = {"s1", "s2", "s3"};
  source.groups[0] = {std::string(54, 'g')};
  source.groups[2] = {std::string(54, 'h'), std::string(54, 'i')};
  TFSkillMaker maker(folder);
  ASSERT_TRUE(maker.LoadSkillScriptFromBytes(Write(source)));
  EXPECT_EQ(maker.StepCount(), 2);
  EXPECT_EQ(maker.General()[6], 7);
  EXPECT_EQ(maker.StepSlot(1)[0], 'A');
  // Byte 87 is the number of sub-entries held less one: 0 for one entry here, 4 for the five held
  // in the oversized script below.
  EXPECT_EQ(maker.StepSlot(1)[87], 0);
  EXPECT_EQ(maker.StepSlot(1)[88], 'a');
  EXPECT_EQ(maker.StepSlot(1)[88 + 54], 0);  // one sub-entry read: the rest stay zeroed
  EXPECT_EQ(maker.StepSlot(2)[47], 'D');
  // Sub-entries are 54 bytes apart, so the third starts at 88 + 108 = 196.
  EXPECT_EQ(maker.StepSlot(2)[88 + 2 * 54], 'c');
  EXPECT_EQ(maker.StepSlot(2)[358], 9);
  EXPECT_EQ(maker.StepSlot(2)[368], 'E');
  EXPECT_EQ(maker.Tail(1)[10], 'u');
  // Byte 4 of a small block is the number of entries its group holds, here the two of group 2.
  EXPECT_EQ(maker.SmallBlock(2)[4], 2);
  EXPECT_EQ(maker.GroupEntry(0, 0)[0], 'g');
  EXPECT_EQ(maker.GroupEntry(2, 1)[53], 'i');
  ExpectSlotZeroDefaults(maker);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(SkillScripts, AShortHeaderSkipsTheBlocksItDoesNotSize) {
  table_writer::TSkillScriptSource source;
  source.headerLength = 8;  // general, block A and the 40-byte blocks; no sub-entry, tail or later sizes
  source.general = "\x01\x01\x01\x01";
  source.steps = {Step('A', 1)};
  // The one sub-entry is still counted but has no bytes, as the header gives it no size. The
  // closing byte therefore follows the 40-byte blocks directly and must still land at 358.
  source.steps[0].subEntries = {""};
  source.steps[0].blockB = source.steps[0].blockE = "";
  source.tails = {""};
  TFSkillMaker maker(folder);
  ASSERT_TRUE(maker.LoadSkillScriptFromBytes(Write(source)));
  EXPECT_EQ(maker.StepSlot(1)[0], 'A');
  EXPECT_EQ(maker.StepSlot(1)[358], 9);
  // The load zeroes the object after the reset: skipped blocks hold zeros, not the defaults.
  EXPECT_EQ(maker.StepSlot(1)[88 + 54 + 1], 0);
  EXPECT_EQ(maker.StepSlot(1)[359], 0);
  ExpectSlotZeroDefaults(maker);
}

TEST_F(SkillScripts, BadScriptsAreRefused) {
  table_writer::TSkillScriptSource source;
  source.steps = {Step('A', 1)};
  source.tails = {std::string(11, 't')};
  const std::string good = Write(source);

  TFSkillMaker maker(folder);
  std::string many = good;
  // The general block starts after 24 header bytes and has the step count at its byte 4; a count
  // of 21 is refused.
  many[24 + 4] = 21;  // the general block's step count
  EXPECT_FALSE(maker.LoadSkillScriptFromBytes(many));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Read Skill File Error"});

  dialogs.shown.clear();
  // Only the last byte is missing, so step 1 could be read before the end is met. The load must
  // still clear it again. The message differs from the one above in a single capital, which tells
  // the two failures apart.
  EXPECT_FALSE(maker.LoadSkillScriptFromBytes(good.substr(0, good.size() - 1)));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Read SKill File Error"});
  EXPECT_EQ(maker.StepSlot(1)[0], 0);  // zeroed
  EXPECT_EQ(maker.StepCount(), 0);
  ExpectSlotZeroDefaults(maker);

  dialogs.shown.clear();
  // With no file to open, the load returns false and shows nothing, unlike a script that is found
  // but broken.
  EXPECT_FALSE(maker.LoadSkillScript("S1.skl", true));  // no pack
  EXPECT_FALSE(maker.LoadSkillScript("Data\\none.skl", false));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(SkillScripts, OversizedBlocksAndCountsStayInTheirSlots) {
  table_writer::TSkillScriptSource source;
  // The size in the header may be larger than the slot's room. The loader has to keep what fits
  // and still step over the rest, 4 bytes here and 6 for each sub-entry, or the parts after it
  // would be read from the wrong place.
  source.sizes[1] = 9;   // block A: 5 bytes of room
  source.sizes[3] = 60;  // sub-entries: 54 bytes of room
  source.steps = {Step('A', 7), Step('C', 1)};
  source.steps[0].blockA = "123456789";
  source.tails = {std::string(11, 't')};
  source.small = {"", "", ""};
  source.groups[2] = std::vector<std::string>(6, std::string(60, 'z'));
  TFSkillMaker maker(folder);
  ASSERT_TRUE(maker.LoadSkillScriptFromBytes(Write(source)));
  EXPECT_EQ(maker.StepSlot(1)[4], '5');
  EXPECT_EQ(maker.StepSlot(1)[5], 5);   // the byte after block A still lines up
  EXPECT_EQ(maker.StepSlot(1)[87], 4);  // seven sub-entries read, five held
  EXPECT_EQ(maker.StepSlot(1)[88 + 4 * 54], 'e');
  EXPECT_EQ(maker.StepSlot(2)[0], 'C');  // the next step lines up after the skipped ones
  // Six entries are in the file and four are held; the count in the small block is the held one.
  EXPECT_EQ(maker.SmallBlock(2)[4], 4);
  EXPECT_EQ(maker.GroupEntry(2, 3)[53], 'z');
}

TEST_F(SkillScripts, LooseFilesAreReadBelowTheProgramFolder) {
  table_writer::TSkillScriptSource source;
  source.tails = {std::string(11, 'q')};
  std::filesystem::create_directories(folder + "/Data");
  // The stream is a temporary, so the file is written out and closed before the load opens it.
  std::ofstream(folder + "/Data/t.skl", std::ios::binary) << Write(source);
  TFSkillMaker maker(folder);
  EXPECT_TRUE(maker.LoadSkillScript("Data\\t.skl", false));
  EXPECT_EQ(maker.Tail(0)[0], 'q');
}

TEST_F(SkillScripts, PackEntriesAreFoundByTheNamesFilePart) {
  table_writer::TSkillScriptSource source;
  source.tails = {std::string(11, 'p')};
  const std::string script = Write(source);
  // An MMG pack: the entry's bytes, one 29-byte directory entry, the entry count.
  std::string pack = script;
  std::string entry(29, '\0');
  PutText(entry, 0, "S7.skl");
  // The entry has its name at 0, the offset of its data at 21 and the length at 25. The script is
  // the first thing in the pack, so the offset is 0.
  PutU32(entry, 21, 0);
  PutU32(entry, 25, static_cast<uint32_t>(script.size()));
  pack += entry + std::string("\x01\x00", 2);
  // The pack gets a root of its own, so that the shared folder stays without one for the test that
  // expects no pack.
  const std::string root = folder + "/packed";
  std::filesystem::create_directories(root + "/Data");
  std::ofstream(root + "/Data/Skill.MMG", std::ios::binary) << pack;
  TFSkillMaker maker(root);
  // The folder part of the name is dropped, so this finds the entry "S7.skl".
  EXPECT_TRUE(maker.LoadSkillScript("Skill\\S7.skl", true));
  EXPECT_EQ(maker.Tail(0)[0], 'p');
  EXPECT_FALSE(maker.LoadSkillScript("S8.skl", true));
  // A name the pack does not hold also clears the script loaded before it.
  EXPECT_EQ(maker.Tail(0)[0], 0);
}

}  // namespace
