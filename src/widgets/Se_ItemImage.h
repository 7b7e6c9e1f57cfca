#pragma once
#include <cstdint>

#include "widgets/ItemHooks.h"
#include "widgets/Se_Component.h"

class TSe_DragItem;

// An item, skill or action slot: one 49-byte item record, its picture and count. It draws the icon
// with its count, marks, glows and veils, starts a drag through the drag object, moves items
// between carried slots when dropped, refuses locked items and opens previews on a right click.
class TSe_ItemImage : public TSe_Component {
 public:
  static constexpr int kRecordSize = 49;
  static constexpr int kCell = 32;

  explicit TSe_ItemImage(TSe_GrBasic* Parent = nullptr);
  ~TSe_ItemImage() override;

  // No picture, the record zeroed, count 0, carried-slot index 0.
  virtual void Empty();

  // The record's item from the item table (an id not in it empties the icon).
  void SetItem(const uint8_t (&ItemRecord)[kRecordSize]);
  void SetItemNumber(uint16_t ItemId, int32_t ItemCount);
  void SetSlotKind(uint8_t Kind, uint8_t Owner);
  // The drop callback a drag started here gives the drag object.
  void DropOn(TSe_DragItem* Drag, TSe_GrBasic* Target);
  void UpdateUpgradeGlow();
  void UpdateGemGlow();

  uint16_t ItemId() const { return static_cast<uint16_t>(Record[0] | Record[1] << 8); }
  int16_t Durability() const { return static_cast<int16_t>(Record[5] | Record[6] << 8); }

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void Hide() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void RightMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t, int32_t, int32_t) override {}

  uint8_t SlotKind = 0;
  uint8_t OwnerIndex = 0;
  uint8_t Record[kRecordSize] = {};
  int32_t HitOffsetX = 0;
  int32_t HitOffsetY = 0;
  int32_t BackPicture = -1;
  bool ShowBack = false;
  int32_t SecondPicture = -1;  // also makes an empty-looking icon draggable
  uint8_t CarriedSlot = 0;
  int32_t Count = 0;
  bool Draggable = true;
  bool FocusHighlight = true;
  bool WeaponFrame = false;
  int32_t FramePicture = -1;  // recomputed every paint
  int32_t BreakPicture = -1;  // recomputed every paint
  bool Dim1 = false;
  bool Dim2 = false;
  bool Effects = true;
  uint8_t UpgradeGlow = 0;
  uint8_t GemGlow = 0;

 protected:
  // The item table's record of the item now in Record (looked up again only when the id changes).
  const rItemInfo* Info();
  void Veil(int32_t X, int32_t Y, int32_t W, int32_t H, uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha);

 private:
  void SetGlow(uint8_t& Level, uint8_t NewLevel);
  void PaintGlow(int32_t X, int32_t Y);
  void PaintMarks(int32_t X, int32_t Y);
  void DrawCentred(int32_t Index, int32_t X, int32_t Y);
  void StartDrag(uint32_t Shift, int32_t MouseX, int32_t MouseY);
  void Preview();

  uint16_t infoId_ = 0;
  bool infoFound_ = false;
  rItemInfo info_;
};

// The item kinds that show no durability mark.
bool KindHidesDurability(uint8_t Kind);
// The upgrade-glow level of an upgrade step (0 off).
uint8_t UpgradeGlowLevel(uint8_t EquipSlot, uint8_t Step);
