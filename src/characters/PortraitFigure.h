#pragma once
#include <cstdint>
#include <utility>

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

// The row the talk boxes draw their speaker and asker in: idle, facing down-left.
constexpr uint8_t kSpeakerRow = 11;

// Width and height of frame 0 of a body's sprite in Row (figure BodyId + 1000, + 2000 or + 3000
// by BodySet); 1 x 1 for another body set, 0 x 0 when the frame cannot be read.
std::pair<int32_t, int32_t> BodyFrameSize(uint8_t BodySet, uint16_t BodyId, uint8_t Row);

// Draws a look standing with its feet at (X, Y) in kSpeakerRow, shown and off any map.
void DrawStanding(THumanLook& Look, int32_t X, int32_t Y);
