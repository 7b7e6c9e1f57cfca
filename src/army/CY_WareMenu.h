#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_FixedForm.h"

class TBaseThing;
class TSM_HumanItem;
class TSe_Button;
class TSe_DragItem;

// The army's city treasury: the city store on the left, the carried slots on the right. The window
// only chooses and checks; the server moves the items (23/34 in, 23/35 out) and its item messages
// change the slots, which the window shows every frame.
class TCY_WareMenu : public TSe_FixedForm {
 public:
  static constexpr int kSlots = 25;
  static constexpr int32_t kWidth = 450, kHeight = 320;

  TCY_WareMenu();
  ~TCY_WareMenu() override;

  void Paint() override;
  void DrawTitle() override;
  void ShowAndClear();
  void Toggle();
  // The close buttons end the map event's step; Hide and Esc do not.
  void CloseClick();
  void ClearMarks();
  void RefreshGrids();
  void StoreMarked();
  void TakeOutMarked();
  void StoreOneClick(int CarriedSlot);
  void StoreOne(int CarriedSlot);
  void TakeOutOne(int StoreSlot);
  void BeginDrag();
  void DropItem(TSe_DragItem* Drag, TSe_GrBasic* Target);

  // Room for Count of the item (id, binding byte) among the 25 slots: an empty slot, or one of the
  // same item and binding whose count stays within the stack limit.
  static bool Fits(const std::array<const TBaseThing*, kSlots + 1>& Slots, const TBaseThing& Item);

  std::string Request;  // one byte per slot number, in slot order
  std::array<TSM_HumanItem*, kSlots + 1> StoreIcons{};    // 1..25
  std::array<TSM_HumanItem*, kSlots + 1> CarriedIcons{};  // 1..25
  TSe_Button* SmallCloseButton = nullptr;
  TSe_Button* CloseButton = nullptr;
  TSe_Button* TakeOutButton = nullptr;
  TSe_Button* StoreButton = nullptr;

 private:
  // Request := the marked slots whose items fit on the other side; false (and Request empty) when
  // the last marked one does not.
  bool CollectMarked(const std::array<TSM_HumanItem*, kSlots + 1>& Icons, bool FromStore);
  void Send(uint8_t Sub);
};

inline std::unique_ptr<TCY_WareMenu> CY_WareMenu;
