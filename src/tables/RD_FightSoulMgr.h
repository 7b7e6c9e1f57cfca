#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Fight souls ("Data\BattleSoul_C.dat", 32-byte records, souls 1..n) and their level table
// ("Data\BattleSoulEXP_C.dat", 43-byte records, levels 1..n: a lead byte, then one 14-byte group
// per soul grade 1..3).
class TRD_FightSoulMgr {
 public:
  static constexpr uint32_t kSoulSize = 32;
  static constexpr uint32_t kLevelSize = 43;

  TRD_FightSoulMgr() = default;
  // Loads both files below the program folder; missing files are silent.
  explicit TRD_FightSoulMgr(const std::string& programFolder);

  void LoadSouls(std::string_view file);
  void LoadLevels(std::string_view file);

  // False for id 0 or an id above the count; otherwise the record is copied.
  bool GetSoulRecord(uint32_t soulId, std::string& record) const;
  bool GetLevelRecord(uint32_t level, std::string& record) const;
  // The soul exists and its three resistance effects are non-zero and all equal.
  bool IsSingleEffectSoul(uint32_t soulId) const;

  uint32_t SoulCount() const { return Count(souls_, kSoulSize); }
  uint32_t LevelCount() const { return Count(levels_, kLevelSize); }

 private:
  static uint32_t Count(const std::string& records, uint32_t size) {
    return records.empty() ? 0 : static_cast<uint32_t>(records.size() / size) - 1;
  }
  static void Load(std::string_view file, uint32_t size, const std::string& error, std::string& out);
  static bool Get(const std::string& records, uint32_t size, uint32_t n, std::string& record);

  std::string souls_;   // records 0..n, 0 empty
  std::string levels_;  // records 0..n, 0 empty
};

inline std::unique_ptr<TRD_FightSoulMgr> RD_FightSoulMgr;
