#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TSkillPlayer;

// A status animation holder of a fighter: the skill that put the status on, its level, the rounds
// left and its status kind, and the looping script it plays over the fighter while it holds one.
class TBaseStatus {
 public:
  explicit TBaseStatus(int32_t Slot);
  virtual ~TBaseStatus();
  TBaseStatus(const TBaseStatus&) = delete;
  TBaseStatus& operator=(const TBaseStatus&) = delete;
  // Rounds 0 takes the status off.
  virtual void Set(uint16_t SkillId, uint8_t Level, uint16_t Rounds);
  virtual void Clear();
  // One round passed; a status at 0 rounds stays until the server takes it off.
  virtual void CountDown();
  bool Holds() const { return SkillId != 0 && RoundsLeft != 0; }
  // One frame of the status script, and its drawing in the field's passes.
  void Tick();
  void DrawLowerLayer();
  void DrawOnFighter();
  void DrawUpperLayers();

  int32_t Slot = 0;
  uint16_t SkillId = 0;
  uint8_t Level = 0;
  uint16_t RoundsLeft = 0;
  uint8_t StatusKind = 0;
  // The status script over the fighter ("": none) and its player (none when it did not load).
  std::string ScriptName;
  std::unique_ptr<TSkillPlayer> Script;

 protected:
  void StartScript(const std::string& Name);
};

// The holder of the strong and the faint statuses: two lists of five entries and one script for
// both ("16001Me.skl" strong only, "16002Me.skl" faint only, "16003Me.skl" both).
class TStrongFaintStatus : public TBaseStatus {
 public:
  static constexpr int kEntries = 5;
  struct TEntry {
    uint16_t SkillId = 0;
    uint8_t Level = 0;
    uint16_t RoundsLeft = 0;
    uint8_t StatusKind = 0;
  };
  using TList = std::array<TEntry, kEntries>;

  using TBaseStatus::TBaseStatus;
  // Sets a faint entry (the lists hold every status of this holder).
  void Set(uint16_t SkillId, uint8_t Level, uint16_t Rounds) override { SetFaint(SkillId, Level, Rounds); }
  void SetStrong(uint16_t SkillId, uint8_t Level, uint16_t Rounds);
  void SetFaint(uint16_t SkillId, uint8_t Level, uint16_t Rounds);
  void Clear() override;
  void CountDown() override;
  void Refresh();
  // The faint entry 1..5 whose status kind is Kind, 0 none.
  uint8_t FindFaintKind(uint8_t Kind) const;
  uint8_t FindStrongKind(uint8_t Kind) const;

  TList Strong{}, Faint{};

 private:
  void SetIn(TList& List, uint16_t SkillId, uint8_t Level, uint16_t Rounds);
};
