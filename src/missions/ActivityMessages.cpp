// The activity window's messages (family 80): notices, entering and leaving an activity's game,
// the guide to its gathering point, its start and end, and the activity table itself.
#include "characters/Player.h"
#include "hud/SM_ActWarning.h"
#include "minigames/CL_PantologyDoc.h"
#include "minigames/CL_PantologyHitParade.h"
#include "minigames/CL_PantologyHumState.h"
#include "minigames/CL_Question.h"
#include "minigames/LH_BadoMash.h"
#include "minigames/MS_Circuit.h"
#include "minigames/SM_Farmer.h"
#include "minigames/SM_MagicTrain.h"
#include "minigames/SM_Puzzle.h"
#include "missions/ActivityHooks.h"
#include "missions/LH_ActivitySceneList.h"
#include "missions/LH_MissionSelectText.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "tables/FActionList.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kNoticeMs = 10000;
constexpr uint8_t kSystemChannel = 0;
constexpr uint8_t kActivityChannel = 10;
constexpr uint16_t kMaxRecord = 300;

// Low byte first. There is no length check here, so callers test the payload with Short
// beforehand.
uint16_t U16(std::string_view p, size_t At) {
  return uint16_t(uint8_t(p[At]) | uint8_t(p[At + 1]) << 8);
}

// A record number the table may be read at; anything else reads as an empty record.
uint16_t Checked(uint16_t Record) {
  return Record <= kMaxRecord ? Record : 0;
}

std::string ActivityName(uint16_t Record) {
  return FActionList ? FActionList->Name(Record) : std::string();
}

// True means the message is too short and has been logged, so the caller has to return at once.
bool Short(std::string_view Payload, size_t Needed, const char* What) {
  if (Payload.size() >= Needed) return false;
  Memo1.Add(std::string(What) + ": short message dropped");
  return true;
}

void ChatLine(const std::string& Text, uint8_t Channel) {
  if (TalkMsgForm) TalkMsgForm->AddChatLine(0, Text, Channel);
}

// The game window of an activity; the quiz (2) has three and is handled apart.
TSe_Component* GameWindow(uint16_t Record) {
  // The result is null for an activity without a window here and for a window not created yet;
  // HideGame accepts both.
  switch (Record) {
    case 1:
      return LH_BadoMash.get();
    case 5:
      return SM_MagicTrain.get();
    case 6:
      return SM_Puzzle.get();
    case 8:
      return SM_Farmer.get();
    case 9:
      return SM_RotatePuzzle.get();
    case 11:
      return MS_Circuit.get();
    default:
      return nullptr;
  }
}

// Entering the quiz scene resets the question to the sample and shows the quiz and its top ten.
void ShowQuizWindows() {
  if (!CL_PantologyHumState) return;
  // The question is reset before the window appears, so that no earlier question shows.
  CL_PantologyHumState->Question->ResetToSample();
  CL_PantologyHumState->Show();
  if (CL_PantologyHitParade) CL_PantologyHitParade->Show();
}

void HideQuizWindows() {
  if (CL_PantologyHumState) CL_PantologyHumState->Hide();
  if (CL_PantologyHitParade) CL_PantologyHitParade->Hide();
  if (CL_PantologyDoc) CL_PantologyDoc->Hide();
}

// Entering an activity resets its game window and shows it.
void ShowGame(uint16_t Record) {
  switch (Record) {
    case 1:
      if (LH_BadoMash) LH_BadoMash->Open(true);
      return;
    case 2:
      return ShowQuizWindows();
    case 5:
      if (SM_MagicTrain) SM_MagicTrain->Reset(), SM_MagicTrain->Show();
      return;
    case 6:
      if (SM_Puzzle) SM_Puzzle->Clear(), SM_Puzzle->Show();
      return;
    case 8:
      if (SM_Farmer) SM_Farmer->Clear(), SM_Farmer->Show();
      return;
    case 9:
      if (SM_RotatePuzzle) SM_RotatePuzzle->Clear(), SM_RotatePuzzle->Show();
      return;
    case 11:
      if (MS_Circuit) MS_Circuit->Clear(), MS_Circuit->Show();
      return;
    default:
      return;
  }
}

void HideGame(uint16_t Record) {
  if (Record == 2) return HideQuizWindows();
  if (TSe_Component* window = GameWindow(Record)) window->Hide();
}

