/*
 * Handles the server's map event replies of family 20 and passes a few related replies on to their
 * owners. RevEvent reads the sub-code from byte 0, tries the two text tables first and then a
 * switch for replies that change event state or need a built text. The Busy, Hold, Running, Done
 * and Lock flags are the state these replies share: RevResult and the switch raise and lower them,
 * and EndEvent lowers all five. CommonSteps has a route of its own and is meant to run ahead of
 * the sub-code's handling.
 */
#include "net/MapEventMessages.h"

#include <algorithm>
#include <array>
#include <memory>

#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"

using namespace event_seams;

namespace {

using C = TPayloadCodec;
using reply_seams::Ask;
using reply_seams::Call;

constexpr uint32_t kBoxMs = 2000;
constexpr int32_t kWeeklyContestNpc = 15162;
constexpr int32_t kTreasureNpc = 38010;
// EndEvent lets these movies play on when an event ends.
const char* const kProtectedMovies[] = {"1000104.ctn", "1000105.ctn"};
const char* const kEffect = "sound\\WA0014.ogg";

// Expects text that has already gone through B5; unlike the tables, it does not take UTF-8.
void Box(const std::string& big5) {
  Call(reply_seams::MessageBox.ShowText, big5, kBoxMs);
}

void SetFlag(EventFlag flag, bool on) {
  Call(Event.SetFlag, flag, on);
}

// Sub-codes whose whole handling is one message-box text.
struct BoxText {
  uint8_t Sub;
  const char* Utf8;
};
// RevEvent searches this table first and returns on a match, so a switch case for a sub-code
// listed here would not be reached.
constexpr BoxText kBoxTexts[] = {
    {18, "我暫時想不到問題問你了, 2個小時後再來找我吧!"},
    {21, "目前擂台並無比賽哦!"},
    {24, "這隻巴豆妖已經尋獲了"},
    {25, "每週五晚間8:00至10:00進行尋找惡魔巴豆妖的活動"},
    {27, "你已經得名了,不要再捉我了!"},
    {30, "12月24日至27日聖誕節活動期間才能進入"},
    {32, "此擂臺賽開放期間才能進行撮合比武哦!"},
    {35, "2月5日19點至7日19點元宵節活動期間才能進入"},
    {37, "2月13日19點至14日24點進行情人節送花活動"},
    {39, "比賽還沒開始喔!"},
    {43, "Orvisk大賽報名已於7/17結束了,感謝你的支持"},
    {45, "今天不是七夕喔"},
    {50, "系統忙碌中,請稍後再試..."},
    {51, "武點已滿,請消點後再來"},
};

// Sub-codes whose text depends on byte 1: a chat line, or (Box) the message box.
struct ChoiceText {
  uint8_t Sub;
  uint8_t Value;
  bool Box;
  const char* Utf8;
};
// A row needs both its sub-code and its value to match. Sub-code 36 with value 3 has no row, falls
// through to the switch and shows nothing.
constexpr ChoiceText kChoiceTexts[] = {
    {28, 0, false, "各位親愛的玩家,尋找惡魔巴豆妖的活動已經結束了!"},
    {29, 0, false, "各位親愛的玩家,尋找惡魔巴豆妖的活動已經開始囉!"},
    {36, 1, false,
     "各位親愛的玩家,冀州的渤海廢墟於元宵節首度開放,到底有什麼新奇的怪和秘寶呢?快去一探究竟吧!"},
    {36, 2, false, "各位親愛的玩家,一年一度的元宵節活動即將結束,大家相約明年再見囉!"},
    {38, 1, false,
     "各位親愛的玩家,情人節活動已經熱烈展開,活動地點在涿郡廣場及鄴城門口,請各位玩家把握機會,"
     "向你的阿娜達表達你心中的愛意喔!"},
    {38, 2, false, "各位親愛的玩家,情人節活動已經結束,感謝各位玩家的參與"},
    {40, 1, false, "擂台賽已經開始了!"},
    {40, 2, false, "擂台賽已經結束了!"},
    {41, 1, true, "今天的試煉已經結束囉!"},
    {41, 2, false, "搶救江東二喬活動已經開始了喔，請各位玩家趕快動身前往鄴城銅雀台展開救援行動吧!"},
    {41, 3, false, "搶救江東二喬活動已經結束囉，歡迎下次再來挑戰。"},
    {46, 1, false,
     "中秋節抓玉兔活動將於9月28日零點零分開始，至9月29日零點零分結束，請玩家至涿郡新手廣場和月花僮觸發任務"},
    {46, 2, false, "各位親愛的玩家,中秋節抓玉兔活動已經結束,感謝各位玩家的參與"},
    {46, 3, true, "今天不是中秋節咩"},
};
// 28 and 29 take no byte: any value matches.
bool AnyValue(uint8_t sub) {
  // For these two the 0 in the table's Value column is not compared.
  return sub == 28 || sub == 29;
}

// 20/20: the weekly contest texts by the clicked NPC's index.
struct ContestText {
  int32_t NpcIndex;
  const char* Utf8;
};
constexpr const char* kWeeklyContest = "每週日/週三/週五晚間7:00至9:00舉辦比武擂台哦!";
constexpr ContestText kContestTexts[] = {
    {4, "目前擂台並無比賽哦!"},
    {3, "每週三晚間7:00至9:00進行亂鬥擂台賽哦!"},
    {5, "每週五晚間7:00至9:00進行挑戰擂台賽哦!"},
    {14, "週五挑戰擂台賽結束後才可以兌換獎品喔!!"},
};

}  // namespace

