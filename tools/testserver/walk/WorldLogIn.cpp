/*
 * Plays the part of a person at the client window, from the agreement page to a settled place in
 * the world, and closes the small windows met there. The login steps nest: EnterPastEntryNotes
 * calls EnterWorld, which calls LogInToWorld, which runs ReachLoginWindow and then
 * LogInFromLoginWindow, and a nonzero result goes straight back up that chain. Steps send input
 * through WalkDriver and then wait on the client's global window pointers. ServerLog collects what
 * the server reports, so a walk can wait for a request as well as for a window.
 */
#include "WorldLogIn.h"

#include <utility>

#include "WalkDriver.h"
#include "characters/Player.h"
#include "hud/CY_OptionForm.h"
#include "hud/SM_GameListForm.h"
#include "login/LH_MinKeyboard.h"
#include "login/SM_KeyBoard.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "shell/FCtrl.h"
#include "shell/ft_Agree.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace walk {

// Members are built in the header's order, so walker is complete before the body hands it to
// AddWorldSteps.
WorldServer::WorldServer(testserver::GameServer::LogLine Print, testserver::GameServer::LogLine Raw)
    : list(testserver::DefaultServers()), game({}, std::move(Raw)) {
  testserver::AddWorldSteps(game, walker, std::move(Print));
}

// Looks once and does not wait: a window that is not up yet is left alone, and a missing one is no
// failure. Callers let frames pass first.
void CloseEntryNotes(WalkDriver& d) {
  if (PromptWindow && PromptWindow->Visible && PromptWindow->BottomCloseButton) {
    d.Click(*PromptWindow->BottomCloseButton);
    d.Frames(10);
  }
  if (NoticeBox && NoticeBox->Visible && NoticeBox->OkButton && NoticeBox->OkButton->Visible) {
    d.Click(*NoticeBox->OkButton);
    d.Frames(10);
  }
}

int OpenMiniGameList(WalkDriver& d) {
  d.Key(SDLK_o, SDL_SCANCODE_O, KMOD_LCTRL);
  if (!d.Until("Ctrl+O opens the options", [] { return CY_OptionForm && CY_OptionForm->Visible; })) return 1;
  d.Click(*CY_OptionForm->MiniGameButton);
  return d.Until("the mini-game list opens", [] { return SM_GameListForm && SM_GameListForm->Visible; }) ? 0
                                                                                                         : 1;
}

int CloseNotice(WalkDriver& d) {
  if (!NoticeBox || !NoticeBox->Visible) return 0;
  if (NoticeBox->OkButton && NoticeBox->OkButton->Visible) {
    d.Click(*NoticeBox->OkButton);
  } else if (NoticeBox->CloseButton && NoticeBox->CloseButton->Visible) {
    d.Click(*NoticeBox->CloseButton);
  } else {
    d.Click(*NoticeBox);
  }
  return d.Until("the notice closes", [] { return !NoticeBox->Visible; }) ? 0 : 1;
}

int CloseWindow(WalkDriver& d, const TSe_GrBasic& Window, const TSe_GrBasic& Close, const char* What) {
  d.Click(Close);
  return d.Until(What, [&Window] { return !Window.Visible; }) ? 0 : 1;
}

int EnterPastEntryNotes(WalkDriver& d, ServerLog& log, const std::string& Account, const char* Password,
                        const std::string& EntryHex) {
  if (int failed = EnterWorld(d, Account, Password)) return failed;
  // 95 is 5F in hex, so the line begins "5F 04"; only this head is matched, whatever fields
  // follow.
  if (!d.Until("the server hears the entry's 95/4", [&] { return !log.Starting(EntryHex).empty(); }))
    return 1;
  // The entry's windows need these frames to appear, since CloseEntryNotes looks only once.
  d.Frames(30);
  CloseEntryNotes(d);
  return 0;
}

void ServerLog::Add(const std::string& line) {
  // The lock lets a sink add lines from another thread while the walk searches.
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

bool ServerLog::Has(const std::string& line) {
  std::lock_guard lock(mutex_);
  for (const std::string& l : lines_)
    if (l == line) return true;
  return false;
}

std::vector<std::string> ServerLog::Starting(const std::string& prefix) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  // rfind from position 0 can only match at the start of a line. The result holds copies, so it
  // stays valid after the lock is gone.
  for (const std::string& l : lines_)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

int ReachLoginWindow(WalkDriver& d) {
  // The agreement comes first only at the start; back on the server list it is not asked again.
  if (!(Se_SelectServer && Se_SelectServer->Visible)) {
    if (!d.Until("the agreement shows", [] { return ft_Agree && ft_Agree->Visible; })) return 1;
    d.Click(*ft_Agree->AcceptButton);
  }
  if (!d.Until("the server list drops in", [] {
        return Se_SelectServer && Se_SelectServer->Visible && Se_SelectServer->ShowStep == 5 &&
               Se_SelectServer->ServerList->LineCount() > 0;
      }))
    return 1;
  d.ClickLine(*Se_SelectServer->ServerList, 0);
  return d.Until("the login window drops in",
                 [] { return Se_IDPassored && Se_IDPassored->Visible && Se_IDPassored->ShowStep == 5; })
             ? 0
             : 1;
}

int LogInFromLoginWindow(WalkDriver& d, const std::string& Account, const char* Password) {
  d.Click(*Se_IDPassored->AccountBox);
  // A second login finds the last account in the box.
  for (size_t n = Se_IDPassored->AccountBox->GetText().size(); n > 0; --n)
    d.Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
  d.Type(Account);
  d.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  if (!d.Until("the keyboard opens for the password", [] { return SM_KeyBoard && SM_KeyBoard->Visible; }))
    return 1;
  // A key is found by the character its Tag stands for, not by its place, and the break keeps it
  // to one click a character. Password may hold only characters the keyboard has.
  for (const char* ch = Password; *ch; ++ch) {
    for (TSe_Button* key : SM_KeyBoard->Keys)
      if (TLH_MinKeyboard::KeyChar(key->Tag) == *ch) {
        d.Click(*key);
        break;
      }
  }
  d.Frames(5);
  // The outcome is not awaited here; EnterWorld does that.
  d.Click(*Se_IDPassored->LoginButton);
  return 0;
}

int LogInToWorld(WalkDriver& d, const std::string& Account, const char* Password) {
  if (int failed = ReachLoginWindow(d)) return failed;
  return LogInFromLoginWindow(d, Account, Password);
}

bool InWorld() {
  // The pointers are tested first because this is polled while the client is still building its
  // windows.
  return Player && Player->EnteredWorld && FCtrl && FCtrl->InWorld && Map && Map->MapWidth > 0;
}

int EnterWorld(WalkDriver& d, const std::string& Account, const char* Password) {
  if (int failed = LogInToWorld(d, Account, Password)) return failed;
  // The joined text is a temporary that lives until Until returns, so its c_str() stays valid for
  // the whole wait.
  if (!d.Until((Account + " enters the world").c_str(), InWorld)) return 1;
  return d.Until("the entry's transition ends", [&d] { return d.Form().TransitionKind == 0; }) ? 0 : 1;
}

}  // namespace walk
