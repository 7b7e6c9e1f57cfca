// The local player's quest slots, done bits and quest timers, as the server's family 24 sets them.
#include <algorithm>
#include <cstring>

#include "characters/CharacterSeams.h"
#include "characters/MissionFacts.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "missions/LH_MissionBranch.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "widgets/CY_MsgFlash.h"

namespace cs = character_seams;
namespace qs = quest_seams;
namespace mf = mission_facts;

namespace {

// Slot numbers run from 1 to 40. Index 0 stays unused, so 0 can mean "no slot" in the methods that
// return one.
constexpr int kQuestSlots = 40;
constexpr uint16_t kFirstDoneId = 10001;
constexpr uint16_t kLastDoneId = 13200;
constexpr uint32_t kYellow = 0xFFFF;
// The guide quest whose end, in the guide's scene, opens the mission tree for the new player.
constexpr uint16_t kGuideQuest = 10247;
constexpr uint16_t kGuideScene = 40005;

void ShowGuideTree() {
  if (!LH_MissionBranch) return;
  TLH_MissionBranch& tree = *LH_MissionBranch;
  tree.SetPosition((ScreenWidth - tree.Width) / 2, (ScreenHeight - tree.Height) / 2);
  tree.Show();
  tree.SelectTab(0);
}

void Refresh(uint16_t QuestId) {
  qs::Call(qs::WindowHooks.RefreshMissionWindows, QuestId);
}

void Notice(const std::string& Big5Text, uint8_t Size, uint32_t Colour) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, Size, Colour, 0);
}

bool InDoneRange(uint16_t QuestId) {
  return QuestId >= kFirstDoneId && QuestId <= kLastDoneId;
}

}  // namespace

// The limit is the little-endian pair Counters[1..2]: bytes 0xA0 and 0x05 give 0x05A0, or 1440
// minutes, one day.
uint16_t TPlayer::QuestLimitMinutes(const TQuestSlot& Slot) {
  return static_cast<uint16_t>(Slot.Counters[1] | Slot.Counters[2] << 8);
}

double TPlayer::QuestStartTime(const TQuestSlot& Slot) {
  // The slot's bytes come from the server as they are.
  uint64_t bits = 0;
  // The eight bytes start at the odd offset 3, so they are copied out rather than read through a
  // double pointer.
  std::memcpy(&bits, Slot.Counters.data() + 3, sizeof bits);
  return rtl::DateTimeFromBits(bits);
}

// Writes the layout that QuestLimitMinutes and QuestStartTime decode, so the three must change
// together. Zero for both arguments makes the slot untimed.
void TPlayer::SetQuestTime(TQuestSlot& Slot, uint16_t Minutes, double Start) {
  Slot.Counters[1] = static_cast<uint8_t>(Minutes);
  Slot.Counters[2] = static_cast<uint8_t>(Minutes >> 8);
  std::memcpy(Slot.Counters.data() + 3, &Start, sizeof Start);
}

int TPlayer::FindQuestSlot(uint16_t QuestId) const {
  // Id 0 marks an empty slot, so without this test a search for 0 would return the first free slot
  // as a held quest.
  if (QuestId == 0) return 0;
  for (int i = 1; i <= kQuestSlots; ++i)
    if (QuestSlots[size_t(i)].QuestId == QuestId) return i;
  return 0;
}

// Returns 0 when the quest may not be taken: all 40 slots used, the count for kind 1 or 2 at 15,
// or the count for kind 3 at 10. Other kinds have only the overall limit.
int TPlayer::FreeQuestSlot(uint8_t Kind) const {
  if (QuestCount >= kQuestSlots) return 0;
  if ((Kind == 1 || Kind == 2) && CountMissionsOfKind(Kind) >= 15) return 0;
  if (Kind == 3 && CountMissionsOfKind(Kind) >= 10) return 0;
  for (int i = 1; i <= kQuestSlots; ++i)
    if (QuestSlots[size_t(i)].QuestId == 0) return i;
  return 0;
}

