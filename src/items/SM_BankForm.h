#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_FixedForm.h"

#include "items/SM_HumanItem.h"

class TSe_Button;
class TSe_DragItem;
class TSe_FixedButton;

// A bank slot: beyond the page's usable count it stays empty with "ItemLocked" over it.
class TSM_BankSlotIcon : public TSM_HumanItem {
 public:
  explicit TSM_BankSlotIcon(TSe_GrBasic* Parent) : TSM_HumanItem(Parent, THost::Bank) {}
  void Paint() override;
  bool Locked = false;
};

// The bank item window: the carried slots beside the 25 slots of the chosen bank page (1..4).
// Marked carried items go in (30/2) and marked bank items come out (30/1); the server's bank
// messages change the slots and the window shows them every frame.
class TSM_BankForm : public TSe_FixedForm {
 public:
  static constexpr int kPages = 4, kSlots = 25;
  static constexpr int32_t kWidth = 450, kHeight = 320;

  TSM_BankForm();
  ~TSM_BankForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;

  // A bank-expansion item (class 38, sub-class 1: pages 1 and 2, sub-class 2: pages 3 and 4) may be
  // used while either page of its pair is not opened to 25 slots.
  static bool CanExpandBank(int CarriedSlot);
  void SelectPage(int Page);
  void RefreshBankGrid();
  void Deposit();
  void Withdraw();
  void DepositOne(int CarriedSlot);
  void WithdrawOne(int BankSlot);
  void ClearMarks();
  // A drag started on one of the window's icons ends here.
  void Drop(TSe_DragItem* Drag, TSe_GrBasic* Target);
  // The page's usable slot count, read as at most 25.
  static int UsableCount(int Page);

  int SelectedPage = 1;
  bool Remote = false;
  std::string MessageText;
  std::array<TSM_BankSlotIcon*, kSlots + 1> BankIcons{};  // 1..25
  std::array<TSM_HumanItem*, kSlots + 1> CarriedIcons{};  // 1..25
  std::array<TSe_FixedButton*, kPages + 1> Tabs{};        // 1..4
  TSe_Button* DepositButton = nullptr;
  TSe_Button* WithdrawButton = nullptr;
  TSe_Button* CloseButton = nullptr;
  TSe_Button* SmallCloseButton = nullptr;

 private:
  void Send(uint8_t Sub);
  void TakeDrop();
  void RefreshCarriedGrid();
};

inline std::unique_ptr<TSM_BankForm> SM_BankForm;

// Hiding a bank window: a remote use ends with 30/8, one opened at a banker lets the map event go on.
void EndBankUse(bool Remote);
