/*
 * Represents one item or pile of money lying on the map, from placing and drawing it to asking for
 * its pickup. The map point is the lasting position; the screen point is derived from it and the
 * view origin, and Render moves that by the anchor to get the drawing corner. Releasing the mouse
 * checks permission, distance and bag space in turn, then sends the request with this object's
 * key. The hooks in ItemHooks are optional, so each is tested before it is called.
 */
#include "items/GdThing.h"

#include <cstdlib>
#include <string>

#include "items/GdThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "text/DrawFont.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr uint32_t kHerb = 37001;
constexpr int kHerbQuest = 10108;
// Red and green are the two low bytes, which together give yellow.
constexpr uint32_t kYellow = 0xFFFF;

bool IsEquipPosition(uint8_t slot) {
  return slot >= 1 && slot <= 13;
}

bool GmMayNotPickUp(uint8_t kind) {
  return kind == 2 || kind == 3 || kind == 4 || kind == 6;
}

}  // namespace

TGdThing::TGdThing(uint8_t NewKey) : Key(NewKey) {
  Name = "TGdThing";
}

// Each picture covers one more digit: 999 gives GdMoney2 and 1000 gives GdMoney3. Amounts of
// 100000 and up, and also 0, fall through to GdMoney5.
const char* TGdThing::MoneyPicture(uint32_t Amount) {
  if (Amount >= 1 && Amount <= 99) return "GdMoney1";
  if (Amount >= 100 && Amount <= 999) return "GdMoney2";
  if (Amount >= 1000 && Amount <= 9999) return "GdMoney3";
  if (Amount >= 10000 && Amount <= 99999) return "GdMoney4";
  return "GdMoney5";
}

bool TGdThing::Sparkles(uint32_t Id) {
  switch (Id) {
    case 10037:
    case 18776:
    case 19738:
    case 20741:
    case 21737:
    case 22737:
      return false;
    default:
      return true;
  }
}

void TGdThing::PlaceOnMap(int32_t NewMapX, int32_t NewMapY) {
  MapX = NewMapX;
  MapY = NewMapY;
  UpdateScreenPoint();
}

// Must run again whenever the view scrolls: map x 1200 with origin 1000 gives screen x 200.
// Without the hook the origin is 0, 0.
void TGdThing::UpdateScreenPoint() {
  int32_t originX = 0, originY = 0;
  if (ItemHooks.MapViewOrigin) ItemHooks.MapViewOrigin(originX, originY);
  ScreenX = MapX - originX;
  ScreenY = MapY - originY;
}

void TGdThing::SetItem(uint32_t Id, int32_t NewMapX, int32_t NewMapY) {
  rItemInfo item;
  // The range test comes before the cast, which would otherwise turn 65537 into item 1. An unknown
  // id leaves the object unchanged.
  if (Id > 0xFFFF || !FindItemInfo(static_cast<uint16_t>(Id), item)) return;
  // Placing comes first because SetupObject below is given the screen point it computes.
  PlaceOnMap(NewMapX, NewMapY);
  ThingKind = kItem;
  ItemId = Id;
  SetupObject(std::to_string(item.Picture), ScreenX, ScreenY, 32, 32, false);
  // Half of the 32 pixel picture, so the picture is centred on its map point.
  AnchorX = 16;
  AnchorY = 16;
}

void TGdThing::SetMoney(uint32_t NewAmount, int32_t NewMapX, int32_t NewMapY) {
  PlaceOnMap(NewMapX, NewMapY);
  ThingKind = kMoney;
  Amount = NewAmount;
  SetupObject(MoneyPicture(NewAmount), ScreenX, ScreenY, 32, 32, false);
  AnchorX = 16;
  AnchorY = 16;
}

void TGdThing::Render(TSe_HInputDevice& Input) {
  if (!Shown) return;
  // The corner has to be set before the hit test and the painting, which work from this frame's
  // position.
  X = ScreenX - AnchorX;
  Y = ScreenY - AnchorY;
  MarkObjectHit(Input);
  Paint();
}

