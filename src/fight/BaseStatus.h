#pragma once
#include <cstdint>

// A status animation holder of a fighter: the skill that put the status on and its rounds left.
class TBaseStatus {
 public:
  explicit TBaseStatus(int32_t Slot) : Slot(Slot) {}
  virtual ~TBaseStatus() = default;
  virtual void Clear() {
    SkillId = 0;
    Level = 0;
    RoundsLeft = 0;
  }
  bool Holds() const { return SkillId != 0 && RoundsLeft != 0; }

  int32_t Slot = 0;
  uint16_t SkillId = 0;
  uint8_t Level = 0;
  uint8_t RoundsLeft = 0;
};

// The holder of the strong and the faint statuses.
class TStrongFaintStatus : public TBaseStatus {
 public:
  using TBaseStatus::TBaseStatus;
};
