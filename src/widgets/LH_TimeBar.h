#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/LH_Form.h"

// What the action time bar needs of the item manager, the local player and the protocol when its
// action ends. Empty hooks do nothing (a query: no staged item).
struct TTimeBarHooks {
  std::function<void(uint8_t family, uint8_t subCode)> SendMessage;
  // The item manager's staged carried slot and count go to 0.
  std::function<void()> ClearStagedItem;
  std::function<void()> HideQuantityDialog;
  // TPlayer.EndTimedUse: back to pose 8, timed-use flag cleared, use parameters staged.
  std::function<void()> EndTimedUse;
  // The item manager's staged carried slot, and the class and sub-class of the item in a slot
  // (false for an empty slot).
  std::function<int32_t()> StagedSlot;
  std::function<bool(int32_t slot, uint8_t& itemClass, uint8_t& subClass)> CarriedItemClass;
};

inline TTimeBarHooks TimeBarHooks;

// A small standard dialog near the bottom of the screen that fills while the player performs a
// timed action and sends the action's message when it is full.
class TLH_TimeBar : public TLH_Form {
 public:
  static constexpr int32_t kFullWidth = 177;

  TLH_TimeBar();

  // Kinds: 1 sorting a bag (23/74), 2 an activity pose, 3 digging (23/15), 4 a delayed drop (23/3).
  void Start(uint8_t Kind, uint16_t DurationMs);
  void SetShortDuration() { Duration = 300; }
  void Cancel();
  void Paint() override;
  // The fill width for the time now (0..177).
  int32_t FillWidth() const;

  int32_t FillPicture = -1;
  uint32_t StartTick = 0;
  uint16_t Duration = 0;
  uint8_t Kind = 0;

 private:
  void EndAction();
};

inline std::unique_ptr<TLH_TimeBar> ActionTimeBar;