void TGdThing::Paint() {
  PaintCell(X, Y);
  if (ThingKind == kMoney || Sparkles(ItemId)) PaintSparkle(X, Y, true);
}

// The label follows the mouse, 15 pixels right and below, not the object. An item that is not in
// the table gives an empty label.
void TGdThing::DrawLabel() {
  if (!DrawFont) return;
  std::string text;
  if (ThingKind == kItem || ThingKind == kNamedItem) {
    rItemInfo item;
    if (ItemId <= 0xFFFF && FindItemInfo(static_cast<uint16_t>(ItemId), item)) text = item.Name;
  } else if (ThingKind == kMoney) {
    text = std::to_string(Amount) + B5(" 金");
  }
  int32_t mouseX = 0, mouseY = 0;
  if (ItemHooks.MainFormMouse) ItemHooks.MainFormMouse(mouseX, mouseY);
  DrawFont->TextOut16(mouseX + 15, mouseY + 15, text, kYellow, 0, 2, false);
}

void TGdThing::LeftMouseDown(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  TSe_GrBasic::LeftMouseDown(Shift, MouseX, MouseY);
  // The manager's per-frame update puts the screen point back, so ground items do not move.
  ScreenX = MouseX;
  ScreenY = MouseY;
  Dragging = true;
}

// A refused kind returns silently, while too great a distance shows a notice.
bool TGdThing::MayPickUp() {
  const int32_t playerId = ItemHooks.LocalPlayerId ? ItemHooks.LocalPlayerId() : 0;
  if (ItemHooks.GmKindOf && GmMayNotPickUp(ItemHooks.GmKindOf(playerId))) return false;
  int32_t playerX = 0, playerY = 0;
  if (ItemHooks.LocalPlayerMapPoint) ItemHooks.LocalPlayerMapPoint(playerX, playerY);
  // Each axis is checked by itself, so the reach is a square around the player. Widening to 64
  // bits keeps the subtraction from overflowing.
  if (std::abs(int64_t{MapX} - playerX) > kReach || std::abs(int64_t{MapY} - playerY) > kReach) {
    ShowNotice(B5("距離太遠"), 1500);
    return false;
  }
  return true;
}

void TGdThing::LeftMouseUp(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  TSe_GrBasic::LeftMouseUp(Shift, MouseX, MouseY);
  if (!MayPickUp()) return;
  int slot = 0;
  if (ThingKind == kItem || ThingKind == kNamedItem) {
    rItemInfo item;
    const bool known = ItemId <= 0xFFFF && FindItemInfo(static_cast<uint16_t>(ItemId), item);
    // Equipment skips this block and needs a free slot. Other items, unknown ones included, first
    // look for a slot through FindItemSlot.
    if (!known || !IsEquipPosition(item.EquipSlot)) {
      // The herb can be picked only with its quest in a quest slot; a missing hook counts as not
      // having the quest.
      if (ItemId == kHerb && !(ItemHooks.FindQuestSlot && ItemHooks.FindQuestSlot(kHerbQuest) != 0)) {
        ShowNotice(B5("沒有接採集療傷草任務無法採集療傷草"), 1500);
        return;
      }
      if (ItemHooks.FindItemSlot) slot = ItemHooks.FindItemSlot(static_cast<uint16_t>(ItemId), true, 0);
    }
  }
  // Money takes no slot. For the rest, slot 0 means none found so far, and if it is still 0 after
  // this the bag is full. The slot is only a check for space and is not sent.
  if (ThingKind != kMoney && slot == 0 && ItemHooks.FirstFreeSlot) slot = ItemHooks.FirstFreeSlot();
  if (ThingKind != kMoney && slot == 0) {
    ShowNotice(B5("身上物己滿,無法放置"), 1200);
    return;
  }
  if (GdThingManage) GdThingManage->PickupIndex = Key;
  if (!FConnect) return;
  // The key has to be stored before SedMsg, whose arguments do not carry it.
  FConnect->State.Item.GroundItem = Key;
  FConnect->SedMsg(23, 2);
}
