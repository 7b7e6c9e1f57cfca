#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/HumanLook.h"
#include "widgets/Se_Component.h"

// A full-figure preview of a character drawn from its own copy, with auras. The character-creation
// window sets face, hair, colours, facing and trial clothes on it; other windows copy real
// characters into it. Changing the preview never touches the real character.
class TLH_RoleImage : public TSe_Component {
 public:
  // PickIndex -2: a figure that is never picked and, riding, sits on its horse unlifted; the fitting
  // model (-3) rides like a figure of the world.
  explicit TLH_RoleImage(TSe_GrBasic* Parent = nullptr, int32_t PickIndex = -2);
  ~TLH_RoleImage() override;

  void ResetLook();
  void SetHuman(const THumanLook* Human);
  std::string GetName() const;
  void SetFace(uint8_t Choice);
  void SetHair(uint8_t Choice);
  // Body parts 1..4: the three digits go into that part's dye group.
  void SetPartColor(uint8_t D1, uint8_t D2, uint8_t D3, int Part);
  void ApplyPartColor(int Part);
  void SetAction(uint8_t Action);
  void TurnLeft();
  void TurnRight();
  void SetLookFlags(uint8_t Value);
  void SetStarLevel(uint8_t Value);
  void TryOnItem(uint16_t ItemId);
  void RefreshDye();
  void SetAura(int32_t Index);
  void Paint() override;

  THumanLook& Figure() { return *figure_; }
  // True once the last frame of the pose has been drawn.
  bool AnimationFinished() const {
    return figure_->FrameCount > 0 && figure_->CurrentFrame + 1 >= figure_->FrameCount;
  }

  // 255: the pose animates; another value holds the figure on that frame.
  uint8_t FrameValue = 255;

 private:
  std::unique_ptr<THumanLook> figure_;
};
