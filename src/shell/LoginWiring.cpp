/*
 * Builds the four login windows into their globals and connects them with the rest of the client
 * through tables of functions. WireLogin reads the server addresses once, then fills the
 * connection, settings and window tables. Most functions look up their global at each call, so a
 * window may be built after the wiring. The connection controller must already exist, because its
 * port and its login window hook are set only once.
 */
#include "shell/LoginWiring.h"

#include <memory>

#include "login/LH_MinKeyboard.h"
#include "login/LoginSeams.h"
#include "login/SM_KeyBoard.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "net/ReplySeams.h"
#include "runtime/ClientGlobals.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/GameFormTable.h"
#include "shell/ResetToLogin.h"
#include "shell/ServerAddresses.h"
#include "shell/SharedUtils.h"
#include "shell/WorkerThreadManager.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Editor.h"

namespace {

// Builds the window only when the global is empty, so a repeated build returns the same one. The
// global keeps the ownership.
template <class T>
T& Make(std::unique_ptr<T>& global) {
  if (!global) global = std::make_unique<T>();
  return *global;
}

bool LoggedIn() {
  return FCtrl && FCtrl->LoggedIn != 0;
}

// The functions hold the form by reference, so it must outlive their use. Ports and addresses are
// copied, because where is a local of WireLogin.
void WireConnectionSeams(TForm1& form, const TServerAddresses& where) {
  TLoginSeams& s = LoginSeams;
  s.LoggedIn = LoggedIn;
  s.ClearLoggedIn = [] {
    if (FCtrl) FCtrl->LoggedIn = 0;
  };
  s.ClearAutoRelogin = [] {
    if (FCtrl) FCtrl->ReconnectPending = 0;
  };
  // The last reset's argument, which the reset keeps in AutoReconnect: a reset for the automatic
  // re-login keeps the login window away, also from the new connection's greeting.
  s.ReloginMode = [] { return FCtrl && FCtrl->AutoReconnect != 0; };
  // An unset LineSwitching hook counts as no switch pending; calling an empty std::function would
  // throw.
  s.LineSwitchPending = [] { return FCtrl && FCtrl->Hooks.LineSwitching && FCtrl->Hooks.LineSwitching(); };
  s.MovieState = [] { return FCtrl ? FCtrl->MovieState : uint8_t{0}; };
  s.Account = [] { return FCtrl ? FCtrl->AccountName : std::string(); };
  s.SetAccount = [](const std::string& account) {
    if (FCtrl) FCtrl->AccountName = account;
  };
  s.SetScrambledPassword = [](const std::string& scrambled) {
    if (!FCtrl) return;
    // Done first, so that the assignment is the last write to SavedPassword.
    FCtrl->ForgetPassword();
    FCtrl->SavedPassword = scrambled;
  };
  s.SetServerAddress = [](const std::string& address) {
    if (FCtrl) FCtrl->ServerAddress = address;
  };
  const uint16_t gamePort = where.GamePort;
  s.OpenGameSocket = [&form, gamePort](const std::string& address) { form.GameLink.Open(address, gamePort); };
  s.CloseGameSocket = [&form] {
    // Cleared before the close, so that whatever the close sets off already finds the client not
    // connected.
    if (FCtrl) FCtrl->Connected = 0;
    form.ClientSocket1.Close();
  };
  s.LoadState = [&form](uint16_t server) { return form.StatusFeed.ServerLoadState(server); };
  const std::string feed = where.FeedAddress;
  const uint16_t feedPort = where.FeedPort;
  s.RestartStatusFeed = [&form, feed, feedPort] { form.StatusFeed.Reopen(feed, feedPort); };
  const std::string url = where.ListUrl;
  // Always through the pool, so the answer (a failure for no address) comes on the main thread.
  s.DownloadList = [url](std::function<void(bool, const std::string&)> done) {
    // Only status 1 is a success; with any other status done gets false, and still the body.
    QueueHttpGet(url, [done](const RTaskRes& result) { done(result.Status == 1, result.Body); });
  };
  s.CloseMainForm = [&form] { form.Close(); };
  // Not looked up later like the functions above: without a controller at this moment the port is
  // not handed over.
  if (FCtrl) FCtrl->GamePort = gamePort;
}

void WireSettingsSeams() {
  TLoginSeams& s = LoginSeams;
  s.ReadChoice = [] {
    TServerChoice choice;
    // Without settings the caller gets a default choice, and WriteChoice below drops what it is
    // given.
    if (!ConfigManage) return choice;
    choice.GroupIndex = ConfigManage->Ser_DBIdx;
    choice.GroupTopLine = ConfigManage->Ser_DBTopLineOnlist;
    choice.ServerIndex = ConfigManage->Ser_SerIdx;
    choice.ServerTopLine = ConfigManage->Ser_SerTopLineOnlist;
    return choice;
  };
  // Mirrors ReadChoice field by field; a field added to one must be added to the other, or the
  // choice is not restored.
  s.WriteChoice = [](const TServerChoice& choice) {
    if (!ConfigManage) return;
    ConfigManage->Ser_DBIdx = choice.GroupIndex;
    ConfigManage->Ser_DBTopLineOnlist = choice.GroupTopLine;
    ConfigManage->Ser_SerIdx = choice.ServerIndex;
    ConfigManage->Ser_SerTopLineOnlist = choice.ServerTopLine;
  };
  s.SavedId = [](int n) { return ConfigManage ? ConfigManage->GetSavedId(n) : std::string(); };
  s.RememberId = [](const std::string& account) {
    if (ConfigManage) ConfigManage->RememberId(account);
  };
}

void ShowServerList() {
  if (Se_SelectServer) Se_SelectServer->Show();
}

void ShowLoginWindow() {
  if (Se_IDPassored) Se_IDPassored->Show();
}

void WireWindowCalls(TForm1& form) {
  // Built once the loading thread has made it: shown without its drop-in, so it is there when
  // loading ends.
  GameFormSeams.ShowServerList = [] {
    if (Se_SelectServer) Se_SelectServer->TSe_GrBasic::Show();
  };
  GameFormSeams.StartServerListDownload = [] {
    if (Se_SelectServer) Se_SelectServer->DownloadServerList();
  };
  // These two use the window's own Show, unlike the base-class call above that passes it by.
  ResetSeams.ShowServerList = ShowServerList;
  reply_seams::Login.ShowServerList = ShowServerList;
  reply_seams::Login.ShowLoginWindow = ShowLoginWindow;
  reply_seams::Login.ClearLoginFields = [] {
    if (Se_IDPassored) Se_IDPassored->ClearFields();
  };
  if (FCtrl) {
    FCtrl->Hooks.ShowLoginWindow = [] {
      // The server list is hidden first, so the two windows do not show together.
      if (Se_SelectServer) Se_SelectServer->Hide();
      ShowLoginWindow();
    };
  }
  form.GameLink.Hooks.ServerListVisible = [] { return Se_SelectServer && Se_SelectServer->Visible; };
  form.GameLink.Hooks.ConfirmLogin = [](const std::string& password) {
    if (!Se_IDPassored) return;
    // The text must be in the edit before HideAnimDone is called, so that the password is there
    // when it runs.
    Se_IDPassored->PasswordEdit->SetText(password);
    Se_IDPassored->HideAnimDone();
  };
}

}  // namespace

TSe_Component* BuildSelectServer(TForm1&) {
  return &Make(Se_SelectServer);
}

TSe_Component* BuildIDPassored(TForm1&) {
  TSe_IDPassored& window = Make(Se_IDPassored);
  // Set on each build, so a login window that already exists is hidden again too.
  window.Visible = false;
  return &window;
}

TSe_Component* BuildMinKeyboard(TForm1&) {
  return &Make(LH_MinKeyboard);
}

TSe_Component* BuildLoginKeyboard(TForm1&) {
  return &Make(SM_KeyBoard);
}

std::string LoginAccountText() {
  // Both the window and its account box are tested; if either is missing the account is empty.
  return Se_IDPassored && Se_IDPassored->AccountBox ? Se_IDPassored->AccountBox->Text : std::string();
}

// The globals are null afterwards, which the functions set here test, so a late call does nothing.
void FreeLoginForms() {
  SM_KeyBoard.reset();
  LH_MinKeyboard.reset();
  Se_IDPassored.reset();
  Se_SelectServer.reset();
}

void WireLogin(TForm1& Form) {
  const TServerAddresses where = ReadServerAddresses(ProgramFolder());
  WireConnectionSeams(Form, where);
  WireSettingsSeams();
  WireWindowCalls(Form);
}