uint8_t TPlayer::QuestDone(uint16_t QuestId) const {
  // The 400 bytes hold ids 10001..13200; any other id is not done.
  if (!InDoneRange(QuestId)) return 0;
  // Quest 10010 gives bit 9, which is bit 1 of byte 1. The last id, 13200, gives 3199, bit 7 of
  // byte 399.
  const int bit = QuestId - kFirstDoneId;
  return (QuestDoneBits[size_t(bit / 8)] >> (bit % 8)) & 1;
}

int TPlayer::FindTimedQuestSlot(uint16_t QuestId) const {
  const int slot = FindQuestSlot(QuestId);
  // A start time of 0 means the quest has no clock, so a held but untimed quest gives 0 just like
  // one that is not held.
  return slot && QuestStartTime(QuestSlots[size_t(slot)]) != 0 ? slot : 0;
}

double TPlayer::QuestTimeLeft(uint16_t QuestId) const {
  const int slot = FindTimedQuestSlot(QuestId);
  if (slot == 0) return 0;
  const TQuestSlot& q = QuestSlots[size_t(slot)];
  // The start time comes from the server, so the server's clock is preferred; the local clock
  // serves only when that hook is empty.
  const double now = qs::ActionHooks.ServerNow ? qs::ActionHooks.ServerNow() : cs::Now();
  // Date-times count in days, hence minutes over 1440: a limit of 90 minutes adds 0.0625. The
  // result is in days too, and an expired quest gives 0, not a negative number.
  return std::max(0.0, QuestStartTime(q) + QuestLimitMinutes(q) / 1440.0 - now);
}

int32_t TPlayer::QuestTimerLeftMs(uint16_t QuestId) const {
  if (QuestTimerCount == 0 || !mf::Known(QuestId) || mf::Kind(QuestId) == 14) return 0;
  const int slot = FindQuestTimer(QuestId);
  if (slot == 0) return 0;
  const TQuestTimer& t = QuestTimers[size_t(slot)];
  // The difference is taken in 64 bits so that an overrun timer goes negative and is then raised
  // to 0: a limit of 600000 ms with 650000 elapsed gives -50000, returned as 0.
  const int64_t left = int64_t(t.LimitMs) - int64_t(cs::Ticks() - t.StartTick);
  return static_cast<int32_t>(std::max<int64_t>(0, left));
}

// Empties the slot in place and leaves QuestCount alone. The caller still has to close the gap,
// using a slot number it found before this call, since the id can no longer be searched for.
void TPlayer::ClearQuestRecord(uint16_t QuestId) {
  const int slot = FindQuestSlot(QuestId);
  if (slot == 0) return;
  TQuestSlot& q = QuestSlots[size_t(slot)];
  q.QuestId = 0;
  SetQuestTime(q, 0, 0);
}

std::string TPlayer::ByteToBits(uint8_t Value) {
  return TFItem::ByteToBits(Value, false);
}

