#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the local player's quests, skills and actions ask of windows and managers built elsewhere.
// An empty hook behaves as if that part did not exist (a query answers no).
namespace quest_seams {

struct Windows {
  // The mission windows that follow the quest list: the mission window and its count-down panel,
  // the branch, inspection and guess-the-monster windows. QuestId is the quest that changed.
  std::function<void(uint16_t QuestId)> RefreshMissionWindows;
  // After a quest was taken or advanced (once the windows above were refreshed): the tracker takes
  // it and the mission window selects it.
  std::function<void(uint16_t QuestId)> MissionAdded;
  // The system bar's notification mark of an entry ("任務[CTRL+Q]", "物品裝備[CTRL+I]").
  std::function<void(const std::string& Utf8Entry)> MarkSystemBar;
  // A guide mission at a step: 10107 step 3 highlights an item, 10126 shows the mission window,
  // 10147 sets the status panel's flag.
  std::function<void(uint16_t MissionId, uint8_t Step)> GuideStep;
  // The relay station whose unlocking quest this is; empty when none.
  std::function<std::string(uint16_t QuestId)> RelayStationName;
  // The chat window's option that shows system lines in the chat.
  std::function<bool()> ChatSystemLines;
  std::function<void()> RefreshLifeSkillStudy;
};

struct Actions {
  // One of the trade windows is shown.
  std::function<bool()> TradeWindowShown;
  // The server clock's date and time (days); the local clock when empty.
  std::function<double()> ServerNow;
  // The player switches server line, or the line-switch window is busy.
  std::function<bool()> LineSwitchBusy;
  // The item manager's pending use: the carried slot, its following flag 1 and the two after it 0.
  std::function<void(uint8_t Slot)> SetPendingUse;
  // The two effects (attribute code, value) of an event buff; false when the event or buff is missing.
  std::function<bool(uint8_t EventKind, uint16_t BuffId, std::array<std::pair<uint8_t, int32_t>, 2>& Effects)>
      EventBuffEffects;
  // The emote window's current emote, which 32/1 sends.
  std::function<void(uint8_t Emote)> SetCurrentEmote;
  // The daily quiz's answer box: an option chosen, and the box closed.
  std::function<void(int32_t Index)> QuizSelect;
  std::function<void()> QuizClose;
};

inline Windows WindowHooks;
inline Actions ActionHooks;

template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

}  // namespace quest_seams
