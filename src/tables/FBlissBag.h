#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tables/TableRecords.h"

// The lucky bags, whose records the server sends page by page (message 23/122). Record (221
// bytes): bag item id at 0, free bag slots needed to open it at 3, 30 prize entries of 7 bytes
// from 7.
class TFBlissBag {
 public:
  static constexpr uint32_t kRecordSize = 221;
  static constexpr uint32_t kMaxRecords = 3500;

  TFBlissBag();
  // Deletes the leftover "Data\BlissBag_TW.dat" of older clients below the program folder.
  explicit TFBlissBag(const std::string& programFolder);

  // Record number 1..count of the first record of that bag, 0 when none.
  uint32_t RecordIndex(uint16_t id) const;
  // A copy of the record; record 0 (zeros) when absent.
  std::string GetRecord(uint16_t id) const { return Records.Copy(RecordIndex(id)); }
  uint8_t GetNeedSlots(uint16_t id) const { return Records.Byte(RecordIndex(id), 3); }

  // Message 23/122, payload from the sub-code on: page p (16 bits) at 1, records per page r at 3,
  // total count at 5, compressed length (32 bits) at 7, the zlib stream from 11. Only whole
  // records that fall inside records 1..3500 are stored; a bad stream empties the count.
  void ReceivePage(std::string_view payload);

  uint32_t Count = 0;
  TTableRecords Records;
};

inline std::unique_ptr<TFBlissBag> FBlissBag;

// The lucky-bag list window (TLH_BlissBagList), reached until it exists through these hooks.
struct TBlissBagListHooks {
  std::function<bool()> IsShown;
  std::function<void()> Hide;
};
inline TBlissBagListHooks BlissBagListHooks;
