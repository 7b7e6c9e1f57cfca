#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The coefficient table of every derived character number ("Data\Formula_TW.dat"): a sequence of
// blocks, the first the scrambled coefficients, the second its key.
class TFormula {
 public:
  static constexpr size_t kBlockSize = 14619;
  // Mask of byte i: ((key[i] + i * kMultiplier + kAddend) mod kModulus) + 1, never zero. The table
  // packer writes the file with the same constants.
  static constexpr uint32_t kMultiplier = 13;
  static constexpr uint32_t kAddend = 71;
  static constexpr uint32_t kModulus = 251;
  static constexpr uint32_t kLevelTable = 3086;  // level n's experience at kLevelTable + 4n

  TFormula();

  void LoadDataFile(const std::string& programFolder);
  // The file's contents; nullopt stands for a missing file.
  void LoadFromBytes(std::optional<std::string_view> file);

  // Both passes over one block; XOR passes, so the same routine scrambles a plain block.
  static void Descramble(uint8_t* block, const uint8_t* key);

  // The double at a byte offset of the decoded block; 0 outside it.
  double C(uint32_t offset) const;
  // The unsigned 32-bit value at a byte offset; 0 outside the block.
  uint32_t Long(uint32_t offset) const;

  // Money a general's skill upgrade costs, never below 0.
  static int32_t UpgradeMoney(uint8_t a, uint8_t b, int32_t c);
  // Duration of that upgrade's time bar in ms.
  static int64_t UpgradeTime(uint8_t a, uint16_t b);
  // The same by the names of the general skill-upgrade window: (cost factor, NPC level,
  // contribution) and (skill level, general level).
  static int32_t GeneralSkillUpgradeCost(uint8_t Factor, uint8_t NpcLevel, int32_t Contribution) {
    return UpgradeMoney(Factor, NpcLevel, Contribution);
  }
  static int64_t GeneralSkillUpgradeTimeMs(uint8_t SkillLevel, uint16_t GeneralLevel) {
    return UpgradeTime(SkillLevel, GeneralLevel);
  }

  std::array<uint8_t, kBlockSize> Block{};
};

inline std::unique_ptr<TFormula> Formula;
// The key block of the loaded file.
inline std::array<uint8_t, TFormula::kBlockSize> FormulaKey{};