// Returns the slot that took the count, or 0 when the quest is done already, the step would pass
// 255, or no slot is free. An unknown quest can still be counted up if held, but is never added.
int TPlayer::AddQuestCount(uint16_t QuestId, uint8_t Count) {
  if (QuestDone(QuestId)) return 0;
  int result = 0;
  if (const int slot = FindQuestSlot(QuestId)) {
    uint8_t& counter = QuestStep(QuestSlots[size_t(slot)]);
    // The sum is an int, so 250 + 10 is seen as 260 and refused instead of wrapping to 4. The
    // hooks and the refresh below still run then, with the old step.
    if (counter + Count <= 255) {
      counter = static_cast<uint8_t>(counter + Count);
      QuestListChanged = 1;
      result = slot;
      if (!mf::Known(QuestId)) return result;
    }
  } else {
    if (!mf::Known(QuestId)) return 0;
    const uint8_t kind = mf::Kind(QuestId);
    if (const int free = FreeQuestSlot(kind)) {
      // The whole slot is reset first, so the new quest cannot inherit a step or start time from
      // an earlier occupant.
      QuestSlots[size_t(free)] = TQuestSlot{};
      QuestSlots[size_t(free)].QuestId = QuestId;
      QuestStep(QuestSlots[size_t(free)]) = Count;
      QuestCount = static_cast<uint16_t>(QuestCount + 1);
      QuestListChanged = 1;
      result = free;
      // Limits are in minutes and timers in milliseconds: 30 minutes become 1800000. AddQuestTimer
      // leaves a timer that already runs for this quest as it is.
      if (const uint16_t limit = mf::TimeLimitMinutes(QuestId))
        AddQuestTimer(QuestId, int32_t(limit) * 60000);
      if (kind == 13) Notice(rtl::Format(B5("您已取得 %s 任務"), mf::Name(QuestId)), 24, kYellow);
    }
  }
  // Looked up afresh because the quest may have been held, just added or refused; the step hooks
  // get 0 when it has no slot.
  const int slot = FindQuestSlot(QuestId);
  QuestStepHooks(QuestId, slot ? QuestStep(QuestSlots[size_t(slot)]) : 0);
  Refresh(QuestId);
  if (result != 0) qs::Call(qs::WindowHooks.MissionAdded, QuestId);
  return result;
}

// The last used slot moves into the emptied one, so slots 1..QuestCount stay without gaps.
void TPlayer::CloseQuestGap(int Slot) {
  const int last = std::clamp<int>(QuestCount, 0, kQuestSlots);
  if (last == 0) return;
  // With five quests and slot 2 emptied, slot 5 moves to 2 and the count becomes 4. If Slot is
  // itself the last one, it is copied onto itself and then cleared. Slot numbers kept from before
  // may name another quest afterwards.
  QuestSlots[size_t(Slot)] = QuestSlots[size_t(last)];
  QuestSlots[size_t(last)] = TQuestSlot{};
  QuestCount = static_cast<uint16_t>(last - 1);
}

int TPlayer::SubQuestCount(uint16_t QuestId, uint8_t Count) {
  int result = 0;
  const int slot = FindQuestSlot(QuestId);
  // A step smaller than Count is left untouched and the result is 0, so the unsigned counter
  // cannot wrap below zero. Taking 3 from a step of 3 reaches 0 and drops the quest.
  if (slot && QuestStep(QuestSlots[size_t(slot)]) >= Count) {
    uint8_t& counter = QuestStep(QuestSlots[size_t(slot)]);
    counter = static_cast<uint8_t>(counter - Count);
    if (counter == 0 && QuestCount > 0) {
      ClearQuestRecord(QuestId);
      // A done quest keeps its timer, because SetQuestDone starts one on completion.
      if (!QuestDone(QuestId)) RemoveQuestTimer(QuestId);
      CloseQuestGap(slot);
    }
    QuestListChanged = 1;
    result = slot;
  }
  Refresh(QuestId);
  return result;
}

// Drops the quest whatever its step. Returns the slot it had, which may already hold the quest
// moved there by CloseQuestGap.
int TPlayer::RemoveQuest(uint16_t QuestId) {
  const int slot = FindQuestSlot(QuestId);
  if (slot) {
    CloseQuestGap(slot);
    QuestListChanged = 1;
    if (!QuestDone(QuestId)) RemoveQuestTimer(QuestId);
  }
  Refresh(QuestId);
  return slot;
}

