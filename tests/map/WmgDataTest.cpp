/*
 * Checks the reader of pack files: finding the directory, looking names up, copying entries out
 * and reporting damage. HandPack builds a pack in memory, Open writes it to the test folder and
 * constructs the reader, which reads the directory and reports trouble at once. Entry contents are
 * a second step: ReadEntry works only after LoadIntoMemory. Messages to the player gather in
 * messages and log lines in Memo1, so tests that count them clear them before opening.
 */
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "runtime/Big5Text.h"
#include "runtime/DamagedFile.h"

namespace map_test {
namespace {

// One directory entry written byte by byte: length byte, 20 name bytes (padding included), offset,
// size. Independent of the map tool's writer.
struct RawEntry {
  uint8_t length;
  std::string nameBytes;  // up to 20 bytes, zero-padded
  uint32_t offset;
  uint32_t size;
};

// Writes the low byte first, whatever the byte order of the machine.
void Put32(Bytes& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(uint8_t(v >> (8 * k)));
}

// Lays out the data, then 29 bytes for each entry (1 + 20 + 4 + 4), then a count of two bytes. A
// count of 0 or more replaces the true number of entries, to make a pack whose directory and count
// disagree.
Bytes HandPack(const std::string& data, const std::vector<RawEntry>& entries, int count = -1) {
  Bytes b(data.begin(), data.end());
  for (const RawEntry& e : entries) {
    b.push_back(e.length);
    // Name bytes past the twentieth are dropped and short names filled up with zeros. The length
    // byte is written as given, so it may contradict the name.
    for (size_t i = 0; i < 20; ++i) b.push_back(i < e.nameBytes.size() ? uint8_t(e.nameBytes[i]) : 0);
    Put32(b, e.offset);
    Put32(b, e.size);
  }
  const uint32_t n = count < 0 ? uint32_t(entries.size()) : uint32_t(count);
  b.push_back(uint8_t(n));
  b.push_back(uint8_t(n >> 8));
  return b;
}

class WmgDataTest : public MapPackTest {
 protected:
  TCY_WmgData Open(const Bytes& bytes) {
    folder.Write("Data/Test.MMG", bytes);
    return TCY_WmgData(folder.root(), "Data\\Test.MMG");
  }
};

TEST_F(WmgDataTest, HandAssembledPackReadsItsLayout) {
  // Entry data in another order than the directory; the directory sits before the count.
  TCY_WmgData pack = Open(HandPack("hello-world", {{5, "w.map", 6, 5}, {7, "h.Map\0\0", 0, 5}}));
  // The second entry's length byte is 7 while its name has five letters, so two padding zeros
  // count as part of the name.
  ASSERT_EQ(pack.Names(), (std::vector<std::string>{"w.map", std::string("h.Map\0\0", 7)}));
  EXPECT_EQ(pack.EntryOffset("w.map"), 6);
  EXPECT_EQ(pack.Directory()[0].Size, 5u);
  ASSERT_TRUE(pack.LoadIntoMemory("Data\\Test.MMG"));
  std::vector<uint8_t> out;
  // "world" starts at byte 6 of the data, behind "hello-"; the name is matched without regard to
  // case.
  ASSERT_TRUE(pack.ReadEntry("W.MAP", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "world");
  EXPECT_TRUE(messages.empty());
}

TEST_F(WmgDataTest, LookUpsFollowTheFirstMatchWithoutRegardToCase) {
  struct Case {
    const char* what;
    Bytes pack;
    const char* name;
    int32_t offset;  // -1: not found
  };
  // A claimed count of 5 needs 5 * 29 = 145 bytes of directory, far more than the file has. A file
  // of one byte cannot even hold the count.
  const Case cases[] = {
      {"count 0 0: no entries", HandPack("abc", {{3, "abc", 0, 3}}, 0), "abc", -1},
      {"same name twice: the first", HandPack("aabb", {{5, "1.Map", 2, 2}, {5, "1.Map", 0, 2}}), "1.Map", 2},
      {"capitals find small letters", HandPack("xx", {{9, "12000.map", 0, 2}}), "12000.MAP", 0},
      {"bytes past the length ignored", HandPack("xxxx", {{5, std::string("7.Map\0ZZZ", 9), 2, 2}}), "7.Map",
       2},
      {"length counts, not the padding", HandPack("xxxx", {{5, std::string("7.MapZZZ"), 2, 2}}), "7.MapZZZ",
       -1},
      {"name longer than 20 cut at 20", HandPack("xx", {{30, "abcdefghijklmnopqrst", 1, 1}}),
       "abcdefghijklmnopqrst", 1},
      {"directory larger than the file", HandPack("xx", {{1, "a", 0, 1}}, 5), "a", -1},
      {"entry past the end of the file", HandPack("xx", {{1, "a", 0, 900}}), "a", -1},
      {"first match damaged, no fall-through", HandPack("xx", {{1, "a", 0, 900}, {1, "a", 0, 1}}), "a", -1},
      {"file of one byte", Bytes{7}, "a", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCY_WmgData pack = Open(c.pack);
    const rWmgEntry* e = pack.FindEntry(c.name);
    if (c.offset < 0) {
      EXPECT_EQ(e, nullptr);
      // Offset 0 is also a valid place, as the entry 12000.map shows, so only FindEntry can tell a
      // missing entry from one at the start.
      EXPECT_EQ(pack.EntryOffset(c.name), 0);
    } else {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->Offset, c.offset);
    }
  }
}

TEST_F(WmgDataTest, ADamagedPackIsNamedToThePlayerOnce) {
  struct Case {
    const char* what;
    Bytes pack;
    bool damaged;
  };
  // An entry may end exactly at the end of the data, even with size 0. A pack without entries
  // counts as damaged although its layout is sound.
  const Case cases[] = {
      {"intact", HandPack("xx", {{1, "a", 0, 2}}), false},
      {"an entry of size 0 at the end", HandPack("xx", {{1, "a", 2, 0}}), false},
      {"no entries", HandPack("xx", {{1, "a", 0, 2}}, 0), true},
      {"directory larger than the file", HandPack("xx", {{1, "a", 0, 1}}, 5), true},
      {"entries past the end", HandPack("xx", {{1, "a", 0, 900}, {1, "b", 3, 0}, {1, "c", 0, 1}}), true},
      {"file of one byte", Bytes{7}, true},
      {"empty file", Bytes{}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before Open, as the constructor is what sends the message.
    messages.clear();
    const TCY_WmgData pack = Open(c.pack);
    EXPECT_EQ(pack.Damaged(), c.damaged);
    EXPECT_EQ(messages, c.damaged ? std::vector<std::string>{DamagedFileText("Data\\Test.MMG")}
                                  : std::vector<std::string>{});
  }
}

TEST_F(WmgDataTest, APackOfDamagedEntriesWritesAHandfulOfMemoLines) {
  // Each entry claims 1 GiB, far past the end of this small file.
  std::vector<RawEntry> entries(3000, RawEntry{1, "a", 0, 1u << 30});
  Memo1.Clear();
  TCY_WmgData pack = Open(HandPack("xx", entries));
  EXPECT_EQ(pack.Names().size(), 3000u);
  // Three entries are logged one by one and the other 2997 in a single line. The damaged entries
  // still keep their names in the directory.
  EXPECT_LE(Memo1.Count(), 4u);
  EXPECT_TRUE(Memo1.Contains("Data\\Test.MMG: 2997 more like these not shown"));
}

TEST_F(WmgDataTest, ReadEntryCopiesOnlyFromAPackInMemory) {
  TCY_WmgData pack = Open(HandPack("abc", {{5, "0.Map", 3, 0}, {5, "1.Map", 0, 3}}));
  std::vector<uint8_t> out = {9, 9};
  EXPECT_FALSE(pack.ReadEntry("1.Map", out)) << "before LoadIntoMemory";
  // A failed read leaves the caller's buffer as it was, while reading an entry of size 0 succeeds
  // and empties it.
  EXPECT_EQ(out, (std::vector<uint8_t>{9, 9}));
  ASSERT_TRUE(pack.LoadIntoMemory("Data\\Test.MMG"));
  EXPECT_FALSE(pack.ReadEntry("2.Map", out));
  EXPECT_EQ(out, (std::vector<uint8_t>{9, 9}));
  EXPECT_TRUE(pack.ReadEntry("0.Map", out)) << "an entry of size 0";
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(pack.ReadEntry("1.map", out));
  EXPECT_EQ(out, (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST_F(WmgDataTest, AMissingPackSaysSoAndStaysEmpty) {
  TCY_WmgData pack(folder.root(), "Data\\Ground.MMG");
  const std::string text = folder.root() + "Data\\Ground.MMG" + B5("檔案不存在");
  EXPECT_EQ(messages, std::vector<std::string>{text});
  EXPECT_TRUE(Memo1.Contains(text));
  EXPECT_TRUE(pack.Names().empty());
  EXPECT_EQ(pack.FindEntry("1.Map"), nullptr);
  messages.clear();
  // LoadIntoMemory goes by the path it is given, not by the one from the constructor, so this
  // message names the other file.
  EXPECT_FALSE(pack.LoadIntoMemory("Data\\Movie.MMG"));
  EXPECT_EQ(messages, std::vector<std::string>{folder.root() + "Data\\Movie.MMG" + B5("檔案不存在")});
}

TEST_F(WmgDataTest, APackShorterInMemoryThanItsDirectoryReadsNothing) {
  folder.Write("Data/Long.MMG", HandPack("abcdef", {{1, "a", 2, 4}}));
  folder.Write("Data/Short.MMG", Bytes{'x', 'y'});
  TCY_WmgData pack(folder.root(), "Data\\Long.MMG");
  // Loading succeeds, because the bytes are not compared with the directory here. The directory is
  // still that of the long pack: entry a needs bytes 2 to 5, but only two are in memory, so
  // ReadEntry has to refuse.
  ASSERT_TRUE(pack.LoadIntoMemory("Data\\Short.MMG"));
  std::vector<uint8_t> out;
  EXPECT_FALSE(pack.ReadEntry("a", out));
}

}  // namespace
}  // namespace map_test
