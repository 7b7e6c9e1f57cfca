/*
 * Keeps a tree of drawn elements and runs the frame pass and mouse events over it. Render marks
 * the hit, paints the element and then its children, so a later hit replaces an earlier one in
 * FStopObject, which the input device uses as its mouse target. Positions are relative to the
 * parent and summed on demand. Children and Parent must agree at all times, because destruction
 * relies on each child unlinking itself.
 */
#include "widgets/Se_GrBasic.h"

#include <algorithm>

#include "render/Se_CachePicDB.h"
#include "runtime/FrameChange.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_HInputDevice.h"

TSe_GrBasic::TSe_GrBasic(TSe_GrBasic* Parent) {
  if (Se_CachePicDB) HintFrame = Se_CachePicDB->FindPicture("panel4-1");
  // The new element is still only a TSe_GrBasic at this point, so an AddChild override must not
  // count on its derived type.
  if (Parent) Parent->AddChild(this);
}

// The loop ends only because each child's destructor calls RemoveChild through its Parent, so a
// listed child must point back here. Forget then clears the device's pointers to this element,
// which would otherwise dangle.
TSe_GrBasic::~TSe_GrBasic() {
  // Each child takes itself out of the list as it goes.
  while (!Children.empty()) delete Children.back();
  if (Parent) Parent->RemoveChild(this);
  if (Se_HInputDevice) Se_HInputDevice->Forget(this);
}

void TSe_GrBasic::SetPosition(int32_t NewX, int32_t NewY) {
  X = NewX;
  Y = NewY;
  frame_change::Mark();
}

void TSe_GrBasic::SetSize(int32_t NewWidth, int32_t NewHeight) {
  Width = NewWidth;
  Height = NewHeight;
  frame_change::Mark();
}

void TSe_GrBasic::SetTextColor(uint32_t Color) {
  TextColor = Color;
}

void TSe_GrBasic::SetupPicture(const std::string& PictureName, int32_t NewX, int32_t NewY, int32_t NewWidth,
                               int32_t NewHeight, bool NewUseSourceRect, int32_t NewSrcX, int32_t NewSrcY,
                               int32_t NewSrcWidth, int32_t NewSrcHeight) {
  // An empty name keeps the picture set before.
  if (!PictureName.empty() && Se_CachePicDB) Picture = Se_CachePicDB->FindPicture(PictureName);
  X = NewX;
  Y = NewY;
  Width = NewWidth;
  Height = NewHeight;
  UseSourceRect = NewUseSourceRect;
  if (!UseSourceRect) {
    SrcX = 0;
    SrcY = 0;
    SrcWidth = Width;
    SrcHeight = Height;
    return;
  }
  SrcX = NewSrcX;
  SrcY = NewSrcY;
  SrcWidth = NewSrcWidth;
  SrcHeight = NewSrcHeight;
  if (Picture >= 0 && Se_CachePicDB && (SrcWidth == 0 || SrcHeight == 0)) {
    // A picture of three state rows.
    SrcWidth = Se_CachePicDB->PictureWidth(Picture);
    // A 100 by 90 picture gives a source of 100 by 30, the first row when SrcY is 0.
    SrcHeight = Se_CachePicDB->PictureHeight(Picture) / 3;
  }
}

// The child is not taken out of an earlier parent's list, so call RemoveChild there first.
void TSe_GrBasic::AddChild(TSe_GrBasic* Child) {
  if (!Child) return;
  Children.push_back(Child);
  Child->Parent = this;
  ChildCount = static_cast<int32_t>(Children.size());
}

void TSe_GrBasic::RemoveChild(TSe_GrBasic* Child) {
  const auto before = Children.size();
  Children.erase(std::remove(Children.begin(), Children.end(), Child), Children.end());
  // Parent is cleared only if the child was in this list; an element of another parent keeps its
  // link.
  if (Children.size() != before && Child) Child->Parent = nullptr;
  ChildCount = static_cast<int32_t>(Children.size());
}

