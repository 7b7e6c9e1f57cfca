/*
 * Keeps fight souls and their levels as two flat strings of fixed-size records, read through a
 * shared loader and a shared getter. An empty record stands in front of each string, so record n
 * starts at n * size and numbers count from 1.
 */
#include "tables/RD_FightSoulMgr.h"

#include <functional>

#include "tables/PlainRecordFile.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {

void LoadFile(const std::string& folder, const char* path, const char* error,
              const std::function<void(std::string_view)>& load) {
  const TTableFile file = ReadTableFile(folder, path);
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + error);
    return;
  }
  if (file.status == TTableFile::Status::Read) load(file.bytes);
}

}  // namespace

TRD_FightSoulMgr::TRD_FightSoulMgr(const std::string& programFolder) {
  LoadFile(programFolder, "Data\\BattleSoul_C.dat", "Read BattleSoul_C.dat Error",
           [this](std::string_view file) { LoadSouls(file); });
  LoadFile(programFolder, "Data\\BattleSoulEXP_C.dat", "Read BattleSoulEXP_C.dat Error",
           [this](std::string_view file) { LoadLevels(file); });
}

// Replaces out even when the file is cut, keeping the whole records before the cut. Three souls
// give 4 * 32 = 128 bytes, from which Count gets 128 / 32 - 1 = 3, and soul 2 lies at bytes 64 to
// 95.
void TRD_FightSoulMgr::Load(std::string_view file, uint32_t size, const std::string& error,
                            std::string& out) {
  TPlainRecordFile plain(size, UINT32_MAX);
  plain.Read(file, error);
  out.assign(size, '\0');  // slot 0
  if (plain.Count() > 0) {
    out.append(reinterpret_cast<const char*>(plain.Record(0)), static_cast<size_t>(plain.Count()) * size);
  }
}

void TRD_FightSoulMgr::LoadSouls(std::string_view file) {
  Load(file, kSoulSize, "Read BattleSoul_C.dat Error", souls_);
}

void TRD_FightSoulMgr::LoadLevels(std::string_view file) {
  Load(file, kLevelSize, "Read BattleSoulEXP_C.dat Error", levels_);
}

bool TRD_FightSoulMgr::Get(const std::string& records, uint32_t size, uint32_t n, std::string& record) {
  // Also covers a table that was not loaded, as its Count is 0.
  if (n == 0 || n > Count(records, size)) return false;
  record = records.substr(static_cast<size_t>(n) * size, size);
  return true;
}

bool TRD_FightSoulMgr::GetSoulRecord(uint32_t soulId, std::string& record) const {
  return Get(souls_, kSoulSize, soulId, record);
}

bool TRD_FightSoulMgr::GetLevelRecord(uint32_t level, std::string& record) const {
  return Get(levels_, kLevelSize, level, record);
}

bool TRD_FightSoulMgr::IsSingleEffectSoul(uint32_t soulId) const {
  std::string r;
  if (!GetSoulRecord(soulId, r)) return false;
  auto word = [&](size_t at) {
    // The bytes go through uint8_t first, because a negative char would spread its sign bits over
    // the other half of the word.
    return static_cast<uint16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
  };
  const uint16_t a = word(9), b = word(11), c = word(13);
  return a != 0 && a == b && b == c;
}
