#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/TableMessages.h"
#include "tables/TableScheme.h"
#include "tables/TableWriter.h"

namespace tables_test {

inline void PutU8(std::string& r, size_t at, uint8_t v) {
  r[at] = static_cast<char>(v);
}
inline void PutU16(std::string& r, size_t at, uint16_t v) {
  r[at] = static_cast<char>(v);
  r[at + 1] = static_cast<char>(v >> 8);
}
inline void PutU32(std::string& r, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) r[at + i] = static_cast<char>(v >> (8 * i));
}
// A short string field: length byte, then the text.
inline void PutText(std::string& r, size_t at, const std::string& text) {
  r[at] = static_cast<char>(text.size());
  r.replace(at + 1, text.size(), text);
}

// A plain record of the row's size with its id word set.
inline std::string Record(const TableRow& row, uint16_t id) {
  std::string r(row.recordSize, '\0');
  PutU16(r, row.idOffset, id);
  return r;
}

// A talk record: its side byte (1 puts the speaker on the right), its id and its line.
inline std::string TalkRecord(uint8_t side, uint16_t id, const std::string& text) {
  std::string r(258, '\0');
  PutU8(r, 0, side);
  PutU16(r, 1, id);
  PutText(r, 3, text);
  return r;
}

inline std::string Keys(const TableRow& row, uint32_t seed = 7) {
  return table_writer::MakeKeyArea(row.recordSize, seed);
}

inline std::string WriteFile(const TableRow& row, const std::vector<std::string>& records,
                             const std::string& slotZero = {}) {
  std::string out, error;
  EXPECT_TRUE(table_writer::WriteTable(row, records, Keys(row), out, error, slotZero)) << error;
  return out;
}

class RecordingDialogs final : public platform::Dialogs {
 public:
  void ShowMessage(const std::string& text, const std::string&) override { shown.push_back(text); }
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
  std::vector<std::string> shown;
};

// Loading messages land in `dialogs`; the memo starts empty.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Memo1.Clear();
    SetTableMessageBox(&dialogs);
  }
  void TearDown() override { SetTableMessageBox(nullptr); }
  std::vector<std::string> Shown() const { return dialogs.shown; }

  RecordingDialogs dialogs;
};

}  // namespace tables_test
