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
  explicit TLH_RoleImage(TSe_GrBasic* Parent = nullptr);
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

 private:
  std::unique_ptr<THumanLook> figure_;
};
