#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/ItemStack.h"

// The item manager. Least form: the local player's 25 carried slots as the item icons read them,
// and the requests the icons and the quantity dialog make, recorded in order ("MoveItem 3 10 5")
// until the manager's own work sends them.
class TThingManage {
 public:
  static constexpr int kCarriedSlots = 25;

  struct rSlot {
    uint8_t Record[49] = {};
    bool Locked = false;
    double LockedUntil = 0;
    uint16_t ItemId() const { return static_cast<uint16_t>(Record[0] | Record[1] << 8); }
    uint8_t Count() const { return Record[2]; }
  };

  // Slot 1..25, nullptr for any other index.
  rSlot* Slot(int Index);
  void SetSlot(int Index, uint16_t ItemId, uint8_t Count);

  void MoveItem(int Source, int Count, int Target);
  void DropItem(int Slot, int Count);
  void UseItem(int Slot, int Count, int Extra, int Character);
  // First empty carried slot, 0 when all are used.
  int FirstFreeSlot() const;
  // First carried slot after After holding ItemId (with room below MaxStack when NotFull), 0 when none.
  int FindItemSlot(uint16_t ItemId, bool NotFull, int After, int MaxStack) const;

  // Decodes the 40-byte wire item at Cursor (0-based) into a 49-byte record and moves Cursor past
  // it; bytes missing at the end read as 0.
  static void ReadWireItem(TItemBytes& Item, std::string_view Data, size_t& Cursor);

  std::array<rSlot, kCarriedSlots + 1> Slots{};  // 1..25
  std::vector<std::string> Calls;
};

inline std::unique_ptr<TThingManage> ThingManage;

// The worn item the player asked to drop, kept until the question is answered: slot 1..13, source
// 1 or 2, target 0 for the player or a general's roster slot, and the effect totals before the drop.
struct rPendingDrop {
  uint8_t Slot = 0;
  uint8_t Source = 0;
  uint8_t Target = 0;
  std::array<int32_t, 256> Snapshot{};
};
inline rPendingDrop PendingDrop;
