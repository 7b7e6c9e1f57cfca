/*
 * Tests how table files are packed, decoded, indexed and refused. Records are built as plain
 * bytes, turned into a file image by the writer or by hand, loaded through LoadFromBytes or
 * LoadDataFile, and compared with the table's Records, Count and look-ups. In a scrambled table's
 * image the first record becomes slot 0, which holds no data, the data records follow from slot 1,
 * and two key records close the file. Messages collect in one list that Shown() returns, so a test
 * with several failing loads clears dialogs.shown between them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/ShellFixture.h"
#include "support/Zlib.h"
#include "tables/FBattleFieldData.h"
#include "tables/FGather.h"
#include "tables/FItem.h"
#include "tables/FMapSw.h"
#include "tables/FNpc.h"
#include "tables/FNpc_Memoir.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"
#include "tables/FStage.h"
#include "tables/FWeapBody.h"
#include "tables/IdIndex.h"
#include "tables/PlainRecordFile.h"
#include "tables/ScrambledTable.h"
#include "tables/SortedIdList.h"
#include "tables/TableCodec.h"
#include "tables/TableFixtures.h"
#include "tables/TableKeys.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "tables/TableRows3.h"

using namespace tables_test;

namespace {

using Scheme = TablesTest;

// Plain records with random bytes and valid texts where the table has texts.
std::vector<std::string> RandomRecords(const TableRow& row, size_t n, uint32_t seed) {
  // A fixed seed makes mt19937 give the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(seed);
  std::vector<std::string> records;
  for (size_t i = 0; i < n; ++i) {
    std::string r(row.recordSize, '\0');
    for (char& c : r) c = static_cast<char>(random() & 0xFF);
    // The byte at a text's offset is its length. It is drawn from 0 to maxLength because the
    // loader cuts a longer one down, and the record would then not read back as it was written.
    for (const TextField& t : row.decode.texts) r[t.offset] = static_cast<char>(random() % (t.maxLength + 1));
    records.push_back(r);
  }
  return records;
}

// Compares slot by slot from firstSlot, which is 1 by default because slot 0 is not a data record.
// A wrong count ends this helper before the loop, but not the test that called it.
template <typename T>
void ExpectRecords(const T& table, const std::vector<std::string>& records, uint32_t firstSlot = 1) {
  ASSERT_EQ(table.Count, records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(table.Records.Copy(static_cast<uint32_t>(firstSlot + i)), records[i]) << "record " << i + 1;
  }
}

// Packs random plain records, loads the result with the real table class and expects the same
// bytes back. The trace names the table, since one test runs this for many of them.
template <typename T>
void ExpectWrittenFileReadsBack(const TableRow& row, size_t n) {
  SCOPED_TRACE(row.className);
  const std::vector<std::string> records = RandomRecords(row, n, 99);
  T table;
  table.LoadFromBytes(WriteFile(row, records));
  ExpectRecords(table, records);
}

TEST_F(Scheme, FilesWrittenByThePackerReadBackThroughTheLoaders) {
  // Item record 1 gives up its check value, so its field is cleared before comparing.
  {
    std::vector<std::string> records = RandomRecords(table_rows::kItem, 40, 5);
    // A known value replaces the random bytes so that CheckValue can be compared after the load.
    PutU32(records[0], 98, 0x12345678);
    TFItem items;
    items.LoadFromBytes(WriteFile(table_rows::kItem, records));
    PutU32(records[0], 98, 0);
    ExpectRecords(items, records);
    EXPECT_EQ(items.CheckValue, 0x12345678);
  }
  ExpectWrittenFileReadsBack<TFNpc>(table_rows::kNpc, 300);
  // Fifty is all this table keeps, so this load fills it to the last slot; the 1600 memoir records
  // below do the same for theirs.
  ExpectWrittenFileReadsBack<TFMapSw>(table_rows::kMapSw, 50);
  ExpectWrittenFileReadsBack<TFSceneSet>(table_rows::kSceneSet, 120);
  ExpectWrittenFileReadsBack<TFSceneTable>(table_rows::kSceneTable, 9);
  ExpectWrittenFileReadsBack<TFNpc_Memoir>(table_rows::kNpcMemoir, 1600);
  ExpectWrittenFileReadsBack<TFWeapBody>(table_rows::kWeapBody, 40);
  ExpectWrittenFileReadsBack<TFGather>(table_rows::kGather, 300);
  EXPECT_TRUE(Shown().empty());
}

// Stored bytes worked out here from the passes themselves, without the writer: an item whose name
// was scrambled before the masks were laid over it.
TEST_F(Scheme, AHandAssembledItemPinsTheOrderOfThePasses) {
  const TableRow& row = table_rows::kItem;
  const std::string keys = Keys(row, 3);
  std::string plain(row.recordSize, '\0');
  PutText(plain, 0, "abcd");
  PutU16(plain, 23, 501);
  // The two bytes differ, as do the four at 43, so a mask laid on in the wrong byte order shows
  // up. Both fields have a mask constant of their own.
  PutU16(plain, 33, 0x0102);
  PutU32(plain, 43, 0xA0B0C0D0);
  PutU8(plain, 122, 20);

  std::string stored = plain;
  // Byte 0 is the text's length, so the letters start at 1. They are scrambled before any mask
  // goes on: the masks differ by position, so the loader has to take them off first and only then
  // put the letters in order.
  stored.replace(1, 4, "dbca");                                                      // unscrambles to "abcd"
  const auto* key = reinterpret_cast<const uint8_t*>(keys.data()) + row.recordSize;  // record 1: second key
  const AffineKey& a = table_keys::kItemAffine;
  // Each byte is XORed with its key byte and with a mask worked out from that same key byte and
  // the record number, here 1. XOR undoes itself, so laying the mask on is the same step as taking
  // it off.
  for (size_t j = 0; j < row.recordSize; ++j) {
    const uint8_t mask = static_cast<uint8_t>((key[j] + a.multiplier * 1 + a.addend) % a.modulus + a.offset);
    stored[j] = static_cast<char>(stored[j] ^ mask ^ key[j]);
  }
  // Lays a constant over a field low byte first: for v = 0x0102 and two bytes, 0x02 goes on the
  // first byte and 0x01 on the second.
  auto xorWord = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) stored[at + i] = static_cast<char>(stored[at + i] ^ (v >> (8 * i)));
  };
  // Fields that are zero in the plain record, such as 35 and 37, need their mask too; without it
  // they would decode to the mask constant instead of zero. The order of these XOR steps among
  // themselves does not matter.
  for (size_t at : {23, 35, 37, 123, 159}) xorWord(at, table_keys::kItemWord, 2);
  xorWord(33, table_keys::kItemEffectWord, 2);
  for (size_t at : {39, 47, 98, 102}) xorWord(at, table_keys::kItemLong, 4);
  xorWord(43, table_keys::kItemLong43, 4);
  for (size_t at : {52, 54}) xorWord(at, table_keys::kItemByteA, 1);
  for (size_t at : {53, 122, 161}) xorWord(at, table_keys::kItemByteB, 1);

  TFItem items;
  items.LoadFromBytes(table_writer::PackBody(row, stored, keys));
  ASSERT_EQ(items.Count, 1u);
  // The check value field at 98 is zero in the plain record, so its being cleared by the load does
  // not disturb this comparison.
  EXPECT_EQ(items.Records.Copy(1), plain);
  EXPECT_EQ(items.GetName(501), "abcd");
}

TEST_F(Scheme, ThreeRecordsHoldNoDataAndTenRecordsHoldSeven) {
  // Slot 0 is the file's first record as stored: its id must not make a look-up hit.
  std::string filler = Record(table_rows::kSceneTable, 12);
  TFSceneTable three;
  // No data records leaves three in the file: the filler for slot 0 and the two key records.
  three.LoadFromBytes(WriteFile(table_rows::kSceneTable, {}, filler));
  EXPECT_EQ(three.Count, 0u);
  EXPECT_EQ(three.Records.Copy(0), filler);
  // 12 is the filler's own id, and 0 is the id of each empty slot; neither may be found.
  for (uint16_t id : {0, 1, 12, 65535}) EXPECT_EQ(three.RecordIndex(id), 0) << id;

  TFMapSw mapsThree;  // its index walks slot 0 too, which is still the miss record
  mapsThree.LoadFromBytes(WriteFile(table_rows::kMapSw, {}, Record(table_rows::kMapSw, 12)));
  EXPECT_EQ(mapsThree.Count, 0u);
  EXPECT_EQ(mapsThree.RecordIndex(12), 0);

  std::vector<std::string> seven;
  for (uint16_t id = 1; id <= 7; ++id) seven.push_back(Record(table_rows::kSceneTable, id * 10));
  const std::string file = WriteFile(table_rows::kSceneTable, seven);
  // Seven data records, plus slot 0 and two key records.
  ASSERT_EQ(file.size(), 10u * table_rows::kSceneTable.recordSize);
  TFSceneTable ten;
  ten.LoadFromBytes(file);
  ExpectRecords(ten, seven);
  EXPECT_EQ(ten.RecordIndex(70), 7);
  // The key records follow the seventh data record in the file, but they must not end up in slot
  // 8.
  EXPECT_EQ(ten.Records.Copy(8), std::string(table_rows::kSceneTable.recordSize, '\0'));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Scheme, DuplicateIdsLaterSlotWinsInTheIndexFirstInTheSortedList) {
  const TableRow& row = table_rows::kSceneTable;
  TFSceneTable table;
  table.LoadFromBytes(WriteFile(row, {Record(row, 5), Record(row, 9), Record(row, 5)}));
  // Slots 1 and 3 both hold id 5. The index keeps the later one, where the sorted list below
  // answers 1 for the same ids.
  EXPECT_EQ(table.RecordIndex(5), 3);
  EXPECT_EQ(table.RecordIndex(9), 2);
  EXPECT_EQ(table.RecordIndex(0), 0);

  // Records of four bytes with the id word at 2. The ids stand in slots 1 to 3; the zero ids in
  // slots 0, 4 and 5 must not be listed.
  TTableRecords records(4, 6);
  const uint16_t ids[] = {0, 5, 9, 5, 0, 0};
  for (uint32_t slot = 0; slot < 6; ++slot) records.SetWord(slot, 2, ids[slot]);
  TSortedIdList list;
  list.Build(records, 2);
  EXPECT_EQ(list.Find(records, 5), 1u);
  EXPECT_EQ(list.Find(records, 9), 2u);
  EXPECT_EQ(list.Find(records, 0), 0u);
  EXPECT_EQ(list.Find(records, 7), 0u);
  // Find checks the id in the record it lands on. It does not go on to slot 3, which still holds
  // 5, so the list has to be rebuilt after ids change.
  records.SetWord(1, 2, 6);  // the record no longer carries the id it was listed under
  EXPECT_EQ(list.Find(records, 5), 0u);
}

// The array scans and clears only as far as it was written: whatever way a record was written, far
// into a paged array, the index finds it and a clear takes it away.
TEST(TableRecords, EveryWayOfWritingIsSeenByTheIndexAndTheClear) {
  // Slot 3990 starts 399,000 bytes into the array, far from slot 1, which is also written, so an
  // array that tracks only its first writes would lose it.
  constexpr uint32_t kSize = 100, kCapacity = 4000, kSlot = 3990;
  using Write = void (*)(TTableRecords&);
  // Id 77 is written in four ways: through the setter, and through the memory that Record, Slots
  // and Data hand out, where the array cannot see the write itself.
  const struct {
    const char* name;
    Write write;
  } writers[] = {
      {"SetWord", [](TTableRecords& r) { r.SetWord(kSlot, 2, 77); }},
      {"Record", [](TTableRecords& r) { std::memcpy(r.Record(kSlot) + 2, "\x4D\x00", 2); }},
      {"Slots", [](TTableRecords& r) {
         // The run covers slots 3986 to 3990, so its fifth record, 400 bytes in, is kSlot; the id
         // word is 2 bytes further on.
         std::vector<uint8_t> run(size_t{kSize} * 5, 0);
         run[size_t{kSize} * 4 + 2] = 77;
         std::memcpy(r.Slots(kSlot - 4, 5), run.data(), run.size());
       }},
      {"Data", [](TTableRecords& r) { r.Data()[size_t{kSlot} * kSize + 2] = 77; }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.name);
    TTableRecords records(kSize, kCapacity);
    records.SetWord(1, 2, 5);
    w.write(records);
    // Giving back empty pages must spare the page that holds kSlot, whichever way it was written.
    records.GiveBackEmptyPages();
    TIdIndex index;
    index.Build(records, 1, 2);
    EXPECT_EQ(index.Find(5), 1);
    EXPECT_EQ(index.Find(77), kSlot);
    // Slot 1 lies below the cleared range and must stay. The index is built again, so the miss on
    // 77 speaks for the cleared records and not for an old index.
    records.ClearFrom(2);
    index.Build(records, 1, 2);
    EXPECT_EQ(index.Find(77), 0);
    EXPECT_EQ(records.Word(kSlot, 2), 0);
    EXPECT_EQ(index.Find(5), 1);
    records.Clear();
    EXPECT_EQ(records.Word(1, 2), 0);
  }
}

TEST_F(Scheme, AReloadWithFewerRecordsLeavesNoStaleIndex) {
  const TableRow& row = table_rows::kSceneTable;
  TFSceneTable table;
  table.LoadFromBytes(WriteFile(row, {Record(row, 5), Record(row, 9), Record(row, 7)}));
  ASSERT_EQ(table.RecordIndex(7), 3);
  // The second load holds one record, so 9 moves from slot 2 to slot 1, and ids 5 and 7 must be
  // gone although the same table object had them before.
  table.LoadFromBytes(WriteFile(row, {Record(row, 9)}));
  EXPECT_EQ(table.RecordIndex(9), 1);
  EXPECT_EQ(table.RecordIndex(5), 0);
  EXPECT_EQ(table.RecordIndex(7), 0);

  TTableRecords records(4, 4);
  // Id 5 moves from slot 1 to slot 3 and id 9 from slot 2 to slot 1. Building again must replace
  // the old list: entries added to it would make Size() 4 instead of 2.
  const uint16_t before[] = {0, 5, 9, 0}, after[] = {0, 9, 0, 5};
  for (uint32_t slot = 0; slot < 4; ++slot) records.SetWord(slot, 2, before[slot]);
  TSortedIdList list;
  list.Build(records, 2);
  for (uint32_t slot = 0; slot < 4; ++slot) records.SetWord(slot, 2, after[slot]);
  list.Build(records, 2);
  EXPECT_EQ(list.Size(), 2u);
  EXPECT_EQ(list.Find(records, 5), 3u);
  EXPECT_EQ(list.Find(records, 9), 1u);
}

TEST_F(Scheme, MissingUnreadableAndBadlyCompressedFilesShowTheirMessages) {
  testsupport::TempFolder folder;
  TFItem missing;
  missing.LoadDataFile(folder.Path());
  // The folder holds no Data folder yet. A missing file gives one message, in the dialog and in
  // the memo, and leaves a table that can still be asked and answers 0.
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Item_TW.dat檔不存在")});
  EXPECT_EQ(missing.RecordIndex(1), 0);
  EXPECT_EQ(missing.CheckValue, 0);
  EXPECT_TRUE(Memo1.Contains(B5("Item_TW.dat檔不存在")));

  dialogs.shown.clear();
  std::string garbage = WriteFile(table_rows::kNpc, {Record(table_rows::kNpc, 4)});
  // Damages one byte near the start of the compressed file, so unpacking fails. The message is the
  // error's own text followed by the suffix of the table.
  garbage[3] ^= 0x55;
  TFNpc npcs;
  npcs.LoadFromBytes(garbage);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Compressed data error" + B5(" <讀Npc_TW.dat檔錯誤>")});
  EXPECT_EQ(npcs.Count, 0u);
  EXPECT_EQ(npcs.RecordIndex(4), 0);

  dialogs.shown.clear();
  std::filesystem::create_directories(folder.Path() + "Data/Item_TW.dat");  // a folder in the file's place
  TFItem unreadable;
  unreadable.LoadDataFile(folder.Path());
  EXPECT_EQ(Shown(), std::vector<std::string>{"Unreadable file" + B5(" <讀Item_TW.dat檔錯誤>")});

  dialogs.shown.clear();
  TFSceneSet scenes;
  // One record of 51 bytes, where the two key records alone take 102.
  scenes.LoadFromBytes(std::string(51, '\x01'));  // not even the two key records
  EXPECT_EQ(Shown(), std::vector<std::string>{"Read beyond end of file" + B5(" <讀SceneSet_TW.dat檔錯誤>")});
}

TEST_F(Scheme, TablesAreFoundInTheProgramFolderWithoutRegardToCase) {
  testsupport::TempFolder folder;
  // The folder and file names differ in case from Data/Item_TW.dat, the path the table asks for.
  folder.WriteFile("DATA/item_tw.DAT", WriteFile(table_rows::kItem, {Record(table_rows::kItem, 77)}));
  folder.WriteFile("DATA/weapbody_tw.dat", WriteFile(table_rows::kWeapBody, {}));
  TFItem items;
  items.LoadDataFile(folder.Path());
  EXPECT_EQ(items.RecordIndex(77), 1);
  TFWeapBody looks;
  looks.LoadDataFile(folder.Path());
  // A table that did not find its file would have shown a message, so silence also proves that the
  // second file was found.
  EXPECT_TRUE(Shown().empty());
}

// A table assembled here: eight-byte records of an id word, a text of at most four bytes at 2 and
// one byte more, found through a sorted id list; no masks, so a file is its records as they stand
// (the text scrambled), then two key records.
constexpr TextField kSmallText[] = {{2, 4, false}};
TableRow SmallTable() {
  TableRow row;
  row.className = "TSmall";
  row.recordSize = 8;
  row.capacity = 8;
  row.index = IndexKind::SortedIdList;
  row.idOffset = 0;
  row.indexAfterError = true;
  row.decode = Decoding(nullptr, {}, false, kSmallText);
  row.texts.decodeFailure = "Small 解碼錯誤";
  return row;
}

// A record of the small table; "dbca" is "abcd" as stored.
std::string SmallRecord(uint16_t id, uint8_t length, const std::string& stored = "dbca") {
  std::string r(8, 'Z');
  PutU16(r, 0, id);
  PutU8(r, 2, length);
  r.replace(3, 4, stored);
  return r;
}

// Makes IndexOf public so that the tests can look ids up. The table refers to the row it is given,
// so the row must live at least as long.
struct SmallTableFile : TScrambledTable {
  explicit SmallTableFile(const TableRow& row) : TScrambledTable(row) {}
  using TScrambledTable::IndexOf;
};

// The 16 zero bytes are the two key records of eight bytes each; with no masks in this table their
// values change nothing.
std::string SmallFile(const std::string& slotZero, const std::vector<std::string>& records) {
  std::string file = slotZero;
  for (const std::string& r : records) file += r;
  return file + std::string(16, '\0');
}

TEST_F(Scheme, ATextLongerThanItsFieldIsKeptCutAndReadingGoesOn) {
  const TableRow row = SmallTable();
  // Lengths over 4 are cut to 4 whatever their size, and the text is still unscrambled over those
  // four bytes.
  const struct {
    uint8_t length;
    uint8_t keptLength;
  } cases[] = {{4, 4}, {5, 4}, {6, 4}, {255, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.length});
    SmallTableFile table(row);
    // The third record is there to show that the long length does not shift what follows. Its text
    // is built with an explicit size because it contains zero bytes.
    table.LoadFromBytes(SmallFile(SmallRecord(0, 0), {SmallRecord(10, 4), SmallRecord(20, c.length),
                                                      SmallRecord(30, 2, std::string("ba\0\0", 4))}));
    EXPECT_TRUE(Shown().empty());
    ASSERT_EQ(table.Count, 3u);
    EXPECT_EQ(table.Records.Copy(2), SmallRecord(20, c.keptLength, "abcd"));
    EXPECT_EQ(table.Records.Copy(3),
              SmallRecord(30, 2, std::string("ab\0\0", 4)));  // the record after it is read
    EXPECT_EQ(table.Records.Copy(2).back(), 'Z');             // the byte after the field untouched
  }
}

TEST_F(Scheme, ADecodeFailureEmptiesTheTable) {
  // Texts that do not fit the records are a table the client cannot read at all.
  static constexpr TextField kPastTheEnd[] = {{5, 4, false}};
  TableRow row = SmallTable();
  row.decode.texts = kPastTheEnd;
  SmallTableFile table(row);
  table.LoadFromBytes(SmallFile(SmallRecord(0, 0), {SmallRecord(10, 0)}));
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Small 解碼錯誤")});
  EXPECT_EQ(table.Count, 0u);
  // The record bytes are wiped as well as the count, so nothing half decoded is left in the slots.
  EXPECT_EQ(table.Records.Copy(1), std::string(8, '\0'));
}

// A scrambled file of nothing but zeros was blanked, no tool wrote it: the table stays empty and says
// so, with the read error's suffix where the table has no decode text of its own.
TEST_F(Scheme, AZeroFilledTableIsRefusedWithAMessage) {
  // HolidayTime is stored plain: its key rows are read and never used, so zeros are records.
  const TableRow* rows[] = {&table_rows::kCollect,     &table_rows::kBattleField, &table_rows::kStage,
                            &table_rows::kSkillTree1,  &table_rows::kSkillTree6,  &table_rows::kNpcStrengthen,
                            &table_rows::kChangeBody,  &table_rows::kAddExpStyle, &table_rows::kSwapItem,
                            &table_rows::kSwapRequire, &table_rows::kSceneSet};
  for (const TableRow* row : rows) {
    SCOPED_TRACE(row->path);
    dialogs.shown.clear();
    TScrambledTable table(*row);
    // Six records would hold three data records, so a count of 0 comes from the refusal and not
    // from a file that is too small.
    table.LoadFromBytes(std::string(size_t(row->recordSize) * 6, '\0'));
    EXPECT_EQ(table.Count, 0u);
    const std::string expected = row->texts.decodeFailure != nullptr
                                     ? B5(row->texts.decodeFailure)
                                     : "Decode error" + B5(row->texts.readSuffix);
    EXPECT_EQ(Shown(), std::vector<std::string>{expected});
  }
  dialogs.shown.clear();
  TScrambledTable collect(table_rows::kCollect);
  // The loop works out its expected text from the row; this one spells a whole message out.
  // Collect records are 21 bytes long.
  collect.LoadFromBytes(std::string(21 * 6, '\0'));
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Decode error <讀Collect_TW.dat檔錯誤>")});
}

TEST_F(Scheme, SortedListsMissOnIdZeroWhateverTheUndecodedSlotZeroHolds) {
  // Slot 0 is the file's first record as stored; slots past the count are empty, id 0.
  const struct {
    // In the second case slot 0 has the same id as record 2, and the look-up must still answer 2.
    // In the third, 99 occurs nowhere but in slot 0 and must miss.
    const char* name;
    uint16_t slotZeroId;
  } cases[] = {{"zero filler", 0}, {"filler with a real record's id", 20}, {"filler with an unused id", 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TableRow row = SmallTable();  // the table keeps a reference to its row
    SmallTableFile table(row);
    table.LoadFromBytes(SmallFile(SmallRecord(c.slotZeroId, 0), {SmallRecord(10, 0), SmallRecord(20, 0)}));
    const struct {
      uint16_t id;
      uint32_t slot;
    } lookUps[] = {{0, 0}, {10, 1}, {20, 2}, {99, 0}, {30, 0}};
    for (const auto& l : lookUps) EXPECT_EQ(table.IndexOf(l.id), l.slot) << "id " << l.id;
  }
}

TEST_F(Scheme, SizeChecksKeepWholeRecordsAndNeverWritePastTheArray) {
  const TableRow& item = table_rows::kItem;
  std::string body, error;
  ASSERT_TRUE(table_writer::EncodeRecords(item, {Record(item, 1), Record(item, 2)}, Keys(item), body, error));
  TFItem items;
  // Ten bytes are too few for another record of 421. The message is shown, but the two whole
  // records stay and are indexed.
  items.LoadFromBytes(table_writer::PackBody(item, body + std::string(10, '\x33'), Keys(item)));
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Item_TW.dat檔 Size錯誤")});
  EXPECT_EQ(items.Count, 2u);
  EXPECT_EQ(items.RecordIndex(2), 2);
  EXPECT_EQ(items.Records.Copy(3), std::string(421, '\0'));

  // Each table gets more records than it can hold. It shows its own message, keeps the records
  // that fit and drops the rest.
  const struct {
    const TableRow* row;
    size_t records;
    const char* message;
    uint32_t kept;
  } oversized[] = {
      {&table_rows::kNpc, 10001, "Npc資料檔格式錯誤", 10000},
      {&table_rows::kSceneSet, 4001, "SceneSet_TW.dat size 錯誤", 4000},
      {&table_rows::kNpcMemoir, 1601, "Npc_Memoir_TW.dat size 錯誤", 1600},
      {&table_rows::kMapSw, 60, "MapSw_TW.dat Size 錯誤", 50},
  };
  for (const auto& c : oversized) {
    SCOPED_TRACE(c.row->className);
    dialogs.shown.clear();
    // The writer gets a copy of the row with a larger capacity, so that it can write the oversized
    // file; the loader below uses the real row with its real limit.
    TableRow roomy = *c.row;
    roomy.capacity = 20000;
    std::vector<std::string> records;
    for (size_t i = 0; i < c.records; ++i) records.push_back(Record(*c.row, static_cast<uint16_t>(i + 1)));
    std::string file;
    ASSERT_TRUE(table_writer::WriteTable(roomy, records, Keys(roomy), file, error)) << error;
    SmallTableFile table(*c.row);
    table.LoadFromBytes(file);
    EXPECT_EQ(Shown(), std::vector<std::string>{B5(c.message)});
    EXPECT_EQ(table.Count, c.kept);
  }
}

TEST_F(Scheme, SizeFirstTablesRefuseAPartialRecordAndBuildNoIndex) {
  std::string file = WriteFile(table_rows::kMapSw, {Record(table_rows::kMapSw, 3)});
  TFMapSw maps;
  // One byte too many drops the whole table, where the item table above keeps its whole records
  // after the same kind of error.
  maps.LoadFromBytes(file + "x");
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("MapSw_TW.dat Size 錯誤")});
  EXPECT_EQ(maps.Count, 0u);
  EXPECT_EQ(maps.RecordIndex(3), 0);

  dialogs.shown.clear();
  TFGather gather;
  gather.LoadFromBytes(WriteFile(table_rows::kGather, {}) + "x");
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Gather_TW.dat size Error")});
}

TEST_F(Scheme, PlainRecordFilesKeepWhatWasReadBeforeAShortEnd) {
  const std::vector<std::string> records = {"abc", "def", "ghi"};
  TPlainRecordFile whole(3, 10);
  EXPECT_TRUE(whole.Read(table_writer::WritePlain(records), "!"));
  ASSERT_EQ(whole.Count(), 3u);
  // These files have no slot 0 and no key records, so records count from 0 and "ghi" is record 2.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole.Record(2)), 3), "ghi");

  std::string cut = table_writer::WritePlain(records);
  // The third record now lacks its last byte. Read fails, but the two records before it stay.
  cut.resize(cut.size() - 1);
  TPlainRecordFile shortFile(3, 10);
  EXPECT_FALSE(shortFile.Read(cut, " Error"));
  EXPECT_EQ(shortFile.Count(), 2u);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Read beyond end of file Error"});

  // With room for two records, the third is left out and the read still counts as a success.
  TPlainRecordFile capped(3, 2);
  EXPECT_TRUE(capped.Read(table_writer::WritePlain(records), "!"));
  EXPECT_EQ(capped.Count(), 2u);
}

}  // namespace
