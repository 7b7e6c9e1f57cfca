#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the map-event messages (family 20) and the short replies need of the windows and managers
// above the protocol. Their owners wire these at start-up; an empty seam behaves as if that part
// did not exist (queries answer false, 0 or empty, operations do nothing; a money operation refuses).
namespace event_seams {

// The event manager's flags that family 20 sets and clears.
enum class EventFlag : uint8_t { Busy, Hold, Done, Running, Lock };

// The result record of 20/1 to 20/6.
struct EventResult {
  uint8_t ByteA = 0;
  uint16_t WordB = 0;
  uint8_t ByteC = 0;
  uint8_t Phase = 0;
  uint8_t Kind = 0;
  uint16_t Object = 0;
  uint8_t Flag = 0;
  int32_t Amount = 0;
  uint16_t FollowUp = 0;
};

// TEventManage, its clicked NPC and TInterForm.
struct EventServices {
  std::function<bool(EventFlag)> Flag;
  std::function<void(EventFlag, bool)> SetFlag;
  std::function<void(const EventResult&)> SetResult;
  std::function<void()> Inter_RunResults;
  std::function<void(const std::string& payload)> RevEventReward;
  std::function<uint8_t()> ClickState;
  std::function<void(uint8_t)> SetClickState;
  std::function<void()> StampEventNpc;  // the event NPC, when it exists, takes the time now
  std::function<void()> ClearTalkTexts;
  // The clicked NPC's event mark is cleared (when it exists) and the clicked index becomes 0.
  std::function<void()> ReleaseClickedNpc;
  // The clicked NPC: its id (0 none) and its NPC index.
  std::function<int32_t()> ClickedNpcId;
  std::function<int32_t()> ClickedNpcIndex;
  std::function<uint8_t()> CurrentEventKind;
  std::function<int32_t()> EventNpcId;  // 0 when there is none
  std::function<void()> HideInterForm;
};

// TPlayer and THuman of the local player, THumManage.
struct PlayerServices {
  // Each refuses (false) a change that would take the total above 9999999 or below 0.
  std::function<bool(int32_t)> AddMoney;
  std::function<bool(int32_t)> SubtractMoney;
  std::function<bool(int32_t)> AddBankMoney;
  std::function<bool(int32_t)> SubtractBankMoney;
  std::function<bool()> CanShowMoneyNotice;
  std::function<void(double)> SetCarryOnBankEnd;
  std::function<void(int32_t officialSilver, int32_t fiveZhu)> SetBalances;
  std::function<void()> ClearEventFlag;                     // the per-event flag
  std::function<void(uint16_t)> SetEventValue;              // the 16-bit per-event value
  std::function<void(bool)> SetEventMark;                   // 20/33
  std::function<void(uint16_t, uint16_t)> SetRecordValues;  // 20/34
  std::function<void(const std::string& payload)> RevPartyTalk;
  std::function<void()> RevPartyTalkEnd;
  std::function<void(const std::string& payload)> RevGroupTalk;
  std::function<void()> RevGroupTalkEnd;
  std::function<void(const std::string& payload)> RevFigureEvent;  // THumManage
  std::function<void(int32_t id)> ClearNpcEventFlag;               // THuman.ClearEventFlag
  std::function<uint8_t()> Sex;  // the sex byte of the local player's world entry
};

// Windows shown, hidden or filled by the replies.
struct WindowServices {
  std::function<bool()> TalkBoxShown;
  std::function<void()> HideTalkBox;
  std::function<void()> HideTimedQuestion;
  std::function<void()> HideQuiz;
  std::function<void(bool carryOn)> ShowBankMoney;  // TSM_BankMoneyForm with its carry-on flag
  std::function<void(bool carryOn)> ShowBankItems;  // TSM_BankForm
  std::function<void()> ShowHireBank;
  std::function<void()> ShowCarryOnBankMenu;
  std::function<void()> ClearInnAnswer;
  std::function<void(const std::string&)> AddInnAnswer;  // a memo line, then the window shows
  std::function<void(int32_t cost, uint8_t kind)> SetInnCost;
  std::function<void()> ShowInnQuestion;
  std::function<void()> ShowInnGenerals;
  std::function<void()> BeginInnRest;            // rest state and resting flag 1
  std::function<void()> ShowInnGeneralInStatus;  // 31/12
  std::function<void()> ToggleTopUp;
  std::function<void()> ShowGeneralUpgrade;  // TSe_NPCUpgradeForm, 44/2
  std::function<void(const std::string& payload)> RevTopUpPage;
  std::function<void()> ShowUndeviatingHelp;  // TSM_OnLineTip with TSe_Undeviating and 9
  std::function<void()> SetUndeviatingPending;
};

// Feedback: the notice line, the chat line, sounds, game texts and the rest of the shell.
struct FeedbackServices {
  std::function<void(const std::string&)> AddNotice;  // rising notice, 16 px, white on black
  std::function<void(int32_t speaker, const std::string&, int channel)> AddChatLine;
  std::function<bool()> ChatShowsWar;
  std::function<void(const std::string& file)> PlayEffect;  // below the program folder
  std::function<std::string(int id)> GetText;
  std::function<void()> RefreshAchievements;
  std::function<bool()> FiveZhuOn;  // the feature switch of the five-zhu currency
  // The movie player's current movie; false when there is no movie player.
  std::function<bool(std::string& movie)> CurrentMovie;
  std::function<void()> StopMovie;  // TForm1.MovieStopHandler
};

inline EventServices Event;
inline PlayerServices Player;
inline WindowServices Windows;
inline FeedbackServices Feedback;

inline void ResetAll() {
  Event = {};
  Player = {};
  Windows = {};
  Feedback = {};
}

}  // namespace event_seams
