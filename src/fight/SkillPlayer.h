#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fight/LightInfoProcess.h"

class TFightField;
class TFSkillMaker;

// Plays one skill-animation script (".skl") for an actor against a target and the targets of the
// script's area: moves, actions, poses, facing, hits, lights, sounds, shake, fades and dimming, one
// step after another with their waits and repeats. A looping (status) script holds after its last
// step. The actor's own lights and each target's have their own light process.
class TSkillPlayer {
 public:
  static constexpr int kSteps = 20;
  static constexpr int kPoseFrames = 10;
  static constexpr int kSounds = 11;
  static constexpr int kLights = 4;
  static constexpr int kGroups = 3;

  struct TPose {
    uint8_t Count = 0;                                             // frames 1..Count; 0 no pose
    std::array<std::array<uint8_t, 2>, kPoseFrames + 1> Frames{};  // sprite row, hold frame
    uint16_t IntervalMs = 0;
    uint8_t Loop = 0;
  };
  // What one step does to the actor or to each target.
  struct TRecord {
    uint8_t Action = 0;
    uint8_t MoveKind = 0;  // 0 none, 1 run, 2 jump, 3 set, else a turn
    uint8_t FacePoint = 0;
    uint8_t Shown = 1;
    uint16_t Speed = 0;  // px per ms × 500
    uint8_t Hit = 0;
    uint8_t Anchor = 0;
    int32_t X = 2000, Y = 2000;  // offset by 2000
    uint8_t FaceTarget = 0;
    uint8_t MoveType = 0;  // the move type + 1, 0 unchanged
    TPose Pose;
  };
  struct TStep {
    uint8_t WaitKind = 0;
    uint16_t WaitParam = 0;
    uint8_t WaitPicture = 0;
    bool HasActor = false, HasTarget = false;
    TRecord Actor, Target;
    uint8_t LightCount = 0;
    std::array<TLightRecord, kLights + 1> Lights{};  // 1..LightCount
    uint8_t Sound = 0;
    bool HasShake = false;
    uint8_t Shake = 0;
    bool HasFade = false;
    uint8_t FadeStart = 0, FadeTarget = 0, FadeStep = 0, FadeDirection = 0;
    uint8_t JumpBack = 0, Repeat = 0;
    bool HasDimming = false;
    uint8_t DimStart = 0, DimTarget = 0, DimStep = 0;
  };
  struct TScript {
    uint16_t Id = 0;
    uint8_t Area = 0, Hits = 0, StepCount = 0, Looping = 0;
    std::array<TStep, kSteps + 1> Steps{};  // 1..StepCount
    std::array<std::string, kSounds> Sounds{};
    // Random-light groups 1..3: from a step on, Times lights, one per interval, each drawn at random
    // from lights 1..Count.
    struct TGroup {
      uint8_t From = 0, Times = 0;
      uint16_t IntervalMs = 0;
      uint8_t Count = 0;
      std::array<TLightRecord, kLights + 1> Lights{};
    };
    std::array<TGroup, kGroups + 1> Groups{};
  };
  // The script the table holds now; counts it cannot hold are cut, with a memo line.
  static TScript FromTable(const TFSkillMaker& Table);
  // The action of a record's action index.
  static uint8_t ActionOf(uint8_t Index);

  TSkillPlayer(TFightField& Field, int ActorSlot);
  ~TSkillPlayer();
  TSkillPlayer(const TSkillPlayer&) = delete;
  TSkillPlayer& operator=(const TSkillPlayer&) = delete;

  void Setup(const TScript& Script, int TargetSlot);
  void Tick();
  // Ends the script: the fighters back on their places (with their pending hits unless it loops).
  void Stop();
  // The field's passes: picture 1 of every light behind the fighters; pictures 2..5 of a fighter's
  // lights right after it; pictures 2..5 of the random groups and 6..9 of all in front.
  void DrawLowerLayer();
  void DrawOnFighter(int Slot);
  void DrawUpperLayers();
  // The actor's own light process (the one waits watch) and the process of a target slot.
  TLightInfoProcess& Own() { return *OwnLights; }
  TLightInfoProcess* TargetLights(int Slot);

  TFightField& Field;
  int Actor = 0;
  int Target = 1;
  TScript Script;
  uint8_t Step = 0;  // 1-based, 0 idle
  uint8_t StopMode = 1;
  bool Finished = false;
  uint32_t StepStart = 0;
  std::string SoundName;
  int TargetCount = 0;
  std::array<uint8_t, 10> Targets{};
  std::array<uint8_t, kSteps + 1> Repeats{};
  std::array<uint8_t, 21> PoseIndex{};
  std::array<TPose, 21> Poses{};
  std::array<uint32_t, 21> PoseTick{};
  bool Dimming = false;
  uint8_t DimTarget = 0, DimStep = 0, DimLevel = 0;
  std::array<uint8_t, kGroups + 1> GroupFired{};
  std::array<uint32_t, kGroups + 1> GroupTick{};
  std::array<std::vector<std::unique_ptr<TLightInfoProcess>>, kGroups + 1> GroupLights;

 private:
  bool WaitOver(const TStep& S);
  void RunStep(const TStep& S);
  void Apply(int Slot, const TRecord& R, bool IsTarget);
  void StartPose(int Slot, const TPose& Pose);
  void StepPoses();
  void StepDimming();
  void ApplyDimming(uint8_t Level);
  bool InAction(int Slot) const;
  void StartLight(TLightInfoProcess& Process, const TLightRecord& Record);
  void RunLights(const TStep& S);
  void StepGroups();
  void FreeLights();
  // Every process in drawing order for one picture slot: the targets' (sorted by where that picture
  // stands when all of them have it), the actor's own, the groups'.
  template <typename Each>
  void ForEachProcess(int PictureSlot, bool WithGroups, Each&& Do);
  std::unique_ptr<TLightInfoProcess> OwnLights;
  std::array<std::unique_ptr<TLightInfoProcess>, 21> SlotLights;
  std::vector<TLightInfoProcess*> DrawOrder;
  bool Stopped = false;
  uint8_t WarnedStep = 0;
};
