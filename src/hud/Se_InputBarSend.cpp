// The chat input bar's sending side: slash commands, the channel rules, whispers and the history.
#include <cctype>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "hud/ChatSeams.h"
#include "hud/GC_ComboBox.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "social/TalkMsgForm.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

namespace cs = chat_seams;

constexpr int kPlainLine = 10;  // the chat log's kind of a plain line

// Strips spaces only, so tabs and other blanks count as text. A string of nothing but spaces comes
// back empty, which SendInput relies on to refuse a blank line.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Returns 0 while there is no local player, so a caller comparing ids must rule out 0 first.
int32_t OwnId() {
  return Player ? Player->Id : 0;
}

uint8_t OwnGmKind() {
  return character_seams::GmKind(OwnId());
}

// Finds online characters only: 0 stands alike for an empty name, a missing manager and a name
// nobody online bears.
int32_t OnlineIdByName(const std::string& name) {
  const TWorldPlayer* p = WHumManage && !name.empty() ? WHumManage->WorldPlayerByName(name) : nullptr;
  return p ? p->Id : 0;
}

// The unsigned subtraction stays right when the tick counter wraps: since 0xFFFFFFF0 and now 0x10
// still give 32 ms.
bool TickPassed(uint32_t since, uint32_t ms) {
  return platform::GetTickCount() - since >= ms;
}

}  // namespace

void TSe_InputBar::Cleared() {
  Editor->Clear();
}

void TSe_InputBar::ChatLine(const std::string& Text, int32_t Sender) {
  if (TalkMsgForm) TalkMsgForm->AddChatLine(Sender, Text, kPlainLine);
}

void TSe_InputBar::Box(const char* Utf8, int Ms) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(Utf8), Ms);
}

// The oldest line goes when the list is full. The cursor ends on the newest line, so the first
// HistoryBack after a send shows what was just typed.
void TSe_InputBar::AddHistory(const std::string& Line) {
  if (HistoryLines.Count() >= kHistory) HistoryLines.Delete(0);
  HistoryLines.AddDefault(Line);
  HistoryCursor = HistoryLines.Count();
}

// The line and the whisper target are staged in the connection's state before SedMsg goes out, and
// the line is wiped afterwards so that it does not linger there. Without a connection nothing is
// sent, yet the line still enters the history and the editor is emptied.
void TSe_InputBar::Sent(uint8_t SubCode, const std::string& Text) {
  OutgoingText = Text;
  if (FConnect) {
    TSocialStage& stage = FConnect->State.Social;
    stage.Line = Text;
    stage.WhisperId = WhisperTargetId;
    stage.WhisperName = WhisperTargetName;
    FConnect->SedMsg(2, SubCode);
    stage.Line.clear();
  }
  OutgoingText.clear();
  // Takes the editor's text, not Text: a whisper typed as "/t Bob hi" sends "hi" but is recalled
  // whole. It must run before the editor is cleared.
  AddHistory(Editor->GetText());
  Editor->Clear();
}

// Shows the line at the cursor, then steps to the older one. With three lines and the cursor at 3,
// repeated calls show 3, 2, 1 and then 3 again. The cursor counts from 1, the list from 0.
void TSe_InputBar::HistoryBack() {
  if (!InputPanel->Visible || HistoryLines.Count() == 0) return;
  if (HistoryCursor < 1 || HistoryCursor > HistoryLines.Count()) HistoryCursor = HistoryLines.Count();
  Editor->SetText(HistoryLines[HistoryCursor - 1]);
  if (--HistoryCursor < 1) HistoryCursor = HistoryLines.Count();
}

// Steps first and shows afterwards, the reverse of HistoryBack. Right after a send with three
// lines the cursor goes from 3 to 4, wraps to 1, and the oldest line appears.
void TSe_InputBar::HistoryForward() {
  if (!InputPanel->Visible || HistoryLines.Count() == 0) return;
  if (++HistoryCursor > HistoryLines.Count() || HistoryCursor < 1) HistoryCursor = 1;
  Editor->SetText(HistoryLines[HistoryCursor - 1]);
}

