/*
 * Shows a skill's icon with a state frame, a count and a hot-key label, and tracks presses on it.
 * The skill number lives in the inherited Record, where SetIcon writes it. The mouse handlers set
 * State and Pressed, Render corrects both each frame from the hover, Held and Disabled conditions,
 * and Paint uses State to pick the frame row.
 */
#include "widgets/se_SkillButton.h"

#include <string>

#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

Tse_SkillButton::Tse_SkillButton(TSe_GrBasic* Parent) : TSe_ItemImage(Parent) {
  Name = "Tse_SkillButton";
  Draggable = false;
}

void Tse_SkillButton::SetIcon(uint16_t Skill, uint8_t SkillLevel, const char* Suffix) {
  // The number is stored low byte first: 12001 (0x2EE1) becomes 0xE1, 0x2E.
  Record[0] = static_cast<uint8_t>(Skill);
  Record[1] = static_cast<uint8_t>(Skill >> 8);
  Level = SkillLevel;
  // The skill and level are already stored, so without a picture cache only the icon stays as it
  // was.
  if (!Se_CachePicDB) return;
  Picture = Se_CachePicDB->FindPicture("icon_sk" + std::to_string(Skill) + Suffix);
  if (Picture < 0) Picture = Se_CachePicDB->FindPicture("icon_sk" + std::to_string(kFallbackSkill) + Suffix);
}

void Tse_SkillButton::SetSkill(uint16_t Skill, uint8_t SkillLevel) {
  SetIcon(Skill, SkillLevel, "");
}

void Tse_SkillButton::SetSkillSmall(uint16_t Skill, uint8_t SkillLevel) {
  SetIcon(Skill, SkillLevel, "s");
}

void Tse_SkillButton::ClearSlot() {
  Empty();
  Level = 0;
  SetHintText("");
}

void Tse_SkillButton::Paint() {
  if (Picture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  if (IconCell > 0) {
    Se_CachePicDB->DrawPart(Picture, at.X, at.Y, TRect{0, 0, IconCell, IconCell});
  } else {
    Se_CachePicDB->Draw(Picture, at.X, at.Y);
  }
  // The state rows lie one below another: with Height 32, State 2 takes source rows 64 to 96.
  if (FramePicture >= 0)
    Se_CachePicDB->DrawPart(FramePicture, at.X, at.Y, TRect{0, State * Height, Width, (State + 1) * Height});
  if (Count > 0 && DrawFont)
    DrawFont->TextOutSized(15, at.X + 2, at.Y + 20, std::to_string(Count), TextColor, 0, 0, false);
  DrawKeyLabel(at.X, at.Y);
}

void Tse_SkillButton::DrawKeyLabel(int32_t X, int32_t Y) {
  constexpr uint8_t kSkillContent = 2;
  KeyLabel = 0;
  // KeyLabel was reset above, so an icon that fails these conditions does not keep an old label
  // number.
  if (Width != 32 || SkillId() == 0 || Count != 0 || !WidgetHooks.HotKeyLabel) return;
  KeyLabel = WidgetHooks.HotKeyLabel(kSkillContent, SkillId());
  if (KeyLabel == 0 || !DrawFont) return;
  const std::string label = "F" + std::to_string(KeyLabel);
  // Right-aligned at six pixels a character: "F1" starts at X + 16 and ends at X + 28.
  DrawFont->TextOut12(X - 6 * int32_t(label.size()) + 28, Y + 18, label, 0xFFFF, 0, 2, false);
}

void Tse_SkillButton::Render(TSe_HInputDevice& Input) {
  TSe_ItemImage::Render(Input);
  // Held comes before Disabled, so a held button shows the pressed row even when disabled.
  if (Held) {
    State = 2;
  } else if (Disabled) {
    State = 3;
  } else if (Input.FStopObject != this || IsBlockedByModal(this)) {
    State = 0;
    // Leaving the button drops the press, so a later release on it does nothing.
    Pressed = false;
  } else if (State != 2) {
    State = 1;
  }
}

void Tse_SkillButton::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if (Picture < 0) return;
  TSe_Component::LeftMouseDown(Shift, PointX, PointY);
  if (Held || Disabled || IsBlockedByModal(this) || !HitTest(PointX, PointY)) return;
  Pressed = true;
  State = 2;
}

void Tse_SkillButton::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  if ((Picture < 0 && FramePicture < 0) || IsBlockedByModal(this) || !Pressed || Disabled) return;
  Pressed = false;
  TSe_Component::LeftMouseUp(Shift, PointX, PointY);
  // Held is read after the base handler has run, so a change made during the click counts.
  if (!Held) State = 1;
}
