#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "items/ItemStack.h"
#include "items/SM_HumanItem.h"
#include "widgets/Se_Form.h"

class TCL_ComboBox;
class TSe_Button;
class TSe_DragItem;
class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;

// A consignment list place: shows the item as it will arrive and remembers its carried slot.
class TGC_RegisterItem : public TSM_HumanItem {
 public:
  explicit TGC_RegisterItem(TSe_GrBasic* Parent) : TSM_HumanItem(Parent) {}
  uint8_t SourceSlot = 0;
};

// The escort agency: up to 10 carried items go to another player for 50 money each (73/1); what
// others sent the player is collected from the store of 25 (73/2). At an NPC, or anywhere as the
// portable escort, which costs one use per sending or collecting.
class TCL_Register : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 243, kHeight = 550;
  static constexpr int kListPlaces = 10, kStorePlaces = 25, kCarried = 25;
  static constexpr int32_t kFee = 50;

  TCL_Register();
  ~TCL_Register() override;

  // 73/4: opens at the level the server allows; Mode 1 is the portable escort.
  void Open(int Mode);
  void Show() override;
  void Hide() override;
  void Paint() override;

  void SelectTab(int Tab);
  void AddOne(int CarriedSlot);
  // A carried icon dropped on a list place lists its slot; any other drop only ends the drag.
  void DropCarried(TSe_DragItem* Drag, TSe_GrBasic* Target);
  void AddPicked();
  void RemoveOne(int Place);
  void RemovePicked();
  void ClearList();
  void AskSend();
  void Send();
  void CollectOne(int StoreSlot);
  void CollectPicked();
  void RefreshReceived();
  int32_t Fee() const;
  // The record as the recipient gets it: a spirit level cap of 2 or more drops by one, and a
  // spirit level above the new cap comes down to it with that level's total experience.
  static TItemBytes EscortView(const TItemBytes& Record);
  static int MinimumLevel();

  uint8_t Portable = 0;
  int Tab = 0;
  std::string RequestText;
  std::string StagedRecipient;
  std::array<TGC_RegisterItem*, kListPlaces + 1> ConsignIcons{};  // 1..10
  std::array<TSM_HumanItem*, kStorePlaces + 1> ReceivedIcons{};   // 1..25
  std::array<TSM_HumanItem*, kCarried + 1> CarriedIcons{};        // 1..25
  TCL_ComboBox* RecipientBox = nullptr;
  TSe_Editor* FeeBox = nullptr;
  TSe_Editor* MoneyBox = nullptr;
  std::array<TSe_FixedButton*, 2> Tabs{};
  TSe_panel* ConsignPanel = nullptr;
  TSe_panel* CollectPanel = nullptr;
  TSe_Button* SendButton = nullptr;
  TSe_Button* CollectButton = nullptr;
  TSe_Button* AddButton = nullptr;
  TSe_Button* RemoveButton = nullptr;
  TSe_Button* CloseButton = nullptr;

 private:
  // The refusal of an item for the list, with its notice; false when it may go on it.
  bool Refuses(int CarriedSlot);
  void Place(int CarriedSlot);
  bool LevelAllows();
  bool UsesAllow();
  void ClearPicks();
  void RefreshCarried();
};

inline std::unique_ptr<TCL_Register> CL_Register;