// Only the character after the slash decides, in either case. Text with an unknown letter is left
// in the editor, and SendInput goes on to treat it as ordinary speech.
void TSe_InputBar::ParseSlashCommand(const std::string& Text) {
  if (Text.size() < 2 || Text[0] != '/') return;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(Text[1])));
  // Letters and channels pair up by position: 'w' at index 5 selects channel 8, 'c' at index 6
  // channel 9. A new letter needs an entry in both arrays and a higher loop bound.
  static constexpr char kLetters[] = "asglpwc";
  static constexpr int32_t kChannelsOf[] = {1, 2, 3, 4, 5, 8, 9};
  for (size_t i = 0; i < 7; ++i) {
    if (letter != kLetters[i]) continue;
    SelectChannel(kChannelsOf[i]);
    Editor->Clear();
    return;
  }
  // The text stays in the editor here, because SendWhisper splits the target and the message out
  // of it.
  if (letter == 't') {
    SelectChannel(6);
  } else if (letter == 'r') {
    if (LastWhisperPartner.empty()) {
      Editor->Clear();
      ChatLine(B5("沒有密語對象"));
      return;
    }
    // Drops the three characters of "/r ", so "/r hello" leaves "hello". A bare "/r" leaves
    // nothing, and SendInput then stops at its blank check.
    Editor->SetText(Text.size() > 3 ? Text.substr(3) : std::string());
    SelectChannel(6);
    TargetBox->SetText(LastWhisperPartner);
  }
}

// Slash commands run first and may change both the channel and the editor, so the text is read
// again after them. The refusals differ in what they leave: some clear the editor, others keep the
// line so that the player can try again.
void TSe_InputBar::SendInput() {
  ParseSlashCommand(Editor->GetText());
  if (Trim(Editor->GetText()).empty()) return Cleared();
  if (cs::Ask(cs::ChatLogHooks.DisplayMode, uint8_t{0}) == 2) return Box("聊天畫面關閉中，無法輸入", 2000);
  if (!cs::Ask(cs::ChatLogHooks.MaySpeak, true)) {
    Cleared();
    return Box("被禁言無法發話", 1000);
  }
  const std::string text = Editor->GetText();
  // The channel number is not the SubCode sent: channel 3 goes out as 6, channel 4 as 7, and a
  // whisper on channel 6 as 3.
  switch (CurrentChannel) {
    case 1:
      if (CanSpeakAll()) Sent(1, text);
      break;
    case 2:
      SayChannel();
      break;
    case 3:
      if (!Listening(3)) {
        Cleared();
        ChatLine(B5("關閉團頻無法發話"));
      } else if (!cs::Ask(cs::ArmyHooks.HasArmy, false)) {
        ChatLine(B5("您尚未加入軍團"));
      } else {
        Sent(6, text);
      }
      break;
    case 4:
      if (!Listening(4)) {
        Cleared();
        ChatLine(B5("關閉團頻無法發話"));
      } else {
        Sent(7, text);
      }
      break;
    case 5:
      if (!Listening(5)) {
        Cleared();
        ChatLine(B5("關閉隊頻無法發話"));
      } else if (!Player || Player->PartyRole == 0) {
        Cleared();
        ChatLine(B5("您不在隊伍中"));
      } else {
        Sent(5, text);
      }
      break;
    case 6:
      SendWhisper();
      break;
    case 8:
      if (CanSpeakWorld()) Sent(8, text);
      break;
    case 9:
      if (CanSpeakCamp()) Sent(9, text);
      break;
    default:  // channel 7: nothing is sent and the text stays
      break;
  }
}

// True means the line was refused, and the editor is already cleared. No timer ends a block: Flag
// drops at the first attempt made kBlockMs or more after Since, and that attempt goes through.
bool TSe_InputBar::SayBlocked(bool& Flag, uint32_t Since, const char* Text) {
  if (!Flag) return false;
  if (TickPassed(Since, kBlockMs)) {
    Flag = false;
    return false;
  }
  Cleared();
  Box(Text, 2000);
  return true;
}

