#pragma once
#include <cstdint>

#include "characters/Human.h"
#include "widgets/HumanLook.h"

// The private copy a portrait or preview element draws: the look the element sets, drawn by a
// THuman of its own, which keeps its animation between paints.
class TPortraitFigure : public THumanLook {
 public:
  explicit TPortraitFigure(int32_t PickIndex);

  void DrawBodyLayers(int Mode, int Alpha, int Colour, int ForceFrame) override;
  void RecalcDyeDigits(bool FromItems) override;
  void UpdateLayerFlags() override;
  void DrawAuraBehind() override;
  void DrawAuraInFront() override;
  void DrawMount(bool Front) override;

  const THuman& Body() const { return body_; }

 private:
  void CopyLookIntoBody();

  THuman body_;
  uint16_t mount_ = 0;  // the mount the body rides
};

// A figure's look as the portrait elements read it (the local player's, for portraits to follow).
void ReadLook(const THuman& Figure, THumanLook& Out);

// Puts Figure's look into a preview or portrait element (anything with SetHuman(const THumanLook*)).
template <class Element>
void ShowLookIn(Element& Target, const THuman& Figure) {
  THumanLook look(0);
  ReadLook(Figure, look);
  Target.SetHuman(&look);
}
