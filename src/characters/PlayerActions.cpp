// Timed actions of the local player (a pose, the action time bar and an emote while the server runs
// an activity) and the buff slots whose item and event effects the stat calculator adds.
#include <algorithm>
#include <cstdlib>

#include "characters/BuffItem.h"
#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPayload.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/FItem.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;
namespace qs = quest_seams;

namespace {

constexpr uint8_t kActionPose = 46;
constexpr uint8_t kStandPose = 8;

void WhiteNotice(const std::string& Big5Text) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, 16, 0xFFFFFF, 0);
}

// Without the random hook the result is std::rand() % n, so 0 to n - 1, and n must not be 0.
int32_t Chance(int32_t n) {
  return cs::Clocks.Random ? cs::Clocks.Random(n) : std::rand() % n;
}

bool IsBuffItemClass(uint8_t Class) {
  return Class == 13 || Class == 46;
}

}  // namespace

// Kind 1 runs for 60000 ms, the other kinds for 5000 ms. Both lengths must stay below 65536,
// because the time bar takes the duration as a 16-bit number. Calling it while an action runs
// restarts the clock with the new kind.
void TPlayer::StartTimedAction(uint8_t Kind) {
  ActionOn = 1;
  ActionKind = Kind;
  ActionStart = cs::Ticks();
  ActionDuration = Kind == 1 ? 60000 : 5000;
  // Kind 2 keeps the pose the player already has.
  if (Kind != 2) StartPose(kActionPose);
  if (ActionTimeBar) {
    ActionTimeBar->SetShortDuration();
    ActionTimeBar->Start(2, static_cast<uint16_t>(ActionDuration));
  }
  uint8_t emote = 0;
  if (Kind == 1 || Kind == 2) emote = Chance(2) == 0 ? 114 : 115;
  if (Kind == 3) emote = 116;
  // Kinds outside 1 to 3 leave here with pose and bar started, but without an emote and without
  // the 32/1 message.
  if (emote == 0) return;
  qs::Call(qs::ActionHooks.SetCurrentEmote, emote);
  ShowEmote(emote);
  cs::Call(cs::WorldHooks.SendMessage, uint8_t{32}, uint8_t{1});
}

// The ActionOn test makes a second call harmless: the stop message goes out once for each started
// action.
void TPlayer::EndTimedAction() {
  if (!ActionOn) return;
  // The kind picks the message that tells the server, 45/4 for kind 1 and 86/1 for the rest, so it
  // has to be read before the fields are cleared below.
  if (ActionKind == 1) {
    cs::Call(cs::WorldHooks.SendMessage, uint8_t{45}, uint8_t{4});
  } else {
    cs::Call(cs::WorldHooks.SendMessage, uint8_t{86}, uint8_t{1});
  }
  ActionOn = ActionKind = 0;
  ActionDuration = 0;
  if (ActionTimeBar) ActionTimeBar->Cancel();
  StartPose(kStandPose);
}

void TPlayer::AskStopAction() {
  if (!DialogBox) return;
  DialogBox->ShowConfirm(
      B5("確定要停止目前動作?"), false,
      [] {
        // The answer comes later than the question, so the global Player is looked up again
        // instead of capturing this. If the action has ended meanwhile, EndTimedAction does
        // nothing.
        if (Player) Player->EndTimedAction();
      },
      nullptr, false);
}

void TPlayer::RevActionStart(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t kind = p.U8(2);
  if (p.Short("86/1")) return;
  StartTimedAction(kind);
}

void TPlayer::RevActionNotice(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t reason = p.U8(2);
  if (p.Short("86/3")) return;
  switch (reason) {
    case 1:
      WhiteNotice(B5("裝備物品欄已滿，請先清出欄位才能繼續"));
      break;
    case 2:
      WhiteNotice(B5("食材不足，請獲取食材繼續烤肉！"));
      break;
    case 3:
      WhiteNotice(B5("魚餌不足，請獲取魚餌繼續釣魚！"));
      break;
    default:
      break;
  }
}

void TPlayer::RevActionBagFull(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  if (p.U8(3) == 1 && !p.Failed()) WhiteNotice(B5("裝備物品欄已滿，請先清出欄位才能繼續"));
}

// Code 3 hands on the whole payload, since RevActionBagFull reads its own flag from the byte after
// the code.
void TPlayer::RevTimedAction45(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t code = p.U8(2);
  if (p.Short("45/4")) return;
  if (code == 1) StartTimedAction60();
  if (code == 2) EndTimedAction();
  if (code == 3) RevActionBagFull(Payload);
}

