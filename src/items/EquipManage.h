#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

// Puts items on and off the player and his generals: the client's own refusals, the requests
// (23/11, 23/17, 23/12, 23/18, 23/71, and the worn-item drop) and the server's equipment messages.
class TEquipManage {
 public:
  // Kind: the player's set, 1 worn, 2 second; TeamPos 0 the player, else a general's order number.
  void EquipItem(int Slot, int Kind, int TeamPos);
  bool CanEquip(uint16_t ItemId, int TeamPos);
  // Takes the item at Position of set Kind off the character the equipment window shows (its order
  // number, 0 the player) into the empty carried slot Slot.
  void UnequipItem(int Position, int Slot, int Kind, int ShownOrder = 0);
  void DropWornItem(int Position, int Kind, int ShownOrder = 0);
  void QuickSwap();
  static int JobBit(int Job);
  // The fight rule of the quick swap and the costume display button: the player's own fighter spends
  // its turn when it is the one acting; another fighter's turn, or none, lets the action through.
  static bool OwnFighterTurnAllows();

  void RevEquipList(std::string_view P);            // 11
  void RevUnequip(std::string_view P);              // 12
  void RevUnequipToBag(std::string_view P);         // 16
  void RevClearWorn(std::string_view P);            // 19
  void RevEquipNotice(std::string_view) {}          // 20
  void RevGeneralUnequip(std::string_view P);       // 21
  void RevGeneralUnequipToBag(std::string_view P);  // 22
  void RevSpiritLevel(std::string_view P);          // 74

  uint8_t EqGeneral = 0, EqSlot = 0, EqPosition = 0, EqKind = 0;
  // A general's effect totals before the last equipment request (the player's is TPlayer.StatSnapshot).
  std::array<int32_t, 256> GeneralSnapshot{};

 private:
  bool JobFits(uint16_t ItemId, int Job) const;
  // The fight rule of an equipment change; false refuses.
  bool FightAllows(int General) const;
  void Send(uint8_t Sub) const;
};

inline std::unique_ptr<TEquipManage> EquipManage;
