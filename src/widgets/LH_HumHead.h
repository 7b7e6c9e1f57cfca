#pragma once
#include <cstdint>
#include <memory>

#include "widgets/HumanLook.h"
#include "widgets/Se_Component.h"

// A 50 x 50 head portrait of a character, drawn layer by layer from its own copy of the character.
// A player's portrait follows the local player's look; a companion general that may not fight
// carries a no-entry mark.
class TLH_HumHead : public TSe_Component {
 public:
  explicit TLH_HumHead(TSe_GrBasic* Parent = nullptr);
  ~TLH_HumHead() override;

  void SetHuman(const THumanLook* Human);
  void Paint() override;

  THumanLook& Figure() { return *figure_; }

  double IdleStamp = 0;
  int32_t NoEntryPicture = -1;

 private:
  void DrawHeadLayers();
  double RandomIdleStamp() const;

  std::unique_ptr<THumanLook> figure_;
};
