#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/HumanLook.h"

class TSe_GrBasic;

// An item's table record as the portrait and item elements read it (TFItem).
struct rItemLook {
  uint16_t Picture = 0;  // the picture's name is this number in decimal
  uint8_t Class = 0;
  uint32_t Grade = 0;
  uint8_t EquipSlot = 0;
  std::string Name;
  std::vector<uint8_t> Record;  // the table record's bytes (head graphics at 29 and 31, dye codes)
};

// What the portrait and item elements need of the layers above the widgets: the item table, THuman
// itself, the local player and its generals, the game-master kinds, the character-creation window
// and the dye codes. Each is empty until its owner wires it: empty reads as "no such item", a plain
// THumanLook, no local player, kind 0, "not the creation window", and no dye change.
struct TPortraitHooks {
  // TFItem: false when the id is not in the table (its record index is 0).
  std::function<bool(uint16_t ItemId, rItemLook& Out)> FindItem;
  // A THuman for an element's private copy.
  std::function<std::unique_ptr<THumanLook>(int32_t PickIndex)> MakeFigure;
  std::function<const THumanLook*()> LocalPlayer;
  // One of the local player's generals in slots 1..4, matched by id, whose no-fight flag is set.
  std::function<bool(int32_t GeneralId)> IsBenchedGeneral;
  std::function<uint8_t(int32_t Id)> GmKindOf;
  // The element is the character-creation window (TLH_NewRole).
  std::function<bool(const TSe_GrBasic* Element)> IsCreationWindow;
  // THumManage.UnpackDyeCode: a 32-bit colour code of an item into the figure's dye digits.
  std::function<void(THumanLook& Figure, uint32_t Code, int EquipSlot, int Group)> UnpackDyeCode;
};

inline TPortraitHooks PortraitHooks;

std::unique_ptr<THumanLook> MakePortraitFigure(int32_t PickIndex);
bool FindItemLook(uint16_t ItemId, rItemLook& Out);