void TSe_InputBar::SayChannel() {
  if (cs::Ask(cs::ChatLogHooks.Muted, false)) {
    Cleared();
    return ChatLine(B5("被禁言中,無法輸入"));
  }
  if (!Listening(2)) {
    Cleared();
    return ChatLine(B5("關閉輕頻無法發話"));
  }
  // The two blocks run on separate clocks. While both last, only the game master's message shows,
  // since the first refusal returns.
  if (SayBlocked(GmShoutBlock, GmShoutTime, "GM發言,八秒內暫時停止使用輕頻")) return;
  if (SayBlocked(NoticeBlock, NoticeTime, "系統公告,八秒內暫時停止使用輕頻")) return;
  if (Player && Player->CityWarOut != 0) {
    Cleared();
    return Box("禁止使用該功能", 1200);
  }
  Sent(2, Editor->GetText());
}

// Keeps the typed text, unlike the closed-channel refusals, so it can be sent again after a pause.
bool TSe_InputBar::FloodRefused() {
  if (!cs::Ask(cs::ChatLogHooks.FloodBlock, false)) return false;
  ChatLine(B5("發話過度,請休息一下"));
  return true;
}

// True means refused, with the reason already shown. The horn count is only compared with Needed,
// not reduced here, and a missing player counts as having too few.
bool TSe_InputBar::HornsRefused(int32_t Channel, int32_t Needed, const char* Closed) {
  if (FloodRefused()) return true;
  if (!Listening(Channel)) {
    Cleared();
    ChatLine(B5(Closed));
    return true;
  }
  if (Player && Player->HornCount() >= Needed) return false;
  Cleared();
  ChatLine(B5("號角次數不足，需要次數") + std::to_string(Needed));
  return true;
}

bool TSe_InputBar::CanSpeakAll() {
  return !HornsRefused(1, 1, "關閉全頻無法發話");
}

bool TSe_InputBar::CanSpeakWorld() {
  return !HornsRefused(8, 2, "關閉世頻無法發話");
}

bool TSe_InputBar::CanSpeakCamp() {
  if (!cs::Ask(cs::ArmyHooks.HasCamp, false)) {
    ChatLine(B5("您尚未加入軍團"));
    return false;
  }
  if (FloodRefused()) return false;
  if (!Listening(9)) {
    Cleared();
    ChatLine(B5("關閉陣頻無法發話"));
    return false;
  }
  return true;
}

// Chat game masters are exempt from the pause. A further shout during a block restarts its time.
void TSe_InputBar::StartGmShoutBlock() {
  if (IsChatGmKind(OwnGmKind())) return;
  GmShoutBlock = true;
  GmShoutTime = platform::GetTickCount();
}

void TSe_InputBar::StartNoticeBlock() {
  if (IsChatGmKind(OwnGmKind())) return;
  NoticeBlock = true;
  NoticeTime = platform::GetTickCount();
}

namespace {

std::string BlacklistLine(const std::string& name) {
  return name + B5("已在你的黑名單內，請解除再發送訊息");
}

}  // namespace

