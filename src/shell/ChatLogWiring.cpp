/*
 * Builds the chat log, the system log, the speech flags, the mail windows and the friend model,
 * and joins them to the rest of the client through hooks and message routes. A Build function
 * creates its global object once, returns it for the window table and sets the hooks that others
 * need. The callbacks look the global up when they run, so a missing window is skipped or answered
 * with a default. Settings make a round trip: ApplyChatLogSettings hands them to the logs and
 * GatherLogSettings collects them for saving. FreeTalkMsgForm clears hooks, saves the mail and
 * destroys the objects.
 */
#include "shell/ChatLogWiring.h"

#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/CoupleSeams.h"
#include "characters/PartySeams.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "hud/ChatSeams.h"
#include "hud/SM_SysTemBar.h"
#include "items/ItemSeams.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "shell/MainInputHooks.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/TimeManage.h"
#include "shell/UserFolder.h"
#include "social/LH_MailManage.h"
#include "social/LH_PlayersEqForm.h"
#include "social/LH_ReadMail.h"
#include "social/LH_WriteMail.h"
#include "social/MR_FriendForm.h"
#include "social/MS_AddFriendlyForm.h"
#include "social/Se_SendMailForm.h"
#include "social/SocialSeams.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetHooks.h"

namespace {

namespace ss = social_seams;
namespace cs = character_seams;

template <class T>
T& Make(std::unique_ptr<T>& global) {
  // A second call returns the object that already exists, so references and window-table rows
  // taken earlier stay valid.
  if (!global) global = std::make_unique<T>();
  return *global;
}

// Fills the chat log's part of the window settings and is the counterpart of ApplyChatLogSettings:
// a field added to one must be added to the other. Without a chat log, w keeps whatever the
// earlier gatherers put there.
void GatherLogSettings(TPlayerWindowSettings& w) {
  if (!TalkMsgForm) return;
  // The side window is not kept: saving (at the return to the login) docks the chat again.
  if (TalkMsgForm->DisplayMode == 3) TalkMsgForm->SetDisplayMode(0);
  TChatLogSettings s;
  // This must follow the mode change above, or the settings would be gathered while the log is
  // still in side-window mode.
  TalkMsgForm->GatherSettings(s);
  w.MsgWidth = s.Width;
  w.MsgHeight = s.Height;
  w.MsgLeft = s.Left;
  w.MsgTop = s.Top;
  w.FormMode = s.FormMode;
  w.SysMsgHeight = s.SysMsgHeight;
  w.AddWarMsg = s.AddWarMsg;
}

// Runs as the last link of FCtrl's ShowGameWindows chain. Each log is reset before it is shown,
// and one missing log does not hold back the other.
void ShowLogsInWorld() {
  if (TalkMsgForm) {
    TalkMsgForm->ResetWindow();
    TalkMsgForm->Show();
  }
  if (SysMsgForm) {
    SysMsgForm->ResetWindow();
    SysMsgForm->Show();
  }
}

// Returns the folder for sub below the player's own folder, or an empty string when no player
// folder is set or MakeBelow refuses. Callers must therefore treat an empty result as "no folder"
// and not as a relative path. Only a refusal leaves a memo line; an unset player folder is silent.
std::string PlayerSubfolder(const std::string& sub) {
  if (!FCtrl || FCtrl->UserFolder.empty()) return {};
  std::string why;
  const auto folder = user_folder::MakeBelow(ProgramFolder(), FCtrl->UserFolder, sub, why);
  if (!folder) {
    Memo1.Add("Player folder " + sub + " refused: " + why);
    return {};
  }
  return *folder;
}

// Routes a message to a member function of a window. The lambda holds a reference to the owning
// pointer, not the object, so a route may be registered before its window is built and still works
// after a rebuild. The pointer itself must outlive the routes, which the globals passed here do. A
// message that arrives while the owner is empty is dropped without a trace.
template <class T, class F>
void On(TDispatcher& routes, const char* name, std::unique_ptr<T>& owner, F handler) {
  routes.Register(name, [&owner, handler](const TRouteCall& call) {
    if (owner) (owner.get()->*handler)(call.Text);
  });
}

// Binds the message names to their handlers. The names are lookup keys and must match the ones the
// dispatcher uses, including the "inline" ones that stand for a family and message number.
// Messages whose text is not needed get their own lambda instead of On.
void RegisterMessages(TDispatcher& r) {
  using F = TTalkMsgForm;
  On(r, "TTalkMsgForm.RevAnnounce", TalkMsgForm, &F::RevAnnounce);
  On(r, "TTalkMsgForm.RevShout", TalkMsgForm, &F::RevShout);
  On(r, "TTalkMsgForm.RevLocal", TalkMsgForm, &F::RevLocal);
  On(r, "TTalkMsgForm.RevWhisper", TalkMsgForm, &F::RevWhisper);
  On(r, "TTalkMsgForm.RevTeam", TalkMsgForm, &F::RevTeam);
  On(r, "TTalkMsgForm.RevArmy", TalkMsgForm, &F::RevArmy);
  On(r, "TTalkMsgForm.RevAlliance", TalkMsgForm, &F::RevAlliance);
  On(r, "TTalkMsgForm.RevCamp", TalkMsgForm, &F::RevCamp);
  On(r, "TTalkMsgForm.RevWorld", TalkMsgForm, &F::RevWorld);
  On(r, "TTalkMsgForm.RevNpcTalk", TalkMsgForm, &F::RevNpcTalk);
  On(r, "TTalkMsgForm.RevPartyRoomCall", TalkMsgForm, &F::RevPartyRoomCall);
  On(r, "inline 2/4", TalkMsgForm, &F::RevDropped);
  On(r, "inline 2/11", TalkMsgForm, &F::RevBroadcastPart);
  On(r, "inline 2/12", TalkMsgForm, &F::RevPlainAnnounce);
  r.Register("inline 16/8", [](const TRouteCall&) {
    if (Se_SendMailForm) Se_SendMailForm->ClearMute();
  });
  // Lifts the block in the flags and also tells the player with a chat line. The two steps are
  // independent, so the line appears even when the flags object is missing.
  r.Register("inline 16/13", [](const TRouteCall&) {
    if (Se_SendMailForm) Se_SendMailForm->ClearGmChannelBlock();
    if (TalkMsgForm) TalkMsgForm->AddChatLine(0, B5("解除禁GM頻道十五分鐘"), 0);
  });
  r.Register("inline 16/23", [](const TRouteCall&) {
    if (Se_SendMailForm) Se_SendMailForm->ClearSpeakTooOften();
  });
  On(r, "TLH_MailManage.RevNewMail", LH_MailManage, &TLH_MailManage::RevNewMail);
  using E = TLH_PlayersEqForm;
  On(r, "TLH_PlayersEqForm.RevEquipment", LH_PlayersEqForm, &E::RevEquipment);
  On(r, "TLH_PlayersEqForm.RevViewCount", LH_PlayersEqForm, &E::RevViewCount);
  On(r, "TLH_PlayersEqForm.RevTooFrequent", LH_PlayersEqForm, &E::RevTooFrequent);
  On(r, "TLH_MailManage.RevSendResult", LH_MailManage, &TLH_MailManage::RevSendResult);
  r.Register("TMS_AddFriendlyForm.Refresh", [](const TRouteCall&) {
    if (MS_AddFriendlyForm) MS_AddFriendlyForm->RefreshFriends();
  });
  using M = TMR_FriendForm;
  On(r, "TMR_FriendForm.RevInvitation", MR_FriendForm, &M::RevInvitation);
  On(r, "TMR_FriendForm.RevFriendRemoved", MR_FriendForm, &M::RevFriendRemoved);
  On(r, "TMR_FriendForm.RevFriendList", MR_FriendForm, &M::RevFriendList);
  On(r, "TMR_FriendForm.RevFriendState", MR_FriendForm, &M::RevFriendState);
  On(r, "TMR_FriendForm.RevSwornList", MR_FriendForm, &M::RevSwornList);
  On(r, "TMR_FriendForm.RevSwornLeft", MR_FriendForm, &M::RevSwornLeft);
  On(r, "TMR_FriendForm.RevRelativeChannel", MR_FriendForm, &M::RevRelativeChannel);
  On(r, "TMR_FriendForm.RevFriendPoints", MR_FriendForm, &M::RevFriendPoints);
}

// Gives the social windows their view of the clock, the player's folder, the server and the side
// window. Every hook tests its global first and falls back to zero, false or an empty string, so
// the windows can ask at any time.
void WireShell() {
  auto& s = ss::ShellHooks;
  s.ServerNow = [] { return TimeManage ? TimeManage->ServerNow() : 0.0; };
  // Copies the clock hook set just above, so it has to come after that assignment; a later change
  // to s.ServerNow would not reach TSe_CharMsg.
  TSe_CharMsg::ServerNow = s.ServerNow;
  s.PlayerSubfolder = PlayerSubfolder;
  s.PlayerFolder = [] { return FCtrl ? FCtrl->UserFolder : std::string(); };
  // The mail boxes are named after the character: a name that is no safe file name names no box.
  s.AcceptedName = [] {
    const bool usable =
        FCtrl && !FCtrl->UserFolder.empty() && Player && user_folder::IsSafeName(Player->Name);
    return usable ? Player->Name : std::string();
  };
  s.ServerLine = [] { return FCtrl ? int32_t{FCtrl->LineNumber} : 0; };
  s.ServerNumber = [] { return FCtrl ? int32_t{FCtrl->ServerNumber} : 0; };
  s.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  // Returns true only when both sizes are positive. With a side window of zero size, w and h are
  // still overwritten, so the caller must go by the result and not by the values.
  s.SideWindowSize = [](int32_t& w, int32_t& h) {
    if (!Form5) return false;
    w = Form5->DrawWidth;
    h = Form5->DrawHeight;
    return w > 0 && h > 0;
  };
  s.SetCursorMode = [](uint8_t mode) {
    if (Form1) Form1->SetupMouse(mode);
  };
  s.ShowSideWindow = [](bool shown) {
    if (!Form5) return;
    if (shown) {
      Form5->DockBesideMain();
      Form5->Show();
    } else {
      Form5->Hide();
    }
  };
  s.SidePaneHeight = [](bool upper) {
    if (!Form5) return int32_t{0};
    return upper ? Form5->UpperPaneHeight : Form5->LowerPaneHeight;
  };
  s.SetSidePaneHeight = [](bool upper, int32_t height) {
    // The conditional picks which of the two fields is assigned: upper true writes
    // UpperPaneHeight, false writes LowerPaneHeight. No range is checked here.
    if (Form5) (upper ? Form5->UpperPaneHeight : Form5->LowerPaneHeight) = height;
  };
}

// Answers the input bar's and the system bar's questions about the log, the speech flags and the
// relations.
void WireChatBar() {
  auto& h = chat_seams::ChatLogHooks;
  h.DisplayMode = [] { return TalkMsgForm ? TalkMsgForm->DisplayMode : uint8_t{0}; };
  h.CycleDisplayMode = [] {
    if (TalkMsgForm) TalkMsgForm->CycleDisplayMode();
  };
  h.ToggleSystemLog = [] {
    if (TalkMsgForm) TalkMsgForm->ToggleSysLog();
  };
  // Without the flags object speech is allowed, and the two hooks below likewise report no mute
  // and no flood block, so all three defaults agree.
  h.MaySpeak = [] { return !Se_SendMailForm || Se_SendMailForm->CanSpeak; };
  h.Muted = [] { return Se_SendMailForm && Se_SendMailForm->Muted; };
  h.FloodBlock = [] { return Se_SendMailForm && Se_SendMailForm->SpeakTooOften; };
  h.FriendIdByName = [](const std::string& name) {
    // An empty name is refused at once, since it could otherwise match a friend slot whose name is
    // empty.
    if (!MR_FriendForm || name.empty()) return int32_t{0};
    // Friends are counted from 1 and FriendTop is the last one in use: with FriendTop 3, slots 1,
    // 2 and 3 are compared and slot 0 is never looked at. The first equal name wins, and 0 means
    // that no friend has it.
    for (int i = 1; i <= MR_FriendForm->FriendTop; ++i)
      if (MR_FriendForm->Friends[size_t(i)].Name == name) return MR_FriendForm->Friends[size_t(i)].Id;
    return int32_t{0};
  };
  h.BlacklistedId = [](int32_t id) { return MR_FriendForm && MR_FriendForm->IsBlacklisted(id); };
  h.BlacklistedName = [](const std::string& name) {
    return MR_FriendForm && MR_FriendForm->IsBlacklistedName(name);
  };
  SysTemBarHooks.FullScreen = [] { return ConfigManage && ConfigManage->FullScreen == 1; };  // 2 is windowed
  SysTemBarHooks.SetChatInSideWindow = [](bool side) {
    // Display mode 3 is the side window. Leaving it goes to mode 0, whatever mode was active
    // before.
    if (TalkMsgForm) TalkMsgForm->SetDisplayMode(side ? 3 : 0);
  };
}

}  // namespace

