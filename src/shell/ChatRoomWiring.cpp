/*
 * Builds the chat-room windows, routes the room messages to them and lets the chat bar, the emote
 * window and the main interface reach them. The room window is the centre: its InRoom flag decides
 * whether it comes back with the main windows and whether a reset has to close it. Hooks and
 * routes work on the global pointers, so they must cope with a window that is not built, and
 * FreeChatRoomForms clears the directly assigned hooks before destroying the windows.
 */
#include "shell/ChatRoomWiring.h"

#include "hud/ChatSeams.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "shell/ResetToLogin.h"
#include "shell/WindowRoutes.h"
#include "social/MS_ChatRChatBar.h"
#include "social/MS_ChatRCreate.h"
#include "social/MS_ChatRForm.h"
#include "social/MS_ChatRListForm.h"
#include "social/MS_ChatRPass.h"
#include "widgets/WidgetHooks.h"

using window_routes::Make;
using window_routes::On;

TSe_Component* BuildChatRoomForm(TForm1&) {
  TMS_ChatRForm* room = Make(MS_ChatRForm);
  chat_seams::ChatLogHooks.InChatRoom = [] { return MS_ChatRForm && MS_ChatRForm->InRoom; };
  chat_seams::ChatLogHooks.OpenChatRoomWindow = [] {
    if (!MS_ChatRForm) return;
    // A small window is enlarged before it is restored; any other layout is kept as it is.
    if (MS_ChatRForm->Layout == TMS_ChatRForm::kSmall) MS_ChatRForm->SetLayout(TMS_ChatRForm::kLarge);
    MS_ChatRForm->Restore();
  };
  InputBarHooks.InsertRoomEmote = [](int32_t n) {
    if (MS_ChatRForm) MS_ChatRForm->ChatBar->InsertEmote(n);
  };
  // Added with Chain because other windows use this hook too. A player who is in no room gets no
  // window back.
  window_routes::Chain(WidgetHooks.ShowMainWindows, [] {
    if (MS_ChatRForm && MS_ChatRForm->InRoom) MS_ChatRForm->Restore();
  });
  HandleResetStep(TResetStep::ChatRoomWindows, "TMS_ChatRForm", [] {
    // A room can be joined while its window is hidden, and the window can be visible without a
    // room, so either state is enough to close it.
    if (MS_ChatRForm && (MS_ChatRForm->InRoom || MS_ChatRForm->Visible)) MS_ChatRForm->CloseQuietly();
    if (MS_ChatRListForm) MS_ChatRListForm->Hide();
  });
  return room;
}

TSe_Component* BuildChatRoomList(TForm1&) {
  chat_seams::ChatLogHooks.ShowChatRoomList = [] {
    if (MS_ChatRListForm) MS_ChatRListForm->Show();
  };
  return Make(MS_ChatRListForm);
}

TSe_Component* BuildChatRoomCreate(TForm1&) {
  return Make(MS_ChatRCreate);
}

TSe_Component* BuildChatRoomPass(TForm1&) {
  return Make(MS_ChatRPass);
}

// Registering needs no windows yet, as the routes are given the global pointers and not the
// objects.
void WireChatRooms(TFConnect& connect) {
  TDispatcher& r = connect.Routes();
  using L = TMS_ChatRListForm;
  using F = TMS_ChatRForm;
  On(r, "TMS_ChatRListForm.RevResult", MS_ChatRListForm, &L::RevResult);
  On(r, "TMS_ChatRListForm.RevRoomList", MS_ChatRListForm, &L::RevRoomList);
  On(r, "TMS_ChatRForm.RevTalk", MS_ChatRForm, &F::RevTalk);
  On(r, "TMS_ChatRForm.RevMembers", MS_ChatRForm, &F::RevMembers);
  On(r, "TMS_ChatRForm.RevWhisper", MS_ChatRForm, &F::RevWhisper);
  On(r, "TMS_ChatRForm.RevMemberJoined", MS_ChatRForm, &F::RevMemberJoined);
  On(r, "TMS_ChatRForm.RevMemberLeft", MS_ChatRForm, &F::RevMemberLeft);
  On(r, "TMS_ChatRForm.RevEntered", MS_ChatRForm, &F::RevEntered);
}

// The function chained to ShowMainWindows and the reset handler are not removed here; both test
// the pointers, which are empty afterwards.
void FreeChatRoomForms() {
  chat_seams::ChatLogHooks.InChatRoom = nullptr;
  chat_seams::ChatLogHooks.OpenChatRoomWindow = nullptr;
  chat_seams::ChatLogHooks.ShowChatRoomList = nullptr;
  InputBarHooks.InsertRoomEmote = nullptr;
  MS_ChatRPass.reset();
  MS_ChatRCreate.reset();
  MS_ChatRListForm.reset();
  MS_ChatRForm.reset();
}
