/*
 * Checks reading scene event blocks, from the archive file down to single records. Tests build a
 * block in memory, encode it with the eventpack helpers and read it back, either through
 * TEventManage and a file in a temporary folder or directly through ParseEventBlock. The archive's
 * header word selects how blocks are scrambled, and each block's version stamp selects which
 * fields it contains. Failures show up in two ways: the manager reports messages through the
 * map_seams shell, while the parser and archive throw TEventLoadError.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eventpack/EventPack.h"
#include "map/EventArchive.h"
#include "map/EventKeys.h"
#include "map/EventManage.h"
#include "map/MapSeams.h"
#include "runtime/Big5Text.h"
#include "support/PictureFixtures.h"

namespace {

using pictures_test::TempFolder;

// A role sits in the slot of its own number, and that number must lie within the Roles table
// because the index is not checked. The returned reference stays valid as long as the block keeps
// the role.
TRole& AddRole(TEventBlock& b, int number) {
  b.Roles[size_t(number)] = std::make_unique<TRole>();
  TRole& r = *b.Roles[size_t(number)];
  r.RoleNo = uint16_t(number);
  r.NpcNo = uint16_t(100 + number);
  r.Points.resize(1);
  return r;
}

// A block with one record in every section, stamped V.
TEventBlock FullBlock(uint32_t v) {
  TEventBlock b;
  // The stamp decides which of the fields below are written, so the same content encoded under an
  // older stamp comes out shorter or longer.
  b.VersionStamp = v;
  b.GroundMapNo = 77;
  b.OldLabel = "old";
  // Role 3 stands alone on purpose: slots 1 and 2 stay empty, which lets tests check gaps in the
  // numbering.
  TRole& r = AddRole(b, 3);
  r.MapMarkKind = 4;
  r.Events = {1, 2};
  r.Points = {{2, 3}, {10, 11}, {12, 11}};
  r.WalkMode = 4;
  r.X = 500;
  r.Y = 260;
  r.TriggerRange = 90;
  b.Goods[1] = std::make_unique<TGoods>();
  b.Doors[1] = std::make_unique<TDoor>();
  b.Doors[1]->Events = {5};
  b.Doors[1]->DestSceneNo = 1001;
  b.Doors[1]->Column = 7;
  b.Doors[1]->LightKind = 1;
  b.Doors[1]->LightX = 300;
  b.Surfaces[2] = std::make_unique<TSurface>();
  b.Surfaces[2]->Number = 2;
  b.Surfaces[2]->Lines = {{7, 1, 1, 0}};
  b.Events[4] = std::make_unique<TEvent>();
  b.Events[4]->Number = 4;
  b.Events[4]->Label = "label";
  b.Events[4]->Conditions.resize(2);
  b.Events[4]->Conditions[1].Results.resize(3);
  b.Events[4]->Conditions[1].PromptKind = 2;
  b.Fights[9] = std::make_unique<TFight>();
  b.Fights[9]->Number = 9;
  b.Fights[9]->Settings[2] = 3;
  b.Fights[9]->FightEvents.resize(2);
  b.Groups[5] = std::make_unique<TNpcGroup>();
  b.Groups[5]->Number = 5;
  b.Groups[5]->Members = {3};
  b.Switches[1] = std::make_unique<TGroundSwitch>();
  b.Switches[1]->Kind = 1;
  b.Switches[1]->ObjectNo = 6;
  return b;
}

// For blocks that are expected to parse. A failure throws and the partly filled block is lost, so
// tests that look at what was read before an error call ParseEventBlock themselves.
TEventBlock Parse(const std::vector<uint8_t>& bytes) {
  TEventBlock b;
  ParseEventBlock(bytes, b);
  return b;
}

class EventArchiveTest : public ::testing::Test {
 protected:
  // The message hook has to be in place before a TEventManage is built, because its constructor
  // already opens the archive and may report a problem.
  void SetUp() override {
    map_seams::Shell = {};
    map_seams::Shell.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
  }
  // The hook captures this, so it must go before the fixture does.
  void TearDown() override { map_seams::Shell = {}; }
  // Each block carries its scene number as GroundMapNo, so a test can tell which block came back.
  // The stamp is later than all layout changes tested here. Writing again replaces the earlier
  // archive.
  void WriteArchive(int32_t header, const std::vector<uint16_t>& scenes) {
    std::vector<eventpack::Entry> entries;
    for (uint16_t scene : scenes) {
      TEventBlock b = FullBlock(2010010100);
      b.GroundMapNo = scene;
      entries.push_back({scene, eventpack::EncodeBlock(b)});
    }
    folder.Write("Data/Eve.Emg", eventpack::EncodeArchive(header, entries));
  }
  TempFolder folder;
  std::vector<std::string> messages;
};

// Runs with both known header words and with 7, which is neither. The scenes are written as 1002,
// 1001 to show that the directory keeps the order of the file and is not sorted.
TEST_F(EventArchiveTest, EveryHeaderWordReadsBackItsBlocks) {
  for (int32_t header : {event_keys::kHeaderA, event_keys::kHeaderB, int32_t{7}}) {
    SCOPED_TRACE(header);
    WriteArchive(header, {1002, 1001});
    TEventManage engine(folder.root());
    EXPECT_EQ(engine.Archive.Names, (std::vector<std::string>{"1002", "1001"}));
    TEventBlock b;
    EXPECT_EQ(engine.LoadEventFile("1001", b), 1001u);
    EXPECT_EQ(b.GroundMapNo, 1001);
    EXPECT_EQ(b.Events[4]->Label, "label");
    EXPECT_TRUE(messages.empty());
  }
}

// The key is the block number modulo a value chosen by the header, and it is XORed onto each byte.
// XOR undoes itself, so the test can start from plain bytes and expect the scrambled ones. Header
// 0 gives key 0 and leaves the bytes as they were.
TEST_F(EventArchiveTest, TheKeyDependsOnTheHeaderAndBlockNumber) {
  const std::vector<uint8_t> plain{0x10, 0x20};
  struct Case {
    int32_t header;
    uint32_t block;
    uint8_t key;
  } cases[] = {
      {event_keys::kHeaderA, 1002, uint8_t(1002 % event_keys::kModulusA)},
      {event_keys::kHeaderB, 1002, uint8_t(1002 % event_keys::kModulusB)},
      {event_keys::kHeaderA, 12003, uint8_t(12003 % event_keys::kModulusA)},
      {0, 1002, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = plain;
    DescrambleBlock(c.block, bytes, c.header);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{uint8_t(0x10 ^ c.key), uint8_t(0x20 ^ c.key)}));
  }
}

// A scene that is not in the directory loads block 12003 instead, and the return value tells the
// caller which block it got. If 12003 is absent too, the result is 0 with a single message.
TEST_F(EventArchiveTest, UnknownScenesFallBackToTheSharedBlock) {
  WriteArchive(event_keys::kHeaderA, {12003, 1002});
  TEventManage engine(folder.root());
  TEventBlock b;
  // The fallback is keyed with its own number, so it reads back whole.
  EXPECT_EQ(engine.LoadEventFile("4711", b), 12003u);
  EXPECT_EQ(b.GroundMapNo, 12003);
  EXPECT_TRUE(messages.empty());

  WriteArchive(event_keys::kHeaderA, {1002});
  TEventManage without(folder.root());
  EXPECT_EQ(without.LoadEventFile("4711", b), 0u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], B5("erg中找不到") + "4711.eve\r\nIn <procedure TEventManage.LoadEventFile>");
}

TEST_F(EventArchiveTest, AMissingOrEmptyArchiveSaysSoOnce) {
  {
    TEventManage engine(folder.root());
    TEventBlock b;
    EXPECT_EQ(engine.LoadEventFile("1002", b), 0u);
  }
  // Building the engine and asking for a scene give two messages between them; the first names the
  // absent file. For the empty archive below, building the engine is enough to report.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], B5("沒有") + "Eve.Emg" + B5("...請下載更新"));
  messages.clear();
  folder.Write("Data/Eve.Emg", eventpack::EncodeArchive(event_keys::kHeaderA, {}));
  TEventManage empty(folder.root());
  EXPECT_EQ(messages, (std::vector<std::string>{"Eve.Emg" + B5("沒有足夠的資訊...請下載更新")}));
}

TEST_F(EventArchiveTest, DirectoryNamesLoseTheirExtension) {
  EXPECT_EQ(CutEntryName("1002.eve"), "1002");
  EXPECT_EQ(CutEntryName("12003"), "12003");
  // Only the .eve part is taken out, and what follows it stays.
  EXPECT_EQ(CutEntryName("1.eve.bak"), "1.bak");
  // An entry that points past the file is refused, not read.
  std::vector<uint8_t> archive = eventpack::EncodeArchive(event_keys::kHeaderA, {{1002, {1, 2, 3}}});
  // Byte 6 + 28 = 34 lies in the directory entry, and setting it to 200 makes the entry reach past
  // the end of the file. Opening still succeeds, because the range is checked only when the block
  // is read.
  archive[6 + 28] = 200;
  TEventArchive a;
  ASSERT_EQ(a.OpenBytes(archive), TEventArchive::OpenResult::Ok);
  uint32_t block = 0;
  EXPECT_THROW(a.ReadBlock("1002", block), TEventLoadError);
}

// Each stamp pair straddles one change of the layout: the later one holds Extra more bytes.
TEST(EventBlockVersions, EachStampReadsItsOwnLayout) {
  struct Case {
    uint32_t before;
    uint32_t after;
    size_t extra;
  } cases[] = {
      {2008070215, 2008070216, 1},   // the role's map marker
      {2008070210, 2008070211, 2},   // the door's destination
      {2008051314, 2008051315, 13},  // the ground-switch section: count and one record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Both blocks have the same content and differ only in the stamp, so any difference in size
    // comes from the layout.
    const std::vector<uint8_t> early = eventpack::EncodeBlock(FullBlock(c.before));
    const std::vector<uint8_t> late = eventpack::EncodeBlock(FullBlock(c.after));
    EXPECT_EQ(late.size(), early.size() + c.extra);
    for (uint32_t v : {c.before, c.after}) {
      const TEventBlock b = Parse(v == c.before ? early : late);
      // A field that the stamp's layout lacks reads as 0, although the source block had it set.
      // Stamp 2008051315, for example, yields a switch but neither a map marker nor a door
      // destination.
      EXPECT_EQ(b.Roles[3]->MapMarkKind, v > 2008070215 ? 4 : 0);
      EXPECT_EQ(b.Doors[1]->DestSceneNo, v > 2008070210 ? 1001 : 0);
      EXPECT_EQ(b.SwitchCount, v > 2008051314 ? 1 : 0);
    }
    const TEventBlock b = Parse(late);
    EXPECT_EQ(b.Fights[9]->Settings[2], 3);
    EXPECT_EQ(b.Events[4]->Conditions[1].Results.size(), 3u);
  }
  // Before 2007122110: the 122 old header bytes, and no NPC groups (count and one record: 7).
  const std::vector<uint8_t> old = eventpack::EncodeBlock(FullBlock(2007122109));
  const std::vector<uint8_t> next = eventpack::EncodeBlock(FullBlock(2007122110));
  // The newer block loses 122 header bytes and gains 7 for the groups, so it is 115 bytes shorter.
  EXPECT_EQ(old.size(), next.size() + 122 - 7);
  const TEventBlock o = Parse(old);
  EXPECT_EQ(o.OldLabel, "old");
  EXPECT_EQ(o.GroupCount, 0);
  EXPECT_EQ(o.Roles[3]->Points.size(), 3u);
  EXPECT_EQ(Parse(next).Groups[5]->Members, std::vector<uint8_t>{3});
}

TEST(EventBlockRecords, SlotsCountsAndDroppedLines) {
  TEventBlock src = FullBlock(2010010100);
  // Four option lines go in and three come out. The parser drops {20393, 1, 3, 0} but keeps
  // {20393, 2, 3, 0}, so the value 20393 alone does not decide it.
  src.Surfaces[2]->Lines = {{1, 1, 1, 0}, {20393, 1, 3, 0}, {2, 2, 3, 0}, {20393, 2, 3, 0}};
  src.Fights[9]->Formation.clear();
  const TEventBlock b = Parse(eventpack::EncodeBlock(src));
  // The role count is the number of the last role; slot 0 holds the defaults.
  EXPECT_EQ(b.RoleCount, 3);
  EXPECT_EQ(b.Role(3)->TriggerRange, 90);
  // Role gives nullptr both for an empty slot below the count and for a number above it, so
  // callers have to test the result.
  EXPECT_EQ(b.Role(2), nullptr);
  EXPECT_EQ(b.Role(4), nullptr);
  // The source block fills none of these slots; the parser creates them itself.
  ASSERT_TRUE(b.Roles[0] && b.Events[0] && b.Fights[0]);
  EXPECT_EQ(b.Events[0]->Conditions[0].GroupSize, 1);
  const auto& lines = b.Surfaces[2]->Lines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].Value, 2);
  EXPECT_EQ(lines[2].Value, 20393);
  // A formation of count 0 has no byte pairs; one of count 1 has 2 + 20 bytes more.
  TEventBlock withFormation = FullBlock(2010010100);
  withFormation.Fights[9]->Formation = {4};
  TEventBlock without = FullBlock(2010010100);
  EXPECT_EQ(eventpack::EncodeBlock(withFormation).size(), eventpack::EncodeBlock(without).size() + 22);
  EXPECT_EQ(Parse(eventpack::EncodeBlock(withFormation)).Fights[9]->Formation, std::vector<uint16_t>{4});
}

// A number or count beyond its table refuses the block; what was read before stays.
TEST(EventBlockRecords, NumbersAndCountsBeyondTheirTablesAreRefused) {
  // Each entry pushes one number or count out of range in a block that is otherwise valid, so the
  // exception can be traced to that change.
  const std::vector<std::pair<const char*, std::function<void(TEventBlock&)>>> cases = {
      {"role 101", [](TEventBlock& b) { b.Roles[3]->RoleNo = 101; }},
      {"role 0", [](TEventBlock& b) { b.Roles[3]->RoleNo = 0; }},
      {"32 role events", [](TEventBlock& b) { b.Roles[3]->Events.resize(32); }},
      {"31 door events", [](TEventBlock& b) { b.Doors[1]->Events.resize(31); }},
      {"21 option lines", [](TEventBlock& b) { b.Surfaces[2]->Lines.resize(21); }},
      {"31 conditions", [](TEventBlock& b) { b.Events[4]->Conditions.resize(31); }},
      {"31 results", [](TEventBlock& b) { b.Events[4]->Conditions[1].Results.resize(31); }},
      {"11 enemies", [](TEventBlock& b) { b.Fights[9]->Groups[0].resize(11); }},
      {"51 members", [](TEventBlock& b) { b.Groups[5]->Members.resize(51); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    TEventBlock src = FullBlock(2010010100);
    change(src);
    TEventBlock b;
    EXPECT_THROW(ParseEventBlock(eventpack::EncodeBlock(src), b), TEventLoadError);
    // The stamp is read before the bad record. Finding it in b also shows that parsing had begun
    // and that the exception did not come from the encoder.
    EXPECT_EQ(b.VersionStamp, 2010010100u);
  }
  std::vector<uint8_t> bytes = eventpack::EncodeBlock(FullBlock(2010010100));
  TEventBlock b;
  ParseEventBlock(bytes, b);
  // EventCount is the number of records: the only event has number 4 and the count is 1. RoleCount
  // works differently and gives 3 for the single role 3.
  EXPECT_EQ(b.EventCount, 1);
  // A truncated block keeps the records before the cut.
  bytes.resize(bytes.size() - 20);
  EXPECT_THROW(ParseEventBlock(bytes, b), TEventLoadError);
  EXPECT_EQ(b.RoleCount, 3);
}

TEST(EventBlockRecords, LabelsAreShiftedDown) {
  // Each byte is lowered by the same shift. The expected text is computed from kLabelShift, so the
  // test follows a change of that constant.
  EXPECT_EQ(ShiftTextDown(std::string("\x44\x45", 2)),
            std::string(1, char(0x44 - event_keys::kLabelShift)) + char(0x45 - event_keys::kLabelShift));
  EXPECT_EQ(ShiftTextDown(""), "");
}

}  // namespace