// Called once the side window exists. The hooks read the logs afresh each time, so the logs may be
// built before or after this call.
void WireChatSideWindow(TForm5& side) {
  side.Hooks.SysLogBounds = [](TRect& out) {
    // The system log lies in the side window only in display mode 3. In other modes out is left
    // untouched and false is returned.
    if (!SysMsgForm || !TalkMsgForm || TalkMsgForm->DisplayMode != 3) return false;
    // TRect takes edges, not sizes: a log at X 10 with Width 200 gets a right edge of 210.
    out = TRect{SysMsgForm->X, SysMsgForm->Y, SysMsgForm->X + SysMsgForm->Width,
                SysMsgForm->Y + SysMsgForm->Height};
    return true;
  };
  side.Hooks.ToggleChatWindow = [] {
    // Mode 3 goes to 0 and every other mode goes to 3, so closing from mode 1 and opening again
    // does not bring mode 1 back.
    if (TalkMsgForm) TalkMsgForm->SetDisplayMode(TalkMsgForm->DisplayMode == 3 ? 0 : 3);
  };
}

// Besides creating the log, this sets the shared shell and chat-bar hooks and extends two chains.
// ConfigManage and FCtrl should exist by now: if either is missing, its chain is skipped and
// nothing here adds it later.
TSe_Component* BuildTalkMsgForm(TForm1&) {
  TTalkMsgForm& log = Make(TalkMsgForm);
  event_seams::Feedback.AddChatLine = [](int32_t speaker, const std::string& text, int channel) {
    // The channel arrives as an int and is cut to one byte, so only 0 to 255 come through
    // unchanged.
    if (TalkMsgForm) TalkMsgForm->AddChatLine(speaker, text, uint8_t(channel));
  };
  cs::WorldPlayerHooks.AddChatLine = [](int32_t speaker, const std::string& text, uint8_t channel) {
    if (TalkMsgForm) TalkMsgForm->AddChatLine(speaker, text, channel);
  };
  cs::CoupleHooks.ChatLine = [](const std::string& text, uint8_t channel, uint16_t style) {
    // Couple lines have no speaker, so 0 is passed, and they are the only hook here that hands on
    // a style.
    if (TalkMsgForm) TalkMsgForm->AddChatLine(0, text, channel, {}, style, true);
  };
  WidgetHooks.IsChatLogWindow = [](const TSe_GrBasic* element) {
    return TalkMsgForm && element == TalkMsgForm.get();
  };
  MainInputHooks.ClearChatLog = [] {
    if (TalkMsgForm) TalkMsgForm->ClearLog();
  };
  HandleResetStep(TResetStep::ClearChatLog, "TTalkMsgForm", [] {
    if (TalkMsgForm) TalkMsgForm->ClearLog();
  });
  // Both logs are reset in one handler. BuildSendMailForm hangs its own handler on the same step
  // under another name.
  HandleResetStep(TResetStep::ChatWindow, "TTalkMsgForm", [] {
    if (TalkMsgForm) TalkMsgForm->ResetWindow();
    if (SysMsgForm) SysMsgForm->ResetWindow();
  });
  WireShell();
  WireChatBar();
  if (ConfigManage) {
    // The hook is shared by several windows, so the earlier function is moved into the new one and
    // called first. Plain assignment would lose the other windows' settings. Each further call of
    // this function would add another link.
    auto previous = std::move(ConfigManage->GatherWindowSettings);
    ConfigManage->GatherWindowSettings = [previous](TPlayerWindowSettings& w) {
      if (previous) previous(w);
      GatherLogSettings(w);
    };
  }
  if (FCtrl) {
    // Same chaining as above: the windows that were hooked earlier are shown first, then the logs.
    auto previous = std::move(FCtrl->Hooks.ShowGameWindows);
    FCtrl->Hooks.ShowGameWindows = [previous] {
      if (previous) previous();
      ShowLogsInWorld();
    };
  }
  return &log;
}

