/*
 * Takes a room name, a category and an optional password, checks them and asks the server to open
 * the room. Build reads the editors, shows a message for the first rule that fails, and otherwise
 * puts the values in FConnect->State.Social before it sends 82/5. PasswordBox decides both whether
 * the two password editors accept typing and whether their text counts.
 */
#include "social/MS_ChatRCreate.h"

#include <algorithm>
#include <array>

#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "social/MS_ChatRListForm.h"
#include "social/MS_ChatRParts.h"
#include "tables/FNameTaboo.h"
#include "text/Big5GB.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr std::array<uint8_t, 33> kForbidden{
    0x20, 0x7E, 0x60, 0x21, 0x40, 0x23, 0x24, 0x25, 0x5E, 0x26, 0x2A, 0x28, 0x29, 0x2B, 0x3D, 0x5F, 0x2D,
    0x7C, 0x5C, 0x7B, 0x7D, 0x5B, 0x5D, 0x3A, 0x3B, 0x22, 0x27, 0x3C, 0x2C, 0x3E, 0x2E, 0x3F, 0x2F};

}  // namespace

TMS_ChatRCreate::TMS_ChatRCreate() {
  using namespace chat_room;
  Name = "TMS_ChatRCreate";
  SetupPicture("Form_CreatChatRoom", 0, 0, 390, 373, false);
  SetSize(390, 373);
  NameEditor = Editor(this, 169, 121, 14, false);
  NameEditor->SetHintText(B5("請輸入房間名稱"));
  CategoryBox = chat_room::CategoryBox(this, 169, 165, kLabel);
  PasswordBox = new TSm_isListenBtn(this);
  PasswordBox->SetupPicture("channel_unSel", 76, 216, 9, 9, false);
  PasswordBox->OnLeftUp = [this] { TogglePassword(); };
  const std::string& hint = B5("請輸入4至6位英文或數字為密碼，\r若不輸入則為無密碼");
  Password = Editor(this, 169, 209, 6, true);
  Password->SetHintText(hint);
  Confirmation = Editor(this, 169, 253, 6, true);
  Confirmation->SetHintText(hint);
  BuildButton = Button(this, "Btn_Build", 62, 333, 72, 25, [this] { Build(); });
  Button(this, "btn_Cancel_Red", 257, 333, 72, 25, [this] { Hide(); });
  Button(this, "btn_close_s", 365, 4, 17, 17, [this] { Hide(); });
  NameEditor->OnEnter = [this] { Build(); };
  Visible = false;
}

// Locking also empties both fields, so switching the box off drops a password already typed.
void TMS_ChatRCreate::LockPasswords(bool Locked) {
  for (TSe_Editor* e : {Password, Confirmation}) {
    e->ReadOnly = Locked;
    if (Locked) e->Clear();
  }
}

// Does nothing unless the room list is visible. The box starts off, so both password fields start
// locked.
void TMS_ChatRCreate::Show() {
  if (!MS_ChatRListForm || !MS_ChatRListForm->Visible) return;
  TSe_Form::Show();
  PasswordBox->On = false;
  LockPasswords(true);
  ClearFields();
  chat_room::CentreOnScreen(*this);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(NameEditor);
}

void TMS_ChatRCreate::Hide() {
  TSe_Form::Hide();
  ClearFields();
}

void TMS_ChatRCreate::ClearFields() {
  NameEditor->Clear();
  Password->Clear();
  Confirmation->Clear();
  CategoryBox->SetItemIndex(0);
}

void TMS_ChatRCreate::TogglePassword() {
  PasswordBox->On = !PasswordBox->On;
  LockPasswords(!PasswordBox->On);
}

bool TMS_ChatRCreate::IsValidRoomName(const std::string& Name) {
  for (size_t i = 0; i < Name.size(); ++i) {
    // The second byte of a Big5 character can equal an ASCII character, so both bytes are skipped
    // and just the single bytes are looked up.
    if (IsBig5LeadByte(Name, i)) {
      ++i;
      continue;
    }
    if (std::find(kForbidden.begin(), kForbidden.end(), uint8_t(Name[i])) != kForbidden.end()) return false;
  }
  // Without the taboo table the name passes on the byte check alone.
  return !FNameTaboo || FNameTaboo->FindTabooWord(Name) == 0;
}

void TMS_ChatRCreate::Build() {
  using chat_room::Box;
  const std::string& name = NameEditor->GetText();
  // The box off: nothing typed before counts.
  const std::string password = PasswordBox->On ? Password->GetText() : std::string();
  const std::string confirmation = PasswordBox->On ? Confirmation->GetText() : std::string();
  if (name.empty()) return Box("房間名稱未輸入");
  // Sizes are in bytes: one ASCII letter is refused here, while one two-byte character passes.
  if (name.size() == 1) return Box("房間名稱長度不足");
  if (!IsValidRoomName(name)) return Box("名字不合法，請重新取名！");
  if (PasswordBox->On && password.empty()) return Box("未輸入密碼");
  // With the box off both strings are empty, so the remaining checks pass and the room is sent
  // without a password.
  if (!password.empty() && password.size() <= 3) return Box("密碼長度不足四個字");
  if (password.size() >= 4 && confirmation.empty()) return Box("確認密碼未輸入");
  if (password != confirmation) return Box("兩組密碼不相同");
  if (!FConnect) return;
  TSocialStage& s = FConnect->State.Social;
  s.RoomName = name;
  s.RoomPassword = password;
  // No selection (-1) is raised to 0 and categories count from 1, so -1 and 0 both give 1 and
  // index 2 gives 3.
  s.RoomCategory = uint8_t(std::max(0, CategoryBox->GetItemIndex()) + 1);
  FConnect->SedMsg(82, 5);
}
