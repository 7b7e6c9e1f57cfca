#pragma once
#include <cstdint>
#include <functional>

#include "widgets/se_SkillButton.h"

class TSe_DragItem;

// One slot of the hot-key bar: an item, a skill, an emote or an action, with the number in the
// record's number field. Every change of content calls the change event while notify is on.
class THotKeyImage : public Tse_SkillButton {
 public:
  enum : uint8_t { kEmpty = 0, kItem = 1, kSkill = 2, kEmote = 3, kAction = 4 };

  explicit THotKeyImage(TSe_GrBasic* Parent = nullptr);
  ~THotKeyImage() override;

  virtual void AssignSkill(uint16_t SkillId);
  virtual void AssignItem(uint16_t ItemId);
  virtual void AssignEmote(int32_t Number);
  virtual void AssignAction(int32_t Number);
  // Puts Kind/Number in through the Assign operation of the kind (kEmpty empties the slot).
  void AssignContent(uint8_t Kind, uint16_t Number);
  void ClearSlot() override;
  // Empties without the change event and without a save.
  void ClearQuiet();

  void Paint() override;
  void DblClick() override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void DropOnSlot(TSe_DragItem* Drag, TSe_GrBasic* Target);

  uint16_t Number() const { return ItemId(); }
  bool Holds(uint8_t Kind, uint16_t Id) const { return ContentKind == Kind && Number() == Id; }

  std::function<void(THotKeyImage&)> OnChange;
  std::function<void(THotKeyImage&)> OnDoubleClick;
  bool Notify = true;
  uint8_t ContentKind = kEmpty;
  bool DoubleClicked = false;
  bool HintFlag = false;

 private:
  void Changed();
  void SetNumber(uint16_t Id);
};

// Whether an item of this record may stay on the bar.
bool IsHotKeyItem(uint8_t Class, uint8_t UseType, uint32_t UseValue);
