/*
 * Keeps the objects on the ground in a table whose index is the number the server messages use,
 * and animates their coming and going. A message handler reads its payload, then adds or removes
 * an entry; a single add takes the lowest free index, while a list brings its own indexes. An
 * object with a drop flight starts hidden and DrawFlights shows it when the flight ends; a pick-up
 * flight outlives its object. UpdateAndDraw moves objects and flights on, but stands still during
 * the player's fight.
 */
#include "items/GdThingManage.h"

#include <string>

#include "characters/Light.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/GroundSeams.h"
#include "items/ItemTalk.h"
#include "map/FT_EffectManage.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr uint8_t kArc = TLight::kArcAndEnd;
// In bytes: 1 + 2 + 4 + 2 + 2 = 11.
constexpr size_t kListEntry = 11;  // kind, index, value, X, Y

bool ValidIndex(int Index) {
  return Index >= 1 && Index <= TGdThingManage::kLastIndex;
}

// The picture when the cache knows it, else "1000".
std::string PictureOrFallback(const std::string& Name) {
  // Without a cache the name goes back untested. Otherwise a missing picture is loaded once and
  // looked up again, so "1000" is used only after the archive failed too.
  if (!Se_CachePicDB) return Name;
  if (Se_CachePicDB->FindPicture(Name) >= 0) return Name;
  Se_CachePicDB->LoadFromArchive(Name, 0);
  return Se_CachePicDB->FindPicture(Name) >= 0 ? Name : std::string("1000");
}

std::string FlightPicture(const TGdThing& Thing) {
  if (Thing.ThingKind == TGdThing::kMoney) return PictureOrFallback(TGdThing::MoneyPicture(Thing.Amount));
  rItemInfo item;
  // An id above 65535 would be cut to another item's id by the cast, so it gets the fallback
  // picture instead.
  if (Thing.ItemId > 0xFFFF || !FindItemInfo(uint16_t(Thing.ItemId), item)) return "1000";
  return PictureOrFallback(std::to_string(item.Picture));
}

// Without the hook the origin stays 0,0 and map points equal screen points.
void ViewOrigin(int32_t& X, int32_t& Y) {
  X = Y = 0;
  if (ItemHooks.MapViewOrigin) ItemHooks.MapViewOrigin(X, Y);
}

// Both points are screen points, so callers subtract the view origin from map positions first.
std::unique_ptr<TLight> StartFlight(const std::string& Picture, uint32_t Delay, int32_t FromX, int32_t FromY,
                                    int32_t ToX, int32_t ToY) {
  auto light = std::make_unique<TLight>();
  light->Start(Picture, Delay, 1, 1, 1, kArc, FromX, FromY, 255, false, 0, ToX, ToY,
               TGdThingManage::kFlightSpeed, 1, 1.0);
  return light;
}

}  // namespace

TGdThingManage::TGdThingManage() {
  Items[0] = std::make_unique<TGdThing>(0);
  Items[0]->Shown = false;
}

// Defined here because the header only declares TLight, and destroying the unique_ptr lists needs
// the full type.
TGdThingManage::~TGdThingManage() = default;

// 0 can mean "full" because entry 0 is never handed out.
int TGdThingManage::LowestFree() const {
  for (int i = 1; i <= kLastIndex; ++i)
    if (!Items[size_t(i)]) return i;
  return 0;
}

// Leaves GroundCount alone; Take is the variant that counts.
TGdThing* TGdThingManage::Place(int Index) {
  if (!ValidIndex(Index)) return nullptr;
  Items[size_t(Index)] = std::make_unique<TGdThing>(uint8_t(Index));
  return Items[size_t(Index)].get();
}

// Counts one more object even if the entry was occupied, so callers pass an index they know to be
// free.
TGdThing* TGdThingManage::Take(int Index) {
  TGdThing* thing = Place(Index);
  if (thing) ++GroundCount;
  return thing;
}

void TGdThingManage::ShowAt(int Index) {
  if (ValidIndex(Index) && Items[size_t(Index)]) Items[size_t(Index)]->Shown = true;
}

bool TGdThingManage::IsGroundItem(const TSe_GrBasic* Element) const {
  // Empty entries hold null, so a null Element would match one of them without this test.
  if (!Element) return false;
  for (const auto& item : Items)
    if (item.get() == Element) return true;
  return false;
}

