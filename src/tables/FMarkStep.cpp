/*
 * Loads the packed mission-step table and serves its steps by position or step number.
 * LoadFromBytes has ReadPack inflate the entries and fetch the keys and count, then Decode uses
 * those keys on the records, and the index is built last. The step readers go through Step, whose
 * bounds check covers both the entry and the position.
 */
#include "tables/FMarkStep.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/TableCodec.h"
#include "tables/TableFile.h"
#include "tables/TableKeys2.h"
#include "tables/TableMessages.h"
#include "tables/TableRows2.h"

namespace {
const TableRow& kRow = table_rows::kMarkStep;
}  // namespace

TFMarkStep::TFMarkStep() : Records(kEntrySize, kCapacity) {}

void TFMarkStep::LoadDataFile(const std::string& programFolder) {
  if (!LoadTableFile(programFolder, kRow.path, kRow.texts.readSuffix,
                     [this](auto file) { LoadFromBytes(file); })) {
    index_.Build(Records, 0, 1);
  }
}

void TFMarkStep::LoadFromBytes(std::optional<std::string_view> file) {
  if (!file) {
    // Returning before Clear leaves the entries and index of an earlier load in place.
    ShowTableMessage(B5(kRow.texts.missing));
    return;
  }
  Records.Clear();
  Count = 0;
  std::string error;
  // ReadPack's error returns come before it writes Records or Count, so both are still empty then.
  if (!ReadPack(*file, error)) {
    ShowTableMessage(error + B5(kRow.texts.readSuffix));
  } else if (!Decode()) {
    // Decoding works in place and may stop halfway, so the whole table is dropped.
    Count = 0;
    Records.Clear();
    ShowTableMessage(B5(kRow.texts.decodeFailure));
  }
  // Runs after a failure too, so that the index matches the emptied records.
  index_.Build(Records, 0, 1);
  Records.GiveBackEmptyPages();
}

bool TFMarkStep::ReadPack(std::string_view file, std::string& error) {
  // Without this check the subtraction below would wrap; a file needs at least 15206 key bytes and
  // 2 count bytes.
  if (file.size() < kKeyTail + 2) {
    error = "Read beyond end of file";
    return false;
  }
  std::string body(file.substr(0, file.size() - kKeyTail - 2));
  // The scrambling lies over the compressed data, so it has to come off before inflation.
  for (int round = 0; round < kRow.packRounds; ++round)
    table_codec::UnscrambleBuffer(reinterpret_cast<uint8_t*>(body.data()), body.size(), kRow.pack);
  std::vector<uint8_t> inflated;
  bool overflow = false;
  // Inflation stops at the capacity: the first 3000 entries are kept.
  if (!InflateTable(body, static_cast<size_t>(kCapacity - 1) * kEntrySize, inflated, overflow)) {
    error = "Compressed data error";
    return false;
  }
  if (overflow) ShowTableMessage(B5(kRow.texts.size));
  // Only whole entries count, while the copy below rounds up to make room for a partial one: 7604
  // bytes give held = 1 but take two slots.
  const uint32_t held = static_cast<uint32_t>(inflated.size() / kEntrySize);
  if (!inflated.empty()) {
    const auto records = static_cast<uint32_t>((inflated.size() + kEntrySize - 1) / kEntrySize);
    std::memcpy(Records.Slots(1, records), inflated.data(), inflated.size());
  }

  // The body kept its length through unscrambling, so its size is also the file offset of the
  // keys.
  std::memcpy(keys_.data(), file.data() + body.size(), kKeyTail);
  for (int round = 0; round < kRow.packRounds; ++round)
    table_codec::UnscrambleBuffer(keys_.data(), keys_.size(), kRow.pack);
  const auto* countBytes = reinterpret_cast<const uint8_t*>(file.data() + file.size() - 2);
  const uint16_t stated =
      static_cast<uint16_t>((countBytes[0] | countBytes[1] << 8) ^ table_keys::kMarkStepCountMask);
  // Takes the smaller number, so Decode never works on entries the file did not deliver.
  Count = std::min<uint32_t>(stated, held);
  if (Count < stated) {
    Memo1.Add("MarkStep_TW.dat states " + std::to_string(stated) + " entries, holds " + std::to_string(held));
  }
  return true;
}

bool TFMarkStep::Decode() {
  if (Count == 0) return true;
  // The records come first, because the step counts and text lengths read below are part of what
  // this decodes. Passing slots from 0 keeps entry numbers 1..Count valid as indexes.
  if (!table_codec::DecodeRecords(kRow.decode, Records.Slots(0, Count + 1), kEntrySize, 1, Count, keys_.data()))
    return false;
  for (uint32_t entry = 1; entry <= Count; ++entry) {
    uint8_t* e = Records.Record(entry);
    // Never more steps than the entry has room for.
    const uint32_t steps = std::min<uint32_t>(e[0], kMaxSteps);
    for (uint32_t s = 0; s < steps; ++s) {
      uint8_t* step = e + 3 + s * kStepSize;
      // Checked before the lengths are used: 24 bytes from 2 end before byte 47, and 100 bytes
      // from 60 end at 160, where the goals start. One bad length rejects the whole table.
      if (step[1] > 24 || step[59] > 100) return false;
      table_codec::UnscrambleText(step + 2, step[1], false);
      table_codec::UnscrambleText(step + 60, step[59], false);
      step[47] ^= table_keys::kMarkStepByte47;
      step[58] ^= table_keys::kMarkStepByte58;
    }
  }
  return true;
}

uint8_t TFMarkStep::StepCount(uint32_t entry) const {
  if (entry >= kCapacity) return 0;
  // The same limit as in Decode: an entry that states 60 steps yields 40, which keeps Step inside
  // the entry.
  return std::min<uint8_t>(Records.Byte(entry, 0), kMaxSteps);
}

const uint8_t* TFMarkStep::Step(uint32_t entry, uint32_t position) const {
  if (entry >= kCapacity || position < 1 || position > StepCount(entry)) return nullptr;
  // Positions count from 1, after the 3-byte entry head: position 2 starts at 3 + 190 = 193.
  return Records.Record(entry) + 3 + (position - 1) * kStepSize;
}

uint32_t TFMarkStep::FindStep(uint32_t entry, uint8_t stepNumber) const {
  const uint32_t steps = StepCount(entry);
  for (uint32_t position = 1; position <= steps; ++position) {
    // Step cannot return nullptr here, since position stays within StepCount.
    if (Step(entry, position)[0] == stepNumber) return position;
  }
  return 0;
}

// The caller's buffer must have room for 28 bytes; it is cleared first, so both early outcomes
// leave zeros.
void TFMarkStep::GetStepGoals(uint16_t missionId, uint8_t stepNumber, uint8_t* goals) const {
  std::memset(goals, 0, kGoalSize);
  const uint32_t entry = RecordIndex(missionId);
  if (entry == 0) return;
  const uint32_t position = FindStep(entry, stepNumber);
  if (position != 0) std::memcpy(goals, Step(entry, position) + 160, kGoalSize);
}

std::string TFMarkStep::StepTitle(uint32_t entry, uint32_t position) const {
  const uint8_t* step = Step(entry, position);
  if (step == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(step + 2), std::min<uint8_t>(step[1], 24));
}

std::string TFMarkStep::StepText(uint32_t entry, uint32_t position) const {
  const uint8_t* step = Step(entry, position);
  if (step == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(step + 60), std::min<uint8_t>(step[59], 100));
}
