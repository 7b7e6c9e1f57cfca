#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_itemObject.h"

// The sign of a player's item stall on the map. A click opens the own stall menu or asks for
// another player's goods. The stall owner's figure creates and places it.
class TVenderItem : public TSe_itemObject {
 public:
  TVenderItem();

  // Style 0 no picture, 1 "icon_VenderLogo1", 2 "icon_VenderLogo2".
  virtual void SetSign(const std::string& Title, int32_t OwnerId, uint8_t Style);
  void PlaceAt(int32_t X, int32_t Y);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void Click() override;

  int32_t OwnerId = 0;
  uint8_t AnchorX = 0;
  uint8_t AnchorY = 0;

 protected:
  bool OwnStall() const;
};

// The sign of a general's stall; it keeps the stall's title for the buy window.
class TFNpcVenderItem : public TVenderItem {
 public:
  static constexpr size_t kTitleBytes = 14;

  TFNpcVenderItem();

  void SetSign(const std::string& Title, int32_t OwnerId, uint8_t Style) override;
  void Click() override;

  std::string Title;  // Big5, at most 14 bytes, never ending in half a character
};

// Text cut to at most MaxBytes without splitting a Big5 character.
std::string CutBig5(const std::string& Text, size_t MaxBytes);
