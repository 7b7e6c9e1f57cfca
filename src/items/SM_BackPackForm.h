#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "items/ItemStack.h"
#include "items/Thing.h"
#include "widgets/LH_Form.h"

class TSM_HumanItem;
class TSM_Pack;
class TSM_PackItem;
class TSe_Button;
class TSe_DragItem;
class TSe_GrBasic;

// The bag window: the five bag positions, the slots of the chosen bag and the carried slots. Items
// go between carried slots and the bag by double-click or by marks and the store (23/36) and
// withdraw (23/37) arrows; bags are put on (23/46) and taken off (23/47). The server's item
// messages change the slots; the window only shows them.
class TSM_BackPackForm : public TLH_Form {
 public:
  static constexpr int kSlots = 25;
  static constexpr int kPositions = 5;

  TSM_BackPackForm();
  ~TSM_BackPackForm() override;

  void Paint() override;
  void Hide() override;
  // Shown beside the equipment window (its right edge when that lies on the screen, else its left
  // edge minus this width) and given the focus.
  void ShowBeside(const TSe_GrBasic* EquipWindow);

  // The first slot of Slots[1..Limit] that takes Count pieces of Item: empty, or the same item with
  // the same binding whose stack limit leaves room (1 while the item is not yet usable); 0 none.
  static int RoomFor(const TItemBytes& Item, int Count, const std::array<TThing, kSlots + 1>& Slots,
                     int Limit);
  // The usable slot count of the bag at Position, 0 with no bag.
  static int BagSize(int Position);

  void SelectPosition(int Position);
  void StoreOne(int CarriedSlot);
  void WithdrawOne(int BagSlot);
  void StoreMarked();
  void WithdrawMarked();
  void EquipBag(int CarriedSlot, int Position);
  void UnequipBag(int CarriedSlot, int Position);
  // The use check of an item that opens one more bag position.
  bool CanOpenBagPosition(int CarriedSlot);
  void ClearMarks();
  // The sort button: the selected bag is sorted through the kind-1 time bar (23/74).
  void SortBag();
  // The drop of an icon this window started a drag from.
  void Drop(TSe_DragItem* Drag, TSe_GrBasic* Target);
  // The icons from the player's slots (every paint).
  void Refresh();

  int Position = 1;
  std::string RequestText;
  std::array<TSM_Pack*, kPositions + 1> Packs{};     // 1..5
  std::array<TSM_PackItem*, kSlots + 1> BagIcons{};  // 1..25
  std::array<TSM_HumanItem*, kSlots + 1> Carried{};  // 1..25
  TSe_Button* WithdrawButton = nullptr;
  TSe_Button* StoreButton = nullptr;
  TSe_Button* SortButton = nullptr;
  TSe_Button* BottomCloseButton = nullptr;

 private:
  void SendSlots(uint8_t Sub);
  void TakeDrop();
};

inline std::unique_ptr<TSM_BackPackForm> SM_BackPackForm;