int32_t TMapEventMessages::LocalId() const {
  // Gives 0 while no LocalPlayerId callback is set, which would otherwise be called empty.
  return connect_.Game.LocalPlayerId ? connect_.Game.LocalPlayerId() : 0;
}

void TMapEventMessages::ChatLine(const std::string& text, int32_t speaker, int channel) {
  Call(Feedback.AddChatLine, speaker, text, channel);
}

void TMapEventMessages::CommonSteps() {
  // Only movie state 5 is moved on to 2; other states stay as they are.
  if (Ask(reply_seams::Shell.MovieState, uint8_t{0}) == 5) Call(reply_seams::Shell.SetMovieState, uint8_t{2});
  // The talk box closes only in party state 2, while the timed question below is hidden in every
  // case.
  if (Ask(reply_seams::Characters.PartyState, uint8_t{0}) == 2 && Ask(Windows.TalkBoxShown, false))
    Call(Windows.HideTalkBox);
  Call(Windows.HideTimedQuestion);
}

void TMapEventMessages::RevResult(std::string_view payload) {
  // In party state 2 the Busy flag is left as it is; otherwise it is raised if it was down.
  if (!Ask(Event.Flag, false, EventFlag::Busy) && Ask(reply_seams::Characters.PartyState, uint8_t{0}) != 2)
    SetFlag(EventFlag::Busy, true);
  EventResult r;
  // The fields are packed without gaps behind the sub-code: Object takes bytes 7 and 8, Amount 10
  // to 13 and FollowUp 14 and 15, so a full reply is 16 bytes long.
  r.ByteA = C::ByteAt(payload, 1);
  r.WordB = C::U16At(payload, 2);
  r.ByteC = C::ByteAt(payload, 4);
  r.Phase = C::ByteAt(payload, 5);
  r.Kind = C::ByteAt(payload, 6);
  r.Object = C::U16At(payload, 7);
  r.Flag = C::ByteAt(payload, 9);
  r.Amount = C::I32At(payload, 10);
  r.FollowUp = C::U16At(payload, 14);
  // The result is stored and Hold lowered before Inter_RunResults, so the run starts with this
  // reply's record and is not held.
  Call(Event.SetResult, r);
  SetFlag(EventFlag::Hold, false);
  Call(Event.Inter_RunResults);
}

