#pragma once
#include <cstdint>
#include <memory>

#include "widgets/LH_HumHead.h"

class TFollowNpc;

// A general listed in a general stall, as a head portrait with its own copy of the general. A
// press marks it (not while the own general stall is open); the mark draws a grey veil.
class TMS_FNpcVenderImg : public TLH_HumHead {
 public:
  explicit TMS_FNpcVenderImg(TSe_GrBasic* Parent = nullptr);
  ~TMS_FNpcVenderImg() override;

  // The portrait and the copy take Source's look, stats, skills, bonus block, loyalty, vigour,
  // grade, bind state and its number among its owner's generals.
  void SetGeneral(const TFollowNpc& Source, uint8_t Number);
  void ClearSlot();
  void ClearAll();
  bool HasGeneral() const;

  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;

  uint8_t Selected = 0;
  uint8_t SlotNo = 0;     // the list place 1..4 it fills, 0 empty
  uint8_t GeneralNo = 0;  // the general's number among its owner's generals (the stall entry)
  uint8_t DetailsRequested = 0;
  uint8_t Badges = 0, SoulSlot = 0;
  std::unique_ptr<TFollowNpc> General;
};
