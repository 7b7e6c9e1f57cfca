#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "items/ItemStack.h"
#include "widgets/Se_Form.h"

class TCL_PanelStyleTab;
class TLN_PanelColTab;
class TCL_PickItem;
class TCY_ItemImage;
class TSM_HumanItem;
class TSe_Button;
class TSe_FixedButton;

// The wardrobe: five costume cabinets and the stable keep costumes and mounts out of the bag, five
// outfit sets of seven costume slots are swapped in with one button, and the Style tab puts on
// ready-made outfits from the cabinets. The server owns the data: the window keeps a copy that only
// family 83 changes, checks what it can, stages the slot numbers and sends one family-83 request.
class TCL_FittingRoom : public TSe_Form {
 public:
  static constexpr int kWidth = 500, kHeight = 410;
  static constexpr int kCabinets = 5, kStable = 6, kSets = 5, kSetSlots = 7, kSlots = 25;

  struct TCabinet {
    uint8_t UsableSlots = 0;
    std::array<TItemBytes, kSlots + 1> Slots{};  // 1..25
  };

  TCL_FittingRoom();
  ~TCL_FittingRoom() override;

  void Show() override;
  void Paint() override;
  void SelectTab(int Tab);
  // The server's collection switch: off hides the third tab, and its page when it shows.
  void ApplyCollectSwitch(bool On);
  void SelectSet(int Set);
  void SelectCabinet(int Cabinet);

  int FirstFreeCabinetSlot() const;
  int FreeCabinetSlots() const;
  int TotalCabinetSlots() const;
  bool InCabinets(uint16_t ThingId) const;
  bool FindInCabinets(uint16_t ThingId, int& Cabinet, int& Slot) const;
  bool BagSlotFits(int CarriedSlot) const;
  bool CanStoreBagSlot(int CarriedSlot) const;

  void StorePicked();
  void BagIconDblClick(int CarriedSlot);
  void StoreDroppedItem(int CarriedSlot);
  void TakeOutPicked();
  void CabinetIconDblClick(int Slot);
  void TakeOutDroppedItem(int Slot);
  void DropCabinetOnSet(int CabinetSlot);
  void CabinetToSetDblClick(int CabinetSlot);
  void DropSetOnCabinet(int SetSlot, int CabinetSlot);
  void SetIconDblClick(int SetSlot);
  void DropBagOnSet(int CarriedSlot);
  void DropSetOnBag(int SetSlot, int CarriedSlot);
  void SwapOutfitClick();

  void RevMsg(std::string_view Payload);
  // 83/14, 83/15, 83/16 and 83/22: the player's collection state, kept whether or not the window
  // exists.
  static bool IsCollectionState(std::string_view Payload);
  static void RevCollectionState(std::string_view Payload);
  // 23/123 and 23/146 for a cabinet slot (place 9: cabinet, slot), a set slot (10: set, slot) or a
  // stable slot (11: slot): the binding kind or, with Flags, the item flags; out-of-range places
  // are ignored.
  void SetRecordField(uint8_t Place, uint8_t A, uint8_t B, uint8_t Value, bool Flags);
  void RefreshIcons();

  std::array<std::array<TItemBytes, kSetSlots + 1>, kSets + 1> OutfitSets{};  // [1..5][1..7]
  std::array<TCabinet, kStable + 1> Cabinets{};                               // 1..6, 6 the stable
  uint8_t CurrentTab = 1, CurrentSet = 1, CurrentCabinet = 1;
  std::string RequestSlots;
  uint8_t RequestCount = 0, RequestCabinetSlot = 0, RequestSetSlot = 0;

  std::array<TSe_FixedButton*, 4> TabButtons{};               // 1..3
  std::array<TSe_Button*, kSets + 1> SetButtons{};            // 1..5
  std::array<TSe_Button*, kStable + 1> CabinetButtons{};      // 1..6
  std::array<TCY_ItemImage*, kSetSlots + 1> SetIcons{};       // 1..7
  std::array<TCL_PickItem*, kSlots + 1> CabinetIcons{};       // 1..25, the Item tab's grid
  std::array<TCL_PickItem*, kSlots + 1> StyleCabinetIcons{};  // 1..25, the Style tab's grid
  std::array<TSM_HumanItem*, kSlots + 1> CarriedIcons{};      // 1..25
  TSe_Button* SwapButton = nullptr;
  TSe_Button* StoreButton = nullptr;
  TSe_Button* TakeOutButton = nullptr;
  TCL_PanelStyleTab* StylePanel = nullptr;
  TLN_PanelColTab* CollectPanel = nullptr;

 private:
  bool InCostumeCabinet() const { return CurrentCabinet >= 1 && CurrentCabinet <= kCabinets; }
  bool SexAllows(uint16_t ItemId) const;
  // Sends after the transfer-charm question when Names (Big5, joined) is not empty.
  void AskThenSend(const std::string& Names, uint8_t Sub);
  void Send(uint8_t Sub);
  void SendStore();
  void SendTakeOut();
  void StoreOne(int CarriedSlot);
  void TakeOutOne(int Slot);
  void ReadLists(std::string_view Payload);
  void WriteEntry(TItemBytes& Record, uint16_t ThingId, uint8_t BindKind);
  void StoreUsable(int Cabinet, uint8_t Count, bool Notice);
  void DrawLockedSlots();
};

inline std::unique_ptr<TCL_FittingRoom> CL_FittingRoom;
