/*
 * Builds event blocks and a two-block archive as raw bytes and checks that the readers return each
 * stored value in its field. HandBlock writes one block for a given version stamp, with Label
 * making the fixed-width shifted text fields and Vec turning the result into the byte vector the
 * readers take. The first test feeds that block straight to ParseEventBlock under a late and an
 * old stamp. The second scrambles both blocks into an archive, opens it through TEventArchive and
 * parses what ReadBlock returns. The bytes must stay in step with the expectations, since a shift
 * in one field moves everything after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "map/EventArchive.h"
#include "map/EventKeys.h"
#include "support/Bytes.h"

// Blocks and archives assembled byte by byte from the stored layout, so that the reader is checked
// against the layout itself and not against our own archive writer.
namespace {

using testsupport::Bytes;

// A shifted label in a field of Room bytes: length byte, raised characters, zero padding.
std::string Label(const std::string& text, size_t Room) {
  std::string field(Room, '\0');
  // Text may be at most Room - 1 characters, as nothing here checks the bound. Label("OLD", 101)
  // gives the byte 3, three raised letters and 97 zeros.
  field[0] = char(text.size());
  for (size_t i = 0; i < text.size(); ++i) field[i + 1] = char(uint8_t(text[i]) + event_keys::kLabelShift);
  return field;
}

std::vector<uint8_t> Vec(const std::string& s) {
  return {s.begin(), s.end()};
}

// Lies above every stamp threshold that HandBlock tests.
constexpr uint32_t kLate = 2010010100;  // every optional field present
// One below 2007122110, so it is the last stamp that still carries the old header.
constexpr uint32_t kOld = 2007122109;   // the old header, no NPC groups, no later fields

// One record in every section; fields the stamp leaves out are left out.
std::vector<uint8_t> HandBlock(uint32_t v) {
  Bytes x;
  x.I32(int32_t(v)).U16(4321);
  // The old header is 21 filler bytes and a 101-byte label. The filler is nonzero, so a reader
  // that skips the wrong number of bytes picks up 0xEE.
  if (v < 2007122110) {
    for (int i = 0; i < 21; ++i) x.U8(0xEE);
    x.Text(Label("OLD", 101));
  }
  // Roles: count, then role 7.
  x.I32(1).U16(7).U16(2345);
  if (v > 2008070215) x.U8(5);
  x.U16(2).U8(11).U8(12);                       // two events
  x.U8(3).U8(21).U8(22).U8(23);                 // the second list
  // The count byte says one waypoint but two points follow, because point 0 is stored in addition
  // to the counted ones. The test therefore expects two points.
  x.U8(1).I32(4).I32(3).I32(10).I32(12);        // one waypoint: point 0 and point 1
  x.U8(4).U8(2).U8(0x99).U8(6).U16(700).U8(5);  // walk mode, end mode, unused, facing, pause, speed
  for (int i = 1; i <= 6; ++i) x.I32(-i);
  x.I32(1234).I32(-56).U8(1).U8(0).U8(1);
  x.I32(10).I32(20).I32(30).I32(40);  // range zone
  x.I32(-1).I32(-2).I32(0).I32(-4);   // guard zone
  x.U8(8).U16(96);
  // Goods.
  x.U16(1).U8(9).U16(0xBEEF).I32(-7).I32(70000).U16(3);
  // Doors: number, event count (high byte ignored), destination, events, cells, light.
  x.U16(1).U16(15).U16(0x0102);
  // The destination scene is stored only above this stamp; under kOld the event bytes 31 and 32
  // follow the count directly and DestSceneNo stays 0.
  if (v > 2008070210) x.U16(1005);
  x.U8(31).U8(32).I32(5).I32(6).I32(2).I32(3).U8(2).U16(640).U16(480);
  // Mines.
  x.U16(1).U16(2).U16(1).U8(41).I32(1).I32(2).I32(3).I32(4).U8(0x42);
  // Surfaces: surface 9 with three lines, the middle one dropped.
  x.U16(1).U16(9).U16(0xABCD).U8(3).U8(0x55).U8(99).U8(2);
  // Each line is value (2 bytes), content kind, line kind and extra. The reader has to consume all
  // five bytes of the dropped line, or the third would be read from the wrong place.
  x.U16(100).U8(1).U8(1).U8(7).U16(20393).U8(1).U8(3).U8(0).U16(300).U8(2).U8(4).U8(8);
  // Entry records: 3.
  x.U16(1).U16(3).U16(11).U16(12).I32(-13).I32(14).U8(77).U8(2).U8(1).U8(2).U8(3).U8(4).U8(0x5A);
  // Text records: 0 (text slots start at 0).
  x.U16(1).U16(0).U8(1).U8(2).U8(2).Text("ab").Text("cd").U8(3);
  // Events: count with a high byte, event 12 with one condition of two results.
  x.U16(0x0301).U16(12).Text(Label("talk", 9)).I32(-99).U8(1);
  // Order: lead, type, operand, selector, comparison, value, time, group head, group size, second
  // operand, then the number of results, here 2.
  x.U8(0x61).U8(16).U16(10162).U8(3).U8(6).I32(-5).F64(45000.5).U8(1).U8(2).U16(4000).U8(2);
  // A result is 14 bytes, fields A to H with widths 2, 1, 1, 1, 2, 1, 4 and 2.
  x.U16(1).U8(2).U8(3).U8(4).U16(5).U8(6).I32(-7).U16(8);
  x.U16(9).U8(10).U8(11).U8(12).U16(13).U8(14).I32(15).U16(16);
  x.U8(2);  // prompt kind
  // Fights: fight 150.
  x.U16(0x0201).U16(150).U8(1).U8(2).U8(3).U8(4).U8(5);
  x.U8(1).U8(1).U16(501).U8(2).U16(3).U8(4);  // first group: one enemy
  x.U8(0);                                    // second group: none
  x.U8(1).U16(777);                           // formation
  x.U8(1).U16(8).U16(9);                      // pairs
  for (int i = 0; i < 10; ++i) x.U8(uint8_t(i)).U8(uint8_t(100 + i));
  // The lead byte 0x33 comes after the count and before the enemies. The empty fourth group has no
  // lead byte at all.
  x.U8(1).U8(0x33).U8(2).U16(502).U8(0).U16(0).U8(0);  // third group: lead byte, one enemy
  x.U8(0);                                             // fourth group: none
  // The low byte of 0x0402 gives two fight events. "win" has one condition and "lose" none.
  x.U16(0x0402).U16(1).Text(Label("win", 9)).U8(1);
  x.U8(0x71).U8(2).U16(7).U8(0x72).I32(500).U8(0x73).U16(1).U8(3);
  x.U16(2).Text(Label("lose", 9)).U8(0);
  // Both trailing sections depend on the stamp, so a kOld block ends with its fights.
  if (v >= 2007122110) x.U16(1).U16(0).U8(2).U8(7).U8(8).U8(0x44);  // NPC group 0
  if (v > 2008051314) x.U16(1).U16(1).U8(2).U8(3).U16(4).U8(5).U8(6).U8(7).U16(8);
  return Vec(x.b);
}

TEST(EventBlockLayout, AHandMadeBlockReadsFieldByField) {
  for (uint32_t v : {kLate, kOld}) {
    SCOPED_TRACE(v);
    TEventBlock b;
    ParseEventBlock(HandBlock(v), b);
    EXPECT_EQ(b.VersionStamp, v);
    EXPECT_EQ(b.GroundMapNo, 4321);
    // The label must come back with its shift removed and its padding cut.
    EXPECT_EQ(b.OldLabel, v == kOld ? "OLD" : "");

    ASSERT_NE(b.Role(7), nullptr);
    const TRole& r = *b.Role(7);
    // One role is stored, yet the count is 7: it follows the highest role number, since roles sit
    // in the slot of their number.
    EXPECT_EQ(b.RoleCount, 7);
    EXPECT_EQ(r.NpcNo, 2345);
    EXPECT_EQ(r.MapMarkKind, v == kLate ? 5 : 0);
    EXPECT_EQ(r.Events, (std::vector<uint8_t>{11, 12}));
    EXPECT_EQ(r.ItemClasses, (std::vector<uint8_t>{21, 22, 23}));
    ASSERT_EQ(r.Points.size(), 2u);
    EXPECT_EQ(r.Points[0].Column, 4);
    EXPECT_EQ(r.Points[0].Row, 3);
    EXPECT_EQ(r.Points[1].Column, 10);
    EXPECT_EQ(r.Points[1].Row, 12);
    EXPECT_EQ(r.WalkMode, 4);
    EXPECT_EQ(r.WalkEndMode, 2);
    EXPECT_EQ(r.Facing, 6);
    EXPECT_EQ(r.StepPause, 700);
    EXPECT_EQ(r.SpeedFactor, 5);
    EXPECT_EQ(r.Reserved[5], -6);
    EXPECT_EQ(r.X, 1234);
    EXPECT_EQ(r.Y, -56);
    EXPECT_EQ(r.HiddenAtStart, 1);
    EXPECT_EQ(r.ShownAtStart, 0);
    EXPECT_EQ(r.Sitting, 1);
    EXPECT_EQ(r.RangeZone.Top, 10);
    EXPECT_EQ(r.RangeZone.Left, 20);
    EXPECT_EQ(r.RangeZone.Width, 30);
    EXPECT_EQ(r.RangeZone.Height, 40);
    EXPECT_EQ(r.GuardZone.Height, -4);
    EXPECT_EQ(r.ChaseFactor, 8);
    EXPECT_EQ(r.TriggerRange, 96);

    ASSERT_EQ(b.GoodsCount, 1);
    EXPECT_EQ(b.Goods[1]->B, 0xBEEF);
    EXPECT_EQ(b.Goods[1]->D, 70000);
    EXPECT_EQ(b.Goods[1]->E, 3);

    ASSERT_EQ(b.DoorCount, 1);
    // Doors fill slots from 1 in stored order, so door number 15 is found in slot 1.
    const TDoor& d = *b.Doors[1];
    EXPECT_EQ(d.Number, 15);
    EXPECT_EQ(d.DestSceneNo, v == kLate ? 1005 : 0);
    EXPECT_EQ(d.Events, (std::vector<uint8_t>{31, 32}));  // 0x0102 counts its low byte
    EXPECT_EQ(d.Column, 5);
    EXPECT_EQ(d.Row, 6);
    EXPECT_EQ(d.Width, 2);
    EXPECT_EQ(d.Height, 3);
    EXPECT_EQ(d.LightKind, 2);
    EXPECT_EQ(d.LightX, 640);
    EXPECT_EQ(d.LightY, 480);

    ASSERT_EQ(b.MineCount, 1);
    EXPECT_EQ(b.Mines[1]->Events, std::vector<uint8_t>{41});
    EXPECT_EQ(b.Mines[1]->Height, 4);
    EXPECT_EQ(b.Mines[1]->Trailer, 0x42);

    ASSERT_NE(b.Surfaces[9], nullptr);
    const TSurface& s = *b.Surfaces[9];
    EXPECT_EQ(s.Reserved, 0xABCD);
    EXPECT_EQ(s.Kind, 2);
    ASSERT_EQ(s.Lines.size(), 2u);
    EXPECT_EQ(s.Lines[1].Value, 300);
    EXPECT_EQ(s.Lines[1].ContentKind, 2);
    EXPECT_EQ(s.Lines[1].LineKind, 4);
    EXPECT_EQ(s.Lines[1].Extra, 8);

    ASSERT_NE(b.Entries[3], nullptr);
    EXPECT_EQ(b.Entries[3]->D, 14);
    EXPECT_EQ(b.Entries[3]->EntryByte, 77);
    EXPECT_EQ(b.Entries[3]->Pairs.size(), 2u);
    EXPECT_EQ(b.Entries[3]->Trailer, 0x5A);

    ASSERT_NE(b.Texts[0], nullptr);
    EXPECT_EQ(b.Texts[0]->Text1, "ab");
    EXPECT_EQ(b.Texts[0]->Text2, "cd");

    // Unlike RoleCount, this is the stored count, the low byte of 0x0301, although the event sits
    // in slot 12.
    EXPECT_EQ(b.EventCount, 1);
    ASSERT_NE(b.Events[12], nullptr);
    const TEvent& e = *b.Events[12];
    EXPECT_EQ(e.Label, "talk");
    EXPECT_EQ(e.Reserved, -99);
    ASSERT_EQ(e.Conditions.size(), 1u);
    const TCondition& c = e.Conditions[0];
    EXPECT_EQ(c.Lead, 0x61);
    EXPECT_EQ(c.Type, 16);
    EXPECT_EQ(c.Operand, 10162);
    EXPECT_EQ(c.Selector, 3);
    EXPECT_EQ(c.Comparison, 6);
    EXPECT_EQ(c.Value, -5);
    EXPECT_EQ(c.Time, 45000.5);
    EXPECT_EQ(c.GroupHead, 1);
    EXPECT_EQ(c.GroupSize, 2);
    EXPECT_EQ(c.SecondOperand, 4000);
    ASSERT_EQ(c.Results.size(), 2u);
    EXPECT_EQ(c.Results[0].G, -7);
    EXPECT_EQ(c.Results[1].A, 9);
    EXPECT_EQ(c.Results[1].E, 13);
    EXPECT_EQ(c.Results[1].H, 16);
    EXPECT_EQ(c.PromptKind, 2);

    EXPECT_EQ(b.FightCount, 1);
    ASSERT_NE(b.Fights[150], nullptr);
    const TFight& f = *b.Fights[150];
    EXPECT_EQ(f.Settings[2], 3);
    ASSERT_EQ(f.Groups[0].size(), 1u);
    EXPECT_EQ(f.Groups[0][0].NpcNo, 501);
    EXPECT_EQ(f.Groups[0][0].Word, 3);
    EXPECT_EQ(f.Groups[0][0].Trailer, 4);
    EXPECT_TRUE(f.Groups[1].empty());
    EXPECT_EQ(f.Formation, std::vector<uint16_t>{777});
    ASSERT_EQ(f.Pairs.size(), 1u);
    EXPECT_EQ(f.Pairs[0][1], 9);
    EXPECT_EQ(f.FormationPairs[9][1], 109);
    // Lead bytes exist only for the later groups, so index 0 belongs to Groups[2].
    EXPECT_EQ(f.GroupLeads[0], 0x33);
    ASSERT_EQ(f.Groups[2].size(), 1u);
    EXPECT_EQ(f.Groups[2][0].NpcNo, 502);
    ASSERT_EQ(f.FightEvents.size(), 2u);
    EXPECT_EQ(f.FightEvents[0].Label, "win");
    ASSERT_EQ(f.FightEvents[0].Conditions.size(), 1u);
    const TWinCondition& w = f.FightEvents[0].Conditions[0];
    EXPECT_EQ(w.Type, 2);
    EXPECT_EQ(w.Operand, 7);
    EXPECT_EQ(w.Spare, 0x72);
    EXPECT_EQ(w.Value, 500);
    EXPECT_EQ(w.Trailer, 0x73);
    EXPECT_EQ(w.JoinFlag, 1);
    EXPECT_EQ(w.Comparison, 3);
    EXPECT_EQ(f.FightEvents[1].Label, "lose");

    if (v == kLate) {
      ASSERT_NE(b.Groups[0], nullptr);
      EXPECT_EQ(b.Groups[0]->Members, (std::vector<uint8_t>{7, 8}));
      EXPECT_EQ(b.Groups[0]->Trailer, 0x44);
      ASSERT_EQ(b.SwitchCount, 1);
      EXPECT_EQ(b.Switches[1]->Kind, 1);
      EXPECT_EQ(b.Switches[1]->C, 4);
      EXPECT_EQ(b.Switches[1]->ObjectNo, 6);
      EXPECT_EQ(b.Switches[1]->F, 8);
    } else {
      EXPECT_EQ(b.GroupCount, 0);
      EXPECT_EQ(b.SwitchCount, 0);
    }
  }
}

// An archive of two blocks: header word, entry count, 32-byte entries, then the blocks.
TEST(EventBlockLayout, AHandMadeArchiveFindsAndUnscramblesItsBlocks) {
  const std::vector<uint8_t> late = HandBlock(kLate);
  const std::vector<uint8_t> old = HandBlock(kOld);
  const int32_t header = event_keys::kHeaderB;
  Bytes x;
  x.I32(header).U16(2);
  // The blocks start at byte 70: 4 bytes of header, 2 of count and two entries of 32.
  const size_t first = 6 + 2 * 32;
  // The length byte, name and padding fill 24 bytes; offset and size bring the entry to 32.
  const auto entry = [&](const std::string& name, size_t offset, size_t size) {
    x.U8(uint8_t(name.size())).Text(name);
    for (size_t i = name.size() + 1; i < 24; ++i) x.U8(0);
    x.I32(int32_t(offset)).I32(int32_t(size));
  };
  entry("12003.eve", first, old.size());
  entry("1002.eve", first + old.size(), late.size());
  // Each block is XORed with a single key byte taken from its own scene number, so using one
  // block's key on the other would garble it. The modulus has to match the header word written
  // above.
  for (uint8_t c : old) x.U8(uint8_t(c ^ (12003 % event_keys::kModulusB)));
  for (uint8_t c : late) x.U8(uint8_t(c ^ (1002 % event_keys::kModulusB)));

  TEventArchive a;
  ASSERT_EQ(a.OpenBytes(Vec(x.b)), TEventArchive::OpenResult::Ok);
  EXPECT_EQ(a.Header, header);
  EXPECT_EQ(a.Names, (std::vector<std::string>{"12003", "1002"}));
  // Entries counts from 1 and keeps the file extension, while Names counts from 0 and drops it.
  ASSERT_EQ(a.Entries.size(), 3u);
  EXPECT_EQ(a.Entries[2].Name, "1002.eve");
  // Scene 4711 has no entry and gets block 12003, the first in the archive. ReadBlock reports
  // through its second argument which block it really used.
  const struct {
    const char* scene;
    uint32_t block;
    uint32_t stamp;
  } cases[] = {{"1002", 1002, kLate}, {"12003", 12003, kOld}, {"4711", 12003, kOld}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    uint32_t block = 0;
    TEventBlock b;
    ParseEventBlock(a.ReadBlock(c.scene, block), b);
    EXPECT_EQ(block, c.block);
    EXPECT_EQ(b.VersionStamp, c.stamp);
    EXPECT_EQ(b.Events[12]->Label, "talk");
  }
}

}  // namespace
