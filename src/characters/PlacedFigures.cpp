// Figures the server places on the map (22/11 and 22/15): a table of their own, slots 0..100,
// drawn and ticked with the other figures.
#include <string>

#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/WorldPayload.h"
#include "map/Map.h"

namespace {

constexpr size_t kPlainRecord = 11;
constexpr size_t kKindRecord = 12;

// Byte 2 is the record count and the records follow from byte 3: slot (1 byte), NPC number (2), x
// (4), y (4) and, with WithKind, a kind byte, so 11 or 12 bytes each. The second record with a
// kind starts at 3 + 12 = 15.
void Place(THumManage& Registry, std::string_view Payload, bool WithKind, const char* What) {
  TWorldPayload p(Payload, false);
  const uint8_t count = p.U8(2);
  if (p.Short(What)) return;
  const size_t width = WithKind ? kKindRecord : kPlainRecord;
  size_t outside = 0;
  for (size_t n = 0; n < count; ++n) {
    const size_t at = 3 + n * width;
    if (!p.Has(at, width)) {
      Memo1.Add(std::string(What) + ": record " + std::to_string(n + 1) + " of " + std::to_string(count) +
                " past the end");
      break;
    }
    const uint8_t slot = p.U8(at);
    const uint16_t number = p.U16(at + 1);
    const int32_t x = p.I32(at + 3), y = p.I32(at + 7);
    // A slot above 100 is skipped and counted; the records behind it are still read.
    if (slot > THumManage::kPlaced) {
      ++outside;
      continue;
    }
    auto& figure = Registry.PlacedFigures[slot];
    // A figure already in the slot is reused, so a record without a kind does not put its Kind
    // back to kKindMonster here.
    if (!figure) {
      figure = std::make_unique<TMapNpc>(THumManage::kPlacedPick + slot);
      figure->Kind = kKindMonster;
    }
    TMapNpc& f = *figure;
    if (WithKind) f.Kind = p.U8(at + 11);
    f.LoadNpcLook(number);
    f.AreaState = 0;
    f.THuman::PlaceAt(x, y);
    // Without a map there is no view to subtract, and the screen point is not set here.
    if (Map) {
      f.ScreenX = x - Map->ViewX;
      f.ScreenY = y - Map->ViewY;
    }
    f.SpriteRow = 4;
    f.SetAction(8);
    f.RouteLength = 0;
    if (WithKind) f.Speed *= 0.8;
    f.Mode = 1;
    f.PatrolKind = 2;
    f.PauseMs = 200;
    f.HideMode = 0;
  }
  if (outside) Memo1.Add(std::string(What) + ": " + std::to_string(outside) + " slots above 100 ignored");
}

}  // namespace

void THumManage::PlaceMapFigures(std::string_view Payload) {
  Place(*this, Payload, false, "22/11");
}

void THumManage::PlaceKindMapFigures(std::string_view Payload) {
  Place(*this, Payload, true, "22/15");
}

void THumManage::FreePlacedFigures() {
  for (auto& f : PlacedFigures) f.reset();
}
