// Loading the packed item and talk tables from memory against zlib inflating the same compressed
// bytes alone, the server's activity table filled into the activity list, item look-ups by random id, and masking forbidden words in a chat line against one
// boundary-aware search.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "characters/Player.h"
#include "missions/AchievementMgr.h"
#include "missions/LH_ActivitySceneList.h"
#include "missions/Read_PassDocument.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/LH_MailManage.h"
#include "social/LH_MailSelectList.h"
#include "tables/FActionList.h"
#include "tables/FItem.h"
#include "tables/FTaboo.h"
#include "tables/FTalk.h"
#include "tables/TableCodec.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter.h"
#include "trade/FGoodsSale.h"

namespace {

// Each benchmark times a table or list operation on input made up in memory beforehand, so no disk
// access enters the timings. Fixtures generate records from fixed seeds or counters and pack them
// the way the loader expects. The item, talk and mall data are also kept as a plain zlib stream,
// so a load can be read against the inflation it cannot avoid. Shared fixtures sit behind
// functions holding a static, built on the first call and handed out as const. Where a load or
// mask could quietly do nothing, a check after the loop turns the result into an error.
constexpr size_t kItems = 10000;

// Items with ids 1..10000 spread over 1..60000, short names and descriptions, a few set fields.
std::vector<std::string> ItemRecords() {
  // The fixed seed gives the same records on every run, so timings from different runs compare the
  // same bytes.
  std::mt19937 rng(11);
  std::vector<std::string> records;
  for (size_t i = 0; i < kItems; ++i) {
    std::string r(TFItem::kRecordSize, '\0');
    // Ids run 1, 7, 13 and so on up to 1 + 9999 * 6 = 59995, which still fits 16 bits. They are
    // unique and ascending, with five absent ids between neighbours.
    const uint16_t id = static_cast<uint16_t>(1 + i * 6);
    // The id is stored low byte first: record 100 has id 601, 0x0259, so byte 23 is 0x59 and byte
    // 24 is 0x02.
    r[23] = static_cast<char>(id);
    r[24] = static_cast<char>(id >> 8);
    const std::string name = "item" + std::to_string(i);
    // Strings are a length byte followed by the text. The replace swaps equal lengths, so the
    // record keeps its size and the fields behind stay at their offsets; the longest name,
    // item9999, ends at byte 8.
    r[0] = static_cast<char>(name.size());
    r.replace(1, name.size(), name);
    // The length is 20 to 119, so it fits the single length byte at 166. Random letters keep the
    // text from compressing to almost nothing, which would flatter the inflate.
    std::string text(20 + rng() % 100, 'x');
    for (char& c : text) c = static_cast<char>('a' + rng() % 26);
    r[166] = static_cast<char>(text.size());
    r.replace(167, text.size(), text);
    for (int at : {21, 22, 53, 54, 109, 122}) r[at] = static_cast<char>(rng() % 40);
    records.push_back(r);
  }
  return records;
}

// Holds the same table twice: packed as the loader takes it, and as the bare zlib stream for the
// inflate benchmark.
struct Fixture {
  std::string file;
  std::string zlibStream;  // the body once unscrambled: what the loader inflates
  size_t inflatedSize = 0;
  Fixture() {
    const TableRow& row = table_rows::kItem;
    std::string error;
    table_writer::WriteTable(row, ItemRecords(), table_writer::MakeKeyArea(row.recordSize, 3), file, error);
    // The key tail at the end of the file is not part of the compressed body, so it is cut off
    // before unscrambling.
    zlibStream = file.substr(0, file.size() - row.keyTail);
    // Runs as many rounds as the table's row asks for, each with the same pack parameters; a
    // change to the row carries over to the fixture by itself.
    for (int round = 0; round < row.packRounds; ++round)
      table_codec::UnscrambleBuffer(reinterpret_cast<uint8_t*>(zlibStream.data()), zlibStream.size(),
                                    row.pack);
    inflatedSize = kItems * row.recordSize;
  }
};

const Fixture& Data() {
  static const Fixture fixture;
  return fixture;
}

void BM_LoadItemTable(benchmark::State& state) {
  const Fixture& data = Data();
  TFItem items;
  std::string file;
  for (auto _ : state) {
    // Without a fresh copy the second pass would load bytes already unscrambled. The copy is
    // inside the loop and so is part of the measured time.
    file.assign(data.file);  // the file's bytes as read, which the load unscrambles in place
    items.LoadFromFile(&file);
    benchmark::DoNotOptimize(items.Count);
  }
  if (items.Count != kItems) state.SkipWithError("the item table did not load");
  // Counts inflated bytes, not packed ones, the same size that BM_Inflate works with.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.inflatedSize));
}
BENCHMARK(BM_LoadItemTable)->Unit(benchmark::kMillisecond);

void BM_Inflate(benchmark::State& state) {
  const Fixture& data = Data();
  bench_fixtures::InflateOnce(state, data.zlibStream, data.inflatedSize);
}
BENCHMARK(BM_Inflate)->Unit(benchmark::kMillisecond);

// The server's week of 300 activities (80/6): the block inflated into the table and the activity
// list filled from it, today's rows first and their names in the marquee.
void BM_RevActivityTable(benchmark::State& state) {
  // The library may call a benchmark function several times while it settles the iteration count;
  // the static keeps the packing to one time.
  static const std::string message = [] {
    // Weekdays cycle through 0 to 6, so every day gets 42 or 43 of the 300 rows and the weekday of
    // the run hardly matters. Names repeat after 40 rows.
    std::vector<TFActionList::rActivityInfo> week(300);
    for (size_t n = 0; n < week.size(); ++n)
      week[n] = {.MinLevel = uint16_t(n % 60), .WeekDay = uint8_t(n % 7), .StartTime = "20:00",
                 .Name = "Activity " + std::to_string(n % 40), .KindText = "kind", .Kind = uint8_t(n % 18)};
    return TFActionList::PackMessage(week);
  }();
  // The table is a global, so it is made anew here and released after the loop, leaving nothing
  // behind for other benchmarks.
  FActionList = std::make_unique<TFActionList>();
  TLH_ActivitySceneList window;
  for (auto _ : state) {
    window.RevActivityTable(message);
    benchmark::DoNotOptimize(window.ActivityList);
  }
  FActionList.reset();
}
BENCHMARK(BM_RevActivityTable)->Unit(benchmark::kMillisecond);

// A full mall catalogue: 65,536 goods records in categories 1..13, positions 1..100, as 66/6
// carries it; loading descrambles, inflates the 1,179,648 bytes and indexes them. Beside it the plain
// inflate of the same block.
struct CatalogueFixture {
  std::string message;
  std::string stream;
  CatalogueFixture() {
    std::vector<rGoodsSale> records(TFGoodsSale::kRecords);
    // Record 0 keeps its default values; filling starts at 1, and the highest number, 65535, is
    // what PackMessage receives as a 16-bit value.
    for (size_t n = 1; n < records.size(); ++n) {
      rGoodsSale& g = records[n];
      // The division comes first: n = 250 gives 2 % 13, category 3, and position 51 on the next
      // line. The pairs repeat every 1300 records, so about 50 goods share each category and
      // position.
      g.Category = uint8_t(1 + n / 100 % 13);
      g.Position = uint8_t(1 + n % 100);
      g.ItemId = uint16_t(1 + n % 3000);
      g.Quantity = 1;
      g.PriceSilver = uint16_t(n % 500);
    }
    message = TFGoodsSale::PackMessage(records, uint16_t(records.size() - 1));
    const std::string raw = TFGoodsSale::PackRecords(records);
    // compressBound gives the worst-case size for the buffer; compress2 then overwrites size with
    // the length really used, and the second resize trims the stream to it.
    uLongf size = compressBound(uLong(raw.size()));
    stream.resize(size);
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              uLong(raw.size()), 6);
    stream.resize(size);
  }
};