void TPlayer::SetQuestDone(uint16_t QuestId, uint8_t Done) {
  if (QuestId == 10153 || QuestId == 10154) {
    const uint8_t old = QuestDone(QuestId);
    if (old < Done) cs::Call(cs::HudHooks.MessageBox, B5("電腦撮合中....."), 0u);
    if (old > Done) cs::Call(cs::HudHooks.MessageBox, B5("取消撮合中....."), InFight ? 1u : 2000u);
  }
  if (Done > 1) Done = 0;
  // This is negative for ids below 10001, so it may index the bits only behind an InDoneRange
  // test.
  const int bit = QuestId - kFirstDoneId;
  if (Done == 1) {
    if (const uint16_t limit = mf::TimeLimitMinutes(QuestId)) AddQuestTimer(QuestId, int32_t(limit) * 60000);
    const uint8_t kind = mf::Kind(QuestId);
    // These kinds finish without the flash and the chat line. Kind 15 shows its own message box
    // further down.
    const bool quiet = kind == 4 || kind == 5 || kind == 7 || kind == 15 ||
                       (mf::KindByte2(QuestId) == 9 && mf::KindByte3(QuestId) == 2);
    if (!quiet) {
      const std::string text = rtl::Format(B5("任務 %s 完成"), mf::Name(QuestId));
      Notice(text, 24, kYellow);
      if (qs::WindowHooks.ChatSystemLines && qs::WindowHooks.ChatSystemLines())
        cs::Call(cs::WorldPlayerHooks.AddChatLine, 0, text, uint8_t{0});
    }
    // The bit has to be set before RemoveQuest, which drops the timer of a quest that is not done
    // and would otherwise take away the one started above.
    if (InDoneRange(QuestId)) QuestDoneBits[size_t(bit / 8)] |= uint8_t(1 << (bit % 8));
    RemoveQuest(QuestId);
    if (QuestId == kGuideQuest && SceneNumber == kGuideScene) ShowGuideTree();
    if (kind == 15) {
      const std::string station =
          qs::WindowHooks.RelayStationName ? qs::WindowHooks.RelayStationName(QuestId) : std::string();
      cs::Call(cs::HudHooks.MessageBox, rtl::Format(B5("發現%s驛站！"), station), 5000u);
    }
  } else {
    RemoveQuestTimer(QuestId);
    if (InDoneRange(QuestId)) QuestDoneBits[size_t(bit / 8)] &= uint8_t(~(1 << (bit % 8)));
  }
  QuestDoneChanged = 1;
  Refresh(QuestId);
  // The tree shows its current tab again with the new state.
  if (LH_MissionBranch) LH_MissionBranch->SelectTab(LH_MissionBranch->Tab);
}

void TPlayer::SetQuestTimes(std::string_view Data) {
  // Each record has 12 bytes: id, limit in minutes and an 8-byte start time. A shorter rest at the
  // end is ignored, and quests without a slot are skipped.
  for (size_t at = 0; at + 12 <= Data.size(); at += 12) {
    TWorldPayload p(Data.substr(at, 12), true);
    const uint16_t id = p.U16(0);
    const int slot = FindQuestSlot(id);
    if (slot == 0) continue;
    SetQuestTime(QuestSlots[size_t(slot)], p.U16(2), p.Date(4));
    Refresh(id);
  }
}

void TPlayer::ClearQuestTime(std::string_view Data) {
  TWorldPayload p(Data, true);
  const uint16_t id = p.U16(0);
  if (p.Short("24/11")) return;
  const int slot = FindQuestSlot(id);
  if (slot == 0) return;
  SetQuestTime(QuestSlots[size_t(slot)], 0, 0);
  Refresh(id);
}

// Replaces the whole table. Records are 6 bytes, an id and a limit in milliseconds, stored from
// index 1 up to 50; 20 bytes give three timers and the last two bytes are ignored. All share one
// start tick, so they count from the arrival of the message.
void TPlayer::LoadQuestTimers(std::string_view Data) {
  QuestTimers = {};
  QuestTimerCount = 0;
  const uint32_t now = cs::Ticks();
  for (size_t at = 0; at + 6 <= Data.size() && QuestTimerCount < 50; at += 6) {
    TWorldPayload p(Data.substr(at, 6), true);
    QuestTimers[size_t(QuestTimerCount + 1)] = {p.U16(0), p.I32(2), now};
    ++QuestTimerCount;
  }
}
