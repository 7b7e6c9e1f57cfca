/*
 * Table files are built in memory, handed to the achievement, title, collection and costume
 * loaders, and then queried through the lookups. Scrambled tables mostly come from WriteFile, but
 * one achievement file is encoded step by step here, so the loader is also checked without that
 * writer. The costume files are plain, made by table_writer or as raw bytes. Records and slots
 * count from 1, so a lookup that answers 0 has found nothing. Loaders report trouble as messages,
 * which Shown() returns in the order they appeared.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tables/FCollect.h"
#include "tables/FCollectEffect.h"
#include "tables/FCollectStyle.h"
#include "tables/FCollectStyleEffect.h"
#include "tables/FEffortData.h"
#include "tables/FTitleData.h"
#include "tables/TableFixtures.h"
#include "tables/TableKeys2.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter2.h"

using namespace tables_test;

namespace {

using AchievementTables = TablesTest;

// The values at 263 and 266 have a different digit in each byte, so a swapped or shifted field
// reads back as a visibly wrong number.
std::string Effort(uint16_t id, uint8_t category) {
  std::string r(351, '\0');
  PutU16(r, 0, id);
  PutU8(r, 30, category);
  PutU16(r, 263, 0x0102);
  PutU32(r, 266, 0x0A0B0C0D);
  return r;
}

// Id 50 stands in record 1 with category 5 and in record 2 with category 2. The answer is 2, so
// the lower category wins over the earlier record. Categories 0 and 8 lie just outside the
// searched range, so ids 60 and 61 give 0 although their records are in the file, while category 7
// is still searched.
TEST_F(AchievementTables, AchievementsAreFoundThroughTheFirstCategoryHoldingThem) {
  TFEffortData efforts;
  efforts.LoadFromBytes(WriteFile(
      table_rows::kEffort, {Effort(50, 5), Effort(50, 2), Effort(60, 0), Effort(61, 8), Effort(70, 7)}));
  EXPECT_EQ(efforts.RecordIndex(50), 2u);
  EXPECT_EQ(efforts.RecordIndex(60), 0u);
  EXPECT_EQ(efforts.RecordIndex(61), 0u);
  EXPECT_EQ(efforts.RecordIndex(70), 5u);
  EXPECT_EQ(efforts.Records.Long(5, 266), 0x0A0B0C0Du);
  EXPECT_TRUE(Shown().empty());
}

// Encodes a record by running the loader's steps backwards: XOR masks first, byte swaps last. The
// loader must therefore undo the swaps before its XOR passes. With the order reversed, masks would
// land on bytes that have moved and the fields would not read back.
TEST_F(AchievementTables, HandAssembledEffortFileSwapsBeforeThePasses) {
  std::string r = Effort(0x1234, 3);
  // Record 1 against key records of zeros: the affine mask is the same for every byte.
  const AffineKey& a = table_keys::kEffortAffine;
  const uint8_t mask = static_cast<uint8_t>(a.addend % a.modulus + a.offset);
  for (char& c : r) c = static_cast<char>(c ^ mask);
  // Masks are applied low byte first, so byte i of the field takes bits 8i to 8i+7 of the mask
  // value.
  for (const FieldMask& m : table_keys::kEffortMasks)
    for (int i = 0; i < m.bits / 8; ++i)
      r[m.offset + i] = static_cast<char>(r[m.offset + i] ^ (m.value >> (8 * i)));
  for (const ByteSwap& s : table_keys::kEffortSwaps) {
    if (s.bits == 16) {
      std::swap(r[s.offset], r[s.offset + 1]);
    } else {
      // A 32-bit swap exchanges the two 16-bit halves and keeps the byte order inside them: bytes
      // 0 1 2 3 become 2 3 0 1, which is not a full reversal.
      std::swap(r[s.offset], r[s.offset + 2]);
      std::swap(r[s.offset + 1], r[s.offset + 3]);
    }
  }
  TFEffortData efforts;
  // Four records of 351 bytes: a zero record 0, the encoded record 1, and two zero key records at
  // the end. The mask above was worked out for record 1 and zero keys, so moving the record or
  // filling the keys would need a new mask.
  efforts.LoadFromBytes(std::string(351, '\0') + r + std::string(2 * 351, '\0'));
  EXPECT_EQ(efforts.RecordIndex(0x1234), 1u);
  EXPECT_EQ(efforts.Records.Word(1, 263), 0x0102);
  EXPECT_EQ(efforts.Records.Long(1, 266), 0x0A0B0C0Du);
}

// Both title records carry id 321, and the lookup must give the first of them. Record 2 is still
// loaded, as its value 77 shows. In the effect record the id sits at offset 2 instead of 0, and
// the checked value fills the last four of its 21 bytes.
TEST_F(AchievementTables, TitlesAndCollectionEffectsBySortedIds) {
  std::string title(34, '\0');
  PutU16(title, 0, 321);
  PutU32(title, 30, 77);
  TFTitleData titles;
  titles.LoadFromBytes(WriteFile(table_rows::kTitle, {title, title}));
  EXPECT_EQ(titles.RecordIndex(321), 1u);
  EXPECT_EQ(titles.Records.Long(2, 30), 77u);
  EXPECT_EQ(titles.RecordIndex(322), 0u);

  std::string effect(21, '\0');
  PutU16(effect, 2, 15);
  PutU32(effect, 17, 0xDEADBEEF);
  TFCollectEffect effects;
  effects.LoadFromBytes(WriteFile(table_rows::kCollectEffect, {effect}));
  EXPECT_EQ(effects.RecordIndex(15), 1u);
  EXPECT_EQ(effects.Records.Long(1, 17), 0xDEADBEEFu);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AchievementTables, CollectionEntriesAreFoundByIdAndByPart) {
  const auto entry = [](uint16_t id, uint8_t kind, std::initializer_list<uint16_t> parts) {
    std::string r = Record(table_rows::kCollect, id);
    r[0] = 1;
    r[1] = char(kind);
    r[4] = char(parts.size());
    size_t at = 5;
    // std::exchange hands back the old offset and moves it on by two, so the parts land at 5, 7, 9
    // and so on; the eighth starts at 19.
    for (uint16_t part : parts) PutU16(r, std::exchange(at, at + 2), part);
    return r;
  };
  TFCollect book;
  // Records 1 and 3 share id 7 but hold different parts. Entry 9 has its only nonzero part at
  // index 7, so both ends of the index range 0..7 get a lookup that succeeds.
  book.LoadFromBytes(
      WriteFile(table_rows::kCollect,
                {entry(7, 1, {4001}), entry(9, 2, {0, 0, 0, 0, 0, 0, 0, 5008}), entry(7, 1, {4002})}));
  ASSERT_EQ(book.Count, 3u);
  EXPECT_EQ(book.FindIndex(7), 1u) << "the first record of an id wins";
  EXPECT_EQ(book.FindIndex(9), 2u);
  EXPECT_EQ(book.FindIndex(8), 0u);
  EXPECT_EQ(book.Kind(2), 2);
  EXPECT_EQ(book.PartsNeeded(2), 8);
  EXPECT_EQ(book.FindByPart(0, 4002), 7);  // found by part, from record 3
  EXPECT_EQ(book.FindByPart(7, 5008), 9);
  // Part 5008 exists in entry 9, but at index 7; the index has to match as well as the part.
  EXPECT_EQ(book.FindByPart(1, 5008), 0);
  EXPECT_EQ(book.FindByPart(8, 5008), 0) << "parts are 0..7";
  EXPECT_EQ(book.Id(801), 0) << "outside the records";
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AchievementTables, CostumeSlotsScanOnlyTheFilesCount) {
  TFCollectStyle styles;
  // The file holds four pairs but states three: the fourth is never read.
  std::string file = table_writer::WriteSuitCollect({{1, 100}, {800, 200}, {2, 300}, {5, 400}});
  // Lowers the low byte of the stated count from 4 to 3 and leaves the fourth pair in the file.
  file[0] = 3;
  styles.LoadFromBytes(file);
  EXPECT_EQ(styles.SlotOfItem(100), 1u);
  EXPECT_EQ(styles.SlotOfItem(200), 0u);  // slot 800 is outside the collection
  EXPECT_EQ(styles.SlotOfItem(300), 2u);
  EXPECT_EQ(styles.SlotOfItem(400), 0u);
  EXPECT_TRUE(Shown().empty());

  // The scan covers slots 1..count only, and never runs past the last slot when the count does.
  styles.LoadFromBytes(table_writer::WriteSuitCollect({{5, 400}, {799, 500}}));
  EXPECT_EQ(styles.SlotOfItem(400), 0u);  // slots 3.. lie beyond a count of 2
  std::string many =
      table_writer::WriteSuitCollect(std::vector<std::pair<uint16_t, uint16_t>>(900, {799, 500}));
  // The stated count of 900 is kept as read although the slots end at 799. Unlike in the file
  // before, the scan now reaches slot 799 and finds item 500.
  styles.LoadFromBytes(many);
  EXPECT_EQ(styles.Count, 900u);
  EXPECT_EQ(styles.SlotOfItem(500), 799u);
}

TEST_F(AchievementTables, CostumeEffectsByIdAndTheirMessages) {
  std::vector<std::string> records;
  // Ids 1 and 200 are the ends of the accepted range; 201 and 0 fall just outside it and must not
  // be retrievable, though the file contains them.
  for (uint16_t id : {1, 200, 201, 0}) {
    std::string r(20, '\0');
    PutU16(r, 0, id);
    PutU8(r, 19, 0x5A);
    records.push_back(r);
  }
  TFCollectStyleEffect effects;
  effects.LoadFromBytes(table_writer::WritePlain(records));
  std::array<uint8_t, 20> record{};
  const std::pair<uint32_t, uint8_t> cases[] = {{1, 0x5A}, {200, 0x5A}, {201, 0}, {0, 0}, {2, 0}};
  for (const auto& [id, last] : cases) {
    // The filler proves that GetRecord writes the buffer even for an id without a record. Without
    // it, zeros left by an earlier lookup could pass for an answer.
    record.fill(0xEE);
    effects.GetRecord(id, record.data());
    EXPECT_EQ(record[19], last) << id;
    EXPECT_EQ(record[2], 0) << id;
  }
  std::string file = table_writer::WritePlain(records);
  // One byte short, the file ends inside its last record, which gives the read error; the two
  // absent files then add their own messages in load order.
  effects.LoadFromBytes(file.substr(0, file.size() - 1));
  effects.LoadFromBytes(std::nullopt);
  TFCollectStyle styles;
  styles.LoadFromBytes(std::nullopt);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "Read beyond end of file" + B5(" <讀SuitCollectEffect_C.dat檔錯誤>"),
                         B5("SuitCollectEffect_C.dat檔不存在"), B5("SuitCollect_C.dat檔不存在")}));
}

// Both costume files written byte by byte: a 32-bit count, then (slot, item) pairs or 20-byte
// records led by their id.
TEST_F(AchievementTables, HandMadeCostumeFilesReadSlotBeforeItem) {
  TFCollectStyle styles;
  // The explicit length of 16 (a 4-byte count and three 4-byte pairs) is needed because the
  // literal contains zero bytes, at which a plain string constructor would stop. Numbers are low
  // byte first: 1F 03 is slot 0x031F, or 799.
  styles.LoadFromBytes(
      std::string("\x03\x00\x00\x00"
                  "\x02\x00\x34\x12"
                  "\x1F\x03\x78\x56"
                  "\x01\x00\xCD\xAB",
                  16));
  EXPECT_EQ(styles.Count, 3u);
  // Slot 3 is empty although three pairs were read: a pair is placed by its slot number, not by
  // its position in the file.
  const std::pair<uint32_t, uint16_t> slots[] = {{1, 0xABCD}, {2, 0x1234}, {799, 0x5678}, {3, 0}};
  for (const auto& [slot, item] : slots) EXPECT_EQ(styles.ItemOfSlot(slot), item) << slot;
  EXPECT_EQ(styles.SlotOfItem(0x1234), 2u);

  std::string effects("\x02\x00\x00\x00", 4);
  for (uint16_t id : {7, 0x0100}) {
    std::string r(20, '\0');
    PutU16(r, 0, id);
    PutU32(r, 16, 0xCAFEF00D);
    effects += r;
  }
  TFCollectStyleEffect table;
  table.LoadFromBytes(effects);
  // The record with id 256 is counted even though no slot can hold it.
  EXPECT_EQ(table.Count, 2u);
  std::array<uint8_t, 20> record{};
  table.GetRecord(7, record.data());
  EXPECT_EQ(record[0], 7);
  EXPECT_EQ(record[16], 0x0D);
  EXPECT_EQ(record[19], 0xCA);
  // 256 % 201 is 55, the slot that id would reach if it were wrapped into the range, so slot 55
  // must still be empty.
  table.GetRecord(0x0100 % 201, record.data());  // id 256 is no slot, wherever it would wrap
  EXPECT_EQ(record[19], 0);
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
