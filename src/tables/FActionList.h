#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The week's scheduled activities, which the server sends whole after login (80/6) and replaces
// whole with every later 80/6. Records are numbered 1..Count; record 0 holds the block's first
// record and is never shown.
class TFActionList {
 public:
  static constexpr uint32_t kRecords = 301;  // 0..300
  static constexpr uint32_t kRecordSize = 545;
  static constexpr size_t kTableSize = size_t{kRecords} * kRecordSize;  // 164,045

  // Deletes the activity file older clients kept (Data\ActionList_TW.dat) below the program folder.
  explicit TFActionList(const std::string& ProgramFolder = {});

  // The 80/6 payload from the sub-code on. A count above 300, a stream length beyond the payload,
  // a stream that does not inflate or inflates beyond the table is refused: the table stays empty
  // and the result is false.
  bool LoadTable(std::string_view Payload);
  void Clear();

  // Readers by record number; a number outside 1..300 reads as an empty record.
  int16_t MapId(uint32_t Number) const;
  int32_t X(uint32_t Number) const;
  int32_t Y(uint32_t Number) const;
  uint16_t MinLevel(uint32_t Number) const;
  uint8_t WeekDay(uint32_t Number) const;
  std::string StartTime(uint32_t Number) const;
  uint8_t Kind(uint32_t Number) const;
  std::string Name(uint32_t Number) const;
  std::string KindText(uint32_t Number) const;
  std::string FileName(uint32_t Number) const;
  // The start time less 5 minutes (20 for kind 13), as HH:MM.
  std::string EntryTime(uint32_t Number) const;
  static std::string EntryTimeOf(std::string_view StartTime, uint8_t Kind);
  // FileName when it names a file in one folder: no separator, "..", drive colon or control byte.
  std::string SafeFileName(uint32_t Number) const;

  // One record's bytes from its fields, and the 80/6 payload carrying records 1..n (record 0
  // empty); the test server, the benchmark and the fuzz corpus write tables with them.
  struct rActivityInfo {
    int16_t MapId = 0;
    int32_t X = 0, Y = 0;
    uint16_t MinLevel = 0;
    uint8_t WeekDay = 0;
    std::string StartTime{}, Name{}, KindText{}, FileName{};
    uint8_t Kind = 0;
  };
  static std::string PackRecord(const rActivityInfo& Info);
  static std::string PackMessage(const std::vector<rActivityInfo>& Activities);

  uint16_t Count = 0;

 private:
  const uint8_t* Record(uint32_t Number) const;
  std::string Short(uint32_t Number, size_t Offset, size_t MaxLength) const;

  std::vector<uint8_t> Records = std::vector<uint8_t>(kTableSize);
};

inline std::unique_ptr<TFActionList> FActionList;