// The entry at Index must exist, as it is read unchecked. The flight starts half the figure's
// height above its map point: 40 pixels up for a height of 80.
bool TGdThingManage::FlyDown(int Index, const THuman* Figure, const std::string& Picture) {
  if (!Figure) return false;
  const TGdThing& thing = *Items[size_t(Index)];
  int32_t ox = 0, oy = 0;
  ViewOrigin(ox, oy);
  // The ground index rides as the frame delay: a one-frame picture never waits on it.
  DropLights.push_back(StartFlight(Picture, uint32_t(Index), Figure->MapX - ox,
                                   Figure->MapY - oy - Figure->FigureHeight / 2, thing.ScreenX, thing.ScreenY));
  return true;
}

int TGdThingManage::AddGroundItem(uint16_t ItemId, int32_t X, int32_t Y, uint8_t Kind) {
  const int index = LowestFree();
  if (index == 0) return 0;
  TGdThing* thing = Take(index);
  thing->SetItem(ItemId, X, Y);
  switch (Kind) {
    case 1:
      // The item is hidden only if a flight really started, since the end of that flight is what
      // shows it again.
      thing->Shown = !FlyDown(index, Player.get(), FlightPicture(*thing));
      break;
    case 2: {
      // No served figure: nothing can fly, so the item shows at once.
      const THuman* served = ground_seams::Ask(ground_seams::Hooks.ServedFigure);
      thing->Shown = !FlyDown(index, served, FlightPicture(*thing));
      break;
    }
    case 3:
      // Without the effect manager nothing would fall and later reveal the item, so it stays
      // visible.
      if (FT_EffectManage) {
        thing->Shown = false;
        FT_EffectManage->AddFallingItem(index, X, Y);
      }
      break;
    default:
      break;
  }
  return index;
}

int TGdThingManage::AddGroundMoney(uint32_t Amount, int32_t X, int32_t Y, bool Fly) {
  const int index = LowestFree();
  if (index == 0) return 0;
  TGdThing* thing = Take(index);
  thing->SetMoney(Amount, X, Y);
  if (Fly) thing->Shown = !FlyDown(index, Player.get(), FlightPicture(*thing));
  return index;
}

void TGdThingManage::RemoveGroundItem(int Index, bool PickedUp) {
  // Entry 0 is the placeholder, never a ground item: removing it would miscount the ground.
  if (!ValidIndex(Index) || !Items[size_t(Index)]) return;
  TGdThing& thing = *Items[size_t(Index)];
  // The flight needs the object's picture and screen point, so it starts before the object is
  // freed.
  if (PickedUp && Player) {
    int32_t ox = 0, oy = 0;
    ViewOrigin(ox, oy);
    PickupLights.push_back(StartFlight(FlightPicture(thing), kPickupDelayMs, thing.ScreenX, thing.ScreenY,
                                       Player->MapX - ox, Player->MapY - oy - Player->FigureHeight / 5));
  }
  // Must precede the reset, while the pointer the input device is told to forget is still valid.
  if (Se_HInputDevice) Se_HInputDevice->Forget(&thing);
  Items[size_t(Index)].reset();
  if (GroundCount > 0) --GroundCount;
}

// Entry 0 stays. Drop flights go too, because each carries an index and would on landing show
// whatever had taken that entry since; pick-up flights carry none and run on.
void TGdThingManage::ClearGround() {
  for (int i = 1; i <= kLastIndex; ++i) {
    if (Items[size_t(i)] && Se_HInputDevice) Se_HInputDevice->Forget(Items[size_t(i)].get());
    Items[size_t(i)].reset();
  }
  DropLights.clear();
  GroundCount = 0;
}

void TGdThingManage::DrawFlights(std::vector<std::unique_ptr<TLight>>& Lights, bool Drops) {
  for (auto it = Lights.begin(); it != Lights.end();) {
    TLight& light = **it;
    light.Update();
    // Number 0 after the update marks a finished light. Erasing already yields the next element,
    // so only the surviving branch advances the iterator.
    if (light.Number != 0) {
      light.Draw();
      ++it;
      continue;
    }
    // Only drop lights hold an index in DelayMs. Pick-up lights hold a real delay of 10 there,
    // which would be taken for entry 10.
    if (Drops) ShowAt(int(light.DelayMs));
    it = Lights.erase(it);
  }
}

