/*
 * Builds and draws the pieces that several skill windows have in common, so that their layout
 * numbers sit in one place. The builders create child widgets under a given parent at fixed
 * positions, and the drawing functions print a character's name, level and job over the window.
 * Nothing is kept between calls: the caller holds the returned pointers and calls the drawing
 * functions again for each paint.
 */
#include "skills/SkillWindowParts.h"

#include "characters/FollowNpc.h"
#include "characters/Human.h"
#include "characters/PortraitFigure.h"
#include "hud/JobNames.h"
#include "runtime/Big5Text.h"
#include "skills/SM_SkillPanel.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "text/DrawFont.h"
#include "widgets/Se_ScrollButton.h"

namespace skill_parts {

TSe_Button* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                   const char* HintUtf8) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  if (HintUtf8) b->SetHintText(B5(HintUtf8));
  return b;
}

// H changes the height of the rail only; the thumb picture and the cap sizes stay as they are.
TSe_ScrollButton* ScrollBar(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t H) {
  auto* bar = new TSe_ScrollButton(Parent);
  bar->SetupPicture("rail_H6", X, Y, 13, H, true, 0, 0, 13, 101);
  bar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  bar->SetCapSizes(18, 50);
  return bar;
}

TSe_Memo* DescriptionMemo(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* memo = new TSe_Memo(Parent);
  memo->SetBounds(X, Y, W, H);
  memo->TextColor = 0x91E8F4;
  memo->OutlineColor = 0x1E2F40;
  memo->ReadOnly = true;
  return memo;
}

TSM_SkillPanel* BookPanel(TSe_GrBasic* Parent, int32_t I) {
  auto* p = new TSM_SkillPanel(Parent);
  p->SetupPicture("Panel_Skill", 25 + 173 * ((I - 1) % 2), 127 + 40 * ((I - 1) / 2), 172, 38, false);
  // Keeps the 1-based number, so that a handler can tell which panel it was given.
  p->Tag = I;
  return p;
}

// Parent needs its final width before this call, because the small close button is placed from the
// right edge. Both click handlers keep the Parent pointer, so the buttons must not be used after
// Parent is gone.
TSe_Memo* BookFrame(TSe_GrBasic* Parent, TSe_Button*& CloseSmall, TSe_Button*& CloseButton) {
  auto* header = new TSe_panel(Parent);
  header->SetupPicture("Panel_SKillHuman", 79, 61, 231, 64, false);
  auto* description = new TSe_panel(Parent);
  description->SetPosition(26, 369);
  description->SetSize(344, 52);
  CloseSmall = Button(Parent, "btn_close_s", Parent->Width - 25, 15, 17, 17);
  CloseSmall->OnLeftUp = [Parent] { Parent->Hide(); };
  CloseButton = Button(Parent, "btn_close", 167, 432, 72, 25, "[ESC]");
  CloseButton->OnLeftUp = [Parent] { Parent->Hide(); };
  return DescriptionMemo(description, 5, 5, 340, 45);
}

void DrawHeader(const TSe_GrBasic& Window, const THuman& Owner, uint32_t NameColour) {
  if (!DrawFont) return;
  constexpr uint32_t kWhite = 0xF6F6F6, kOutline = 0x1E2F40;
  // The position is fetched on each draw, so the text follows a window that has moved.
  const TPoint at = Window.GetAbsolutePos();
  DrawFont->TextOut16(at.X + 172, at.Y + 66, Owner.Name, NameColour, kOutline, 2, false);
  DrawFont->TextOut16(at.X + 172, at.Y + 83, std::to_string(Owner.Level), kWhite, kOutline, 2, false);
  DrawFont->TextOut16(at.X + 172, at.Y + 101, JobName(Owner.Profession), kWhite, kOutline, 2, false);
}

TSe_Button* GeneralArrow(TSe_GrBasic* Parent, bool Next) {
  return Next ? Button(Parent, "FNpcArrowRight", 291, 68, 14, 26, "下一位武將")
              : Button(Parent, "FNpcArrowLeft", 43, 68, 14, 26, "前一位武將");
}

TLH_HumHead* GeneralPortrait(TSe_GrBasic* Parent) {
  auto* portrait = new TLH_HumHead(Parent);
  portrait->SetPosition(69, 55);
  portrait->SetSize(50, 50);
  return portrait;
}

void ShowGeneralPortrait(TLH_HumHead& Portrait, const TFollowNpc& General) {
  // The look is a local that ends with this function, so SetHuman has to take what it needs during
  // the call.
  THumanLook look(0);
  ReadLook(General, look);
  Portrait.SetHuman(&look);
}

uint32_t GeneralNameColour(const TFollowNpc& General) {
  const uint8_t kind = General.GeneralState;
  // Only 0 and 1 have colours of their own; all higher values share the last one.
  return kind == 0 ? 0x6666FF : kind == 1 ? 0x00FFE0 : 0xFF7BFF;
}

void DrawGeneralHeader(const TSe_GrBasic& Window, const TFollowNpc& General) {
  if (!DrawFont) return;
  constexpr uint32_t kWhite = 0xF6F6F6, kOutline = 0x1E2F40;
  const TPoint at = Window.GetAbsolutePos();
  DrawFont->TextOut16(at.X + 158, at.Y + 55, General.Name, GeneralNameColour(General), kOutline, 2, false);
  DrawFont->TextOut16(at.X + 158, at.Y + 73, std::to_string(General.Level), kWhite, kOutline, 2, false);
  DrawFont->TextOut16(at.X + 158, at.Y + 91, JobName(General.Profession), kWhite, kOutline, 2, false);
}

// Orders run from 1 to N. With N = 3, next from 3 gives 1 and previous from 1 gives 3. N must be
// at least 1: with 0 the forward step would still answer 1.
int32_t StepOrder(int32_t Order, int32_t N, bool Next) {
  if (Next) return Order + 1 > N ? 1 : Order + 1;
  return Order - 1 < 1 ? N : Order - 1;
}

}  // namespace skill_parts
