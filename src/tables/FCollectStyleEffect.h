#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The effects of the costume collection ("SuitCollectEffect_C.dat": a 32-bit count, then 20-byte
// records whose first word is the effect id 1..200), kept in the slot of their id.
class TFCollectStyleEffect {
 public:
  static constexpr uint32_t kRecordSize = 20;
  static constexpr uint32_t kSlots = 201;

  void LoadDataFile(const std::string& programFolder);
  // The file's contents; nullopt stands for a missing file.
  void LoadFromBytes(std::optional<std::string_view> file);

  // Copies the record of the id into record (20 bytes); zeros when there is none.
  void GetRecord(uint32_t id, uint8_t* record) const;

  uint32_t Count = 0;

 private:
  std::array<std::array<uint8_t, kRecordSize>, kSlots> slots_{};
};

inline std::unique_ptr<TFCollectStyleEffect> FCollectStyleEffect;
