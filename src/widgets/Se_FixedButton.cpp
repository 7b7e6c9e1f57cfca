/*
 * Runs a push button whose look is a row of its picture, chosen by ButtonState: 0 idle, 1 under
 * the mouse, 2 pressed or latched, 3 disabled. A press arms the button, and a release is passed on
 * while it is armed. Render settles the state every frame from the element under the mouse and
 * disarms the button once that is another one, so dragging off cancels the press.
 */
#include "widgets/Se_FixedButton.h"

#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "text/wb_Chinese.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

TSe_FixedButton::TSe_FixedButton(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TSe_FixedButton";
  TextColor = 2113;
  OutlineColor = 0xFFFF;
}

void TSe_FixedButton::SetCaption(const std::string& Text) {
  Caption = Text;
  LayoutCaption();
}

void TSe_FixedButton::LayoutCaption() {
  CaptionY = Y + (Height - CharHeight) / 2;
  // Counts bytes, so a two-byte character takes two cells: 4 bytes of 8 pixels in a width of 80
  // start 24 pixels in. Paint uses these stored positions on layer 1 and works out its own
  // elsewhere.
  CaptionX = X + (Width - static_cast<int32_t>(Caption.size()) * CharWidth) / 2;
}

void TSe_FixedButton::SetFontSize(uint8_t Kind) {
  TCaptionCell cell{};
  // An unknown kind leaves the font as it was. The caption is not laid out again here, so
  // LayoutCaption has to follow for layer 1.
  if (!CaptionCellOf(Kind, cell)) return;
  FontSize = Kind;
  CharWidth = cell.Width;
  CharHeight = cell.Height;
}

void TSe_FixedButton::SetDisabledHint(const std::string& Text) {
  // The same cutting as the element hint.
  TSe_GrBasic cutter;
  cutter.SetHintText(Text);
  DisabledHint = cutter.HintLines;
}

std::string TSe_FixedButton::GetDisabledHint() const {
  std::string text;
  for (int i = 0; i < DisabledHint.Count(); ++i) {
    if (i > 0) text += '\r';
    text += DisabledHint[i];
  }
  return text;
}

// Runs the click handlers without a mouse, so neither Armed nor the modal panel is consulted.
void TSe_FixedButton::PerformClick() {
  if (!GetRoot()->Visible || !ButtonEnabled) return;
  ButtonState = 2;
  Fire(OnLeftUp);
  Fire(OnLeftUpTag, Tag);
}

void TSe_FixedButton::SetupPicture(const std::string& PictureName, int32_t NewX, int32_t NewY,
                                   int32_t NewWidth, int32_t NewHeight, bool NewUseSourceRect,
                                   int32_t NewSrcX, int32_t NewSrcY, int32_t NewSrcWidth,
                                   int32_t NewSrcHeight) {
  TSe_Component::SetupPicture(PictureName, NewX, NewY, NewWidth, NewHeight, NewUseSourceRect, NewSrcX,
                              NewSrcY, NewSrcWidth, NewSrcHeight);
  const int32_t pictureHeight = Picture >= 0 && Se_CachePicDB ? Se_CachePicDB->PictureHeight(Picture) : 0;
  // A picture of 80 rows for a button 20 high has the fourth state row. The zero test keeps a
  // missing picture on a button of height 0 from matching.
  HasDisabledRow = Height != 0 && pictureHeight == 4 * Height;
}

void TSe_FixedButton::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Component::LeftMouseDown(Shift, PointX, PointY);
  // The base call above comes first, so its sound and window activation do not depend on
  // ButtonEnabled.
  if (!ButtonEnabled || IsBlockedByModal(this) || !HitTest(PointX, PointY)) return;
  Armed = true;
  ButtonState = 2;
}

void TSe_FixedButton::LeftMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  // An unarmed release stops here, before the base handling and the release sound.
  if (!RootAndSelfVisible() || !ButtonEnabled || IsBlockedByModal(this) || !Armed) return;
  TSe_Component::LeftMouseUp(Shift, PointX, PointY);
  ButtonState = Latched ? 2 : 1;
}

void TSe_FixedButton::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  MarkHit(Input);
  const bool blocked = IsBlockedByModal(this);
  if (!blocked) Focused = Input.FFocusedObject == this;
  if (!ButtonEnabled) {
    // Without a disabled row the button falls back to its latched or idle look.
    ButtonState = HasDisabledRow ? 3 : (Latched ? 2 : 0);
  } else if (Input.FStopObject != this || blocked) {
    ButtonState = Latched ? 2 : 0;
    Armed = false;
    Dragging = false;
  } else if (ButtonState != 2) {
    ButtonState = Latched ? 2 : 1;
  }
  Paint();
  // Children keep their own layer.
  for (size_t i = Children.size(); i-- > 0;) {
    // The index is tested again because a child's Render may shrink the list.
    if (i < Children.size()) Children[i]->Render(Input);
  }
}

void TSe_FixedButton::Paint() {
  const TPoint at = GetAbsolutePos();
  if (Picture >= 0 && Se_CachePicDB) {
    // With SrcY 0 and SrcHeight 20, state 2 draws picture rows 40 to 60.
    const int32_t top = SrcY + ButtonState * SrcHeight;
    const TRect row{SrcX, top, SrcX + SrcWidth, top + SrcHeight};
    if (Layer == 1) {
      SideTargetScope scope;
      if (scope.Active()) Se_CachePicDB->DrawPart(Picture, at.X, at.Y, row);
    } else {
      Se_CachePicDB->DrawPart(Picture, at.X, at.Y, row);
    }
  }
  if (Caption.empty() || !DrawFont) return;
  if (Layer != 1) {
    const int x = at.X + (Width - static_cast<int32_t>(Caption.size()) * CharWidth) / 2;
    const int y = at.Y + (Height - CharHeight) / 2;
    DrawFont->TextOut16(x, y, Caption, TextColor, static_cast<uint32_t>(OutlineColor), 2, false);
    return;
  }
  const rSurface16* side = UITargets.Side;
  const rSurface16* main = UITargets.Main;
  if (!side) return;
  const TPoint origin = GetParentOrigin();
  DrawFont->SetTarget(side->Width, side->Height, side->Pixels);
  Twb_Chinese::TextOut(origin.X + CaptionX, origin.Y + CaptionY, 0, TextColor,
                       static_cast<uint32_t>(OutlineColor), 0, CharHeight, Caption, nullptr, 0);
  // The font's target is shared, so it goes back to the main surface for whatever text is drawn
  // next.
  if (main) DrawFont->SetTarget(main->Width, main->Height, main->Pixels);
}

void TSe_FixedButton::DrawHint() {
  if (!Visible) return;
  // A disabled button without a hint of its own for that state shows the normal one.
  if (!ButtonEnabled && DisabledHint.Count() > 0) {
    DrawHintBox(DisabledHint);
  } else if (HasHint) {
    DrawHintBox(HintLines);
  }
}
