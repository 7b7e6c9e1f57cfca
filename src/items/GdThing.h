#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_itemObject.h"

// An item or a pile of money lying on the map; a click asks the server to pick it up.
class TGdThing : public TSe_itemObject {
 public:
  enum Kind : uint8_t { kItem = 1, kMoney = 2, kNamedItem = 3 };
  static constexpr int32_t kReach = 300;  // map units, horizontally and vertically

  explicit TGdThing(uint8_t Key);

  void SetItem(uint32_t ItemId, int32_t MapX, int32_t MapY);
  void SetMoney(uint32_t Amount, int32_t MapX, int32_t MapY);
  // Screen point := map point − the map view's origin.
  void UpdateScreenPoint();
  // The name or the amount beside the mouse.
  void DrawLabel();
  // The picture name a pile of this amount shows.
  static const char* MoneyPicture(uint32_t Amount);
  // The few items that never sparkle on the ground.
  static bool Sparkles(uint32_t ItemId);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void DblClick() override {}

  uint8_t ThingKind = 0;
  uint32_t ItemId = 0;
  uint32_t Amount = 0;
  uint8_t Key = 0;
  bool Shown = true;
  int32_t ScreenX = 0;
  int32_t ScreenY = 0;
  int32_t MapX = 0;
  int32_t MapY = 0;
  uint8_t AnchorX = 0;
  uint8_t AnchorY = 0;

 private:
  void PlaceOnMap(int32_t MapX, int32_t MapY);
  // The checks before a pick-up; false with the notice shown when it may not be picked up.
  bool MayPickUp();
};
