#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "items/GdThing.h"

class TLight;
class THuman;

// The items and money piles lying on the ground of the current scene, with the small pictures
// that fly between the player and a spot on a drop or a pick-up. Entry 0 is a placeholder; the
// ground items live in entries 1..255, the lowest free one taken first.
class TGdThingManage {
 public:
  static constexpr int kEntries = 256;
  static constexpr int kLastIndex = kEntries - 1;
  static constexpr uint32_t kPickupDelayMs = 10;
  static constexpr double kFlightSpeed = 0.24;  // pixels per millisecond

  TGdThingManage();
  ~TGdThingManage();

  // The ground index taken, 0 when all 255 are used (or the item is unknown).
  int AddGroundItem(uint16_t ItemId, int32_t X, int32_t Y, uint8_t Kind);
  int AddGroundMoney(uint32_t Amount, int32_t X, int32_t Y, bool Fly);
  void RemoveGroundItem(int Index, bool PickedUp);
  void ClearGround();
  // A ground object at that index (1..255), replacing what was there; nullptr for other indices.
  TGdThing* Place(int Index);
  // Makes the hidden object at that index visible (a flight or a fall ended).
  void ShowAt(int Index);
  bool IsGroundItem(const TSe_GrBasic* Element) const;

  void TickAll() {}
  // Outside a fight: every ground object against the input device, then the flights.
  void UpdateAndDraw();

  // Handlers of family 23: payload from the sub-code on.
  void RevGroundRemove(std::string_view P);   // 2
  void RevGroundAdd(std::string_view P);      // 3
  void RevGroundList(std::string_view P);     // 4
  void RevGroundMoney(std::string_view P);    // 18
  void RevPickUpRefused(std::string_view P);  // 25
  void RevPickUpSound(std::string_view P);    // 36

  std::array<std::unique_ptr<TGdThing>, kEntries> Items;
  int32_t GroundCount = 0;
  uint8_t PickupIndex = 0;
  std::vector<std::unique_ptr<TLight>> PickupLights;
  std::vector<std::unique_ptr<TLight>> DropLights;

 private:
  int LowestFree() const;
  TGdThing* Take(int Index);
  // A drop flight from Figure (its x, its y − height div 2) to the object's spot; false when
  // there is no figure to fly from.
  bool FlyDown(int Index, const THuman* Figure, const std::string& Picture);
  void DrawFlights(std::vector<std::unique_ptr<TLight>>& Lights, bool Drops);
};

inline std::unique_ptr<TGdThingManage> GdThingManage;
