#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One role counter of "Data\RoleCount_Info_C.dat" (13 bytes in the file).
struct rRoleCount {
  uint16_t Id = 0;
  uint32_t Limit = 0;  // 0: none
  uint32_t Value = 0;
  uint8_t ResetKind = 0;  // 1..3
  uint16_t TextId = 0;    // in the game text table
};

// The counter ids of one reset kind, in file order.
struct TRoleCountKind {
  uint32_t Count = 0;
  std::vector<uint16_t> Ids;
};

// What the gain notice needs from subsystems above the tables.
struct TRoleCountHooks {
  std::function<std::string(uint8_t code)> EffectKindName;  // the 256 effect-kind names (Big5)
  std::function<std::string()> PlayerName;                  // the local player's name (Big5)
};
inline TRoleCountHooks RoleCountHooks;

// The definitions of the player's role counters, their reset kinds and the gain notice.
class TRoleCountRd {
 public:
  static constexpr uint32_t kRecordSize = 13;
  static constexpr uint32_t kMaxCounters = 4000;

  TRoleCountRd();

  // folder: the program folder.
  void LoadDataFile(const std::string& folder);
  void LoadFromBytes(std::string_view file);

  rRoleCount GetRecord(uint16_t id) const;
  static bool IsValidId(int64_t id) { return id >= 1 && id <= kMaxCounters; }
  bool WithinLimit(uint16_t id, int64_t value) const;
  uint32_t CounterLimit(uint16_t id) const;
  std::string CounterName(uint16_t id) const;
  // Sets to 0 the player's value (indexed by counter id 1..4000) of every counter of that kind.
  void ResetKind(int kind, std::span<int32_t> values) const;
  // Message 8/12 (payload from the sub-code on): the rising notice of a gain; returns its text.
  std::string ShowGain(std::string_view payload) const;

  uint32_t Count = 0;
  std::array<TRoleCountKind, 3> Kinds;  // reset kinds 1..3

 private:
  std::vector<rRoleCount> records_;  // slots 0..4000, 0 all zero
  std::vector<uint16_t> index_;      // slot by id, 0 absent
};

inline std::unique_ptr<TRoleCountRd> RoleCountRd;
