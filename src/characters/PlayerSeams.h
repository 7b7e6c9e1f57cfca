#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class THuman;

// What the local player's life cycle and per-frame effects ask of subsystems built elsewhere. An
// empty hook behaves as if that part did not exist.
namespace player_seams {

struct Life {
  std::function<void()> LeaveParty;
  std::function<void()> StopGather;
  std::function<void()> ResetGatherOnEntry;  // flag cleared, the saved gathering kept for resuming
  std::function<void()> InnDropGenerals;      // the inn manager forgets its general list
  std::function<void()> FreeGlobalTimed;      // the ten global timed objects
};

struct Frame {
  std::function<void()> AutoPlayStep;  // the auto-play panel's fight step and statistics
  std::function<bool()> AutoPlayOn;
  std::function<bool()> RandomWalkOn;  // the auto-play tool walks at random
  std::function<void()> NavigationStep;
  std::function<void()> ShowPendingQuiz;
  std::function<void(THuman&, uint16_t NpcNo)> LoadNpcLook;
  std::function<int32_t()> MapWidth;
  std::function<void(int32_t X, int32_t Y, int32_t Value)> DrawCountdownNumber;
  std::function<void()> SendBeanEnded;  // 23/45
  std::function<bool()> ItemStallOpen;
  std::function<bool()> FightFieldExists;
  std::function<void()> ApplyPillToWaiting;
};

inline Life LifeHooks;
inline Frame FrameHooks;

template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

}  // namespace player_seams
