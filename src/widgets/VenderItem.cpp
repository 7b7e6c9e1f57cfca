/*
 * Draws stall signs on the map and turns a click on one into either the local player's own stall
 * menu or a request to the server. SetSign supplies the picture and the OwnerId that Click later
 * compares with the local player's id. For another player's stall that id is also stored in
 * FConnect's state before the request goes out.
 */
#include "widgets/VenderItem.h"

#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_HInputDevice.h"

// Steps through whole characters, counting a byte of 0x80 or above as the first of two. With
// MaxBytes 14, thirteen ASCII letters followed by a Big5 character give 13 bytes, as the pair
// would need 15.
std::string CutBig5(const std::string& Text, size_t MaxBytes) {
  size_t end = 0;
  while (end < Text.size()) {
    const size_t size = static_cast<uint8_t>(Text[end]) >= 0x80 ? 2 : 1;
    if (end + size > MaxBytes) break;
    end += size;
  }
  // A text ending in a lone lead byte moves end one past its size, so it is clamped here.
  return Text.substr(0, std::min(end, Text.size()));
}

TVenderItem::TVenderItem() {
  Name = "TVenderItem";
}

void TVenderItem::SetSign(const std::string&, int32_t Owner, uint8_t Style) {
  static const char* const kSigns[] = {"", "icon_VenderLogo1", "icon_VenderLogo2"};
  // A style outside 1..2 or a picture that is not found leaves -1, and Paint then draws nothing;
  // size and anchor keep their earlier values.
  Picture = -1;
  if (Style >= 1 && Style <= 2 && Se_CachePicDB) Picture = Se_CachePicDB->FindPicture(kSigns[Style]);
  if (Picture >= 0) {
    Width = Se_CachePicDB->PictureWidth(Picture);
    Height = Se_CachePicDB->PictureHeight(Picture);
    // The anchor is half the picture size, capped to fit a byte: a width of 600 gives 255, not
    // 300.
    AnchorX = static_cast<uint8_t>(std::min(Width / 2, 255));
    AnchorY = static_cast<uint8_t>(std::min(Height / 2, 255));
  }
  OwnerId = Owner;
}

void TVenderItem::PlaceAt(int32_t NewX, int32_t NewY) {
  X = NewX;
  Y = NewY;
}

void TVenderItem::Render(TSe_HInputDevice& Input) {
  MarkObjectHit(Input);
  Paint();
}

void TVenderItem::Paint() {
  if (Picture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(Picture, X, Y);
}

bool TVenderItem::OwnStall() const {
  return ItemHooks.LocalPlayerId && ItemHooks.LocalPlayerId() == OwnerId;
}

void TVenderItem::Click() {
  TSe_GrBasic::Click();
  if (OwnStall()) {
    if (ItemHooks.ShowOwnStallMenu) ItemHooks.ShowOwnStallMenu();
    return;
  }
  if (!FConnect) return;
  FConnect->State.Trade.StallOwnerId = OwnerId;
  FConnect->SedMsg(23, 32);
}

TFNpcVenderItem::TFNpcVenderItem() {
  Name = "TFNpcVenderItem";
}

void TFNpcVenderItem::SetSign(const std::string& NewTitle, int32_t Owner, uint8_t Style) {
  TVenderItem::SetSign(NewTitle, Owner, Style);
  Title = CutBig5(NewTitle, kTitleBytes);
}

void TFNpcVenderItem::Click() {
  TSe_GrBasic::Click();
  if (OwnStall()) {
    if (ItemHooks.ShowOwnGeneralStallMenu) ItemHooks.ShowOwnGeneralStallMenu();
    return;
  }
  if (FConnect) FConnect->State.General.StallOwnerId = OwnerId;
  // The buy window opens even without a connection; only the state and the request depend on
  // FConnect.
  if (ItemHooks.ShowGeneralStallBuy) ItemHooks.ShowGeneralStallBuy(Title);
  if (FConnect) FConnect->SedMsg(15, 32);
}
