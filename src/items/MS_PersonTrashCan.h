#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSM_HumanItem;
class TSe_Button;

// The personal trash can: the carried slots beside the 25 trash slots. Picked carried items are
// thrown in (23/78), picked trash slots come back for 1000 money each (23/79), the can is emptied
// (23/80), and the equipment window's drops throw in a worn item (23/81) or a costume (23/82). The
// server's item messages change the slots; the window only shows them.
class TMS_PersonTrashCan : public TSe_Form {
 public:
  static constexpr int kSlots = 25;
  static constexpr int32_t kFee = 1000;

  TMS_PersonTrashCan();
  ~TMS_PersonTrashCan() override;

  void Show() override;
  void Hide() override;
  void Paint() override;

  static int ItemCount();
  static bool CanDiscard(uint16_t ItemNumber);
  void DiscardPicked();
  void DiscardSlot(int CarriedSlot, int Count);
  void DiscardWorn(int Owner, int WornSlot, int SlotKind);
  void DiscardCostume(int CostumeSlot);
  void TakeBackPicked();
  void TrashDblClick(int TrashSlot);
  void ConfirmTakeBackOne();
  void AskEmpty();
  void ClearPicks();

  std::array<TSM_HumanItem*, kSlots + 1> CarriedIcons{};  // 1..25
  std::array<TSM_HumanItem*, kSlots + 1> TrashIcons{};    // 1..25
  std::string RequestText;
  int32_t PendingSlot = 0;
  TSe_Button* DiscardButton = nullptr;
  TSe_Button* TakeBackButton = nullptr;
  TSe_Button* EmptyButton = nullptr;
  TSe_Button* BottomCloseButton = nullptr;
  TSe_Button* CornerCloseButton = nullptr;
  bool HelpShown = false;

 private:
  void Send(uint8_t Sub);
  void SendTakeBack(const std::string& Slots);
  void Refresh();
};

inline std::unique_ptr<TMS_PersonTrashCan> MS_PersonTrashCan;
