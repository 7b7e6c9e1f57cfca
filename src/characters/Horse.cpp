/*
 * Draws a horse in two layers that copy the rider's place, facing and idle state just before each
 * draw, so the horse needs no movement of its own.
 */
#include "characters/Horse.h"

#include "characters/FigureCanvas.h"
#include "tables/FNpc.h"

namespace {

// Reads a little-endian word: bytes 2C 01 give 300. A missing table or short record gives 0.
uint16_t RecordWord(uint16_t Number, uint32_t Offset) {
  if (!FNpc) return 0;
  const std::string r = FNpc->GetRecord(Number);
  if (r.size() < Offset + 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(r[Offset]) | static_cast<uint8_t>(r[Offset + 1]) << 8);
}

}  // namespace

void THorse::SetHorse(uint16_t HorseId) {
  LoadNpcLook(HorseId);
  HorseHeight = RecordWord(HorseId, 113);
  // Stored in hundredths: 150 becomes 1.5.
  HorseSpeedFactor = RecordWord(HorseId, 67) / 100.0;
}

void THorse::Follow(const THuman& Rider) {
  ScreenX = Rider.ScreenX;
  ScreenY = Rider.ScreenY;
  SpriteRow = Rider.SpriteRow;
  Idle = Rider.Idle;
}

uint8_t THorse::Row(const THuman& Rider) const {
  return RowForAction(Rider.Idle ? 8 : 0);
}

void THorse::DrawBehind(THuman& Rider) {
  Follow(Rider);
  // Under the rider's pick index, pointing at the horse names the rider. DrawFront relies on this
  // having run first.
  PickIndex = Rider.PickIndex;
  figure_canvas::Layer("001", BodyId + 1000, Row(Rider), *this, kNoFrame, 1, 255, 0);
}

void THorse::DrawFront(THuman& Rider) {
  Follow(Rider);
  figure_canvas::Layer("001", BodyId + 1000, static_cast<uint8_t>(Row(Rider) + 59), *this, kNoFrame, 1, 255,
                       0);
}
