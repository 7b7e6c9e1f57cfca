// Loading the packed item table from memory against zlib inflating the same compressed bytes alone,
// and item look-ups by random id.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/MemoLines.h"
#include "tables/FItem.h"
#include "tables/TableCodec.h"
#include "tables/TableRows.h"
#include "tables/TableWriter.h"

namespace {

constexpr size_t kItems = 10000;

// Items with ids 1..10000 spread over 1..60000, short names and descriptions, a few set fields.
std::vector<std::string> ItemRecords() {
  std::mt19937 rng(11);
  std::vector<std::string> records;
  for (size_t i = 0; i < kItems; ++i) {
    std::string r(TFItem::kRecordSize, '\0');
    const uint16_t id = static_cast<uint16_t>(1 + i * 6);
    r[23] = static_cast<char>(id);
    r[24] = static_cast<char>(id >> 8);
    const std::string name = "item" + std::to_string(i);
    r[0] = static_cast<char>(name.size());
    r.replace(1, name.size(), name);
    std::string text(20 + rng() % 100, 'x');
    for (char& c : text) c = static_cast<char>('a' + rng() % 26);
    r[166] = static_cast<char>(text.size());
    r.replace(167, text.size(), text);
    for (int at : {21, 22, 53, 54, 109, 122}) r[at] = static_cast<char>(rng() % 40);
    records.push_back(r);
  }
  return records;
}

struct Fixture {
  std::string file;
  std::string zlibStream;  // the body once unscrambled: what the loader inflates
  size_t inflatedSize = 0;
  Fixture() {
    const TableRow& row = table_rows::kItem;
    std::string error;
    table_writer::WriteTable(row, ItemRecords(), table_writer::MakeKeyArea(row.recordSize, 3), file, error);
    zlibStream = file.substr(0, file.size() - row.keyTail);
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
  for (auto _ : state) {
    items.LoadFromBytes(data.file);
    benchmark::DoNotOptimize(items.Count);
  }
  if (items.Count != kItems) state.SkipWithError("the item table did not load");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.inflatedSize));
}
BENCHMARK(BM_LoadItemTable)->Unit(benchmark::kMillisecond);

void BM_Inflate(benchmark::State& state) {
  const Fixture& data = Data();
  std::vector<uint8_t> out(data.inflatedSize);
  for (auto _ : state) {
    uLongf size = static_cast<uLongf>(out.size());
    uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(data.zlibStream.data()),
               static_cast<uLong>(data.zlibStream.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.inflatedSize));
}
BENCHMARK(BM_Inflate)->Unit(benchmark::kMillisecond);

void BM_ItemLookup(benchmark::State& state) {
  TFItem items;
  items.LoadFromBytes(Data().file);
  std::mt19937 rng(5);
  std::vector<uint16_t> ids(4096);
  for (uint16_t& id : ids) id = static_cast<uint16_t>(rng());  // about one in six present
  size_t i = 0;
  for (auto _ : state) {
    const uint16_t id = ids[i++ & 4095];
    benchmark::DoNotOptimize(items.MaxStack(id) + items.ItemClass(id));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ItemLookup);

}  // namespace