// The windows take their waiting time in different forms, so the minutes are converted for each
// one. The quiz (2) has no countdown here.
void StartCountdown(uint16_t Record, uint8_t Minutes) {
  switch (Record) {
    case 1:
      // One less than the full count: 5 minutes give 299, where the puzzles and the circuit get
      // 300.
      if (LH_BadoMash) LH_BadoMash->StartWaiting(Minutes * 60 - 1);
      break;
    case 5:
      // This window takes a point in time instead of a duration. The server clock counts in days,
      // so 6 minutes add 6 / 1440, about 0.0042. Without a clock hook the base is 0.
      if (SM_MagicTrain)
        SM_MagicTrain->StartWaiting((ActivityHooks.ServerNow ? ActivityHooks.ServerNow() : 0.0) +
                                    Minutes / (24.0 * 60.0));
      break;
    case 6:
      if (SM_Puzzle) SM_Puzzle->StartWaiting(Minutes * 60);
      break;
    case 9:
      if (SM_RotatePuzzle) SM_RotatePuzzle->StartWaiting(Minutes * 60);
      break;
    case 11:
      if (MS_Circuit) MS_Circuit->StartWaiting(Minutes * 60);
      break;
    case 8:
      if (SM_Farmer) SM_Farmer->AnnounceStart(Minutes);
      break;
    default:
      break;
  }
}

// The chat line of an activity's start (state 1) or end (state 2), by its kind.
const char* StartEndText(uint8_t Kind, uint8_t State) {
  // Kind is the activity's kind from the table, not its record number. Each text holds one %s for
  // the activity's name, which the caller fills in after the Big5 conversion.
  struct Row {
    uint8_t Kind;
    const char* Started;
    const char* Ended;
  };
  static const Row kRows[] = {
      {7, "活動 %s 已經開始了，有興趣的玩家請到鉅鹿樹林找劉焉參加活動。",
       "活動 %s 已經結束了，請儘快離開活動場地，第七層完成獎勵請於10分鐘內向劉焉領取。"},
      {10, "活動 %s 已經開始了，有興趣的玩家請到南陽湖心亭找鮑信參加活動。",
       "活動 %s 已經結束了，請儘快離開活動場地，第十二層完成獎勵請於10分鐘內向鮑信領取。"},
      {12, "活動 %s 已經開始了，有興趣的玩家請到涿郡大街找挑戰擂台傳送師傳送至霜垣武道場。",
       "活動 %s 已經結束了，未兌換取獎牌的玩家請於30分鐘內找包石捷兌換獎牌。"},
      {14, "活動 %s 已經開始了，有興趣的玩家可以找琅琊宮的左慈協助傳送，或直接到皇陵重地找九叔參加活動。",
       "活動 %s 已經結束了，未挑戰完畢的玩家請下星期再來挑戰，打贏秦始皇的玩家請找九叔完成任務。"},
      {15, "活動 %s 已經開始了，有興趣的玩家請到巴豆寺找少林巴。",
       "活動 %s 已經結束了，未兌換取獎勵的玩家請找方丈巴兌換獎勵。"},
      {16, "活動 %s 已經開始了，想參加的玩家趕緊到戰場集結地找建防堅報名",
       "活動 %s 已經結束了，正在戰場中的玩家請繼續打完，打贏的玩家請找建防堅領取獎勵。"},
      {17, "活動 %s 已經開始了，想參加的玩家趕緊到戰場集結地找端伍傑報名",
       "活動 %s 已經結束了，正在戰場中的玩家請繼續打完，打贏的玩家請找端伍傑領取獎勵。"},
  };
  // Null for a kind without a row or a state other than 1 and 2; RevStartEnd then writes no chat
  // line.
  for (const Row& r : kRows)
    if (r.Kind == Kind) return State == 1 ? r.Started : State == 2 ? r.Ended : nullptr;
  return nullptr;
}

}  // namespace

void TLH_ActivitySceneList::Announce(const std::string& Text) {
  if (NoticeBox) NoticeBox->ShowText(Text, kNoticeMs, false, false);
}