void TPlayer::RevBuffSlots(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  // Records of 8 bytes follow each other from offset 2, so the second one starts at 10. A cut
  // record at the end is ignored, and a slot outside 1 to 5 is skipped without stopping the loop.
  for (size_t at = 2; p.Has(at, 8); at += 8) {
    const uint8_t slot = p.U8(at);
    if (slot < 1 || slot > 5) continue;
    TBuffSlot b{p.U8(at + 1), p.U16(at + 2), p.U8(at + 4), p.U16(at + 5), p.U8(at + 7)};
    // The comparison needs the slot's old content, so it must come before the assignment below.
    if (b.Kind == 2 && BuffSlots[slot].Id == b.Id) WhiteNotice(B5("使用相同變身道具, 附加能力時間增加"));
    BuffSlots[slot] = b;
    BuffStartTicks[slot] = cs::Ticks();
  }
  RecalcBuffEffects();
}

void TPlayer::RevBuffEnded(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t slot = p.U8(2);
  if (p.Short("5/18")) return;
  if (slot < 1 || slot > 5) return;
  BuffSlots[slot] = {};
  BuffStartTicks[slot] = 0;
  // Item effects are merged by taking the larger value, so one slot's share cannot be subtracted
  // again. The totals are rebuilt from the slots that remain.
  RecalcBuffEffects();
}

void TPlayer::AddBuffItemEffects(uint16_t ItemId) {
  if (!FItem) return;
  const uint16_t record = FItem->RecordIndex(ItemId);
  if (record == 0 || !IsBuffItemClass(FItem->Records.Byte(record, 21))) return;
  for (int e = 0; e < 2; ++e) {
    const uint16_t code = FItem->Records.Word(record, buff_item::kCodeAt[e]);
    if (code == 0) continue;
    // Values are stored with 100 added: 130 means +30 and 90 means -10.
    const int32_t value = static_cast<int32_t>(FItem->Records.Long(record, buff_item::kValueAt[e])) - 100;
    int32_t& entry = BuffEffects[code & 0xFF];
    // Effect 80 adds up over the slots, the others keep the strongest value. Items of +30 and +20
    // give 50 for effect 80 and 30 for another effect.
    entry = (code & 0xFF) == 80 ? entry + value : std::max(entry, value);
  }
}

// Both tables start from zero, so this can be called after any slot change without counting an
// effect twice.
void TPlayer::RecalcBuffEffects() {
  BuffEffects.fill(0);
  EventBuffEffects.fill(0);
  for (size_t slot = 1; slot <= 5; ++slot) {
    const TBuffSlot& b = BuffSlots[slot];
    if (b.Kind == 1 || b.Kind == 2) AddBuffItemEffects(b.Id);
    // Kinds 201 to 250 are event buffs. The hook gets the kind less 200, so 203 asks for event 3.
    if (b.Kind < 201 || b.Kind > 250) continue;
    std::array<std::pair<uint8_t, int32_t>, 2> effects{};
    if (!qs::ActionHooks.EventBuffEffects ||
        !qs::ActionHooks.EventBuffEffects(uint8_t(b.Kind - 200), b.Id, effects))
      continue;
    for (const auto& [code, value] : effects) {
      // Event effects go into both tables: BuffEffects holds the sum of items and events,
      // EventBuffEffects the event part alone.
      BuffEffects[code] += value - 100;
      EventBuffEffects[code] += value - 100;
    }
  }
}

int TPlayer::FindBuffSlot(uint8_t Kind, uint16_t Id) const {
  // A slot with the same kind and id wins over an earlier free one: with slot 1 empty and the same
  // buff in slot 3, the result is 3. A result of 0 means that no slot matches or is free.
  for (int i = 1; i <= 5; ++i)
    if (BuffSlots[size_t(i)].Kind == Kind && BuffSlots[size_t(i)].Id == Id) return i;
  for (int i = 1; i <= 5; ++i)
    if (BuffSlots[size_t(i)].Kind == 0) return i;
  return 0;
}

// Takes the record index in the item table, not the item id that AddBuffItemEffects takes. The
// item is refused as soon as one of its two effects already has a value in BuffEffects, so the
// answer depends on RecalcBuffEffects having run after the last slot change.
bool TPlayer::CanUseBuffItem(uint16_t ItemIndex) const {
  if (!FItem || ItemIndex == 0 || ItemIndex >= FItem->Records.Capacity()) return false;
  if (FItem->Records.Byte(ItemIndex, 21) != 46) return false;
  for (int e = 0; e < 2; ++e) {
    const uint16_t code = FItem->Records.Word(ItemIndex, buff_item::kCodeAt[e]);
    if (code != 0 && BuffEffects[code & 0xFF] != 0) return false;
  }
  return true;
}
