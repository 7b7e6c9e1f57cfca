#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One store-value record of "Data\StoreValue_C.dat" (19 bytes in the file).
struct rStoreValue {
  uint8_t Category = 0;  // the store-value window asks for category 3
  uint8_t Byte1 = 0;
  uint16_t Amount = 0;  // picks the card picture
  uint32_t Price = 0;
  uint16_t ItemId = 0;  // given with the offer, 0 none
  uint8_t ItemCount = 0;
  uint16_t Word11 = 0;
  uint16_t Word13 = 0;
  uint8_t Byte15 = 0;
  uint16_t CounterId = 0;  // role counter that limits the purchases, 0 none
  uint8_t Badge = 0;       // 1..10 in the first list, 255 for the second list
};

// One offer: its record number and a copy of the record.
struct TSoreValueObj {
  uint32_t RecordNo = 0;
  rStoreValue Record;
};

// The store-value offers shown by the store-value window.
class TStoreValueData {
 public:
  static constexpr uint32_t kRecordSize = 19;

  void LoadDataFile(const std::string& programFolder);
  // The file's contents; nullopt stands for a missing file.
  void LoadFromBytes(std::optional<std::string_view> file);

  // The offers of a category in list 1 (badge not 255) or list 2 (badge 255), in record order;
  // nothing when the table is empty, an empty list for any other list number.
  std::optional<std::vector<TSoreValueObj>> GetOffers(uint8_t category, int list) const;

  uint32_t Count = 0;
  std::vector<rStoreValue> Records;  // 0-based
};

inline std::unique_ptr<TStoreValueData> StoreValueData;
