// The hot-key bar's 40/1 and the item tooltip over any bytes: the input's first byte gives the
// length of a 40/1 payload (from its sub-code) the bar restores; the next 421 bytes are one item
// table record (its id forced to 1), the 49 after them the hovered item's record (item 1), the
// rest gem records' sockets point at. Every slot and line stays inside the bar and the window.
// ctest runs: 200
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "characters/Player.h"
#include "driver/FuzzScreen.h"
#include "hud/Se_HotKeyForm.h"
#include "hud/Se_PopInfoForm.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/TableRows.h"
#include "tables/TableWriter.h"
#include "widgets/Se_ItemImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Screen screen;
  static const bool ready = [] {
    Player = std::make_unique<TPlayer>();
    Calculator = std::make_unique<TCalculator>();
    return true;
  }();
  (void)ready;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const size_t barLength = in.empty() ? 0 : std::min<size_t>(uint8_t(in[0]), in.size() - 1);
  const std::string bar = "\x01" + std::string(in.substr(in.empty() ? 0 : 1, barLength));
  in = in.substr(std::min(in.size(), 1 + barLength));
  std::string record(table_rows::kItem.recordSize, '\0');
  std::copy_n(in.begin(), std::min(in.size(), record.size()), record.begin());
  record[23] = 1, record[24] = 0;
  in = in.substr(std::min(in.size(), record.size()));
  std::string file, error;
  if (table_writer::WriteTable(table_rows::kItem, {record}, table_writer::MakeKeyArea(record.size(), 7), file,
                               error)) {
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(file);
  }
  TSe_HotKeyForm hotKeys;
  hotKeys.ClearAll();
  hotKeys.RestoreSlots(bar);
  hotKeys.Refresh();
  hotKeys.Paint();
  TSe_PopInfoForm tip;
  TSe_ItemImage icon(nullptr);
  icon.SetPosition(int32_t(size % 200), int32_t(size % 150));
  icon.SetSize(32, 32);
  std::copy_n(in.begin(), std::min<size_t>(in.size(), TSe_ItemImage::kRecordSize), icon.Record);
  icon.Record[0] = 1, icon.Record[1] = 0;
  icon.SlotKind = uint8_t(size % 40);
  tip.BuildItemInfo(&icon);
  tip.Paint();
  FItem.reset();
  return 0;
}
