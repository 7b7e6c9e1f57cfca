/*
 * Draws clickable icons that animate under the mouse, and builds the emoticon picker from a grid
 * of 30 cells. In both icon classes Paint advances Frame and cuts that 32-pixel row out of the
 * picture, while Render returns Frame to the resting row once the mouse is away. TAnimateImage
 * also keeps a press state, which picks the row of its button picture and decides whether a
 * release counts as a click. A click on a picker cell passes its tag to Insert, which chooses the
 * receiving bar by Target.
 */
#include "hud/EmoteImages.h"

#include <string>

#include "hud/Se_InputBar.h"
#include "platform/Clock.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

// The order is fixed by the emoticon numbers: entry N - 1 names the cell that shows
// "icon_expre_N". Moving an entry changes the hints but not the pictures.
constexpr const char* kEmoticonNames[30] = {
    "疑惑",     "有點害羞", "V字眉",        "畫線",       "XD",     "大哭",     "大笑",     "懷疑",
    "無言",     "咬你喔",   "水汪汪大眼睛", "有點怪怪的", "笑",     "流淚",     "很生氣",   "心情不好",
    "嘆氣",     "雙手合十", "呆掉",         "耍自閉",     "吹口哨", "嚇到呆掉", "吐出來了", "印堂發黑",
    "想殺人了", "汗顏",     "吐舌頭",       "呵呼",       "打瞌睡", "混亂"};

// Advances Frame every Interval ms, wrapping after Last.
void StepFrame(uint8_t& Frame, uint32_t& Last, uint32_t Interval, uint8_t LastFrame) {
  const uint32_t now = platform::GetTickCount();
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
  if (now - Last < Interval) return;
  // Restarting from now, not from Last + Interval, makes a long pause advance one frame instead of
  // running through the missed ones.
  Last = now;
  Frame = Frame >= LastFrame ? 0 : uint8_t(Frame + 1);
}

// Tints the element's whole rectangle in the 16-bit target of its layer. The callers run it before
// drawing their pictures, so the tint lies beneath them.
void HoverFill(const TSe_GrBasic& e) {
  const rSurface16* target = e.Layer == 1 ? UITargets.Side : UITargets.Main;
  if (!target || !target->Pixels) return;
  const TPoint at = e.GetAbsolutePos();
  BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X, at.Y, e.Width,
                   e.Height, ColorToARGB(80, 0x016CFF), false);
}

}  // namespace

TAnimateImage::TAnimateImage(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TAnimateImage";
  PixelHit = false;
}

void TAnimateImage::SetupPicture(const std::string& PictureName, int32_t PX, int32_t PY, int32_t W, int32_t H,
                                 bool Source, int32_t SX, int32_t SY, int32_t SW, int32_t SH) {
  TSe_Component::SetupPicture(PictureName, PX, PY, W, H, Source, SX, SY, SW, SH);
  if (Picture < 0) CursorKind = 0;
}

// Frame, StateRow, UseSourceRect and OnDragStart are not taken over; the receiving icon keeps its
// own.
void TAnimateImage::CopyFrom(const TAnimateImage& Source) {
  Picture = Source.Picture;
  ButtonPicture = Source.ButtonPicture;
  SetHintText(Source.GetHintText());
  Tag = Source.Tag;
  OnClickTag = Source.OnClickTag;
  ContainerKind = Source.ContainerKind;
}

// ContainerKind and OnDragStart stay, so the emptied icon can be filled again by CopyFrom without
// setting up its drag handler anew.
void TAnimateImage::EmptyIcon() {
  Picture = -1;
  ButtonPicture = -1;
  SetHintText("");
  Tag = -1;
  OnClickTag = nullptr;
}

void TAnimateImage::Paint() {
  if (!HasContent()) {
    CursorKind = 0;
    return;
  }
  CursorKind = 2;
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  if (MouseOver) {
    HoverFill(*this);
    // Rows 0 to 3 follow each other every 200 ms, one round in 800 ms.
    StepFrame(Frame, LastFrameTime, kFrameMs, 3);
  }
  // Without a source rectangle the picture is drawn whole, with neither animation rows nor a
  // button picture.
  if (!UseSourceRect) {
    if (Picture >= 0) Se_CachePicDB->Draw(Picture, at.X, at.Y);
    return;
  }
  // The button picture goes down first so that the icon lies on top of it. A pressed icon has
  // StateRow 2 and uses the pixel rows 64 to 96.
  if (ButtonPicture >= 0)
    Se_CachePicDB->DrawPart(ButtonPicture, at.X, at.Y,
                            TRect{0, kRow * StateRow, kRow, kRow * (StateRow + 1)});
  if (Picture >= 0)
    Se_CachePicDB->DrawPart(Picture, at.X, at.Y, TRect{0, kRow * Frame, kRow, kRow * (Frame + 1)});
}