void TMapEventMessages::EndEvent() {
  // Puts the event state back to idle. Done is lowered too, unlike in the replies that finish a
  // single step, which raise it.
  SetFlag(EventFlag::Lock, false);
  Call(Event.HideInterForm);
  SetFlag(EventFlag::Busy, false);
  SetFlag(EventFlag::Running, false);
  SetFlag(EventFlag::Done, false);
  SetFlag(EventFlag::Hold, false);
  Call(Player.ClearEventFlag);
  // Click state 2 goes back to 1 once the event's NPC has been stamped; other click states are
  // kept.
  if (Ask(Event.ClickState, uint8_t{0}) == 2) {
    Call(Event.StampEventNpc);
    Call(Event.SetClickState, uint8_t{1});
  }
  Call(Event.ClearTalkTexts);
  const uint8_t movieState = Ask(reply_seams::Shell.MovieState, uint8_t{0});
  std::string movie;
  // The order of the tests matters: CurrentMovie is checked before it is called, and its call
  // fills movie before the name is compared with the protected ones. States 0 and 2 skip the whole
  // step.
  if (movieState != 0 && movieState != 2 && Feedback.CurrentMovie && Feedback.CurrentMovie(movie) &&
      std::none_of(std::begin(kProtectedMovies), std::end(kProtectedMovies),
                   [&](const char* name) { return movie == name; })) {
    Call(reply_seams::Shell.SetMovieState, uint8_t{2});
    Call(Feedback.StopMovie);
  }
  Call(Event.ReleaseClickedNpc);
  const int32_t npc = Ask(Event.EventNpcId, int32_t{0});
  // Only this one NPC has its event flag cleared here; for others the flag stays.
  if (npc == kTreasureNpc) Call(Player.ClearNpcEventFlag, npc);
}

void TMapEventMessages::RevContestNotice() {
  // The NPC's id decides first, then its index in the table, and event kind 8 is the last resort.
  // When none fits, no box appears.
  if (Ask(Event.ClickedNpcId, int32_t{0}) == kWeeklyContestNpc) {
    Box(B5(kWeeklyContest));
    return;
  }
  const int32_t index = Ask(Event.ClickedNpcIndex, int32_t{0});
  for (const ContestText& t : kContestTexts) {
    if (t.NpcIndex == index) {
      Box(B5(t.Utf8));
      return;
    }
  }
  if (Ask(Event.CurrentEventKind, uint8_t{0}) == 8) Box(B5(kWeeklyContest));
}

std::string TMapEventMessages::WinnersLine(uint8_t places) {
  std::string line = B5("尋找惡魔巴豆妖活動:");
  // The counter is an int, so a places value of 255 still ends the loop. 3 lists three ranks, and
  // 0 leaves only the opening and closing words.
  for (int i = 1; i <= places; ++i) line += B5("第") + std::to_string(i) + B5("名") + " ";
  return line + B5("已經產生了!");
}

void TMapEventMessages::RevFoundWinner(std::string_view payload) {
  const uint8_t rank = C::ByteAt(payload, 1);
  const int32_t id = C::I32At(payload, 2);
  // The name never reaches past the payload, whatever its length byte says.
  const size_t length = C::ByteAt(payload, 6);
  // The start is capped because substr throws past the end; a payload cut off before byte 7 gives
  // an empty name.
  const std::string name(payload.substr(std::min<size_t>(7, payload.size()), length));
  ChatLine(B5("恭喜!! 尋找惡魔巴豆妖活動:第") + std::to_string(rank) + B5("名") + name, LocalId());
  // The chat line appears for any winner, the box only when the winner is the local player.
  if (id == LocalId()) Box(B5("恭喜您獲得第") + std::to_string(rank) + B5("名"));
}