void TSe_GrBasic::Paint() {
  if (Picture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  if (UseSourceRect) {
    Se_CachePicDB->DrawPartMasked(Picture, at.X, at.Y, TRect{SrcX, SrcY, SrcX + SrcWidth, SrcY + SrcHeight});
  } else {
    Se_CachePicDB->DrawTo(Picture, at.X, at.Y);
  }
}

// A miss leaves FStopObject alone, so the hit of an element drawn earlier stands until a later one
// replaces it.
void TSe_GrBasic::MarkHit(TSe_HInputDevice& Input) {
  if (HitTest(Input.MouseX, Input.MouseY) && Layer == MouseLayer()) {
    Input.FStopObject = this;
    MouseOver = true;
  } else {
    MouseOver = false;
  }
}

void TSe_GrBasic::RenderChildren(TSe_HInputDevice& Input) {
  // Last to first, so the first child is drawn on top and wins the hit test. A child's handler
  // may change the list, so walk by index and re-check it.
  for (size_t i = Children.size(); i-- > 0;) {
    // If a handler cuts three children to one while index 2 runs, index 1 is skipped and index 0
    // still renders.
    if (i >= Children.size()) continue;
    TSe_GrBasic* child = Children[i];
    // Passed down on each render because MarkHit compares Layer with the mouse's layer.
    child->Layer = Layer;
    child->Render(Input);
  }
}

void TSe_GrBasic::Render(TSe_HInputDevice& Input) {
  // A hidden element stops its whole subtree from drawing and from being hit.
  if (!Visible) return;
  MarkHit(Input);
  Focused = Input.FFocusedObject == this;
  Paint();
  RenderChildren(Input);
}

void TSe_GrBasic::DrawHint() {
  if (Visible && HasHint) DrawHintBox(HintLines);
}

// Windows shown, hidden, moved or resized by code rather than by input redraw the frame.
void TSe_GrBasic::Show() {
  Visible = true;
  frame_change::Mark();
}

void TSe_GrBasic::Hide() {
  Visible = false;
  frame_change::Mark();
}

void TSe_GrBasic::ToggleVisible() {
  if (Visible) {
    // Hide and Show are virtual, so a window's own versions also run and report the activation.
    Hide();
  } else {
    Show();
  }
}

void TSe_GrBasic::DblClick() {
  if (RootAndSelfVisible()) Fire(OnDblClickTag, Tag);
}

// The tagged event is read after the plain one has run, so an OnLeftUp handler must not free this
// element. The other press and release handlers follow the same order.
void TSe_GrBasic::LeftMouseUp(uint32_t, int32_t, int32_t) {
  if (!RootAndSelfVisible()) return;
  Fire(OnLeftUp);
  Fire(OnLeftUpTag, Tag);
}

void TSe_GrBasic::LeftMouseDown(uint32_t, int32_t, int32_t) {
  if (!RootAndSelfVisible()) return;
  Fire(OnLeftDown);
  Fire(OnLeftDownTag, Tag);
}

void TSe_GrBasic::RightMouseUp(uint32_t, int32_t, int32_t) {
  if (!RootAndSelfVisible()) return;
  Fire(OnRightUp);
  Fire(OnRightUpTag, Tag);
}

void TSe_GrBasic::RightMouseDown(uint32_t, int32_t, int32_t) {
  if (!RootAndSelfVisible()) return;
  Fire(OnRightDown);
  Fire(OnRightDownTag, Tag);
}

void TSe_GrBasic::MouseWheelDown(uint32_t, TPoint, bool&) {
  if (RootAndSelfVisible()) Fire(OnWheelDown);
}

void TSe_GrBasic::MouseWheelUp(uint32_t, TPoint, bool&) {
  if (RootAndSelfVisible()) Fire(OnWheelUp);
}

// The right and bottom edges are outside: at X 100 with Width 50, 100 to 149 hit. Inside the
// rectangle the picture's pixel decides, unless there is no picture or PixelHit is off.
bool TSe_GrBasic::HitTest(int32_t PointX, int32_t PointY) {
  const TPoint at = GetAbsolutePos();
  if (PointX < at.X || PointY < at.Y || PointX >= at.X + Width || PointY >= at.Y + Height) return false;
  if (Picture < 0 || !PixelHit || !Se_CachePicDB) return true;
  return Se_CachePicDB->IsPictureOpaqueAt(Picture, PointX - at.X, PointY - at.Y, 0);
}

TPoint TSe_GrBasic::GetAbsolutePos() const {
  TPoint at{X, Y};
  for (const TSe_GrBasic* p = Parent; p; p = p->Parent) {
    at.X += p->X;
    at.Y += p->Y;
  }
  return at;
}

TPoint TSe_GrBasic::GetParentOrigin() const {
  return Parent ? Parent->GetAbsolutePos() : TPoint{};
}

TRect TSe_GrBasic::GetScreenRect() const {
  const TPoint at = GetAbsolutePos();
  return TRect{at.X, at.Y, at.X + Width, at.Y + Height};
}

TSe_GrBasic* TSe_GrBasic::GetRoot() {
  TSe_GrBasic* root = this;
  while (root->Parent) root = root->Parent;
  return root;
}

const TSe_GrBasic* TSe_GrBasic::GetRoot() const {
  const TSe_GrBasic* root = this;
  while (root->Parent) root = root->Parent;
  return root;
}

void TSe_GrBasic::SetSourcePos(int32_t SourceX, int32_t SourceY) {
  SrcX = SourceX;
  SrcY = SourceY;
}

bool TSe_GrBasic::IsWithin(const TSe_GrBasic* Other) const {
  if (!Other) return false;
  for (const TSe_GrBasic* e = this; e; e = e->Parent) {
    if (e == Other) return true;
  }
  return false;
}

// Only the two ends are tested; containers between the root and this element are not looked at.
bool TSe_GrBasic::RootAndSelfVisible() const {
  return Visible && GetRoot()->Visible;
}

// Splits at carriage returns and keeps empty pieces, so "A\rB" gives two lines and "A\r" gives "A"
// and an empty one. An empty text removes the hint.
void TSe_GrBasic::SetHintText(const std::string& Text) {
  HasHint = !Text.empty();
  HintLines.Clear();
  if (Text.empty()) return;
  size_t start = 0;
  for (;;) {
    const size_t cr = Text.find('\r', start);
    if (cr == std::string::npos) {
      HintLines.AddColored(Text.substr(start), 0xFFFFFF);
      return;
    }
    HintLines.AddColored(Text.substr(start, cr - start), 0xFFFFFF);
    start = cr + 1;
  }
}

std::string TSe_GrBasic::GetHintText() const {
  std::string text;
  for (int i = 0; i < HintLines.Count(); ++i) {
    if (i > 0) text += '\r';
    text += HintLines[i];
  }
  return text;
}