// Byte 0 is the sub-code and byte 1 the kind of notice. Kinds 1 to 3 are plain notices, 4 and 5
// concern entry, 6 is the countdown to the start, and 7 to 9 warn of the end. Other kinds are
// ignored.
void TLH_ActivitySceneList::RevNotice(std::string_view Payload) {
  if (Short(Payload, 2, "80/1")) return;
  const uint8_t kind = uint8_t(Payload[1]);
  if (kind == 1) {
    if (Short(Payload, 3, "80/1")) return;
    return Announce(rtl::Format(B5("請至第 %d 分流參加活動。"), int(uint8_t(Payload[2]))));
  }
  if (kind == 2) return Announce(B5("活動正在進行中"));
  if (kind == 3) return Announce(B5("活動尚未開始"));
  if (kind < 4 || kind > 9) return;
  // Kinds 4 to 9 carry a record number in bytes 2 and 3; from 6 on a byte with the minutes
  // follows, hence 5 bytes instead of 4.
  if (Short(Payload, kind >= 6 ? 5 : 4, "80/1")) return;
  const uint16_t record = Checked(U16(Payload, 2));
  const std::string name = ActivityName(record);
  if (kind == 4 || kind == 5) {
    const std::string text = kind == 4 ? rtl::Format(B5("活動 %s 將於 %s 開放入場"), name,
                                                     FActionList ? FActionList->EntryTime(record) : "")
                                       : rtl::Format(B5("活動 %s 開放入場"), name);
    Announce(text);
    ChatLine(text, kActivityChannel);
    if (kind == 5) {
      // The opening of an entry also brings the stored weekday up to date from the server's clock.
      Today = ServerWeekDay();
      if (SM_ActWarning) SM_ActWarning->ShowActivity(record);
    }
    return;
  }
  const uint8_t minutes = uint8_t(Payload[4]);
  // The countdown is announced without a chat line, unlike the entry and ending notices, and is
  // then passed to the game's own window.
  if (kind == 6) {
    Announce(rtl::Format(B5("活動於 %d 分鐘後開始"), int(minutes)));
    return StartCountdown(record, minutes);
  }
  // The choice depends on the kind of notice, not on the activity. Kinds other than 7 and 8 can
  // only be 9 at this point.
  const char* format = kind == 7 ? "活動 %s再過%d分鐘即將結束，活動時間結束時將強制傳出活動場地！"
                       : kind == 8 ? "活動 %s再過%d分鐘即將結束，請還在挑戰的玩家加緊腳步！"
                                   : "活動 %s 再過 %d 分鐘即將結束，請還在戰場中的玩家加緊腳步！";
  const std::string text = rtl::Format(B5(format), name, int(minutes));
  Announce(text);
  ChatLine(text, kSystemChannel);
}

void TLH_ActivitySceneList::RevEnter(std::string_view Payload) {
  if (Short(Payload, 3, "80/2")) return;
  // The number is used without Checked, because it never indexes the table here: ShowGame ignores
  // numbers it does not know.
  const uint16_t record = U16(Payload, 1);
  Hide();
  if (Player) Player->ActivityType = int16_t(record);
  ShowGame(record);
}

void TLH_ActivitySceneList::RevGuide(std::string_view Payload) {
  if (Short(Payload, 3, "80/3")) return;
  const uint16_t record = U16(Payload, 1);
  Hide();
  // The list is already hidden by now, even if no walk starts. Record 0 and numbers above the
  // loaded Count have no destination to read.
  if (record == 0 || !FActionList || record > FActionList->Count || !Player) return;
  Player->StartNavigation(uint16_t(FActionList->MapId(record)), FActionList->X(record),
                          FActionList->Y(record), 0);
}

void TLH_ActivitySceneList::RevLeave(std::string_view Payload) {
  if (Short(Payload, 3, "80/4")) return;
  const uint16_t record = U16(Payload, 1);
  if (Player) Player->ActivityType = 0;
  // The window to hide is chosen by the message's record, not by the player's ActivityType, which
  // has just been cleared.
  HideGame(record);
}

void TLH_ActivitySceneList::RevStartEnd(std::string_view Payload) {
  if (Short(Payload, 4, "80/5")) return;
  const uint16_t record = Checked(U16(Payload, 1));
  // Without the table the kind is 0, which has no row in StartEndText, so nothing is written.
  const uint8_t kind = FActionList ? FActionList->Kind(record) : 0;
  if (const char* format = StartEndText(kind, uint8_t(Payload[3])))
    ChatLine(rtl::Format(B5(format), ActivityName(record)), kSystemChannel);
}

void TLH_ActivitySceneList::RevActivityTable(std::string_view Payload) {
  // The payload goes to the table whole, sub-code byte included. Loading comes first because the
  // list is filled from the table afterwards.
  if (FActionList) FActionList->LoadTable(Payload);
  FillActivityList();
  AttachScrollBar(GuideList);
}