void TMapEventMessages::RevEvent(std::string_view payload) {
  const uint8_t sub = C::ByteAt(payload, 0);
  const uint8_t value = C::ByteAt(payload, 1);
  for (const BoxText& t : kBoxTexts) {
    if (t.Sub == sub) {
      Box(B5(t.Utf8));
      return;
    }
  }
  for (const ChoiceText& t : kChoiceTexts) {
    // Skips rows of other sub-codes, and rows whose value differs unless the sub-code ignores the
    // value.
    if (t.Sub != sub || (!AnyValue(sub) && t.Value != value)) continue;
    if (t.Box) {
      Box(B5(t.Utf8));
    } else {
      ChatLine(B5(t.Utf8), LocalId());
    }
    return;
  }
  switch (sub) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      RevResult(payload);
      return;
    case 7:
      // Running and Done go up together while Hold goes down. Movie state 5 is moved on to 2 as in
      // CommonSteps.
      SetFlag(EventFlag::Running, true);
      SetFlag(EventFlag::Hold, false);
      SetFlag(EventFlag::Done, true);
      if (Ask(reply_seams::Shell.MovieState, uint8_t{0}) == 5)
        Call(reply_seams::Shell.SetMovieState, uint8_t{2});
      return;
    case 8:
      EndEvent();
      return;
    case 9:
      SetFlag(EventFlag::Hold, false);
      return;
    case 10:
    case 11:
    case 47:
      SetFlag(EventFlag::Done, true);
      SetFlag(EventFlag::Hold, false);
      return;
    case 12:
      // Raises Hold, so the event waits until a later reply such as 9 or 10 lowers it.
      SetFlag(EventFlag::Busy, true);
      SetFlag(EventFlag::Hold, true);
      Call(Player.SetEventValue, uint16_t{0});
      return;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 54:
    case 55:
      SetFlag(EventFlag::Hold, false);
      SetFlag(EventFlag::Done, true);
      // Sub-code 17 shares the flag changes of its group and closes the quiz window as well.
      if (sub == 17) Call(Windows.HideQuiz);
      return;
    case 19:
      Call(Feedback.PlayEffect, std::string(kEffect));
      // The amount is the 16-bit number in bytes 1 and 2, so value, which holds only byte 1, would
      // be too small from 256 on.
      Box(std::to_string(C::U16At(payload, 1)) + B5("點") + B5("儲值成功"));
      return;
    case 20:
      RevContestNotice();
      return;
    case 22:
      Call(Feedback.PlayEffect, std::string(kEffect));
      Box(B5("獲得能力點數") + std::to_string(value) + B5("點"));
      return;
    case 23: {
      Call(Feedback.PlayEffect, std::string(kEffect));
      // This amount is a full 32-bit number, unlike the single byte used for 22.
      const std::string text = rtl::Format(B5("獲得武點%d點"), C::I32At(payload, 1));
      Call(Feedback.AddNotice, text);
      // The notice is added in any case; the chat copy goes out only if the chat shows war lines,
      // with speaker 0 and channel 15.
      if (Ask(Feedback.ChatShowsWar, false)) ChatLine(text, 0, 15);
      return;
    }
    case 26:
      RevFoundWinner(payload);
      return;
    case 31:
      ChatLine(WinnersLine(value), LocalId());
      return;
    case 33:
      // Any value other than 1 passes false.
      Call(Player.SetEventMark, value == 1);
      return;
    case 34:
      Call(Player.SetRecordValues, C::U16At(payload, 1), C::U16At(payload, 3));
      return;
    default:
      return;  // no case: the common steps were all
  }
}

void TMapEventMessages::Register(TFConnect& connect) {
  // The lambdas hold shared copies of the pointer, which keep the handler alive after Register
  // returns.
  auto handler = std::make_shared<TMapEventMessages>(connect);
  TDispatcher& routes = connect.Routes();
  // RevEvent does not call CommonSteps itself, so the steps depend on this route being run.
  routes.Register("inline 20 (before the switch)", [handler](const TRouteCall&) { handler->CommonSteps(); });
  for (const TRoute& route : TRouteTable::Routes()) {
    // Every inline family-20 route in the table leads to RevEvent. A sub-code added to the table
    // is routed without a change here, but does nothing more until a text row or a case exists for
    // it.
    if (route.Family != 20 || !route.Inline) continue;
    routes.Register(TDispatcher::RouteName(route),
                    [handler](const TRouteCall& call) { handler->RevEvent(call.Text); });
  }
  // From here on the payload is not decoded: it is copied into a string for its owner, and the two
  // end-of-talk replies pass no data.
  routes.Register("TEventManage.RevEventReward",
                  [](const TRouteCall& call) { Call(Event.RevEventReward, std::string(call.Text)); });
  routes.Register("THumManage.RevFigureEvent",
                  [](const TRouteCall& call) { Call(Player.RevFigureEvent, std::string(call.Text)); });
  routes.Register("TPlayer.RevPartyTalk",
                  [](const TRouteCall& call) { Call(Player.RevPartyTalk, std::string(call.Text)); });
  routes.Register("TPlayer.RevPartyTalkEnd", [](const TRouteCall&) { Call(Player.RevPartyTalkEnd); });
  routes.Register("TPlayer.RevGroupTalk",
                  [](const TRouteCall& call) { Call(Player.RevGroupTalk, std::string(call.Text)); });
  routes.Register("TPlayer.RevGroupTalkEnd", [](const TRouteCall&) { Call(Player.RevGroupTalkEnd); });
}