const CatalogueFixture& Catalogue() {
  static const CatalogueFixture f;
  return f;
}

void BM_IndexCatalogue(benchmark::State& state) {
  const CatalogueFixture& data = Catalogue();
  TFGoodsSale sale;
  for (auto _ : state) {
    sale.LoadCatalogue(data.message);
    // Reading one category's count makes the index's result count as used.
    benchmark::DoNotOptimize(sale.CategoryCount(7));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TFGoodsSale::kBlockSize));
}
BENCHMARK(BM_IndexCatalogue)->Unit(benchmark::kMillisecond);

void BM_InflateCatalogue(benchmark::State& state) {
  bench_fixtures::InflateOnce(state, Catalogue().stream, TFGoodsSale::kBlockSize);
}
BENCHMARK(BM_InflateCatalogue)->Unit(benchmark::kMillisecond);

// Two mail boxes of 100 records, each record its own zlib stream, read back and checked, then
// listed as the mail tab lists them: unread first, newest first.
void BM_LoadMailBoxes(benchmark::State& state) {
  TLH_MailManage source;
  for (int box = 0; box < 2; ++box)
    for (int i = 0; i < 100; ++i) {
      rMailRecord r;
      r.Date = 46000 + i;
      r.Name = "Sender" + std::to_string(i % 10);
      r.Subject = "Subject " + std::to_string(i);
      r.Body = std::string(size_t(200 + i), char('a' + i % 26));
      // Box 1 is all read. In box 0 every third mail is read, which leaves 34 read and 66 unread,
      // so both branches of the listing loop run.
      r.Read = uint8_t(box == 1 || i % 3 == 0);
      source.AddMail(box, r);
    }
  // The boxes are written out once, before timing, so the loop measures reading and listing only.
  const std::string files[2] = {source.BoxFileBytes(0), source.BoxFileBytes(1)};
  for (auto _ : state) {
    TLH_MailManage store;
    TLH_MailSelectList list;
    for (int box = 0; box < 2; ++box) {
      store.ReadBoxFile(box, files[box], 47000);
      // One list serves both boxes in turn, so it is emptied before each.
      list.Clear();
      int32_t unread = 0;
      const std::vector<rMailRecord>& records = store.Box(box);
      // Dates rise with the index, so walking backwards gives newest first. The index is signed
      // because it must reach -1 to end the loop; an empty box starts there and lists nothing.
      for (int32_t i = int32_t(records.size()) - 1; i >= 0; --i) {
        const rMailRecord& r = records[size_t(i)];
        // Unread mails go in at the next unread place, read ones at the end. In box 0, mail 99 is
        // read and appended, then 98 goes in at 0 and 97 at 1, above it. Each line keeps its
        // record index i, since its place in the list no longer tells it.
        if (r.Read == 0)
          list.InsertUnreadLine(unread++, r.Subject, i, r.Name, r.Date);
        else
          list.AddReadLine(r.Subject, i, r.Name, r.Date, true);
      }
    }
    benchmark::DoNotOptimize(list.LineCount() + store.UnreadCount());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 200));
}
BENCHMARK(BM_LoadMailBoxes)->Unit(benchmark::kMillisecond);

