/*
 * Sets up the item windows' number boxes and changes their text, skipping the layout pass when the
 * text is the same.
 */
#include "items/ReadOnlyBox.h"

#include "widgets/Se_Editor.h"

TSe_Editor* ReadOnlyBox(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* e = new TSe_Editor(Parent);
  e->SetPosition(X, Y);
  e->SetSize(W, H);
  e->SetAlignment(2);
  e->SetTextColor(0xFFFF);
  e->OutlineColor = 0;
  e->ReadOnly = true;
  return e;
}

void ShowInBox(TSe_Editor& Box, const std::string& Text) {
  if (Text == Box.GetText()) return;
  Box.SetText(Text);
  Box.UpdateLayout();
}
