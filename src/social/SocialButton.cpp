/*
 * Creates a button under the given parent, sets its picture, release sound and left-click action,
 * and returns the pointer.
 */
#include "social/SocialButton.h"

#include <utility>

#include "widgets/Se_FixedButton.h"

TSe_FixedButton* SocialButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                              int32_t H, std::function<void()> Action) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->ReleaseSound = true;
  b->OnLeftUp = std::move(Action);
  return b;
}
