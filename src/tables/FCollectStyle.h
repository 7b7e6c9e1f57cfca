#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Which costume item belongs in which slot 1..799 of the costume collection ("SuitCollect_C.dat":
// a 32-bit count, then pairs of a 16-bit slot and a 16-bit item id).
class TFCollectStyle {
 public:
  static constexpr uint32_t kSlots = 800;

  void LoadDataFile(const std::string& programFolder);
  // The file's contents; nullopt stands for a missing file.
  void LoadFromBytes(std::optional<std::string_view> file);

  // The first slot 1..count holding the item; 0 when none.
  uint32_t SlotOfItem(uint16_t itemId) const;
  uint16_t ItemOfSlot(uint32_t slot) const { return slot < kSlots ? items_[slot] : 0; }

  uint32_t Count = 0;  // the pairs the file states

 private:
  std::array<uint16_t, kSlots> items_{};
};

inline std::unique_ptr<TFCollectStyle> FCollectStyle;
