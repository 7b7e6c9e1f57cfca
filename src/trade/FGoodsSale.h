#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One goods record of the mall catalogue: 18 packed bytes in the catalogue block.
struct rGoodsSale {
  uint8_t Quantity = 0;  // items per purchase unit
  uint16_t PriceSilver = 0;
  uint16_t PriceFiveZhu = 0;
  uint8_t Badge = 0;  // 0 none, 1 new, 2 hot, 3 limited time, 4 two for one
  uint8_t Category = 0;
  uint8_t Position = 0;  // from 1
  uint16_t ItemId = 0;   // 0: empty
  double EndDate = 0;
};

// The mall catalogue the server sends whole (66/6): 65,536 records and the index by category and
// position. Record 0 is never found through the index (entry 0 means none).
class TFGoodsSale {
 public:
  static constexpr size_t kRecords = 65536;
  static constexpr size_t kRecordSize = 18;
  static constexpr size_t kBlockSize = kRecords * kRecordSize;  // 1,179,648
  static constexpr int kCategories = 14;                        // 0..13
  static constexpr int kPositions = 101;                        // 0..100

  // Deletes a catalogue file of older versions (Data\GoodsSale_TW.dat) below the program folder.
  explicit TFGoodsSale(const std::string& ProgramFolder = {});

  // The 66/6 payload from the sub-code on: descrambles and inflates the block over the records; a
  // damaged or short message leaves every record zero. The index is rebuilt in every case.
  void LoadCatalogue(std::string_view Payload);
  void Clear();
  void BuildIndex();
  uint16_t FindRecord(uint8_t Category, uint8_t Position) const;
  uint16_t CategoryCount(uint8_t Category) const;
  rGoodsSale Record(uint16_t Number) const;
  // The record at (Category, Position); false when there is none.
  bool Find(uint8_t Category, uint8_t Position, rGoodsSale& Out) const;

  // The 66/6 payload (sub-code first) carrying these records from record 0 on; the test server and
  // the benchmarks write catalogues with it.
  static std::string PackMessage(const std::vector<rGoodsSale>& Records, uint16_t Count);
  static std::string PackRecords(const std::vector<rGoodsSale>& Records);
  // The same from records already in their 18-byte form, record 0 first (the table packer's).
  static std::string PackBlock(std::string_view RawRecords, uint16_t Count);

  uint16_t RecordCount = 0;

 private:
  std::vector<uint8_t> Block = std::vector<uint8_t>(kBlockSize);
  std::array<std::array<uint16_t, kPositions>, kCategories> GoodsIndex{};
};

inline std::unique_ptr<TFGoodsSale> FGoodsSale;
