// The mission-step pack with its count word: a raw file, or fuzzed entries packed properly so that
// the decoding, the count bound and the look-ups run over them.
// ctest runs: 4000
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/MemoLines.h"
#include "tables/FMarkStep.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static auto steps = std::make_unique<TFMarkStep>();
  Memo1.Clear();
  const uint16_t id = static_cast<uint16_t>(data[1] | data[2] << 8);
  std::string file(reinterpret_cast<const char*>(data) + 4, size - 4);
  if ((data[0] & 1) != 0) {
    const TableRow& row = table_rows::kMarkStep;
    std::string body = file;
    body.resize(row.recordSize * (1 + data[3] % 3), '\0');
    file = table_writer::PackBody(row, body, table_writer::MakeKeyArea(row.recordSize, data[1]));
    file += static_cast<char>(data[1]);
    file += static_cast<char>(data[2]);
  }
  steps->LoadFromBytes(file);
  std::array<uint8_t, TFMarkStep::kGoalSize> goals{};
  steps->GetStepGoals(id, data[3], goals.data());
  (void)steps->FindStep(data[3], data[1]);
  (void)steps->StepText(steps->RecordIndex(id), data[2]);
  return 0;
}