TSe_Component* BuildSysMsgForm(TForm1&) {
  TSysMsgForm& log = Make(SysMsgForm);
  cs::WorldPlayerHooks.SystemLine = [](const std::string& text, uint8_t channel) {
    if (SysMsgForm) SysMsgForm->AddChatLine(0, text, channel);
  };
  return &log;
}

// Creates the object that holds the speech permissions. The mute, GM-channel and flood routes
// above and the chat bar's hooks all work on it, and the ChatWindow reset step calls its Reset.
TSe_Component* BuildSendMailForm(TForm1&) {
  TSe_SendMailForm& flags = Make(Se_SendMailForm);
  cs::PlayerHooks.ChatBan = [](uint8_t kind) {
    if (Se_SendMailForm) Se_SendMailForm->ApplyChatBan(kind);
  };
  HandleResetStep(TResetStep::ChatWindow, "TSe_SendMailForm", [] {
    if (Se_SendMailForm) Se_SendMailForm->Reset();
  });
  return &flags;
}

TSe_Component* BuildReadMail(TForm1&) {
  return &Make(LH_ReadMail);
}

TSe_Component* BuildReadSendMail(TForm1&) {
  return &Make(LH_ReadSendMail);
}

TSe_Component* BuildWriteMail(TForm1&) {
  TLH_WriteMail& window = Make(LH_WriteMail);
  // Returns the letter's text box only while the write window is visible; null means that no
  // letter is being written.
  MainInputHooks.MailMemo = []() -> TSe_Memo* {
    return LH_WriteMail && LH_WriteMail->Visible ? LH_WriteMail->Body : nullptr;
  };
  ss::NeighbourHooks.WriteTo = [](const std::string& name) {
    if (LH_WriteMail) LH_WriteMail->WriteTo(name);
  };
  HandleResetStep(TResetStep::MailWriteFlags, "TLH_WriteMail", [] {
    // The casts bring three window types to their common base so that one list can hold them. The
    // globals are read when the step runs, so the read windows may be built later, and a missing
    // one stays null and is skipped.
    for (TLH_MailForm* w :
         {static_cast<TLH_MailForm*>(LH_WriteMail.get()), static_cast<TLH_MailForm*>(LH_ReadMail.get()),
          static_cast<TLH_MailForm*>(LH_ReadSendMail.get())})
      if (w && w->Visible) w->Hide();
    if (LH_WriteMail) LH_WriteMail->ArmyMail = 0;
  });
  return &window;
}