void TAnimateImage::Render(TSe_HInputDevice& Input) {
  TSe_Component::Render(Input);
  if (!MouseOver) Frame = 2;
  // Leaving the icon, or a modal window over it, drops the press, so a later release on it does
  // not count as a click. StateRow 2 otherwise stays until the button is released.
  if (!MouseOver || IsBlockedByModal(this)) {
    StateRow = 0;
    Pressed = false;
  } else if (StateRow != 2) {
    StateRow = 1;
  }
}

void TAnimateImage::LeftMouseDown(uint32_t Shift, int32_t MX, int32_t MY) {
  TSe_Component::LeftMouseDown(Shift, MX, MY);
  Pressed = true;
  StateRow = 2;
  // Receives the shift state, not the tag; an icon without content starts no drag.
  if (HasContent() && OnDragStart) OnDragStart(int32_t(Shift));
}

void TAnimateImage::LeftMouseUp(uint32_t Shift, int32_t MX, int32_t MY) {
  // A release whose press began elsewhere runs neither the inherited handling nor the click
  // action.
  if (Pressed) {
    TSe_Component::LeftMouseUp(Shift, MX, MY);
    if (OnClickTag) OnClickTag(Tag);
  }
  Pressed = false;
  StateRow = 1;
}

void TGC_AnimateImage::Paint() {
  // Checked before the hover tint, so a cell without a picture shows no tint either.
  if (Picture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  if (MouseOver) {
    HoverFill(*this);
    StepFrame(Frame, LastFrameTime, kFrameMs, 3);
  }
  Se_CachePicDB->DrawPart(
      Picture, at.X, at.Y,
      TRect{0, TAnimateImage::kRow * Frame, TAnimateImage::kRow, TAnimateImage::kRow * (Frame + 1)});
}

void TGC_AnimateImage::Render(TSe_HInputDevice& Input) {
  TSe_Image::Render(Input);
  if (!MouseOver) Frame = 2;
}

std::string EmoticonHint(int32_t N) {
  if (N < 1 || N > 30) return {};
  return TLH_StrToExpression::Code(N) + " " + B5(kEmoticonNames[N - 1]);
}

TGC_ChannelEmotion::TGC_ChannelEmotion(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TGC_ChannelEmotion";
  // The grid is a child of Parent and thus a sibling of this panel, which is why Show and Hide
  // have to pass the call on to it.
  Grid = new TSe_panel(Parent);
  Grid->SetupPicture("icon_ChannelEmoGrids", 19, 62, 206, 351, false);
  Grid->StateRows = false;
  Grid->SetMargins(0, 0, 0, 0);
  Grid->CursorKind = 0;
  for (int32_t n = 1; n <= 30; ++n) {
    auto* cell = new TGC_AnimateImage(Grid);
    // Five cells to a row, 36 pixels apart: n = 7 falls into column 1 of row 1, at (51, 50).
    cell->SetupPicture("icon_expre_" + std::to_string(n), 15 + 36 * ((n - 1) % 5), 14 + 36 * ((n - 1) / 5),
                       32, 32, true, 0, 0, 32, 32);
    cell->Tag = n;
    cell->SetHintText(EmoticonHint(n));
    cell->OnLeftUpTag = [this](int32_t tag) { Insert(tag); };
  }
}

void TGC_ChannelEmotion::Show() {
  TSe_panel::Show();
  Grid->Show();
}

void TGC_ChannelEmotion::Hide() {
  TSe_panel::Hide();
  Grid->Hide();
}

void TGC_ChannelEmotion::Insert(int32_t Code) {
  if (Code < 1 || Code > 30) return;
  // Target 2 goes to the chat room's hook; other values go to the input bar. If the receiver does
  // not exist, the click has no effect.
  if (Target == 2) {
    if (InputBarHooks.InsertRoomEmote) InputBarHooks.InsertRoomEmote(Code);
  } else if (Se_InputBar) {
    Se_InputBar->InsertEmote(Code);
  }
}
