/*
 * Turns the effect bytes of a fight message into records queued on the acting fighter, then plays
 * them hit by hit on whoever stands on the cells they name. AddEffect fills PendingEffects,
 * PlayEffectsOn spends one hit of one cell's record, and FlushEffects plays out what is left. A
 * hit that lands takes part of the amount still in Remaining, changes the attributes, raises the
 * numbers and handles a death. Records name cells, not fighters, so the target is looked up when
 * the record is played, and a record whose cell is empty is dropped.
 */
#include "fight/FightPlayback.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "fight/FighterOps.h"
#include "hud/CY_OptionForm.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/ShortString.h"
#include "social/TalkMsgForm.h"
#include "tables/FNpc.h"
#include "tables/FSkill.h"

namespace fc = fight_chance;
using C = TPayloadCodec;

namespace fight_playback {

namespace {

constexpr uint16_t kFailingSkill = 18002, kSplitSkill = 10009;
// In this scene DeathLine returns before anything else, so the duel switch is left alone there
// too.
constexpr uint16_t kQuietScene = 10991;
constexpr int kSystemChannel = 0;

// NPCs whose death plays a script of their own.
struct TDeathScript {
  int32_t NpcId;
  uint16_t Script;
};
constexpr TDeathScript kDeathScripts[] = {{29207, 30047}};
constexpr uint8_t kKindScriptedNpc = 7;

// Packed holds the level in its low byte and the rounds in the next; the upper two are ignored.
// 0x0305 gives level 5 for 3 rounds. Codes 223 and 225 both write to FaintStatus, through
// different setters.
void ApplyStatus(TFightHum& Target, uint8_t Code, uint16_t SkillId, uint32_t Packed) {
  const auto level = static_cast<uint8_t>(Packed & 0xFF), rounds = static_cast<uint8_t>(Packed >> 8 & 0xFF);
  switch (Code) {
    case 221:
      Target.Status1->Set(SkillId, level, rounds);
      break;
    case 222:
      // Without the skill table, or for a skill of another target kind, code 222 sets nothing.
      if (FSkill && FSkill->TargetKind(SkillId) == 4) Target.Status2->Set(SkillId, level, rounds);
      break;
    case 223:
      Target.FaintStatus->SetFaint(SkillId, level, rounds);
      break;
    case 224:
      Target.Status3->Set(SkillId, level, rounds);
      break;
    case 225:
      Target.FaintStatus->SetStrong(SkillId, level, rounds);
      break;
    case 226:
      Target.Status4->Set(SkillId, level, rounds);
      break;
    case 227:
      Target.Status5->Set(SkillId, level, rounds);
      break;
    case 228:
      Target.Status6->Set(SkillId, level, rounds);
      break;
    default:
      break;
  }
  fighter_ops::RecalcFightEffects(Target);
}

void ChatLine(const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddChatLine(0, Text, kSystemChannel);
}

// The chat line of a death the local player cares about; the names are cut where the log's
// fields end, never through a character.
void DeathLine(const TFightHum& Actor, const TFightHum& Target) {
  if (!Player || Player->SceneNumber == kQuietScene) return;
  const bool own = (Target.Kind == kKindPlayer || Target.Kind == kKindLocalPlayer) && Target.Id == Player->Id;
  const bool ownGeneral = Target.Kind == kKindGeneral && Target.OwnerId == Player->Id;
  const bool autoPlay = CL_Cheat && CL_Cheat->Running;
  // Auto-play stops accepting duels once it loses a fighter.
  if ((own || ownGeneral) && autoPlay && CY_OptionForm && CY_OptionForm->Switches[0] != 0)
    CY_OptionForm->ToggleOption(0);
  if (own) {
    // The limits add up: 21 leaves 17 bytes for the name after the four Big5 bytes before it, and
    // the six closing bytes make 27. The auto-play log gets the name uncut.
    const std::string line = CutShortString(B5("你被") + Actor.Name, 21) + B5("打死了");
    ChatLine(CutShortString(line, 27));
    if (autoPlay) CL_Cheat->LogLine(B5("你被") + Actor.Name + B5("打死了"));
  } else if (ownGeneral) {
    // Each name again gets 17 bytes: 19 with the two-byte word after the first, 36 with the second
    // name, 42 with the closing words.
    std::string line = CutShortString(Target.Name + B5("被"), 19);
    line = CutShortString(line + Actor.Name, 36);
    ChatLine(CutShortString(line + B5("打死了"), 42));
    if (autoPlay) CL_Cheat->LogLine(Target.Name + B5("被") + Actor.Name + B5("打死了"));
  }
}

void Die(TFightHum& Target) {
  Target.HoldFrame = 255;
  Target.SetMoveType(8);
  for (TBaseStatus* s : {Target.Status1.get(), Target.Status2.get(), Target.Status3.get(),
                         static_cast<TBaseStatus*>(Target.FaintStatus.get()), Target.Status4.get(),
                         Target.Status5.get(), Target.Status6.get()})
    s->Clear();
  // Must follow the clearing, so that the fight effects are worked out from the emptied statuses.
  fighter_ops::RecalcFightEffects(Target);
  if (Target.Kind != kKindScriptedNpc || !FightField) return;
  for (const TDeathScript& d : kDeathScripts) {
    if (d.NpcId != Target.Id) continue;
    // Slot 0 counts as not found, so no script starts for it.
    const uint8_t slot = FightField->FindFighter(d.NpcId, kKindScriptedNpc);
    if (slot != 0) FightField->Attacks[slot]->StartScript(d.Script, slot);
  }
}

// Shows what the latest hit applied, so it relies on LastApplied having been filled for this hit.
void ShowEffectNumbers(TFightHum& Target, const TFightHum::TEffectRecord& R) {
  int32_t endX = Target.ScreenX, endY = Target.ScreenY - 200;
  uint8_t style = 3;
  for (int i = 0; i < R.Count && i < TFightHum::kEffectEntries; ++i) {
    const uint32_t applied = R.LastApplied[static_cast<size_t>(i)];
    // Statuses and empty codes leave a zero here and so raise no number.
    if (applied == 0) continue;
    const uint8_t sign = R.Signs[static_cast<size_t>(i)];
    const auto arcPoint = [&](int32_t& x, int32_t& y) {
      Target.AxisPoint(static_cast<uint8_t>(fc::Random(2) * 2 + 2), 100 + fc::Random(100), x, y);
    };
    // Sign 0 rises straight up and sign 1 flies to a random point. Any other sign keeps the end
    // point and style of the entry before it.
    if (sign == 0) {
      endX = Target.ScreenX;
      endY = Target.ScreenY - 200;
      style = 3;
    } else if (sign == 1) {
      arcPoint(endX, endY);
      style = 4;
    }
    const uint8_t code = R.Codes[static_cast<size_t>(i)];
    const uint8_t colour = code == kAttrSP ? 3 : code == 205 ? 5 : 4;
    const uint8_t large = R.Result == 3 ? 1 : 0;
    // The split is for display only, as the attribute has already changed by the whole amount. An
    // applied 7 shows as 3 and 4.
    if (R.SkillId == kSplitSkill) {
      AddFighterNumber(Target, std::to_string(applied / 2), style, large, colour, endX, endY);
      int32_t x2 = endX, y2 = endY;
      arcPoint(x2, y2);
      AddFighterNumber(Target, std::to_string(applied - applied / 2), style, large, colour, x2, y2);
    } else {
      AddFighterNumber(Target, std::to_string(applied), style, large, colour, endX, endY);
    }
  }
}

// Plays one hit of R on Target. Returns true only when the reaction made the target play Action;
// reactions 1 and 2 use a pose of their own and return false.
bool ApplyEffect(TFightHum& Actor, TFightHum& Target, TFightHum::TEffectRecord& R, uint8_t Hits,
                 uint8_t Action) {
  bool played = false;
  const bool wasAlive = Target.HP > 0;
  switch (R.Reaction) {
    case 0:
    case 3:
      Target.SetAction(Action);
      played = true;
      break;
    case 1:
      Target.SetAction(28);
      break;
    case 2:
      Target.SetMoveType(6);
      break;
    default:
      break;
  }
  ++R.HitsApplied;
  if (R.Result == 0) {
    AddFighterNumber(Target, R.SkillId == kFailingSkill ? "Fail" : "Miss", 3, 0, 4, Target.ScreenX,
                     Target.ScreenY - 200);
    return played;
  }
  if (R.Result != 1 && R.Result != 3) return played;
  // Cleared on each hit, or entries skipped below would show the previous hit's numbers again.
  R.LastApplied = {};
  for (int i = 0; i < R.Count && i < TFightHum::kEffectEntries; ++i) {
    const auto k = static_cast<size_t>(i);
    const uint8_t code = R.Codes[k];
    if (code == 0) continue;
    if (code >= 221 && code <= 228) {
      ApplyStatus(Target, code, static_cast<uint16_t>(R.SkillId), R.Values[k]);
      continue;
    }
    uint32_t applied = 0;
    // The last hit takes all that remains, so the hits add up to exactly the value sent, whatever
    // the random portions were.
    if (R.HitsApplied >= Hits) {
      applied = R.Remaining[k];
      R.Remaining[k] = 0;
    } else {
      const uint32_t base = Hits ? R.Values[k] / Hits : R.Values[k];
      // Varies the hit around its even share, from about 80 to 120 percent. With value 100 and 2
      // hits the base is 50 and the portion is 40 plus Random(20); if that gives 45, the last hit
      // takes 55.
      const auto portion = static_cast<uint32_t>(fc::Round(fc::Random(fc::Round(base * 0.4)) + base * 0.8));
      applied = portion > R.Remaining[k] ? R.Remaining[k] : portion;
      R.Remaining[k] -= applied;
    }
    R.LastApplied[k] = applied;
    ChangeAttr(Target, code, R.Signs[k] == 1 ? 1 : 0, applied);
  }
  ShowEffectNumbers(Target, R);
  if (Target.HP <= 0) {
    // A further hit on a fighter already at zero runs Die again but adds no second chat line.
    if (wasAlive) DeathLine(Actor, Target);
    Die(Target);
  }
  return played;
}

TFightHum* Occupant(uint8_t Column, uint8_t Row) {
  if (!FightField) return nullptr;
  const int slot = FightField->FighterAt(Column, Row);
  return slot >= 0 ? &FightField->Fighter(slot) : nullptr;
}

}  // namespace

// Each record is five header bytes and six per entry (code, four-byte value, sign), so two entries
// take 17 bytes. On a short tail the records read before the bad one stay queued.
void AddEffect(TFightHum& F, uint16_t SkillId, int Count, std::string_view Tail) {
  size_t at = 0;
  int extra = 0;
  for (int n = 0; n < Count; ++n) {
    if (at + 5 > Tail.size()) {
      Memo1.Add("Error: FightHum.AddEffect");
      return;
    }
    TFightHum::TEffectRecord r;
    r.SkillId = SkillId;
    r.Column = C::ByteAt(Tail, at);
    r.Row = C::ByteAt(Tail, at + 1);
    r.Result = C::ByteAt(Tail, at + 2);
    r.Reaction = C::ByteAt(Tail, at + 3);
    const uint8_t entries = C::ByteAt(Tail, at + 4);
    at += 5;
    if (at + size_t{6} * entries > Tail.size()) {
      Memo1.Add("Error: FightHum.AddEffect");
      return;
    }
    // All entries are read so the next record stays aligned; five are kept.
    for (int i = 0; i < entries; ++i, at += 6) {
      if (i >= TFightHum::kEffectEntries) {
        ++extra;
        continue;
      }
      const auto k = static_cast<size_t>(i);
      r.Codes[k] = C::ByteAt(Tail, at);
      // Values keeps the full amount for working out each share, while Remaining counts down. The
      // direction comes from the sign byte alone.
      r.Values[k] = r.Remaining[k] = static_cast<uint32_t>(C::I32At(Tail, at + 1));
      r.Signs[k] = C::ByteAt(Tail, at + 5);
    }
    r.Count = static_cast<uint8_t>(std::min<int>(entries, TFightHum::kEffectEntries));
    F.PendingEffects.push_back(r);
  }
  if (extra) Memo1.Add("fight: " + std::to_string(extra) + " effect entries past the fifth dropped");
}

// Each call plays one hit of the newest record for the cell. The record stays queued until
// HitsApplied reaches Hits, so the caller should pass the same Hits each time.
bool PlayEffectsOn(TFightHum& Actor, uint8_t Column, uint8_t Row, uint8_t Hits, uint8_t Action) {
  auto& list = Actor.PendingEffects;
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].Column != Column || list[i].Row != Row) continue;
    bool played = false;
    if (TFightHum* target = Occupant(Column, Row)) {
      played = ApplyEffect(Actor, *target, list[i], Hits, Action);
      if (list[i].HitsApplied < Hits) return played;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return played;
  }
  return false;
}

