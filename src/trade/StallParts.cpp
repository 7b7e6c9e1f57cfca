/*
 * Creates the stall windows' buttons and text boxes under the parent passed in, returning raw
 * pointers for the caller to wire up, and refreshes box texts and draws loose pictures by name.
 */
#include "trade/StallParts.h"

#include "render/Se_CachePicDB.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace stall_parts {

namespace {

constexpr uint32_t kNameColour = 16185078;
constexpr int32_t kNameOutline = 1978176;

}  // namespace

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                        int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

TSe_Editor* Editor(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H, uint8_t Alignment) {
  auto* e = new TSe_Editor(Parent);
  e->SetupPicture("", X, Y, W, H, false);
  e->SetTextColor(kNameColour);
  e->OutlineColor = kNameOutline;
  e->SetAlignment(Alignment);
  return e;
}

void SetText(TSe_Editor& Box, const std::string& Text) {
  Box.SetText(Text);
  Box.UpdateLayout();
}

void DrawPicture(const char* Name, int32_t X, int32_t Y) {
  if (!Se_CachePicDB) return;
  const int32_t pic = Se_CachePicDB->FindPicture(Name);
  // Index 0 is a real picture, so only a negative result counts as not found.
  if (pic >= 0) Se_CachePicDB->Draw(pic, X, Y);
}

}  // namespace stall_parts