TSe_Component* BuildPlayersEqForm(TForm1&) {
  return &Make(LH_PlayersEqForm);
}

TSe_Component* BuildAddFriendlyForm(TForm1&) {
  return &Make(MS_AddFriendlyForm);
}

// Creates the friend model and, along with it, the mail manager, which is not returned as a window
// of its own. The hooks for both are set here.
TSe_Component* BuildFriendForm(TForm1&) {
  TMR_FriendForm& model = Make(MR_FriendForm);
  SysTemBarHooks.ToggleFriends = [] {
    if (MR_FriendForm) MR_FriendForm->ToggleVisible();
  };
  Make(LH_MailManage);
  HandleResetStep(TResetStep::MailManager, "TLH_MailManage", [] {
    if (!LH_MailManage) return;
    // Saving must come before Clear, or the mail of the character who is leaving would not be
    // written.
    LH_MailManage->SaveMailBoxes();
    LH_MailManage->Clear();
  });
  SysTemBarHooks.UnreadMail = [] { return LH_MailManage ? LH_MailManage->UnreadCount() : 0; };
  reply_seams::Social.ClearRelationData = [] {
    if (MR_FriendForm) MR_FriendForm->DropBlacklist();
  };
  cs::OtherHooks.FriendClickedPlayer = [] {
    // The click adds a friend only in cursor mode 5. With no CursorMode hook set the mode counts
    // as 0 and the click is ignored.
    const uint8_t mode = cs::HudHooks.CursorMode ? cs::HudHooks.CursorMode() : 0;
    if (MR_FriendForm && mode == 5) MR_FriendForm->AddClickedPlayer();
  };
  cs::WorldPlayerHooks.FriendLevel = [](int32_t id, uint16_t level) {
    if (MR_FriendForm) MR_FriendForm->SetFriendLevel(id, level);
  };
  cs::PartyHooks.RefreshFriendList = [] {
    if (MR_FriendForm) MR_FriendForm->RefreshList();
  };
  HandleResetStep(TResetStep::FriendWindow, "TMR_FriendForm", [] {
    if (MR_FriendForm) MR_FriendForm->Reset();
  });
  return &model;
}