// The target comes from a typed "/t name message" or from the target box. A typed name is copied
// into the box, so both ways meet at the same checks before Sent.
void TSe_InputBar::SendWhisper() {
  const std::string formatLine = B5("密語輸入格式為：/t 發送對象 發送內容");
  if (!Listening(6)) {
    Cleared();
    return ChatLine(B5("關閉密頻無法發密語"));
  }
  if (Player && Player->MapNo == kNoWhisperMap) {
    Cleared();
    return Box("在此地本功能暫時無法使用", 1200);
  }
  const std::string text = Editor->GetText();
  std::string message = text;
  WhisperTargetId = 0;
  WhisperTargetName.clear();
  // "/t Bob hello there" gives the name "Bob" and the message "hello there". With "/t Bob" the
  // message is empty, and the format line appears further down.
  if (text.size() >= 2 && text[0] == '/' && (text[1] == 't' || text[1] == 'T')) {
    const std::string rest = Trim(text.substr(2));
    if (text.find(' ') == std::string::npos || rest.empty()) {
      ChatLine(formatLine);
      return Cleared();
    }
    const size_t blank = rest.find(' ');
    WhisperTargetName = rest.substr(0, blank);
    message = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    // The friend list is asked only for a name that is not online, which lets the blacklist be
    // checked by id for an offline friend.
    if (OnlineIdByName(WhisperTargetName) == 0)
      WhisperTargetId = cs::Ask(cs::ChatLogHooks.FriendIdByName, int32_t{0}, WhisperTargetName);
    if (WhisperTargetId != 0 && cs::Ask(cs::ChatLogHooks.BlacklistedId, false, WhisperTargetId)) {
      Cleared();
      return ChatLine(BlacklistLine(WhisperTargetName));
    }
    TargetBox->SetText(WhisperTargetName);
  }
  // The box has the last word: its name replaces the parsed one and the id is looked up afresh, so
  // someone not online is sent with id 0 and the name alone.
  if (!TargetBox->GetText().empty()) {
    WhisperTargetName = TargetBox->GetText();
    WhisperTargetId = OnlineIdByName(WhisperTargetName);
  }
  if (message.empty()) {
    ChatLine(formatLine);
    return Cleared();
  }
  if (cs::Ask(cs::ChatLogHooks.BlacklistedName, false, WhisperTargetName)) {
    Cleared();
    return ChatLine(BlacklistLine(WhisperTargetName));
  }
  if (WhisperTargetId == 0 && WhisperTargetName.empty()) {
    Cleared();
    return ChatLine(B5("沒有密語對象"));
  }
  // The id is compared only when it is not 0, as OwnId also gives 0 without a player. The name
  // test catches the cases where no id was found.
  if ((WhisperTargetId != 0 && WhisperTargetId == OwnId()) || (Player && WhisperTargetName == Player->Name)) {
    Cleared();
    return ChatLine(B5("密語對象不能為自己！"));
  }
  Sent(3, message);
}

// Remembers the partner for a later "/r" and fills the target box, from which SendWhisper takes
// the name. Chat game masters also see the id after the name.
void TSe_InputBar::StartWhisperTo(int32_t Id, const std::string& Name) {
  std::string line = B5("密語對象<<") + Name + ">>";
  if (IsChatGmKind(OwnGmKind())) line += "(" + std::to_string(Id) + ")";
  ChatLine(line, Id);
  SelectChannel(6);
  LastWhisperPartner = Name;
  TargetBox->SetText(Name);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Editor);
}

// Needs the character to be online, since the name comes from the world list. A chat game master
// as target leads to channel 7, where SendInput sends nothing.
void TSe_InputBar::WhisperToHuman(int32_t Id) {
  WhisperTargetId = Id;
  if (Id == 0) return;
  if (Id == OwnId()) {
    WhisperTargetId = 0;
    return;
  }
  const TWorldPlayer* online = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr;
  if (!online) return;
  const std::string name = online->Name;
  if (cs::Ask(cs::ChatLogHooks.BlacklistedId, false, Id)) return ChatLine(BlacklistLine(name));
  if (IsChatGmKind(character_seams::GmKind(Id))) {
    SelectChannel(7);
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(Editor);
    return;
  }
  WhisperTargetName = name;
  if (name.empty()) return;
  StartWhisperTo(Id, name);
}

// Takes the name from the caller, so the target need not be online. The blacklist is not asked
// here; SendWhisper checks it by name when the line is sent.
void TSe_InputBar::WhisperToName(int32_t Id, const std::string& Name) {
  WhisperTargetId = Id;
  if (Id == 0 || Name.empty()) return;
  if (Id == OwnId()) {
    WhisperTargetId = 0;
    return;
  }
  if (IsChatGmKind(character_seams::GmKind(Id))) return SelectChannel(7);
  StartWhisperTo(Id, Name);
}

// Adds an online name to the box's list once, skipping one already there. The id is left at 0,
// because SendWhisper looks it up again from the box.
void TSe_InputBar::ResolveWhisperTarget() {
  WhisperTargetId = 0;
  const std::string name = TargetBox->GetText();
  if (OnlineIdByName(name) == 0) return;
  for (int32_t i = 0; i < TargetBox->ItemCount(); ++i)
    if (TargetBox->ItemText(i) == name) return;
  TargetBox->AddItem(name);
}

void TSe_InputBar::WhisperTargetTab() {
  ResolveWhisperTarget();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Editor);
}

void TSe_InputBar::ClearWhisperTargetId() {
  WhisperTargetId = 0;
}