void FlushEffects(TFightHum& Actor, uint8_t Hits) {
  auto& list = Actor.PendingEffects;
  int hits = Hits;
  while (!list.empty()) {
    // Works on a copy taken off the list, so the loop ends even when the cell is empty.
    TFightHum::TEffectRecord r = list.back();
    list.pop_back();
    TFightHum* target = Occupant(r.Column, r.Row);
    if (!target) continue;
    const int done = r.HitsApplied;
    // Guarantees every record with a target at least one more hit, which pays out the remainder.
    // With Hits 0 and nothing applied yet, the count becomes 1.
    if (done >= hits) hits = done + 1;
    for (int n = done; n < hits; ++n)
      ApplyEffect(Actor, *target, r, static_cast<uint8_t>(std::min(hits, 255)), target->Action);
  }
}

void AddFighterNumber(TFightHum& F, const std::string& Text, uint8_t Style, uint8_t Large, uint8_t Colour,
                      int32_t EndX, int32_t EndY) {
  int32_t startY = F.ScreenY - F.FigureHeight;
  if (F.Kind == 0 || F.Kind > 2) {
    // An id outside 1..65535 becomes 0 and skips the lookup; a bare cast would turn 65537 into NPC
    // 1.
    const uint16_t npc = F.Id > 0 && F.Id <= 65535 ? static_cast<uint16_t>(F.Id) : 0;
    const uint8_t kind = FNpc && npc ? FNpc->NpcKind(npc) : 0;
    // For these NPC kinds the number starts at ScreenY instead of a figure's height above it.
    if (kind == 22 || kind == 25 || kind == 39) startY = F.ScreenY;
  }
  F.AddNumber(Text, Style, F.ScreenX, startY, EndX, EndY, TNumber::kSpeed, Colour, Large);
}

void ChangeAttr(TFightHum& F, uint8_t Code, uint8_t Negative, uint32_t Amount) {
  // Widened to 64 bits before negating, since an amount can exceed the 32-bit signed range.
  // SetAttr receives the new total, not the change.
  const int64_t delta = Negative == 1 ? -static_cast<int64_t>(Amount) : static_cast<int64_t>(Amount);
  F.SetAttr(Code, 0, 0, 0, F.GetAttr(Code, 0) + delta);
}

}  // namespace fight_playback
