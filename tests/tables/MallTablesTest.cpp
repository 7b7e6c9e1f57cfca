/*
 * Builds table files and message payloads byte by byte, loads them into the store, limit, counter,
 * fight-soul and lucky-bag tables, and checks the lookups and the messages shown. The helpers
 * append fields to a buffer in file order, so a field's offset follows from the calls before it.
 * The counter tests share a fixture that loads five counters and fills the global text table their
 * names come from. The lucky-bag tests compress pages of records and check which record number
 * each bag lands on.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Big5Text.h"
#include "support/ShellFixture.h"
#include "tables/CalcFixture.h"
#include "tables/FBlissBag.h"
#include "tables/MallLimit.h"
#include "tables/RD_FightSoulMgr.h"
#include "tables/RoleCountRd.h"
#include "tables/StoreValueData.h"
#include "tables/TextDataManager.h"
#include "widgets/CY_MsgFlash.h"

using namespace tables_test;

namespace {

// Little-endian fields appended one after another, as the files lay them out.
struct Bytes {
  std::string s;
  Bytes& u8(uint32_t v) {
    // The cast keeps just the low eight bits of a wider value.
    s += static_cast<char>(v);
    return *this;
  }
  // The shift binds tighter than the mask: 0x1234 goes out as 0x34, then 0x1234 >> 8 & 0xFF =
  // 0x12.
  Bytes& u16(uint32_t v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
  Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& raw(const std::string& r) {
    s += r;
    return *this;
  }
};

using MallTables = TablesTest;

// A store-value record: category, amount, price, item, counter and badge; the other fields hold
// fixed bytes so a shifted read shows.
Bytes& Offer(Bytes& b, uint8_t category, uint16_t amount, uint32_t price, uint16_t item, uint16_t counter,
             uint8_t badge) {
  // The fields add up to 19 bytes: price at offset 4, item at 8, its count of 2 at 10, counter at
  // 16 and badge at 18. The fixed values at 11, 13 and 15 are read back through Word11, Word13 and
  // Byte15.
  return b.u8(category)
      .u8(0xA1)
      .u16(amount)
      .u32(price)
      .u16(item)
      .u8(2)
      .u16(0xB2B3)
      .u16(0xC4C5)
      .u8(0xD6)
      .u16(counter)
      .u8(badge);
}

TEST_F(MallTables, StoreValueOffersByCategoryAndList) {
  Bytes b;
  b.u32(4);
  Offer(b, 3, 100, 30, 0, 0, 1);
  Offer(b, 3, 6001, 990, 1234, 17, 255);
  Offer(b, 2, 300, 90, 0, 0, 2);
  Offer(b, 3, 500, 150, 0, 0, 10);
  TStoreValueData data;
  data.LoadFromBytes(b.s);
  ASSERT_EQ(data.Count, 4u);
  const rStoreValue& second = data.Records[1];
  EXPECT_EQ(second.Amount, 6001);
  EXPECT_EQ(second.Price, 990u);
  EXPECT_EQ(second.ItemId, 1234);
  EXPECT_EQ(second.ItemCount, 2);
  EXPECT_EQ(second.Word11, 0xB2B3);
  EXPECT_EQ(second.Word13, 0xC4C5);
  EXPECT_EQ(second.Byte15, 0xD6);
  EXPECT_EQ(second.CounterId, 17);

  auto numbers = [&](uint8_t category, int list) {
    std::vector<uint32_t> n;
    // The local keeps the result alive for the whole loop; calling value() on a temporary in the
    // range-for would not do so before C++23.
    const auto offers = data.GetOffers(category, list);
    for (const TSoreValueObj& o : offers.value()) n.push_back(o.RecordNo);
    return n;
  };
  // Record numbers start at 0 and list numbers at 1. Of the category 3 offers, records 0 and 3
  // fall in list 1, in file order, and record 1 in list 2.
  EXPECT_EQ(numbers(3, 1), (std::vector<uint32_t>{0, 3}));
  EXPECT_EQ(numbers(3, 2), (std::vector<uint32_t>{1}));
  EXPECT_EQ(numbers(2, 1), (std::vector<uint32_t>{2}));
  // A list number without offers still gives a value, an empty one. A table with no records gives
  // no value at all, which the last check of this test covers.
  EXPECT_TRUE(numbers(3, 3).empty());
  EXPECT_TRUE(numbers(3, 0).empty());
  EXPECT_TRUE(Shown().empty());

  TStoreValueData empty;
  empty.LoadFromBytes(Bytes().u32(0).s);
  EXPECT_FALSE(empty.GetOffers(3, 1).has_value());
}

TEST_F(MallTables, PlainFilesCheckTheirCountsAgainstTheFile) {
  // A count of 1000 with one record: one record kept, the file's own name in the message.
  Bytes store;
  store.u32(1000);
  Offer(store, 3, 100, 30, 0, 0, 1);
  TStoreValueData data;
  data.LoadFromBytes(store.s);
  EXPECT_EQ(data.Count, 1u);
  TStoreValueData missing;
  missing.LoadFromBytes(std::nullopt);

  TMallLimit limits(1);
  // This count times six bytes a record is far above what 32 bits can hold, so the bound has to
  // come from the bytes present: six, which is one record.
  limits.LoadFromBytes(Bytes().u32(0x7FFFFFFF).u16(5).u16(6).u16(7).s);
  EXPECT_EQ(limits.Records.size(), 1u);

  TRD_FightSoulMgr souls;
  // Three souls are announced but only 32 bytes follow, enough for one.
  souls.LoadSouls(Bytes().u32(3).raw(std::string(32, '\1')).s);
  EXPECT_EQ(souls.SoulCount(), 1u);
  // The messages come in the order of the loads above. A short file gives the read error with its
  // name, while std::nullopt stands for a file that isn't there and gives its own text.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Read beyond end of fileRead StoreValue_C.dat Error",
                                               B5("StoreValue_C.Dat檔不存在"),
                                               "Read beyond end of fileRead MallLimit_C.dat Error",
                                               "Read beyond end of fileRead BattleSoul_C.dat Error"}));
}

TEST_F(MallTables, MallLimitLooksUpNonZeroIds) {
  TMallLimit limits(1);
  // The file holds a record with id 0 and two with id 501. Looking up 0 must still give the empty
  // record, and 501 must give the first match, counter 12 with limit 5, not 13 with 6.
  limits.LoadFromBytes(Bytes().u32(3).u16(0).u16(9).u16(9).u16(501).u16(12).u16(5).u16(501).u16(13).u16(6).s);
  const struct {
    uint16_t id;
    rMallLimit want;
  } cases[] = {{0, {}}, {501, {501, 12, 5}}, {502, {}}};
  for (const auto& c : cases) {
    const rMallLimit r = limits.GetRecord(c.id);
    EXPECT_EQ(std::tie(r.ItemId, r.CounterId, r.Limit),
              std::tie(c.want.ItemId, c.want.CounterId, c.want.Limit))
        << c.id;
  }
  // The constructor argument picks the file: 1 to 3 each have a path, and 4 gives an empty name.
  EXPECT_EQ(TMallLimit(1).FileName(), "Data\\MallLimit_C.dat");
  EXPECT_EQ(TMallLimit(2).FileName(), "LoadData\\MallLimit_S.dat");
  EXPECT_EQ(TMallLimit(3).FileName(), "DBData\\MallLimit_S.dat");
  EXPECT_EQ(TMallLimit(4).FileName(), "");

  testsupport::TempFolder folder;
  // The file is written with a forward slash although FileName() uses a backslash, and the load
  // must find it all the same.
  folder.WriteFile("Data/MallLimit_C.dat", Bytes().u32(1).u16(77).u16(1).u16(2).s);
  TMallLimit fromFolder(1);
  fromFolder.LoadDataFile(folder.Path());
  EXPECT_EQ(fromFolder.GetRecord(77).Limit, 2);
}

Bytes& Counter(Bytes& b, uint16_t id, uint32_t limit, uint8_t reset, uint16_t text) {
  // One counter takes 13 bytes: id 2, limit 4, value 4, reset kind 1 and text id 2.
  return b.u16(id).u32(limit).u32(0x01020304).u8(reset).u16(text);
}

// Fixture with five counters and the texts for their names and notices. Reset kind 1 is shared by
// counters 7, 9 and the one without an id, kind 2 belongs to 8 and kind 3 to 4000. Text ids 0, 902
// and 903 have no entry in the text table.
class RoleCounters : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    Bytes b;
    b.u32(5);
    Counter(b, 7, 0, 1, 900);
    Counter(b, 8, 50, 2, 901);
    Counter(b, 9, 10, 1, 0);
    Counter(b, 4000, 1, 3, 902);
    Counter(b, 0, 99, 1, 903);  // a counter without an id
    counters.LoadFromBytes(b.s);
    // CounterName and ShowGain draw their words from this global table, so it has to be filled
    // before a test body runs.
    TextData = std::make_unique<TextDataManager>();
    Bytes texts;
    texts.u32(4);
    for (const auto& [id, text] : std::vector<std::pair<uint32_t, std::string>>{
             {900, "銀兩"}, {901, "聲望"}, {4509, "%s 增加了 %d"}, {4510, "%s 減少 %d %s %d"}}) {
      // The length word counts bytes, not characters. The literals go in without B5, while the
      // lookups are expected to return B5 text.
      texts.u32(id).u16(static_cast<uint32_t>(text.size())).raw(text);
    }
    TextData->LoadFromBytes(texts.s);
  }
  void TearDown() override {
    // The global would otherwise outlive this test and still be set for the next one.
    TextData.reset();
    TablesTest::TearDown();
  }
  TRoleCountRd counters;
};

TEST_F(RoleCounters, LookUpsByCounterId) {
  EXPECT_EQ(counters.Count, 5u);
  const rRoleCount r = counters.GetRecord(8);
  EXPECT_EQ(r.Limit, 50u);
  EXPECT_EQ(r.Value, 0x01020304u);
  EXPECT_EQ(r.TextId, 901);
  // An absent id gives a record of zeros, so Id 0 is how a caller sees the miss.
  EXPECT_EQ(counters.GetRecord(5).Id, 0);
  const struct {
    uint16_t id;
    int64_t value;
    bool within;
  } limits[] = {{7, 2147483647, true}, {7, 2147483648LL, false}, {8, 50, true},
                {8, 51, false},        {4000, 1, true},          {123, 2147483647, true}};
  for (const auto& c : limits)
    EXPECT_EQ(counters.WithinLimit(c.id, c.value), c.within) << c.id << " " << c.value;
  EXPECT_EQ(counters.CounterLimit(8), 50u);
  EXPECT_EQ(counters.CounterLimit(123), 0u);
  EXPECT_EQ(counters.CounterName(7), B5("銀兩"));
  EXPECT_EQ(counters.CounterName(123), "");
  EXPECT_TRUE(TRoleCountRd::IsValidId(1) && TRoleCountRd::IsValidId(4000));
  EXPECT_FALSE(TRoleCountRd::IsValidId(0) || TRoleCountRd::IsValidId(4001));
}

TEST_F(RoleCounters, ResetKindClearsItsCountersOnly) {
  // Values are indexed by counter id, so 4001 entries are needed for id 4000 to have a place.
  std::vector<int32_t> values(4001, 5);
  counters.ResetKind(1, values);
  EXPECT_EQ(values[7], 0);
  EXPECT_EQ(values[9], 0);
  EXPECT_EQ(values[8], 5);
  EXPECT_EQ(values[0], 5);  // the counter without an id is in the list, but not a counter
  counters.ResetKind(3, values);
  EXPECT_EQ(values[4000], 0);
  // No counter has kind 4, and the call must leave the other lists as they were. Kinds[0] belongs
  // to kind 1.
  counters.ResetKind(4, values);
  EXPECT_EQ(counters.Kinds[0].Count, 3u);
  EXPECT_EQ(counters.Kinds[0].Ids, (std::vector<uint16_t>{7, 9, 0}));
}

TEST_F(RoleCounters, AtMostFourThousandCountersAreKept) {
  Bytes b;
  b.u32(4001);
  // Ids run from 1 to 4001, so id and record number agree, and the last record is the one left
  // out, without a message.
  for (uint32_t i = 1; i <= 4001; ++i) Counter(b, static_cast<uint16_t>(i), 0, 1, 0);
  TRoleCountRd many;
  many.LoadFromBytes(b.s);
  EXPECT_EQ(many.Count, 4000u);
  EXPECT_EQ(many.GetRecord(4000).Id, 4000);
  EXPECT_EQ(many.GetRecord(4001).Id, 0);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(RoleCounters, GainNotice) {
  using calc_test::Item;
  // The flags decide whose name opens a kind 3 notice: 0x08 and 0x80 name the general, 0x01 the
  // player. Items 304 and 305 have main effects outside 1 to 255, and 256 would become 0 if it
  // were cut to the hook's eight-bit code.
  FItem = calc_test::Items({
      {.id = 301, .main = 28, .flags = 0x08},
      {.id = 302, .main = 28, .flags = 0x80},
      {.id = 303, .main = 28, .flags = 0x01},
      {.id = 304, .main = 0},
      {.id = 305, .main = 256},
  });
  MsgFlash = std::make_unique<TCY_MsgFlash>();
  RoleCountHooks.EffectKindName = [](uint8_t code) { return code == 28 ? B5("力量") : std::string("?"); };
  RoleCountHooks.PlayerName = [] { return B5("小明"); };
  const struct {
    const char* what;
    std::string payload;
    const char* notice;
  } cases[] = {
      {"kind 1", Bytes().u8(12).u8(1).u16(7).u16(30).s, "銀兩 增加了 30"},
      // A template with more directives than arguments prints nothing for them.
      {"kind 2", Bytes().u8(12).u8(2).u16(8).u16(4).s, "聲望 減少 4  "},
      {"kind 1 of an absent counter", Bytes().u8(12).u8(1).u16(99).u16(3).s, " 增加了 3"},
      {"kind 3, general item", Bytes().u8(12).u8(3).u16(301).u16(5).s, "出戰武將 力量 提升 5 點"},
      {"kind 3, general item by 0x80", Bytes().u8(12).u8(3).u16(302).u16(6).s, "出戰武將 力量 提升 6 點"},
      {"kind 3, player item", Bytes().u8(12).u8(3).u16(303).u16(7).s, "小明 力量 提升 7 點"},
      {"kind 3 without a main effect", Bytes().u8(12).u8(3).u16(304).u16(7).s, ""},
      {"kind 3 with an effect past 255", Bytes().u8(12).u8(3).u16(305).u16(7).s, ""},
      {"kind 3 of an absent item", Bytes().u8(12).u8(3).u16(399).u16(7).s, ""},
      {"kind 4", Bytes().u8(12).u8(4).u16(7).u16(7).s, ""},
      {"cut short", Bytes().u8(12).u8(1).s, " 增加了 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the count of one message below would include those of earlier cases.
    MsgFlash->Messages.clear();
    EXPECT_EQ(counters.ShowGain(c.payload), B5(c.notice));
    // An empty result also means that nothing was put on the screen list.
    if (*c.notice == '\0') {
      EXPECT_TRUE(MsgFlash->Messages.empty());
      continue;
    }
    ASSERT_EQ(MsgFlash->Messages.size(), 1u);
    const rMsgFlash& line = MsgFlash->Messages[0];
    EXPECT_EQ(line.Text, B5(c.notice));
    EXPECT_EQ(std::tie(line.FontSize, line.Color, line.OutlineColor),
              std::make_tuple(uint8_t{16}, 0u, 0xFFFFFFu));
  }
  // The hooks, the message list and the item table are globals, so they are emptied for the tests
  // that follow.
  RoleCountHooks = {};
  MsgFlash.reset();
  FItem.reset();
}

TEST_F(MallTables, FightSoulsAndLevels) {
  Bytes souls;
  souls.u32(3);
  auto soul = [&](uint16_t a, uint16_t b, uint16_t c) {
    // A soul record is 32 bytes with three 16-bit values at offsets 9, 11 and 13, low byte first.
    // The filler is not zero, so a read at a wrong offset can't pass for an empty value.
    std::string r(32, '\x11');
    for (auto [at, v] : {std::pair{9, a}, {11, b}, {13, c}}) {
      r[at] = static_cast<char>(v);
      r[at + 1] = static_cast<char>(v >> 8);
    }
    souls.raw(r);
  };
  soul(5, 5, 5);
  soul(5, 5, 6);
  soul(0, 0, 0);
  Bytes levels;
  levels.u32(2).raw(std::string(43, 'a')).raw(std::string(43, 'b'));
  TRD_FightSoulMgr mgr;
  mgr.LoadSouls(souls.s);
  mgr.LoadLevels(levels.s);
  std::string r;
  // Record numbers start at 1 for souls and levels alike, so 0 and one past the last are both
  // refused.
  EXPECT_FALSE(mgr.GetSoulRecord(0, r));
  EXPECT_TRUE(mgr.GetSoulRecord(3, r));
  EXPECT_EQ(r.size(), 32u);
  EXPECT_FALSE(mgr.GetSoulRecord(4, r));
  EXPECT_TRUE(mgr.GetLevelRecord(2, r));
  EXPECT_EQ(r, std::string(43, 'b'));
  EXPECT_FALSE(mgr.GetLevelRecord(3, r));
  // A soul counts as single-effect when its three values are equal and not zero: 5, 5, 5 does,
  // while 5, 5, 6 and 0, 0, 0 do not. An absent record gives false.
  EXPECT_TRUE(mgr.IsSingleEffectSoul(1));
  EXPECT_FALSE(mgr.IsSingleEffectSoul(2));
  EXPECT_FALSE(mgr.IsSingleEffectSoul(3));
  EXPECT_FALSE(mgr.IsSingleEffectSoul(4));

  testsupport::TempFolder folder;
  folder.WriteFile("Data/BattleSoul_C.dat", souls.s);
  const TRD_FightSoulMgr loaded(folder.Path());  // the level file is missing: silent
  EXPECT_EQ(loaded.SoulCount(), 3u);
  EXPECT_EQ(loaded.LevelCount(), 0u);
  EXPECT_TRUE(Shown().empty());
}

// A lucky-bag record of one bag: its id and the free slots it needs.
std::string Bag(uint16_t id, uint8_t slots) {
  std::string r(221, '\0');
  r[0] = static_cast<char>(id);
  r[1] = static_cast<char>(id >> 8);
  r[3] = static_cast<char>(slots);
  // Marks the last of the 221 bytes, so comparing whole records shows a lost tail.
  r[220] = '\x7E';
  return r;
}

std::string Deflate(const std::string& plain) {
  // compressBound gives the worst-case size for the buffer. compress then overwrites size with the
  // length it really used, and the resize below cuts the string to that.
  uLongf size = compressBound(plain.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
           plain.size());
  out.resize(size);
  return out;
}

std::string Page(uint16_t page, uint16_t perPage, uint16_t total, const std::string& records,
                 int lengthChange = 0) {
  const std::string z = Deflate(records);
  // An 11-byte head comes before the zlib stream: the byte 122, page, records per page, total and
  // stream length. A lengthChange other than 0 makes that length disagree with the bytes that
  // follow.
  return Bytes()
      .u8(122)
      .u16(page)
      .u16(perPage)
      .u16(total)
      .u32(static_cast<uint32_t>(z.size() + lengthChange))
      .raw(z)
      .s;
}

std::string Bags(uint16_t firstId, int n) {
  std::string s;
  // Ids and slot counts rise together: with a first id of 500, bag 503 needs 4 slots.
  for (int i = 0; i < n; ++i) s += Bag(static_cast<uint16_t>(firstId + i), static_cast<uint8_t>(i + 1));
  return s;
}

TEST(LuckyBags, PagesFillTheirRecords) {
  TFBlissBag bags;
  // Page 2 at 10 per page starts at record (2 - 1) * 10 + 1 = 11, so bags 500 to 509 fill records
  // 11 to 20. Count is the announced total of 25, not the number received.
  bags.ReceivePage(Page(2, 10, 25, Bags(500, 10)));
  EXPECT_EQ(bags.Count, 25u);
  EXPECT_EQ(bags.RecordIndex(500), 11u);
  EXPECT_EQ(bags.RecordIndex(509), 20u);
  EXPECT_EQ(bags.GetNeedSlots(503), 4);
  EXPECT_EQ(bags.GetRecord(509), Bag(509, 10));
  EXPECT_EQ(bags.GetRecord(510), std::string(221, '\0'));
  EXPECT_EQ(bags.GetNeedSlots(510), 0);
  EXPECT_EQ(bags.RecordIndex(0), 1u);  // records 1..10 are still empty, id 0
}

TEST(LuckyBags, OddPagesStoreOnlyWholeRecordsInsideTheTable) {
  const struct {
    const char* what;
    std::string payload;
    uint32_t count;
    std::vector<std::pair<uint16_t, uint32_t>> found;  // bag id, record number (0 absent)
  } cases[] = {
      {"page 0 stores nothing", Page(0, 10, 10, Bags(500, 10)), 10, {{500, 0}}},
      {"0 records per page", Page(1, 0, 10, Bags(500, 10)), 10, {{500, 0}}},
      {"more records than the page holds", Page(1, 2, 10, Bags(500, 3)), 10, {{501, 2}, {502, 0}}},
      {"a part record is dropped",
       Page(1, 3, 10, Bags(500, 2) + std::string(100, 'x')),
       10,
       {{501, 2}, {0x7878, 0}}},
      {"the last page reaches past 3500",
       Page(319, 11, 3500, Bags(500, 11)),
       3500,
       {{500, 3499}, {501, 3500}, {502, 0}}},
      {"the total is clamped", Page(1, 1, 60000, Bags(500, 1)), 3500, {{500, 1}}},
      {"a damaged stream", Bytes().u8(122).u16(1).u16(1).u16(10).u32(8).raw("garbage!").s, 0, {}},
      {"a length past the message", Page(1, 1, 10, Bags(500, 1), 1), 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFBlissBag bags;
    bags.ReceivePage(c.payload);
    EXPECT_EQ(bags.Count, c.count);
    for (const auto& [id, record] : c.found) EXPECT_EQ(bags.RecordIndex(id), record) << id;
  }
}

TEST(LuckyBags, TheLeftoverFileIsDeleted) {
  testsupport::TempFolder folder;
  folder.WriteFile("data/blissbag_tw.DAT", "old");
  folder.WriteFile("BlissBag_TW.dat", "not ours");
  // Constructing the table is what deletes the file in the data folder; the similarly named one in
  // the root must stay.
  TFBlissBag bags(folder.Path());
  EXPECT_FALSE(std::ifstream(folder.Path() + "data/blissbag_tw.DAT").good());
  EXPECT_TRUE(std::ifstream(folder.Path() + "BlissBag_TW.dat").good());
}

}  // namespace
