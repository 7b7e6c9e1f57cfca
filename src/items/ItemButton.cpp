/*
 * Builds a picture button under the given parent and converts its hint to Big5 only when there is
 * one.
 */
#include "items/ItemButton.h"

#include "items/ItemTalk.h"
#include "widgets/Se_Button.h"

TSe_Button* ItemButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                       const char* HintUtf8) {
  auto* button = new TSe_Button(Parent);
  button->SetupPicture(Picture, X, Y, W, H, false);
  if (HintUtf8) button->SetHintText(item_talk::B5Text(HintUtf8));
  return button;
}
