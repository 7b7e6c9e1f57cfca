/*
 * Runs one dialog with two uses, chosen by Mode: entering a password to join a room, or changing
 * the current room's password. Show picks the picture, editors and focus from Mode, so Mode must
 * be set first. OK then either stages the join values and sends 82/1 at once, or checks the typed
 * words, keeps them and sends 82/8 only after a confirm box.
 */
#include "social/MS_ChatRPass.h"

#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "social/MS_ChatRForm.h"
#include "social/MS_ChatRListForm.h"
#include "social/MS_ChatRParts.h"
#include "text/DrawFont.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

TMS_ChatRPass::TMS_ChatRPass() {
  using namespace chat_room;
  Name = "TMS_ChatRPass";
  SetupPicture("Form_ChatRoomPass", 0, 0, 444, 245, false);
  SetSize(444, 245);
  EditorA = Editor(this, 114, 126, 6, true);
  EditorB = Editor(this, 114, 156, 6, true);
  EditorC = Editor(this, 114, 96, 6, true);
  OkButton = Button(this, "btn_OK", 75, 205, 72, 25, [this] {
    if (Mode == 1)
      JoinWithPassword();
    else
      ChangePassword();
  });
  Button(this, "btn_Cancel_Red", 297, 205, 72, 25, [this] { Hide(); });
  Button(this, "btn_close_s", 419, 4, 17, 17, [this] { Hide(); });
  EditorA->OnEnter = [this] { Fire(OkButton->OnLeftUp); };
  Visible = false;
}

void TMS_ChatRPass::ApplyMode() {
  TSe_GrBasic* focus = nullptr;
  // Each mode also needs its own window visible, the room list or the room; otherwise the picture,
  // editors and focus stay as they were.
  if (Mode == 1 && MS_ChatRListForm && MS_ChatRListForm->Visible) {
    SetupPicture("Form_ChatRoomPass", X, Y, 444, 245, false);
    EditorB->Hide();
    EditorC->Hide();
    focus = EditorA;
  } else if (Mode == 2 && MS_ChatRForm && MS_ChatRForm->Visible) {
    SetupPicture("Form_ChangePass", X, Y, 444, 245, false);
    EditorB->Show();
    EditorC->Show();
    focus = EditorC;
  }
  if (focus && Se_HInputDevice) Se_HInputDevice->SetFocus(focus);
}

void TMS_ChatRPass::Show() {
  TSe_Form::Show();
  ApplyMode();
  ClearFields();
  chat_room::CentreOnScreen(*this);
}

void TMS_ChatRPass::Hide() {
  TSe_Form::Hide();
  ClearFields();
}

// Also wipes the list form's JoinPassword, so the word typed for one room is gone when the dialog
// is next opened or closed.
void TMS_ChatRPass::ClearFields() {
  EditorA->Clear();
  EditorB->Clear();
  EditorC->Clear();
  Current.clear();
  NewWord.clear();
  if (MS_ChatRListForm) MS_ChatRListForm->JoinPassword.clear();
}

void TMS_ChatRPass::Paint() {
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const bool join = Mode == 1;
  DrawFont->TextOut16(at.X + 260, at.Y + 120, B5(join ? "這間聊天室已設定密" : "設定新密碼後，下次"),
                      0xFFF551, chat_room::kOutline, 2, false);
  DrawFont->TextOut16(at.X + 260, at.Y + 142, B5(join ? "碼，請輸入密碼。" : "進入請輸入新密碼。"), 0xFFF551,
                      chat_room::kOutline, 2, false);
}

void TMS_ChatRPass::JoinWithPassword() {
  const std::string& typed = EditorA->GetText();
  if (typed.empty()) return chat_room::Box("請輸入密碼");
  if (!MS_ChatRListForm || !FConnect) return;
  MS_ChatRListForm->JoinPassword = typed;
  FConnect->State.Social.RoomNumber = MS_ChatRListForm->JoinNumber;
  FConnect->State.Social.RoomPassword = typed;
  FConnect->SedMsg(82, 1);
}

void TMS_ChatRPass::ChangePassword() {
  const std::string a = EditorA->GetText(), b = EditorB->GetText(), c = EditorC->GetText();
  const auto shortWord = [](const std::string& w) { return !w.empty() && w.size() <= 3; };
  // Sizes are in bytes: 1 to 3 is refused, 4 passes, and so does an empty word, because an empty
  // new word means removing the password.
  if (shortWord(c) || shortWord(a)) return chat_room::Box("密碼長度不足四個字");
  // Here the new word is empty or at least 4 bytes. An empty one with a filled confirmation falls
  // to the comparison below.
  if (a.size() >= 4 && b.empty()) return chat_room::Box("確認密碼未輸入");
  if (a != b) return chat_room::Box("兩組密碼不相同");
  // Kept in members because SendChange reads them later, when the confirm box calls back.
  Current = c;
  NewWord = a;
  if (!DialogBox) return;
  DialogBox->ShowConfirm(
      B5(a.empty() ? "確定取消密碼？" : "確定更改密碼？"), true, [this] { SendChange(); },
      [this] { ClearFields(); }, false);
}

void TMS_ChatRPass::SendChange() {
  if (!FConnect) return;
  FConnect->State.Social.RoomPassword = Current;
  FConnect->State.Social.RoomPassword2 = NewWord;
  FConnect->SedMsg(82, 8);
}