// The order matters to callers: ConfigManage's WindowSettings must already hold the player's
// values. The blacklist and the mail boxes are loaded even when the settings or the chat log are
// missing.
void ApplyChatLogSettings() {
  if (ConfigManage && TalkMsgForm) {
    const TPlayerWindowSettings& w = ConfigManage->WindowSettings;
    TChatLogSettings s;
    s.Width = w.MsgWidth;
    s.Height = w.MsgHeight;
    s.Left = w.MsgLeft;
    s.Top = w.MsgTop;
    s.FormMode = uint8_t(w.FormMode);
    s.SysMsgHeight = w.SysMsgHeight;
    s.AddWarMsg = w.AddWarMsg;
    TalkMsgForm->LoadSettings(s);
    // Both logs receive the same structure, since it carries the system log's height next to the
    // chat log's geometry.
    if (SysMsgForm) SysMsgForm->LoadSettings(s);
  }
  if (MR_FriendForm) MR_FriendForm->LoadBlacklist();
  if (LH_MailManage) LH_MailManage->LoadMailBoxes();
}

void WireChatLog(TFConnect& connect) {
  RegisterMessages(connect.Routes());
  // The log's fight-message switch ("AddWarMsg") decides whether gains and fight lines join it.
  const auto showsFight = [] { return TalkMsgForm && TalkMsgForm->ShowFightMessages; };
  event_seams::Feedback.ChatShowsWar = showsFight;
  item_seams::OwnerHooks.AddWarMsgOn = showsFight;
  quest_seams::WindowHooks.ChatSystemLines = showsFight;
}

// Clears hooks before the windows behind them go. The hooks that stay set test their global and
// find it empty after the reset.
void FreeTalkMsgForm() {
  event_seams::Feedback.AddChatLine = nullptr;
  cs::WorldPlayerHooks.AddChatLine = nullptr;
  cs::WorldPlayerHooks.SystemLine = nullptr;
  MainInputHooks.ClearChatLog = nullptr;
  WidgetHooks.IsChatLogWindow = nullptr;
  TalkMsgForm.reset();
  SysMsgForm.reset();
  Se_SendMailForm.reset();
  MainInputHooks.MailMemo = nullptr;
  ss::NeighbourHooks.WriteTo = nullptr;
  SysTemBarHooks.ToggleFriends = nullptr;
  LH_ReadMail.reset();
  LH_ReadSendMail.reset();
  LH_WriteMail.reset();
  MS_AddFriendlyForm.reset();
  LH_PlayersEqForm.reset();
  MR_FriendForm.reset();
  // The last chance to write the mail: the manager must still exist here, and the next line
  // destroys it.
  if (LH_MailManage) LH_MailManage->SaveMailBoxes();
  LH_MailManage.reset();
}
