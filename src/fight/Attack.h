#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "fight/SkillPlayer.h"

class TFightField;
class TLight;

// The action process of one fighter slot: what the fighter does while a round plays back (a plain
// attack, the entry run, the exit, a failed escape, an item use, the inspect action or a skill
// script). One process at a time; freeing it puts its fighters back and applies what is pending.
class TAttack {
 public:
  static constexpr uint8_t kPlainAttack = 18;
  static constexpr uint8_t kEntryRun = 38;
  static constexpr uint8_t kExit = 39;
  static constexpr uint8_t kInspect = 179;
  static constexpr uint8_t kEscape = 180;  // nothing runs; it never ends until the next reset
  static constexpr uint8_t kFailedEscape = 189;
  static constexpr uint8_t kItemUse = 190;
  static constexpr uint8_t kScript = 1;
  static constexpr int kLights = 10;

  TAttack(TFightField& Field, int32_t Slot);
  ~TAttack();
  TAttack(const TAttack&) = delete;
  TAttack& operator=(const TAttack&) = delete;

  void Start(uint8_t NewKind, int32_t TargetSlot = -1);
  void StartScript(uint16_t SkillId, int32_t TargetSlot = -1);
  // Plays a script already loaded.
  void PlayScript(const TSkillPlayer::TScript& Script, int32_t TargetSlot);
  // Frees the running process (its end runs) and forgets the kind.
  void Reset();
  // Drops the process without its end: the field is going away with its fighters.
  void Discard();
  void Tick();
  bool IsFinished() const;
  // The script the process plays, null for the built-in actions.
  const TSkillPlayer* ScriptPlayer() const;
  TSkillPlayer* ScriptPlayer();

  // Lights: mode 1 keeps fixed layers (1 behind the fighters, 4, 2, 3 with the owner, 5..9 in
  // front); StartLightAt switches to mode 2, where each light keeps the layer it was given.
  void StartLight(int Index, int32_t Number, uint32_t DelayMs, uint8_t First, uint8_t Last, uint8_t PerRow,
                  uint8_t Motion, int32_t X, int32_t Y, uint8_t Level, bool Loop, uint16_t OffsetY);
  void StartLightAt(int Index, uint8_t Layer, int32_t Number, uint32_t DelayMs, uint8_t First, uint8_t Last,
                    uint8_t PerRow, uint8_t Motion, int32_t X, int32_t Y, uint8_t Level, bool Loop,
                    uint16_t OffsetY);
  void ResetLight(int Index);
  void DrawLight(int Index);
  bool LightRunning(int Index) const;
  // The field's three passes: behind every fighter, right after the owner, in front of all.
  void DrawLayer(uint8_t Layer);

  TFightField& Field;
  int32_t Slot = 0;
  uint8_t Kind = 0;  // the running process, 0 none
  int32_t Target = -1;
  uint16_t ScriptSkill = 0;
  uint8_t LightMode = 1;
  std::array<uint8_t, kLights> LightLayers{};
  std::array<std::unique_ptr<TLight>, kLights> Lights;

  // One step machine; its destructor is the process's end.
  class TProcess {
   public:
    virtual ~TProcess() = default;
    virtual void Step() = 0;
    virtual bool Finished() const = 0;
  };

 private:
  std::unique_ptr<TProcess> Process;
};

// Puts a fighter back on its place after an action: applies its pending effects with Hits, then the
// look it had before (the status look under a status), or lies dead.
void RestorePose(int Slot, uint8_t Hits);
// The current look becomes the one a status holds the fighter in.
void SaveStatusLook(int Slot);