void BM_ItemLookup(benchmark::State& state) {
  TFItem items;
  items.LoadFromBytes(Data().file);
  std::mt19937 rng(5);
  // The ids are drawn before the loop so that the generator's cost is not timed.
  std::vector<uint16_t> ids(4096);
  for (uint16_t& id : ids) id = static_cast<uint16_t>(rng());  // about one in six present
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index only because the list has 4096 entries, a power of two; another
    // size needs another way to wrap.
    const uint16_t id = ids[i++ & 4095];
    // Two look-ups with the same id make up one counted item.
    benchmark::DoNotOptimize(items.MaxStack(id) + items.ItemClass(id));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ItemLookup);

// The pass window asks for the player's pass level every frame: a 200-level table, points at the top.
void BM_PassLevelOf(benchmark::State& state) {
  std::string file(4, '\0');
  file[0] = char(200);
  // Each level adds three bytes, the level, 100 and a zero. The braces build the string from
  // single characters, so the zero is kept where a C string would end.
  for (int level = 1; level <= 200; ++level) file += std::string{char(level), char(100), 0};
  TRD_PassDocMgr pass;
  pass.LoadLevels(file);
  // 199 steps of 100 points make 19900, within 16 bits.
  const uint16_t top = uint16_t(199 * 100);
  for (auto _ : state) {
    uint8_t level = 0;
    uint16_t rest = 0;
    benchmark::DoNotOptimize(pass.LevelOf(top, level, rest));
    benchmark::DoNotOptimize(level + rest);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PassLevelOf);

// ---- Talk lines and word filters -------------------------------------------------------------

constexpr size_t kTalkLines = 55000;

struct TalkFixture {
  std::string file;
  std::string zlibStream;
  size_t inflatedSize = kTalkLines * 258;
  TalkFixture() {
    std::mt19937 rng(17);
    std::vector<std::string> records;
    for (size_t i = 0; i < kTalkLines; ++i) {
      std::string r(258, '\0');
      // Ids run without gaps from 1 to 55000, so kTalkLines must stay below 65536 or they would
      // wrap and repeat.
      const uint16_t id = static_cast<uint16_t>(1 + i);
      r[1] = static_cast<char>(id);
      r[2] = static_cast<char>(id >> 8);
      std::string text(10 + rng() % 80, 'x');
      for (char& c : text) c = static_cast<char>('a' + rng() % 26);
      // The text is 10 to 89 bytes long and starts at byte 4, so it ends well inside the 258-byte
      // record.
      r[3] = static_cast<char>(text.size());
      r.replace(4, text.size(), text);
      records.push_back(r);
    }
    const TableRow& row = table_rows::kTalk;
    std::string error;
    table_writer::WriteTable(row, records, table_writer::MakeKeyArea(row.recordSize, 3), file, error);
    zlibStream = file;
    for (int round = 0; round < row.packRounds; ++round)
      table_codec::UnscrambleBuffer(reinterpret_cast<uint8_t*>(zlibStream.data()), zlibStream.size(),
                                    row.pack);
  }
};

const TalkFixture& Talk() {
  static const TalkFixture fixture;
  return fixture;
}

void BM_LoadTalkTable(benchmark::State& state) {
  const TalkFixture& data = Talk();
  size_t count = 0;
  for (auto _ : state) {
    TFTalk talk;  // the sorted id list is built once per table
    std::string file(data.file);
    talk.LoadFromFile(&file);
    // The table is gone at the end of each pass, so its count is carried out for the check below.
    count = talk.Count;
    // The look-up is inside the loop so that whatever the first one costs a new table is timed as
    // well.
    benchmark::DoNotOptimize(talk.RecordIndex(777));
  }
  if (count != kTalkLines) state.SkipWithError("the talk table did not load");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.inflatedSize));
}
BENCHMARK(BM_LoadTalkTable)->Unit(benchmark::kMillisecond);

