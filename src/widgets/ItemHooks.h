#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TSe_GrBasic;

// An item's table record as the item icons, the drag object and the ground items read it (TFItem).
struct rItemInfo {
  uint16_t Picture = 0;  // the picture's name is this number in decimal
  uint8_t Class = 0;
  uint8_t SubClass = 0;
  uint8_t UseType = 0;
  uint8_t EquipSlot = 0;  // equipment position, 0 for none
  uint8_t MaxStack = 0;
  uint32_t Grade = 0;
  uint32_t PackParam = 0;
  bool LuckyBag = false;  // the lucky-bag table has the item
  std::string Name;       // Big5
};

// A carried slot of the local player as the item icons and the quantity dialog read it.
struct rCarriedSlot {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  bool Locked = false;
  double LockedUntil = 0;  // server date-time
};

// What the item widgets need of the layers above them: the item table, the local player, its
// carried slots and the item, equipment, ground-item and stall managers, the preview windows and the
// glow sprites. Each is empty until its owner wires it; an empty hook does nothing and a query
// answers "no" (no item, no slot, no free slot, kind 0, not previewable).
struct TItemHooks {
  // ---- TFItem and TFBlissBag ----
  std::function<bool(uint16_t ItemId, rItemInfo& Out)> FindItem;

  // ---- The local player (TPlayer) ----
  // Carried slots 1..25; false for a slot the player does not have.
  std::function<bool(int Slot, rCarriedSlot& Out)> CarriedSlot;
  std::function<int32_t()> LocalPlayerId;
  std::function<bool(int32_t& MapX, int32_t& MapY)> LocalPlayerMapPoint;
  // TPlayer.FindQuestSlot: the slot of an active quest, 0 when none.
  std::function<int(int QuestId)> FindQuestSlot;

  // ---- The shell ----
  std::function<double()> ServerNow;                          // TTimeManage.ServerNow
  std::function<uint8_t(int32_t Id)> GmKindOf;                // game-master kind of an account
  std::function<bool()> PressIsDoubleClick;                   // the main form's double-click flag
  std::function<bool(int32_t& X, int32_t& Y)> MainFormMouse;  // the mouse position the main form keeps

  // ---- TThingManage, TEquipManage, TSM_EquipForm ----
  std::function<void(int Source, int Count, int Target)> MoveItem;
  std::function<void(int Slot, int Count)> DropItem;
  std::function<void(int Slot, int Count, int Extra, int Character)> UseItem;
  std::function<int()> FirstFreeSlot;
  std::function<int(uint16_t ItemId, bool NotFull, int After)> FindItemSlot;
  std::function<void(int Position, int FreeSlot, int Character)> Unequip;
  std::function<int()> EquipFormCharacter;  // the character shown in the equipment window

  // ---- Preview windows ----
  std::function<void(uint16_t ItemId)> ShowLuckyBag;        // TLH_BlissBagList.ShowBag, then shown
  std::function<void(uint16_t ItemId)> ShowSelectablePack;  // TLH_BlissBagList.ShowSelectable, then shown
  std::function<void()> RaiseBagContinue;                   // TZW_BlissBagContinue again on top if open
  std::function<bool(uint16_t ItemId)> DyeCanPreview;       // THairdye_Form1
  std::function<void(uint16_t ItemId)> DyePreview;          // PreviewItem(item, 1) and shown
  std::function<bool(uint16_t ItemId)> FitCanPreview;       // TSM_FitForm
  std::function<void(uint16_t ItemId)> FitPreview;
  std::function<bool(uint16_t ItemId)> MallCanPreview;  // TMS_MallNpcForm
  std::function<void(uint16_t ItemId)> MallPreview;

  // ---- Stall managers and menus ----
  std::function<void()> ShowOwnStallMenu;                             // TCY_VenderMenu
  std::function<void()> ShowOwnGeneralStallMenu;                      // TMS_FNpcVenderMenu
  std::function<void(const std::string& Title)> ShowGeneralStallBuy;  // TMS_BuyFNpcVenderMenu

  // ---- TPictureS: the glow sprite each icon owns ----
  // Starts (Picture 15101..15103) or stops (Picture 0) the icon's sprite at a screen point.
  std::function<void(const TSe_GrBasic* Icon, int Picture, int32_t X, int32_t Y)> StartGlow;
  // Draws the icon's sprite centred at a screen point into the back buffer.
  std::function<void(const TSe_GrBasic* Icon, int32_t X, int32_t Y)> DrawGlow;
  // The icon is being freed: its sprite goes with it.
  std::function<void(const TSe_GrBasic* Icon)> FreeGlow;

  // ---- TMap: the view origin ground items are drawn against ----
  std::function<void(int32_t& X, int32_t& Y)> MapViewOrigin;
};

inline TItemHooks ItemHooks;

// Look-ups through the hooks; ids 0 and hooks not wired answer false.
bool FindItemInfo(uint16_t ItemId, rItemInfo& Out);
// The local player's carried slots are 1..25.
inline bool IsCarriedSlot(int Slot) {
  return Slot >= 1 && Slot <= 25;
}
// A carried slot 1..25 of the local player; false (and an empty slot) for any other index.
bool ReadCarriedSlot(int Slot, rCarriedSlot& Out);
bool CarriedSlotLocked(int Slot);
// The item's picture index in the picture cache: its number in decimal, "1000" when missing.
int ItemPictureIndex(const rItemInfo& Item);
// Rising notice in white on black, size 16.
void FlashNotice(const std::string& Big5Text);
// Timed notice in the notice box.
void ShowNotice(const std::string& Big5Text, int Ms);
