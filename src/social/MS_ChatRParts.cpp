/*
 * Supplies the ready-made buttons, editors and category boxes that the chat-room windows are built
 * from, plus window centring and a timed notice. Each factory creates its widget under the given
 * parent and returns a raw pointer for the caller to keep or ignore. Text given as UTF-8 goes
 * through B5 before it reaches a widget or notice.
 */
#include "social/MS_ChatRParts.h"

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "social/MS_ChatRRecords.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace chat_room {

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                        std::function<void()> Action, const char* HintUtf8) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->ReleaseSound = true;
  b->OnLeftUp = std::move(Action);
  // A null hint, the default, leaves the button without one.
  if (HintUtf8) b->SetHintText(B5(HintUtf8));
  return b;
}

TSe_Editor* Editor(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t MaxBytes, bool Password) {
  auto* e = new TSe_Editor(Parent);
  e->SetupPicture("Editor", X, Y, 135, 24, false);
  e->SetMargins(5, 5, 5, 5);
  e->UpdateLayout();
  e->SetMaxLength(MaxBytes);
  e->SetTextColor(kEditorText);
  e->OutlineColor = kOutline;
  if (Password) {
    e->PasswordMode = true;
    e->SetInputFilter(3);
  }
  return e;
}

TCL_ComboBox* CategoryBox(TSe_GrBasic* Parent, int32_t X, int32_t Y, uint32_t TextColor) {
  auto* box = new TCL_ComboBox(Parent);
  box->SetupPicture("Editor", X, Y, 120, 24, false);
  box->SetMargins(5, 5, 5, 5);
  box->ReadOnly = true;
  box->SetTextColor(TextColor);
  // Items are added in category order, so item index 0 is category 1 and index 7 is category 8.
  for (int32_t c = 1; c <= kChatRoomCategories; ++c) box->AddItem(ChatRoomCategoryName(c));
  box->SetItemIndex(0);
  return box;
}

void CentreOnScreen(TSe_GrBasic& Window) {
  Window.SetPosition((ScreenWidth - Window.Width) / 2, (ScreenHeight - Window.Height) / 2);
}

void Box(const std::string& Big5Text) {
  ShowNotice(Big5Text, 2000);
}

void Box(const char* Utf8) {
  Box(B5(Utf8));
}

}  // namespace chat_room
