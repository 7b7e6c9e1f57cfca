/*
 * Small factories that give the tool windows one common look. Each creates a control under the
 * given parent, sets its picture, place and text, and leaves the behaviour to the caller, who
 * attaches the handlers.
 */
#include "gmtools/GmWidgets.h"

#include "runtime/Big5Text.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

namespace gm_widgets {

namespace {
// The red byte is the lowest one, so full red and green make yellow.
constexpr uint32_t kYellow = 0x0000FFFF;
}

TSe_Button* Button(TSe_GrBasic* Parent, const char* Text, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture("btn_module", X, Y, W, H, true, 0, 0, 0, 0);
  b->SetMargins(10, 10, 10, 10);
  b->SetCaption(B5(Text));
  return b;
}

// Unlike Button and Label, the text is passed on without B5; the callers in GmTools.cpp give
// digits or an empty string.
TSe_Editor* Edit(TSe_GrBasic* Parent, const char* Text, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* e = new TSe_Editor(Parent);
  e->SetupPicture("editorBG", X, Y, W, H, false);
  e->TextColor = kYellow;
  e->SetText(Text);
  return e;
}

// The result is the inner memo, not its frame. It sits 4 pixels inside on every side, so a width
// of 100 leaves 92 for the memo.
TSe_Memo* Memo(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* frame = new TSe_panel(Parent);
  frame->SetupPicture("memo1", X, Y, W, H, true, 0, 0, 50, 50);
  frame->SetMargins(10, 10, 10, 10);
  auto* m = new TSe_Memo(frame);
  m->SetBounds(4, 4, W - 8, H - 8);
  m->ReadOnly = true;
  m->TextColor = kYellow;
  return m;
}

void Label(TSe_GrBasic* Parent, const char* Text, int32_t X, int32_t Y, int32_t W) {
  // A read-only editor without a picture: the text alone.
  auto* l = new TSe_Editor(Parent);
  l->SetupPicture("", X, Y, W, 20, false);
  l->TextColor = kYellow;
  l->SetText(B5(Text));
  l->ReadOnly = true;
}

TSe_Button* CloseButton(TSe_GrBasic* Parent, int32_t FormWidth) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture("btn_close_s", FormWidth - 20, 0, 20, 20, false);
  return b;
}

}  // namespace gm_widgets
