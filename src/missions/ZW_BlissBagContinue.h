#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/LH_Form.h"

class TLH_ItemImage;
class TSe_Button;
class TSe_Editor;

// What the repeated opener reads and does elsewhere: the carried items, the lucky-bag table, the
// item table's kinds, the fight state and the bag window's use command. Wired in src/shell; an
// empty hook reads as nothing carried, no fight and no use.
struct TBlissBagHooks {
  std::function<uint16_t(int Slot)> CarriedItem;  // the item id in carried slot 1..25, 0 when empty
  std::function<int(uint16_t ItemId)> CountItem;
  std::function<int(uint16_t ItemId)> FindItemSlot;  // the first carried slot holding it, 0 when none
  std::function<int()> FreeSlots;
  std::function<bool(uint16_t ItemId)> IsBlissBag;
  std::function<int(uint16_t ItemId)> NeedSlots;  // free slots a bliss bag needs to open
  // The item table's class, sub-class and use type; false for an item the table lacks.
  std::function<bool(uint16_t ItemId, uint8_t& Class, uint8_t& SubClass, uint8_t& UseType)> Kinds;
  std::function<bool()> InFight;
  std::function<void(int Slot)> UseSlot;  // the bag window's use command
};

inline TBlissBagHooks BlissBagHooks;

// Opens a stack of bliss bags, or of other openable items, one after another: each use waits for
// the server's item-use result (23/15) before the next, until the count entered is reached, the
// item runs out, the bag lacks room or the player cancels.
class TZW_BlissBagContinue : public TLH_Form {
 public:
  enum : uint8_t { kNone = 0, kBlissBag = 1, kOpenable = 2 };
  static constexpr int32_t kWidth = 260, kHeight = 234;

  TZW_BlissBagContinue();

  // Items of class 77, and class-38 items of the listed sub-classes with one of the listed use types.
  static bool IsOpenable(uint8_t Class, uint8_t SubClass, uint8_t UseType);
  bool IsOpenable(uint16_t ItemId) const;

  // The right button released on carried slot Slot of the bag window.
  void OfferItem(int Slot);
  void Start();
  void StopAutoOpen();
  // The item manager sent a use request for ItemId.
  void NoteUseSent(uint16_t ItemId);
  // The server's item-use result arrived.
  void ItemUsed();
  // Every frame while shown: the number carried into the icon, the editor lowered to it.
  void Recount();

  void Hide() override;
  void Paint() override;

  uint16_t ItemId = 0;
  uint8_t RepeatKind = kNone;
  bool AutoOpenRunning = false;
  int32_t OpenedCount = 0;
  int32_t TargetCount = 0;
  bool UseAccepted = false;

  TLH_ItemImage* Icon = nullptr;
  TSe_Editor* CountEdit = nullptr;
  TSe_Button* StartButton = nullptr;
  TSe_Button* CancelButton = nullptr;

 private:
  void OneUse();
  void AcceptanceCheck();
  void EditorChanged();
  int32_t Carried() const;
  bool BagTooFull() const;
};

inline std::unique_ptr<TZW_BlissBagContinue> ZW_BlissBagContinue;
