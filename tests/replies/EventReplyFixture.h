/*
 * Lets a test feed map-event and short replies to a connection and see which game functions their
 * handlers call. A message runs its registered handler, the handler calls a seam, and the seam
 * either appends a line to the base fixture's calls or answers from a field of this class. The
 * fields are read at the moment of the call, so a test can change them between two messages. The
 * seams are globals whose lambdas hold this fixture's address, so they are wired after the base
 * set-up and reset before the base tear-down.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "ReplyFixture.h"
#include "net/EventReplySeams.h"
#include "net/MapEventMessages.h"
#include "net/ShortReplies.h"

// The reply fixture with the map-event and short-reply handlers registered and every seam of theirs
// recorded as "Name(arg,arg)"; flags and queries answer from plain fields.
class EventReplyFixture : public ReplyFixture {
 protected:
  // The base set-up comes first because the handlers are registered on connect. ResetAll has to
  // precede WireEvents, or it would wipe the recorders just installed.
  void SetUp() override {
    ReplyFixture::SetUp();
    event_seams::ResetAll();
    TMapEventMessages::Register(*connect);
    TShortReplies::Register(*connect);
    WireEvents();
  }
  void TearDown() override {
    event_seams::ResetAll();
    ReplyFixture::TearDown();
  }

  // The enum value is used as an index, so the names must stay in the order of EventFlag, and a
  // new flag needs its name here before a test touches it.
  static std::string FlagName(event_seams::EventFlag f) {
    static const char* const kNames[] = {"Busy", "Hold", "Done", "Running", "Lock"};
    return kNames[static_cast<int>(f)];
  }

  // Keyed by the names from FlagName; a flag that was not set reads as false.
  std::map<std::string, bool> flags;
  // The shared answer of the four money seams; false plays a refused change.
  bool moneyAccepted = true;
  bool canShowMoney = true;
  bool talkBoxShown = false;
  bool chatShowsWar = false;
  bool fiveZhu = false;
  // CurrentMovie returns this flag and hands out movie in either case, so a test sets both to play
  // a running movie.
  bool hasMovie = false;
  std::string movie;
  uint8_t clickState = 0;
  int32_t clickedNpcId = 0, clickedNpcIndex = 0, eventNpcId = 0;
  uint8_t eventKind = 0;
  uint8_t sex = 0;
  // Holds the last result passed to SetResult; the call list shows just the bare name, so the
  // contents are checked here.
  event_seams::EventResult result;
  std::map<int, std::string> gameTexts;

 private:
  // The argument types are named by the caller and must fit the seam's signature. With none, the
  // call is recorded as the bare name without brackets.
  template <typename... Args>
  auto Record(std::string name) {
    return [this, name](const Args&... args) {
      std::string call = name;
      if constexpr (sizeof...(args) > 0) {
        call += "(";
        // The separator starts empty and becomes a comma after the first argument, so SetBalances
        // with 5 and 7 gives "SetBalances(5,7)".
        std::string sep;
        ((call += sep + Text(args), sep = ","), ...);
        call += ")";
      }
      calls.push_back(call);
    };
  }
  template <typename T>
  static std::string Text(const T& value) {
    // bool is tested first because it is an arithmetic type too.
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "1" : "0";
    } else if constexpr (std::is_arithmetic_v<T>) {
      // The unary plus turns a uint8_t into an int, so the value 65 is written as "65".
      return std::to_string(+value);
    } else {
      return std::string(value);
    }
  }
  // Separate from Record because these seams must return a value. The call is recorded even when
  // the answer is a refusal.
  auto Money(const char* name) {
    return [this, name](int32_t amount) {
      calls.push_back(std::string(name) + "(" + std::to_string(amount) + ")");
      return moneyAccepted;
    };
  }

  void WireEvents() {
    using namespace event_seams;
    Event.Flag = [this](EventFlag f) { return flags[FlagName(f)]; };
    // The new state is stored as well as recorded, so a handler that reads the flag later in the
    // same message sees it.
    Event.SetFlag = [this](EventFlag f, bool on) {
      flags[FlagName(f)] = on;
      calls.push_back("SetFlag(" + FlagName(f) + "," + (on ? "1" : "0") + ")");
    };
    Event.SetResult = [this](const EventResult& r) {
      result = r;
      calls.push_back("SetResult");
    };
    Event.Inter_RunResults = Record("Inter_RunResults");
    Event.RevEventReward = Record<std::string>("RevEventReward");
    Event.ClickState = [this] { return clickState; };
    Event.SetClickState = Record<uint8_t>("SetClickState");
    Event.StampEventNpc = Record("StampEventNpc");
    Event.ClearTalkTexts = Record("ClearTalkTexts");
    Event.ReleaseClickedNpc = Record("ReleaseClickedNpc");
    Event.ClickedNpcId = [this] { return clickedNpcId; };
    Event.ClickedNpcIndex = [this] { return clickedNpcIndex; };
    Event.CurrentEventKind = [this] { return eventKind; };
    Event.EventNpcId = [this] { return eventNpcId; };
    Event.HideInterForm = Record("HideInterForm");

    event_seams::Player.AddMoney = Money("AddMoney");
    event_seams::Player.SubtractMoney = Money("SubtractMoney");
    event_seams::Player.AddBankMoney = Money("AddBankMoney");
    event_seams::Player.SubtractBankMoney = Money("SubtractBankMoney");
    event_seams::Player.CanShowMoneyNotice = [this] { return canShowMoney; };
    event_seams::Player.SetCarryOnBankEnd = Record<double>("SetCarryOnBankEnd");
    event_seams::Player.SetBalances = Record<int32_t, int32_t>("SetBalances");
    event_seams::Player.ClearEventFlag = Record("ClearEventFlag");
    event_seams::Player.SetEventValue = Record<uint16_t>("SetEventValue");
    event_seams::Player.SetEventMark = Record<bool>("SetEventMark");
    event_seams::Player.SetRecordValues = Record<uint16_t, uint16_t>("SetRecordValues");
    event_seams::Player.RevPartyTalk = Record<std::string>("RevPartyTalk");
    event_seams::Player.RevPartyTalkEnd = Record("RevPartyTalkEnd");
    event_seams::Player.RevGroupTalk = Record<std::string>("RevGroupTalk");
    event_seams::Player.RevGroupTalkEnd = Record("RevGroupTalkEnd");
    event_seams::Player.RevFigureEvent = Record<std::string>("RevFigureEvent");
    event_seams::Player.ClearNpcEventFlag = Record<int32_t>("ClearNpcEventFlag");
    event_seams::Player.Sex = [this] { return sex; };

    Windows.TalkBoxShown = [this] { return talkBoxShown; };
    Windows.HideTalkBox = Record("HideTalkBox");
    Windows.HideTimedQuestion = Record("HideTimedQuestion");
    Windows.HideQuiz = Record("HideQuiz");
    Windows.ShowBankMoney = Record<bool>("ShowBankMoney");
    Windows.ShowBankItems = Record<bool>("ShowBankItems");
    Windows.ShowHireBank = Record("ShowHireBank");
    Windows.ShowCarryOnBankMenu = Record("ShowCarryOnBankMenu");
    Windows.ClearInnAnswer = Record("ClearInnAnswer");
    Windows.AddInnAnswer = Record<std::string>("AddInnAnswer");
    Windows.SetInnCost = Record<int32_t, uint8_t>("SetInnCost");
    Windows.ShowInnQuestion = Record("ShowInnQuestion");
    Windows.ShowInnGenerals = Record("ShowInnGenerals");
    Windows.BeginInnRest = Record("BeginInnRest");
    Windows.ShowInnGeneralInStatus = Record("ShowInnGeneralInStatus");
    Windows.ToggleTopUp = Record("ToggleTopUp");
    Windows.ShowGeneralUpgrade = Record("ShowGeneralUpgrade");
    Windows.RevTopUpPage = Record<std::string>("RevTopUpPage");
    Windows.ShowUndeviatingHelp = Record("ShowUndeviatingHelp");
    Windows.SetUndeviatingPending = Record("SetUndeviatingPending");

    Feedback.AddNotice = Record<std::string>("AddNotice");
    Feedback.AddChatLine = Record<int32_t, std::string, int>("AddChatLine");
    Feedback.ChatShowsWar = [this] { return chatShowsWar; };
    Feedback.PlayEffect = Record<std::string>("PlayEffect");
    // The count test keeps a lookup from adding an entry; an unknown id gives an empty text.
    Feedback.GetText = [this](int id) { return gameTexts.count(id) ? gameTexts[id] : std::string(); };
    Feedback.RefreshAchievements = Record("RefreshAchievements");
    Feedback.FiveZhuOn = [this] { return fiveZhu; };
    Feedback.CurrentMovie = [this](std::string& out) {
      out = movie;
      return hasMovie;
    };
    Feedback.StopMovie = Record("StopMovie");
  }
};
