/*
 * Collects the account and password and starts the login once the window has flown out. Show fills
 * the account list and resets the state, and Paint opens the on-screen keyboard when the password
 * field has the focus. Login and Back both start the hide animation; SendOnHide carries the
 * decision to HideAnimDone, which either hands over the scrambled password and sends 1/1 or closes
 * the socket and returns to the server list.
 */
#include "login/Se_IDPassored.h"

#include <algorithm>

#include "login/LoginSeams.h"
#include "login/SM_KeyBoard.h"
#include "login/Se_SelectServer.h"
#include "net/FConnect.h"
#include "net/ProtocolKeys.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CL_ListBox.h"
#include "widgets/EditorOptions.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kFieldColor = 9563124;
constexpr int32_t kMaxBytes = 12;

void ShowNotice(std::string_view utf8, int ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(utf8), ms);
}

void Focus(TSe_GrBasic* element) {
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(element);
}

void HideKeyboard() {
  if (SM_KeyBoard && SM_KeyBoard->Visible) SM_KeyBoard->Hide();
}

// The password with every byte XORed with the password key (the same operation both ways).
std::string ScrambleWithByte(const std::string& text, uint8_t key) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return out;
}

void Wipe(std::string& text) {
  // Writing through volatile keeps the compiler from dropping the zeroing as useless; clear()
  // alone need not touch the bytes.
  volatile char* bytes = text.data();
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

}  // namespace

TSe_IDPassored::TSe_IDPassored() {
  Name = "TSe_IDPassored";
  SetupPicture("form_Login", 0, 0, 0, 0, false);
  if (Picture >= 0 && Se_CachePicDB) {
    SetSize(Se_CachePicDB->PictureWidth(Picture), Se_CachePicDB->PictureHeight(Picture));
  }
  // Centring uses Width and Height, so it has to follow the sizing from the picture above.
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2 - 50);
  Draggable = false;
  EscClosable = false;

  AccountBox = new TCL_ComboBox(this);
  AccountBox->SetupPicture("", 122, 100, 130, 18, false);
  // The fields have no frame picture: their rectangle takes the mouse.
  AccountBox->PixelHit = false;
  AccountBox->TextColor = kFieldColor;
  AccountBox->SetInputFilter(2);
  AccountBox->SetMaxLength(kMaxBytes);
  editor_options::SetPaste(*AccountBox, true);
  AccountBox->DropList->CloseOnFocusLoss = true;
  AccountBox->OnEnter = [this] { FocusPassword(); };
  editor_options::SetOnTab(*AccountBox, [this] { FocusPassword(); });
  AccountBox->OnAfterChoose = [this] { FocusPassword(); };

  PasswordEdit = new TSe_Editor(this);
  PasswordEdit->SetupPicture("", 122, 139, 143, 18, false);
  PasswordEdit->PixelHit = false;
  PasswordEdit->TextColor = kFieldColor;
  editor_options::SetPassword(*PasswordEdit, true);
  PasswordEdit->SetMaxLength(kMaxBytes);
  editor_options::SetPaste(*PasswordEdit, true);
  PasswordEdit->OnEnter = [this] { PressLogin(); };
  // Tab submits here just as Enter does, while in the account field both move on to the password.
  editor_options::SetOnTab(*PasswordEdit, [this] { PressLogin(); });

  LoginButton = new TSe_FixedButton(this);
  LoginButton->SetupPicture("btn_logIn", 80, 222, 72, 25, false);
  LoginButton->SetHintText(B5("登入"));
  LoginButton->OnLeftUp = [this] { Login(); };

  BackButton = new TSe_FixedButton(this);
  BackButton->SetupPicture("btn_Prev_Blue", 200, 222, 72, 25, false);
  BackButton->SetHintText(B5("上一步"));
  BackButton->OnLeftUp = [this] { Back(); };

  RememberBox = new TSe_FixedButton(this);
  RememberBox->SetupPicture("Btn_check", 118, 172, 16, 16, false);
  RememberBox->SetHintText(B5("記憶帳號"));
  RememberBox->OnLeftUp = [this] { ToggleRemember(); };
  // The box is set up with the checked picture because RememberAccount starts true; its index is
  // kept so that ToggleRemember can put it back.
  CheckedPicture = RememberBox->Picture;
  UncheckedPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("Btn_Uncheck") : -1;
}

void TSe_IDPassored::FocusPassword() {
  Focus(PasswordEdit);
}

void TSe_IDPassored::PressLogin() {
  // Enter and Tab go through the button's own click instead of calling Login directly, so the
  // keyboard and the mouse share one path.
  LoginButton->PerformClick();
}

