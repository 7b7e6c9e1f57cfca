#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/IdIndex.h"
#include "tables/SortedIdList.h"
#include "tables/TableRecords.h"
#include "tables/TableScheme.h"

// The loading of one scrambled table file by the scheme of its row in the loader table: read,
// unscramble, decode records 1..count, build the index. Never throws: every failure is shown as
// the table's message and leaves the table empty or partly filled.
class TScrambledTable {
 public:
  explicit TScrambledTable(const TableRow& row);
  virtual ~TScrambledTable() = default;
  TScrambledTable(const TScrambledTable&) = delete;
  TScrambledTable& operator=(const TScrambledTable&) = delete;

  // Reads the table's file below the program folder.
  void LoadDataFile(const std::string& programFolder);
  // The same over a file's contents; nullopt stands for a missing file. A packed file is copied
  // once to be unscrambled.
  void LoadFromBytes(std::optional<std::string_view> file);
  // The same over a file's own bytes (nullptr: missing), which a packed file is unscrambled in.
  void LoadFromFile(std::string* file);

  const TableRow& Row() const { return row_; }
  // Counts the loads, so that what a table works out from its records can tell it is stale.
  uint32_t Loads() const { return loads_; }
  uint32_t Count = 0;
  TTableRecords Records;
  std::vector<uint8_t> KeyArea;  // the two key records

 protected:
  // Runs after a load that read the file, decoded or not (the item table takes its check value).
  virtual void AfterDecode() {}
  // Runs after the index is built (after a good load, and after an error where the row says so).
  virtual void AfterIndex() {}
  // The record number of an id through the table's index; 0 when absent or the table has none.
  uint32_t IndexOf(uint16_t id) const;
  TIdIndex* IdIndex() { return idIndex_.get(); }

 private:
  enum class Outcome { Read, Stopped, Failed };
  void Load(std::string_view file, std::string* own);
  Outcome ReadRecords(std::string_view file, std::string* own, std::string& error);
  Outcome ReadPacked(std::string& file, std::string& error);
  Outcome ReadSizeFirst(std::string_view file, std::string& error);
  Outcome ReadStored(std::string_view file, std::string& error);
  void StoreRecords(std::string_view file, uint32_t records, uint32_t firstSlot);
  void Decode();
  void BuildIndex();
  void Show(const char* utf8) const;

  const TableRow& row_;
  uint32_t loads_ = 0;
  std::unique_ptr<TIdIndex> idIndex_;
  std::unique_ptr<TSortedIdList> sortedIds_;
};
