#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TCY_WmgData;

// One skill animation script (".skl") at a time, read from the pack "Data\Skill.MMG" or from a
// loose file into fixed slots; the fight's action and status processes read the slots.
class TFSkillMaker {
 public:
  static constexpr size_t kGeneralSize = 7;
  static constexpr size_t kSteps = 21;  // slot 0 holds defaults, steps 1..20 come from the file
  static constexpr size_t kStepSize = 372;
  static constexpr size_t kTails = 256;
  static constexpr size_t kTailSize = 11;
  static constexpr size_t kSmallSize = 5;
  static constexpr size_t kSubEntrySize = 54;
  static constexpr size_t kStepSubEntries = 5;
  static constexpr size_t kBlock40 = 40;
  static constexpr size_t kHeaderSize = 24;
  // Sub-entries each group has room for: the object ends before a fifth one of the third group.
  static constexpr std::array<size_t, 3> kGroupRoom{5, 5, 4};

  // Opens the pack below the program folder.
  explicit TFSkillMaker(const std::string& programFolder);
  ~TFSkillMaker();

  void ResetScript();
  // fromPack: the entry named by the name's file part; otherwise a loose file below the program
  // folder. False, the object zeroed, when there is none or it is damaged.
  bool LoadSkillScript(std::string_view name, bool fromPack);
  // The same over a script's bytes.
  bool LoadSkillScriptFromBytes(std::string_view script);

  const uint8_t* General() const { return general_.data(); }
  uint8_t StepCount() const { return general_[4]; }
  const uint8_t* StepSlot(size_t step) const { return steps_[step < kSteps ? step : 0].data(); }
  const uint8_t* Tail(size_t i) const { return tails_[i < kTails ? i : 0].data(); }
  const uint8_t* SmallBlock(size_t i) const { return small_[i < 3 ? i : 0].data(); }
  const uint8_t* GroupEntry(size_t group, size_t i) const;

  static const std::array<uint8_t, kBlock40>& DefaultBlock40();
  static const std::array<uint8_t, kSubEntrySize>& DefaultSubEntry();

 private:
  void Zero();
  void RestoreSlotZero();

  std::string programFolder_;
  std::unique_ptr<TCY_WmgData> pack_;
  std::array<uint8_t, kGeneralSize> general_{};
  std::array<std::array<uint8_t, kStepSize>, kSteps> steps_{};
  std::array<std::array<uint8_t, kTailSize>, kTails> tails_{};
  std::array<std::array<uint8_t, kSmallSize>, 3> small_{};
  std::array<std::array<uint8_t, kSubEntrySize * 5>, 3> groups_{};
};

inline std::unique_ptr<TFSkillMaker> FSkillMaker;