void TSe_IDPassored::Show() {
  // During a line switch or a relogin the window stays closed, and the fields and SendOnHide keep
  // their values.
  if (LoginAsk(LoginSeams.LineSwitchPending, false) || LoginAsk(LoginSeams.ReloginMode, false)) return;
  TSe_FixedForm::Show();
  Focus(AccountBox);
  const int32_t x = (ScreenWidth - Width) / 2;
  // The fly-in ends 45 px above the position set in the constructor: with a screen height of 600
  // and a window height of 300 that is 55 instead of 100.
  const int32_t y = (ScreenHeight - Height) / 2 - 95;
  PasswordEdit->Clear();
  AccountBox->ClearItems();
  // Saved accounts are asked for by number from 1 to 10; empty slots are skipped, so list
  // positions need not match slot numbers.
  for (int n = 1; n <= 10; ++n) {
    const std::string id = LoginAsk(LoginSeams.SavedId, std::string(), n);
    if (!id.empty()) AccountBox->AddItem(id);
  }
  const std::string account = LoginAsk(LoginSeams.Account, std::string());
  if (!account.empty()) AccountBox->SetText(account);
  // Forgetting the earlier focus makes the next paint treat a focused account field as newly
  // entered and select the text set above.
  accountFocused_ = false;
  // Back relies on this 0, since it does not set the flag itself.
  SendOnHide = 0;
  StartShowAnim(x, y);
}

void TSe_IDPassored::Paint() {
  // The device's focus, not the field's flag: the flag follows only at the next frame, so a paint
  // right after the login button cleared the focus would open the keyboard again over the world.
  const bool passwordFocused = Se_HInputDevice && Se_HInputDevice->FFocusedObject == PasswordEdit;
  // The remembered account is marked whenever its field takes the focus, so typing replaces it.
  const bool accountFocused = Se_HInputDevice && Se_HInputDevice->FFocusedObject == AccountBox;
  if (accountFocused && !accountFocused_) AccountBox->SelectAll();
  accountFocused_ = accountFocused;
  // The visibility test keeps the keyboard from being opened again at each paint. Hiding it while
  // the password field keeps the focus brings it back at the next paint.
  if (SM_KeyBoard && passwordFocused && !SM_KeyBoard->Visible) {
    SM_KeyBoard->Open(this, PasswordEdit);
    SM_KeyBoard->SetPosition(X + 13, Y + 258);
    SM_KeyBoard->Fixed = true;
  }
  TMR_FixedForm::Paint();
}

void TSe_IDPassored::Login() {
  if (AccountBox->Text.empty()) {
    ShowNotice("請輸入帳號", 3000);
    return;
  }
  if (PasswordEdit->Text.empty()) {
    ShowNotice("未輸入密碼", 3000);
    return;
  }
  HideKeyboard();
  // Set before the animation starts, because HideAnimDone reads it to choose between sending and
  // going back.
  SendOnHide = 1;
  StartHideAnim();
  LoginCall(LoginSeams.SetAccount, AccountBox->Text);
  Focus(nullptr);
}

void TSe_IDPassored::Back() {
  HideKeyboard();
  StartHideAnim();
}

void TSe_IDPassored::ToggleRemember() {
  RememberAccount = !RememberAccount;
  RememberBox->Picture = RememberAccount ? CheckedPicture : UncheckedPicture;
}

void TSe_IDPassored::HideAnimDone() {
  TMR_FixedForm::HideAnimDone();
  if (SendOnHide == 1) {
    // The password field is still filled at this point; it is cleared at the end of the method,
    // after both branches. The scrambled text is handed over before 1/1 is requested.
    std::string scrambled = ScrambleWithByte(PasswordEdit->Text, protocol_keys::kPasswordKey);
    LoginCall(LoginSeams.SetScrambledPassword, scrambled);
    Wipe(scrambled);
    if (FConnect) FConnect->SedMsg(1, 1);
  } else {
    LoginCall(LoginSeams.CloseGameSocket);
    if (Se_SelectServer) Se_SelectServer->Show();
  }
  PasswordEdit->Clear();
}

void TSe_IDPassored::SaveAccount() {
  // Takes the account that Login stored through the seam, not the field's present text, which may
  // have changed or been cleared since.
  const std::string account = LoginAsk(LoginSeams.Account, std::string());
  if (!account.empty() && RememberAccount) LoginCall(LoginSeams.RememberId, account);
}

void TSe_IDPassored::ClearFields() {
  AccountBox->Clear();
  PasswordEdit->Clear();
}
