/*
 * Checks the mission tables: marks, their steps and goals, and the mission graph sheets. Most
 * files are made by the table writers from plain records, so a test covers encoding and decoding
 * together. Two are put together by hand from offsets and keys, which pins the stored layout
 * itself. Broken, short and oversized input is loaded as well, to check the bounds and the
 * messages shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tables/FMark.h"
#include "tables/FMarkStep.h"
#include "tables/FMissionGraph.h"
#include "tables/TableCodec.h"
#include "tables/TableFixtures.h"
#include "tables/TableKeys2.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter2.h"

using namespace tables_test;

namespace {

using MissionTables = TablesTest;

std::string Mark(uint16_t id, uint8_t kind, const std::string& name = "m") {
  // Record starts the record with its id; the fields set here are the name at 0, the kind at 255
  // and the description at 275.
  std::string r = Record(table_rows::kMark, id);
  PutText(r, 0, name);
  PutU8(r, 255, kind);
  PutText(r, 275, "about " + name);
  PutU16(r, 530, 90);
  return r;
}

TEST_F(MissionTables, SearchAndIndexAgreeOnAFileInIdOrder) {
  std::vector<std::string> records;
  // Sixty ids in steps of three, 10001 to 10178. The loop below also asks for ids in the gaps,
  // before the first and after the last, where both lookups must agree on a miss.
  for (uint16_t id = 10001; id < 10001 + 60 * 3; id += 3) records.push_back(Mark(id, 2));
  TFMark marks;
  marks.LoadFromBytes(WriteFile(table_rows::kMark, records));
  ASSERT_EQ(marks.Count, 60u);
  for (uint16_t id = 10000; id < 10200; ++id)
    EXPECT_EQ(marks.SearchRecordIndex(id), marks.RecordIndex(id)) << id;
  // Rules out that the two agree merely because both find nothing.
  EXPECT_NE(marks.RecordIndex(10004), 0);
}

TEST_F(MissionTables, KindSetHoldsKinds1And10And12InTheIdRange) {
  TFMark marks;
  marks.LoadFromBytes(
      WriteFile(table_rows::kMark, {Mark(10000, 1, "long name"), Mark(10001, 1), Mark(10010, 10),
                                    Mark(10011, 12), Mark(10012, 2), Mark(13200, 1), Mark(13201, 1)}));
  EXPECT_EQ(marks.GetName(10000), "long name");
  EXPECT_EQ(marks.GetDescription(10000), "about long name");
  const std::pair<uint16_t, bool> cases[] = {{10000, false}, {10001, true}, {10010, true}, {10011, true},
                                             {10012, false}, {13200, true}, {13201, false}};
  for (const auto& [id, in] : cases) EXPECT_EQ(marks.InKindSet(id), in) << id;
  // The set has one bit per id from 10001, lowest bit first. Id 13200 is bit 3199, which is bit 7
  // of byte 399, hence 0x80.
  EXPECT_EQ(marks.KindSet()[0], 0x01);
  EXPECT_EQ(marks.KindSet()[1], 0x06);  // 10010 and 10011: bits 1 and 2 of byte 1
  EXPECT_EQ(marks.KindSet()[399], 0x80);
}

TEST_F(MissionTables, HandAssembledMarkFileUsesTheReducedTextForm) {
  // A record with only a four-byte name; keys of zeros leave the affine pass alone with the masks.
  std::string r(537, '\0');
  const std::string stored = "dcba";  // the full form would also swap the inner pair: "acbd"
  PutText(r, 0, stored);
  const AffineKey& a = table_keys::kMarkAffine;
  // The factor 1 is the record number, so the mask holds just for a record stored in slot 1.
  const uint8_t mask = static_cast<uint8_t>((a.multiplier * 1 + a.addend) % a.modulus + a.offset);
  for (char& c : r) c = static_cast<char>(c ^ mask);
  for (const FieldMask& m : table_keys::kMarkMasks)
    for (int i = 0; i < m.bits / 8; ++i)
      r[m.offset + i] = static_cast<char>(r[m.offset + i] ^ (m.value >> (8 * i)));
  // The file is slot zero, the record, then two key records. Four blocks of 537 bytes therefore
  // make a Count of 1.
  const std::string file = std::string(537, '\0') + r + std::string(2 * 537, '\0');
  TFMark marks;
  marks.LoadFromBytes(file);
  ASSERT_EQ(marks.Count, 1u);
  EXPECT_EQ(marks.Records.ShortString(1, 0, 254), "abcd");
}

std::string Entry(uint16_t missionId, const std::vector<std::pair<uint8_t, uint8_t>>& steps) {
  // Three head bytes and room for 40 steps of 190 bytes: 3 + 40 * 190 = 7603. A longer list of
  // steps would not fit.
  std::string e(7603, '\0');
  PutU8(e, 0, static_cast<uint8_t>(steps.size()));
  PutU16(e, 1, missionId);
  for (size_t s = 0; s < steps.size(); ++s) {
    const size_t at = 3 + s * 190;
    PutU8(e, at, steps[s].first);
    PutText(e, at + 1, "title" + std::to_string(s));
    PutU8(e, at + 47, 4);
    PutText(e, at + 59, "step text " + std::to_string(s));
    // All 28 goal bytes of a step get the same value, so one byte is enough to tell which step was
    // returned.
    for (size_t g = 0; g < 28; ++g) PutU8(e, at + 160 + g, steps[s].second);
  }
  return e;
}

std::string Steps(const std::vector<std::string>& entries, uint16_t countWord = 0xFFFF) {
  std::string out, error;
  // EXPECT is used because the ASSERT macros can't be used in a function that returns a value.
  EXPECT_TRUE(table_writer::WriteMarkStep(entries, Keys(table_rows::kMarkStep), out, error, countWord))
      << error;
  return out;
}

TEST_F(MissionTables, StepsAndGoalsOfAMission) {
  TFMarkStep steps;
  // Mission 500 has step number 3 twice, with goals 0x33 and 0x44; the lookups must settle on the
  // first.
  steps.LoadFromBytes(Steps({Entry(500, {{1, 0x11}, {3, 0x33}, {3, 0x44}}), Entry(600, {{2, 0x22}})}));
  ASSERT_EQ(steps.Count, 2u);
  EXPECT_EQ(steps.RecordIndex(600), 2);
  EXPECT_EQ(steps.FindStep(1, 3), 2u);  // an entry number, the first step of that number
  EXPECT_EQ(steps.FindStep(500, 3), 0u);
  // Here the second argument is the position in the entry, not the step number: position 2 holds
  // step number 3 and "title1".
  EXPECT_EQ(steps.StepTitle(1, 2), "title1");
  EXPECT_EQ(steps.StepText(2, 1), "step text 0");
  std::array<uint8_t, 28> goals{};
  // Unlike FindStep, this takes the mission id.
  steps.GetStepGoals(500, 3, goals.data());
  EXPECT_EQ(goals[27], 0x33);
  // Filled with 9 to show that a step that isn't found clears the caller's buffer.
  goals.fill(9);
  steps.GetStepGoals(500, 2, goals.data());
  EXPECT_EQ(goals, (std::array<uint8_t, 28>{}));
  steps.GetStepGoals(501, 1, goals.data());
  EXPECT_EQ(goals, (std::array<uint8_t, 28>{}));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(MissionTables, StepCountsAreBoundedByWhatTheFileHolds) {
  const struct {
    size_t entries;
    uint16_t countWord;
    uint32_t count;
    bool sizeMessage;
  } cases[] = {{2, 0xFFFF, 2, false}, {2, 1, 1, false}, {2, 900, 2, false}, {3001, 3001, 3000, true}};
  for (const auto& c : cases) {
    // The list of shown messages lasts for the whole test, so each case starts it afresh.
    dialogs.shown.clear();
    TFMarkStep steps;
    steps.LoadFromBytes(Steps(std::vector<std::string>(c.entries, Entry(7, {{1, 1}})), c.countWord));
    EXPECT_EQ(steps.Count, c.count) << c.entries << " " << c.countWord;
    EXPECT_EQ(Shown().size(), c.sizeMessage ? 1u : 0u);
    if (c.sizeMessage) {
      EXPECT_EQ(Shown()[0], B5("MarkStep資料檔格式錯誤"));
    }
  }
}

TEST_F(MissionTables, ShortOrBrokenStepFilesShowTheirMessages) {
  TFMarkStep steps;
  steps.LoadFromBytes(std::string(100, '\0'));
  // Long enough to get past the read, but zeros don't unpack, so the message is a different one.
  steps.LoadFromBytes(std::string(20000, '\0'));
  steps.LoadFromBytes(std::nullopt);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Read beyond end of file" + B5(" <讀MarkStep_TW.dat檔錯誤>"),
                                               "Compressed data error" + B5(" <讀MarkStep_TW.dat檔錯誤>"),
                                               B5("MarkStep_TW.dat檔不存在")}));
}

TEST_F(MissionTables, MissionGraphSheetsDecodeTheirNodesSilently) {
  std::string node(51, '\0');
  PutU16(node, 32, 0x1234);
  PutU8(node, 50, 9);
  std::string file, error;
  ASSERT_TRUE(table_writer::WriteMissionGraph("\x04head", {node, node}, table_writer::MakeKeyArea(51, 3), 7,
                                              8, 9, file, error))
      << error;
  ASSERT_EQ(file.size(), TFMissionGraph::kFileSize);
  TFMissionGraphSheet2_3 sheet;
  EXPECT_EQ(sheet.SheetName(), "MissionGraph2_3");
  sheet.LoadFromBytes(file);
  EXPECT_EQ(sheet.NodeCount, 2u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sheet.Node(2)), 51), node);
  EXPECT_EQ(sheet.ConnectorCapacity, 7u);
  EXPECT_EQ(sheet.LabelCapacity, 8u);
  EXPECT_EQ(sheet.Title(), "head");
  EXPECT_EQ(sheet.Rows, 9);

  // A node count past the block is bounded; a short file is an empty sheet.
  std::string huge = file;
  // The tail ends with the four-byte node count and a two-byte value, so this is the count's third
  // byte: 2 becomes 65538, which is cut to 1400.
  huge[TFMissionGraph::kFileSize - 4] = 1;
  sheet.LoadFromBytes(huge);
  EXPECT_EQ(sheet.NodeCount, 1400u);
  // One byte short is enough for the sheet to be refused as a whole.
  sheet.LoadFromBytes(file.substr(1));
  EXPECT_EQ(sheet.NodeCount, 0u);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Memo1.Count(), 0);
}

// A sheet laid out by hand: the head, nodes 0..1400 at 21 + 51 i, the two key nodes, the two
// values, the node count and the 16-bit value; only the node contents go through the codec.
TEST_F(MissionTables, AHandMadeSheetReadsItsBlockAndTail) {
  // The key area is two keys of 51 bytes, 102 in all, and goes into the tail unencoded.
  const std::string keys = table_writer::MakeKeyArea(51, 5);
  std::string file(TFMissionGraph::kFileSize, '\0');
  PutText(file, 0, B5("主線"));
  for (uint32_t i = 1; i <= 2; ++i) {
    std::string node(51, '\0');
    PutU16(node, 32, static_cast<uint16_t>(0x1100 + i));
    PutU16(node, 44, static_cast<uint16_t>(0x4400 + i));
    PutU8(node, 46, static_cast<uint8_t>(0x46 + i));
    PutU8(node, 50, static_cast<uint8_t>(0x50 + i));
    PutU8(node, 0, static_cast<uint8_t>(i));
    auto* raw = reinterpret_cast<uint8_t*>(node.data());
    // The node number i takes part in the encoding, so the node has to be stored in slot i to
    // decode.
    ASSERT_TRUE(table_codec::EncodeRecord(table_rows::kMissionGraphNode.decode, raw, 51, i,
                                          reinterpret_cast<const uint8_t*>(keys.data())));
    file.replace(21 + 51 * i, 51, node);
  }
  PutText(file, 21, "node zero stays");  // node 0 is never decoded
  // The tail follows 1401 node slots: 21 + 51 * 1401 = 71472.
  const size_t tail = 71472;
  file.replace(tail, 102, keys);
  PutU32(file, tail + 102, 0x01020304);
  PutU32(file, tail + 106, 0xA0B0C0D0);
  PutU32(file, tail + 110, 2);
  PutU16(file, tail + 114, 0xBEEF);
  TFMissionGraphSheet4_11 sheet;
  sheet.LoadFromBytes(file);
  EXPECT_EQ(sheet.Title(), B5("主線"));
  EXPECT_EQ(sheet.ConnectorCapacity, 0x01020304u);
  EXPECT_EQ(sheet.LabelCapacity, 0xA0B0C0D0u);
  ASSERT_EQ(sheet.NodeCount, 2u);
  EXPECT_EQ(sheet.Rows, 0xBEEF);
  // The text's length byte: "node zero stays" has 15 characters.
  EXPECT_EQ(sheet.Node(0)[0], 15);
  for (uint32_t i = 1; i <= 2; ++i) {
    const uint8_t* n = sheet.Node(i);
    EXPECT_EQ(n[0], i);
    EXPECT_EQ(n[32] | n[33] << 8, 0x1100 + static_cast<int>(i));
    EXPECT_EQ(n[44] | n[45] << 8, 0x4400 + static_cast<int>(i));
    EXPECT_EQ(n[46], 0x46 + i);
    EXPECT_EQ(n[50], 0x50 + i);
  }
  // Node 3 lies past the count of 2 and keeps its zeros.
  EXPECT_EQ(sheet.Node(3)[0], 0);
}

}  // namespace