void TGdThingManage::UpdateAndDraw() {
  if (Player && Player->InFight) return;
  TGdThing* hovered = nullptr;
  for (int i = 1; i <= kLastIndex; ++i) {
    TGdThing* item = Items[size_t(i)].get();
    if (!item) continue;
    // The map view may have moved, so the screen point is renewed before Render gets the input
    // device.
    item->UpdateScreenPoint();
    if (!Se_HInputDevice) continue;
    item->Render(*Se_HInputDevice);
    // Where objects overlap, the highest index under the mouse wins. Its label is drawn after the
    // loop and the flights, so neither covers it.
    if (item->Shown && item->MouseOver) hovered = item;
  }
  DrawFlights(PickupLights, false);
  DrawFlights(DropLights, true);
  if (hovered) hovered->DrawLabel();
}

// ---- Handlers ----

void TGdThingManage::RevGroundRemove(std::string_view P) {
  TWorldPayload r(P, false);
  const int index = r.U16(2);
  if (r.Short("23/2")) return;
  // Positions count from 1: the sub-code, then the index in bytes 2 and 3. The mere presence of a
  // fourth byte means picked up; its value is not read.
  RemoveGroundItem(index, P.size() > 3);
}

void TGdThingManage::RevGroundAdd(std::string_view P) {
  TWorldPayload r(P, false);
  const uint16_t item = r.U16(2);
  const int32_t x = r.U16(4), y = r.U16(6);
  if (r.Short("23/3")) return;
  // The kind byte is optional. A 7-byte payload gives kind 0, and the item appears at once without
  // a flight.
  const uint8_t kind = P.size() > 7 ? r.U8(8) : 0;
  if (AddGroundItem(item, x, y, kind) == 0) Memo1.Add("23/3: the ground table is full, item dropped");
}

void TGdThingManage::RevGroundList(std::string_view P) {
  GroundCount = 0;
  // Only whole entries count: 24 bytes give (24 - 1) / 11 = 2, and the odd byte is ignored. The
  // empty test keeps the unsigned size from wrapping below 0.
  const size_t entries = P.empty() ? 0 : (P.size() - 1) / kListEntry;
  int dropped = 0;
  for (size_t k = 0; k < entries; ++k) {
    TWorldPayload r(P.substr(1 + k * kListEntry, kListEntry), true);
    const uint8_t kind = r.U8(0);
    const int index = r.U16(1);
    const uint32_t value = r.U32(3);
    const int32_t x = r.U16(7), y = r.U16(9);
    // The list fills an empty table: an index out of range or already used would overwrite.
    if (!ValidIndex(index) || Items[size_t(index)]) {
      ++dropped;
      continue;
    }
    TGdThing* thing = Take(index);
    if (kind == 2) {
      thing->SetMoney(value, x, y);
    } else {
      thing->SetItem(value, x, y);
      // A falling item is kind 4 in the list but kind 3 in a single add.
      if (kind == 4 && FT_EffectManage) {
        thing->Shown = false;
        FT_EffectManage->AddFallingItem(index, x, y);
      }
    }
  }
  if (dropped) Memo1.Add("23/4: " + std::to_string(dropped) + " entries outside 1..255 or on a used index dropped");
}

void TGdThingManage::RevGroundMoney(std::string_view P) {
  TWorldPayload r(P, false);
  const uint32_t amount = r.U32(2);
  const int32_t x = r.U16(6), y = r.U16(8);
  if (r.Short("23/18")) return;
  // Bytes 2 to 9 hold amount, X and Y; a tenth byte, whatever its value, asks for the flight from
  // the player.
  if (AddGroundMoney(amount, x, y, P.size() > 9) == 0) Memo1.Add("23/18: the ground table is full, money dropped");
}

void TGdThingManage::RevPickUpRefused(std::string_view) {
  item_talk::Box("該物品暫時無法撿取", 1200);
}

void TGdThingManage::RevPickUpSound(std::string_view) {
  item_talk::PickUpSound();
}
