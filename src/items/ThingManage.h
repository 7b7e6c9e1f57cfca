#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "items/ItemStack.h"

class TThing;

// The manager of the local player's items: look-ups over the carried slots, the five bags and the
// treasury store (all kept by the player object), the move, drop and use requests, and the
// server's item messages. It owns no slots. Requests are staged in its fields and sent as family 23.
class TThingManage {
 public:
  static constexpr int kCarriedSlots = 25;

  // ---- Records ----
  // Decodes the 40-byte wire item at Cursor (0-based) into Out and moves Cursor past it; bytes
  // missing at the end read as 0.
  static void ReadWireItem(TItemBytes& Out, std::string_view Data, size_t& Cursor);
  static bool IsTradable(const TItemBytes& Record);
  static bool IsTimeLimited(const TItemBytes& Record);
  static bool CanTransferBind(const TItemBytes& Record);

  // ---- Look-ups (slots 1..25; 0 means none) ----
  TThing* Carried(int Slot) const;  // nullptr outside 1..25 or without a player
  int FirstFreeSlot() const;
  int FreeSlotCount() const;
  int CountItem(uint16_t ItemId) const;
  int FindItemSlot(uint16_t ItemId, bool NotFull, int After) const;
  int CountItemBound(uint16_t ItemId, uint8_t BindKind) const;
  int FindItemSlotBound(uint16_t ItemId, uint8_t BindKind, bool NotFull, int After) const;
  int FirstFreeBagSlot(int Bag) const;
  int FindBagItemSlot(int Bag, uint16_t ItemId, bool NotFull, int After) const;
  int FirstFreeTreasurySlot() const;
  int FindTreasuryItem(uint16_t ItemId, bool NotFull) const;
  bool HasItemForTarget(uint16_t NpcNo) const;
  bool IsActionItemSlot(int Slot) const;
  static bool IsUndroppable(uint16_t ItemId);

  // ---- Requests ----
  void MoveItem(int From, int Count, int To);
  void DropItem(int Slot, int Count);
  bool CanPlaceSiegeEngine(int Slot);
  void ConfirmDrop();
  void DropToTrashCan();
  void CancelDrop() {}
  // TeamPos 0 is the player, otherwise a general's order number; Extra goes to the server as is.
  void UseItem(int Slot, int Count, int TeamPos, int Extra);
  void ConfirmUse();
  void CancelUse();
  // Stages a use for the action time bar (digging) or clears it.
  void StageUse(int Slot, int Count, int General, int Extra);

  // ---- Messages of family 23 (payload: sub-code first) ----
  void RevCarriedList(std::string_view P);        // 5
  void RevItemGained(std::string_view P);         // 6
  void RevItemConsumed(std::string_view P);       // 7
  void RevItemPut(std::string_view P);            // 8
  void RevSlotDecrease(std::string_view P);       // 9
  void RevMoveDone(std::string_view P);           // 10
  void RevEquipped(std::string_view P);           // 17
  void RevGeneralEquipped(std::string_view P);    // 23
  void RevDigResult(std::string_view P);          // 26
  void RevWornDurability(std::string_view P);     // 27
  void RevGeneralDurability(std::string_view P);  // 28
  void RevEquipForced(std::string_view P);        // 35
  void RevTreasuryList(std::string_view P);       // 43
  void RevTreasuryPut(std::string_view P);        // 44
  void RevTreasuryClear(std::string_view P);      // 45
  void RevBagList(std::string_view P);            // 47
  void RevBagPut(std::string_view P);             // 48
  void RevBagClear(std::string_view P);           // 49
  void RevBagDecrease(std::string_view P);        // 50
  void RevGeneralEquipClear(std::string_view P);  // 51
  void RevUsedItems(std::string_view P);          // 52
  void RevItemGainedEx(std::string_view P);       // 70
  void RevRepaired(std::string_view P);           // 72
  void RevItemsGot(std::string_view P);           // 100
  void RevItemsDeferred(std::string_view P);      // 101
  void RevValueGained(std::string_view P);        // 115
  void RevItemList(std::string_view P);           // 119
  void RevCarriedDurability(std::string_view P);  // 121
  void RevSetBinding(std::string_view P);         // 123
  void RevSetFlags(std::string_view P);           // 146

  // Staged requests: drop (23/3), move (23/10), use (23/15).
  uint8_t DropSlot = 0, DropCount = 0;
  uint8_t MoveFrom = 0, MoveCount = 0, MoveTo = 0;
  uint8_t UseSlot = 0, UseCount = 0, UseGeneral = 0, UseExtra = 0;

 private:
  // Copies the staged requests where the message builder reads them.
  void Stage() const;
  void Send(uint8_t Sub);
  bool UseChecksByClass(uint8_t Class, uint16_t Id, int Slot, int Count, int TeamPos, bool& Ask);
  bool UseChecksByType(uint16_t Id, int Slot, int Count, int Extra, bool& Ask);
  bool FinalUseChecks(uint16_t Id, bool& Ask);
  void SetRecordByte(std::string_view P, size_t Field, const char* What);
};

inline std::unique_ptr<TThingManage> ThingManage;

// The worn item the player asked to drop, kept until the question is answered: slot 1..13, source
// 1 or 2, and target 0 for the player or a general's roster slot.
struct rPendingDrop {
  uint8_t Slot = 0;
  uint8_t Source = 0;
  uint8_t Target = 0;
};
inline rPendingDrop PendingDrop;
