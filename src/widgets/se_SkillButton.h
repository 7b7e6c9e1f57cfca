#pragma once
#include <cstdint>

#include "widgets/Se_ItemImage.h"

// A skill icon on an item image: the skill's small or large icon (the fallback skill's when the
// icon is missing), its level, and a frame picture of four state rows (normal, hover, pressed,
// disabled). A disabled button ignores presses.
class Tse_SkillButton : public TSe_ItemImage {
 public:
  static constexpr uint16_t kFallbackSkill = 12001;

  explicit Tse_SkillButton(TSe_GrBasic* Parent = nullptr);

  // "icon_sk%d" with its fallback, and the level.
  void SetSkill(uint16_t SkillId, uint8_t SkillLevel);
  // The same with the small icons "icon_sk%ds".
  void SetSkillSmall(uint16_t SkillId, uint8_t SkillLevel);
  virtual void ClearSlot();
  uint16_t SkillId() const { return ItemId(); }

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  uint8_t State = 0;
  bool Pressed = false;
  bool Disabled = false;
  bool Held = false;
  uint8_t Level = 0;
  uint8_t KeyLabel = 0;
  // The icon cell drawn from the icon's top-left corner (0: the whole icon).
  int32_t IconCell = 0;

 private:
  void SetIcon(uint16_t SkillId, uint8_t SkillLevel, const char* Suffix);
  // "F1".."F8" on a 32-wide icon whose skill sits on the hot-key bar's current page.
  void DrawKeyLabel(int32_t X, int32_t Y);
};