void BM_InflateTalkBody(benchmark::State& state) {
  const TalkFixture& data = Talk();
  bench_fixtures::InflateOnce(state, data.zlibStream, data.inflatedSize);
}
BENCHMARK(BM_InflateTalkBody)->Unit(benchmark::kMillisecond);

// 2,500 forbidden words (two-character Big5 and Latin ones) and a 60-byte chat line holding two.
struct TabooFixture {
  TFTaboo taboo;
  std::string line;
  TabooFixture() {
    std::mt19937 rng(23);
    std::vector<std::string> records;
    for (size_t i = 0; i < 2500; ++i) {
      std::string word;
      // Even records are four-byte Big5 words, odd ones five Latin letters; the chat line below
      // relies on this.
      if (i % 2 == 0) {
        for (int c = 0; c < 2; ++c) {
          word += static_cast<char>(0xA4 + rng() % 0x20);
          // Second bytes fall in 0x40 to 0x7E, which overlaps the ASCII letters, so a bytewise
          // search could match in the middle of a character.
          word += static_cast<char>(0x40 + rng() % 0x3F);
        }
      } else {
        for (int c = 0; c < 5; ++c) word += static_cast<char>('a' + rng() % 26);
      }
      std::string r(31, '\0');
      r[0] = static_cast<char>(word.size());
      r.replace(1, word.size(), word);
      records.push_back(r);
    }
    std::string file, error;
    table_writer::WriteTable(table_rows::kTaboo, records, table_writer::MakeKeyArea(31, 5), file, error);
    Memo1.Clear();
    taboo.LoadFromBytes(file);
    // Record 1800 is even and 2201 odd, hence the lengths 4 and 5; substr starts at 1 to skip the
    // length byte. Other picks must keep this parity.
    const std::string first = records[1800].substr(1, 4), second = records[2201].substr(1, 5);
    line = "Hello " + first + " there, what a " + second + " day it is";
    // The sentence is 40 bytes long, so 20 dots bring it to 60.
    line.resize(60, '.');
  }
};

const TabooFixture& Taboo() {
  static const TabooFixture fixture;
  return fixture;
}

void BM_MaskTabooWords(benchmark::State& state) {
  const TabooFixture& data = Taboo();
  std::string masked;
  for (auto _ : state) {
    masked = data.taboo.MaskTabooWords(data.line);
    benchmark::DoNotOptimize(masked.data());
  }
  // An unchanged line would mean the words were not loaded or not found, and the timing would be
  // of a search without replacement.
  if (masked == data.line) state.SkipWithError("nothing was masked");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_MaskTabooWords)->Unit(benchmark::kMicrosecond);

void BM_AnsiPos(benchmark::State& state) {
  const TabooFixture& data = Taboo();
  const std::string word = data.taboo.Word(2202);
  for (auto _ : state) benchmark::DoNotOptimize(rtl::AnsiPos(word, data.line));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_AnsiPos);

// A book's worth of unreached counter achievements: every counter list of ten judged once, as the
// achievement book does when it opens.
void BM_JudgeAll(benchmark::State& state) {
  // Player is a global that may already exist; it is made only when absent and stays for later
  // calls.
  if (!Player) Player = std::make_unique<TPlayer>();
  AchievementMgr mgr;
  uint16_t id = 1;
  for (int counter = 1; counter <= JudgeAchieve::kCounters; ++counter) {
    // The id goes up with n but is not reset per counter, so ids stay distinct across lists:
    // counter 2 starts at 11.
    for (int n = 0; n < 10; ++n, ++id) {
      rAchievement r;
      r.Id = id;
      r.Tag = 2;
      r.SubTag = 1;
      r.Order = uint8_t(n);
      r.Kind = 3;
      r.CounterId = counter;
      r.Op = 3;
      r.Target = 1000;
      mgr.Judge.Add(3, r);
    }
  }
  for (auto _ : state) mgr.JudgeAll();
  // One item is one achievement judged, ten for each counter.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * JudgeAchieve::kCounters * 10);
}
BENCHMARK(BM_JudgeAll)->Unit(benchmark::kMicrosecond);

}  // namespace
