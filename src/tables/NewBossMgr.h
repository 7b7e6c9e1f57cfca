#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One entry of a boss's two lists.
struct RD_NBListEntry {
  int32_t Value = 0;
  uint16_t Key = 0;
  uint8_t Extra = 0;
};

// One boss of the stage challenge (the server uses the fields; the client only keeps them).
struct RD_NBInfo {
  bool Loaded = false;
  uint16_t Id = 0;
  uint16_t FieldA = 0, FieldB = 0;
  int32_t FieldC = 0, FieldD = 0;
  uint16_t FieldE = 0, FieldF = 0;
  std::array<uint16_t, 4> FieldsGJ{};
  std::vector<RD_NBListEntry> FirstList, SecondList;  // at most 5 each
  uint8_t Behaviour = 0;
  std::array<uint16_t, 10> BehaviourValues{};
};

// One scripted talk line of a stage.
struct RD_NBTalk {
  uint16_t TalkId = 0;
  uint16_t SpeakerNpc = 0;
  std::string Text;  // Big5
};

// The bosses at a stage's positions and its talk lines.
struct RD_NBStageInfo {
  uint16_t StageNo = 0;
  std::array<uint16_t, 10> BossAtPosition{};
  std::vector<RD_NBTalk> Talks;
};

// The stage challenge's boss tables (Data\NewBoss_C.dat, NewBossBehavior_C.dat, NewBossLevel_C.dat,
// NewBossPosition_C.dat, NewBossTalk_C.dat), read once. A missing file is skipped; a cut one keeps
// the records before the cut and reports the file.
class TNewBossMgr {
 public:
  static constexpr uint16_t kBosses = 3000;
  static constexpr size_t kLevels = 11;

  explicit TNewBossMgr(const std::string& ProgramFolder = {});

  // The files' bytes, in the order of loading.
  void LoadBosses(std::string_view File);
  void LoadBehaviours(std::string_view File);
  void LoadLevels(std::string_view File);
  void LoadPositions(std::string_view File);
  void LoadTalks(std::string_view File);

  const RD_NBStageInfo* FindStageInfo(uint16_t StageNo) const;
  const RD_NBTalk* FindTalk(uint16_t StageNo, uint16_t TalkId) const;
  const RD_NBInfo* GetBossInfo(uint16_t BossId) const;
  static bool IsBossLevelValid(uint8_t Level) { return Level <= 10; }

  std::vector<RD_NBInfo> Bosses = std::vector<RD_NBInfo>(kBosses + 1);  // 1..3000
  std::array<std::array<uint8_t, 11>, kLevels> Levels{};
  std::vector<RD_NBStageInfo> Stages;
};

inline std::unique_ptr<TNewBossMgr> NewBossMgr;
