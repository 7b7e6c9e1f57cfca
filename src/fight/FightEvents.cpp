/*
 * Applies the fight messages that arrive between rounds and reports what a fight brought. Handlers
 * that name a place turn its column and row into a fighter and do nothing for one who is not
 * there; byte 0 of a payload is left unread. Statuses go through SetStatus, which also refreshes
 * the fighter's effects. The rewards need two calls in order: SnapshotRewards before the totals
 * change, then ShowRewards, which takes the differences from the same arrays, with the player at
 * index 0 and the generals at 1 to 4.
 */
#include <cstring>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "fight/FighterOps.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "social/TalkMsgForm.h"
#include "tables/Calculator.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

// Single events between the rounds (family 53) and the rewards a fight's end reports.

using C = TPayloadCodec;
namespace fc = fight_chance;
namespace fs = fight_seams;

namespace {

constexpr uint8_t kAttrExp = 36, kAttrPoints = 37;
constexpr int kPlayerChannel = 15, kGeneralChannel = 16;

// The fighter standing on a place, null for a free place or one outside the field.
TFightHum* At(uint8_t Column, uint8_t Row) {
  if (!FightField) return nullptr;
  const int slot = FightField->FighterAt(Column, Row);
  return slot >= 0 ? &FightField->Fighter(slot) : nullptr;
}

// A status of kind 1..8 to its holder; false for another kind.
bool SetStatus(TFightHum& F, uint8_t Kind, uint16_t SkillId, uint8_t Level, uint8_t Rounds) {
  // Kinds 3 and 5 share FaintStatus and differ only in the setter. An unknown kind returns before
  // the effects are recalculated, as nothing changed.
  switch (Kind) {
    case 1:
      F.Status1->Set(SkillId, Level, Rounds);
      break;
    case 2:
      F.Status2->Set(SkillId, Level, Rounds);
      break;
    case 3:
      F.FaintStatus->SetFaint(SkillId, Level, Rounds);
      break;
    case 4:
      F.Status3->Set(SkillId, Level, Rounds);
      break;
    case 5:
      F.FaintStatus->SetStrong(SkillId, Level, Rounds);
      break;
    case 6:
      F.Status4->Set(SkillId, Level, Rounds);
      break;
    case 7:
      F.Status5->Set(SkillId, Level, Rounds);
      break;
    case 8:
      F.Status6->Set(SkillId, Level, Rounds);
      break;
    default:
      return false;
  }
  fighter_ops::RecalcFightEffects(F);
  return true;
}

// The NPC talk box speaks with the look of an NPC for two seconds.
void Speak(int32_t SpeakerNpc, const std::string& Text) {
  if (!DialogBox) return;
  TSpeaker speaker;
  // The range test protects the cast: 65537 cut to 16 bits would show NPC 1. Outside the range the
  // box speaks with a default speaker.
  if (SpeakerNpc > 0 && SpeakerNpc <= 65535) {
    THuman look(-1);
    look.LoadNpcLook(static_cast<uint16_t>(SpeakerNpc));
    speaker.Id = SpeakerNpc;
    speaker.Kind = 3;
    speaker.NpcPicture = SpeakerNpc;
    speaker.Name = look.Name;
  }
  DialogBox->SetSpeaker(&speaker, false, true);
  DialogBox->ShowText(Text, 2000, false, false);
}

std::string NpcName(int32_t Npc) {
  if (Npc <= 0 || Npc > 65535) return {};
  THuman look(-1);
  look.LoadNpcLook(static_cast<uint16_t>(Npc));
  return look.Name;
}

// Every reward rises as a notice; the chat window takes it only while it shows system lines.
void RewardLine(const std::string& Text, int Channel) {
  if (MsgFlash) MsgFlash->AddMessage(Text, 16, 0xFFFFFF, 0);
  if (TalkMsgForm && TalkMsgForm->ShowFightMessages) TalkMsgForm->AddChatLine(0, Text, Channel);
}

void ExpLine(const std::string& Name, int64_t Gain, int Channel) {
  if (Gain > 0) RewardLine(rtl::Format(B5("%s 得到經驗值:%d"), Name, Gain), Channel);
  if (Gain < 0) RewardLine(rtl::Format(B5("%s 損失經驗值:%d"), Name, -Gain), Channel);
}

// The level of an experience total (from level 1); the figure's own level without the table.
int32_t LevelOf(const THuman& H, int64_t Exp) {
  return Calculator ? Calculator->LevelFromExp(1, Exp) : H.Level;
}

// Reports a level the experience reached beyond the one it had before and sets it.
bool LevelUpLine(THuman& H, int64_t ExpBefore, int Channel) {
  // Both levels come from experience totals, not from H.Level, so the line appears even if H.Level
  // was raised earlier. Without the table both equal H.Level and nothing is reported. A jump from
  // 12 to 14 gives one line naming 14, and lost experience never lowers the level.
  const int32_t now = LevelOf(H, H.GetAttr(kAttrExp, 0)), before = LevelOf(H, ExpBefore);
  if (now <= before) return false;
  RewardLine(rtl::Format(B5("%s 等級升到第 %d 級"), H.Name, now), Channel);
  H.Level = static_cast<uint16_t>(now);
  return true;
}

}  // namespace

void TFightManage::SetStatuses(std::string_view Payload) {
  if (!FightField) return;
  FightField->ResetAllActions();
  // Records of 7 bytes: column, row, kind, two-byte skill, level, rounds. An incomplete one at the
  // end is ignored: a payload of 16 bytes holds records at 1 and 8 and one spare byte.
  for (size_t at = 1; at + 7 <= Payload.size(); at += 7) {
    TFightHum* f = At(C::ByteAt(Payload, at), C::ByteAt(Payload, at + 1));
    if (f)
      SetStatus(*f, C::ByteAt(Payload, at + 2), C::U16At(Payload, at + 3), C::ByteAt(Payload, at + 5),
                C::ByteAt(Payload, at + 6));
  }
}

// Groups the statuses by fighter: byte 1 counts the blocks, each a column, a row and a count, then
// 5 bytes per status. A block that overruns the payload is logged and ends the work, but the
// blocks before it stay applied.
void TFightManage::SetStatusLists(std::string_view Payload) {
  if (!FightField || Payload.size() < 2) return;
  FightField->ResetAllActions();
  const uint8_t blocks = C::ByteAt(Payload, 1);
  size_t at = 2;
  for (int b = 0; b < blocks; ++b) {
    if (at + 3 > Payload.size()) {
      Memo1.Add("Error: FightManage.SetStatusLists");
      return;
    }
    TFightHum* f = At(C::ByteAt(Payload, at), C::ByteAt(Payload, at + 1));
    const uint8_t n = C::ByteAt(Payload, at + 2);
    at += 3;
    if (at + size_t{5} * n > Payload.size()) {
      Memo1.Add("Error: FightManage.SetStatusLists");
      return;
    }
    // The position advances even when the place is free, since the next block starts after these
    // entries: a first block at 2 with two statuses is followed by one at 15.
    for (int i = 0; i < n; ++i, at += 5)
      if (f)
        SetStatus(*f, C::ByteAt(Payload, at), C::U16At(Payload, at + 1), C::ByteAt(Payload, at + 3),
                  C::ByteAt(Payload, at + 4));
  }
}

void TFightManage::FighterFlees(std::string_view Payload) {
  if (!FightField || Payload.size() < 3) return;
  TFightHum* f = At(C::ByteAt(Payload, 1), C::ByteAt(Payload, 2));
  if (!f) return;
  // Resetting first means that nothing the reset clears can undo the move type set next.
  FightField->ResetAllActions();
  f->SetMoveType(7);
}

void TFightManage::AddDrops(std::string_view Payload) {
  if (!FightField || Payload.size() < 3) return;
  // A free place drops nothing: nobody there could have carried the loot.
  TFightHum* f = At(C::ByteAt(Payload, 1), C::ByteAt(Payload, 2));
  if (!f) return;
  for (size_t at = 3; at + 4 <= Payload.size(); at += 4)
    f->AddThrow(C::ByteAt(Payload, at), C::ByteAt(Payload, at + 1), C::U16At(Payload, at + 2));
}

void TFightManage::SetFighterReady(std::string_view Payload) {
  if (!FightField || Payload.size() < 3) return;
  // BeginCommandPhase clears Ready for all fighters, so it holds for one round.
  if (TFightHum* f = At(C::ByteAt(Payload, 1), C::ByteAt(Payload, 2))) f->Ready = 1;
}

void TFightManage::ShowHelpSpeech(std::string_view Payload) {
  if (Payload.size() < 10) return;
  const uint8_t mode = C::ByteAt(Payload, 1);
  const int32_t ally = C::I32At(Payload, 2), speaker = C::I32At(Payload, 6);
  std::string text;
  if (mode != 0) {
    text = ally != 0 ? NpcName(ally) + B5(",我來幫你") : B5("想嬴,沒那麼容易");
  } else {
    // Random gives 0 to 3, and 2 and 3 share the default, so that line comes up half the time.
    switch (fc::Random(4)) {
      case 0:
        text = (Player ? Player->Name : std::string()) + B5(",我來幫你");
        break;
      case 1:
        text = B5("Shit 誰推我");
        break;
      default:
        text = B5("啊!我跳錯邊了!");
        break;
    }
  }
  Speak(speaker, text);
}

void TFightManage::ShowPlayerHelpSpeech(std::string_view Payload) {
  if (Payload.size() < 10) return;
  const int32_t ally = C::I32At(Payload, 2), speaker = C::I32At(Payload, 6);
  const TWorldPlayer* helper = WHumManage ? WHumManage->WorldPlayerById(ally) : nullptr;
  Speak(speaker, (helper ? helper->Name : std::string()) + B5(",我來幫你"));
}

void TFightManage::MoveFighterPlace(std::string_view Payload) {
  if (!FightField || Payload.size() < 5) return;
  const uint8_t fromColumn = C::ByteAt(Payload, 1), fromRow = C::ByteAt(Payload, 2);
  const uint8_t toColumn = C::ByteAt(Payload, 3), toRow = C::ByteAt(Payload, 4);
  if (fromColumn >= TFightField::kColumns || fromRow >= TFightField::kRows ||
      toColumn >= TFightField::kColumns || toRow >= TFightField::kRows)
    return;
  TFightField& field = *FightField;
  // Someone on the way out may still hold the target place, so that departure is settled before
  // the newcomer is entered there.
  if (const int there = field.FighterAt(toColumn, toRow); there >= 0) {
    TFightHum& old = field.Fighter(there);
    if (old.Leaving)
      field.ResetAction(there);
    else if (old.MoveType == 7 || old.MoveType == 8)
      field.LeaveFight(there);
  }
  const int moved = field.FighterAt(fromColumn, fromRow);
  if (!FightField || moved < 0) return;
  auto& source = field.Places[fromColumn][fromRow];
  auto& target = field.Places[toColumn][toRow];
  // The position is kept twice, in the place's occupant and in the fighter's Column and Row, and
  // both must change together.
  target.OccupantId = source.OccupantId;
  target.OccupantSlot = source.OccupantSlot;
  source.OccupantId = 0;
  source.OccupantSlot = 0;
  TFightHum& f = field.Fighter(moved);
  f.Column = toColumn;
  f.Row = toRow;
  // Screen, map and target position all become the new place, so the fighter stands there at once
  // instead of walking.
  f.ScreenX = f.MapX = f.TargetX = target.X;
  f.ScreenY = f.MapY = f.TargetY = target.Y;
}

void TFightManage::SnapshotRewards() {
  ExpBefore.fill(0);
  LoyaltyBefore.fill(0);
  PointsBefore.fill(0);
  if (!Player) return;
  ExpBefore[0] = Player->GetAttr(kAttrExp, 0);
  PointsBefore[0] = static_cast<int32_t>(Player->GetAttr(kAttrPoints, 0));
  for (int32_t g = 1; g <= 4; ++g) {
    const TFollowNpc* general = Player->General(g);
    const auto k = static_cast<size_t>(g);
    if (!general || general->Id < 1) {
      // -1 marks a number without a general, since 0 is a real total. A general who joins later is
      // then skipped by ShowRewards instead of having the whole total reported as a gain.
      ExpBefore[k] = -1;
      LoyaltyBefore[k] = PointsBefore[k] = -1;
      continue;
    }
    ExpBefore[k] = general->GetAttr(kAttrExp, 0);
    LoyaltyBefore[k] = general->Loyalty;
    PointsBefore[k] = static_cast<int32_t>(general->GetAttr(kAttrPoints, 0));
  }
}

void TFightManage::ShowRewards() {
  if (!Player) return;
  // 1, 2. The player's experience and points.
  const int64_t gain = Player->GetAttr(kAttrExp, 0) - ExpBefore[0];
  ExpLine(Player->Name, gain, kPlayerChannel);
  if (gain != 0) {
    int64_t tally = 0;
    // ExpCoupon is a byte buffer whose first 8 bytes hold this running sum, hence the copies in
    // and out. It stops at 0: a sum of 50 and a loss of 80 give 0.
    std::memcpy(&tally, Player->ExpCoupon.data(), sizeof tally);
    tally = tally + gain > 0 ? tally + gain : 0;
    std::memcpy(Player->ExpCoupon.data(), &tally, sizeof tally);
  }
  const int64_t points = Player->GetAttr(kAttrPoints, 0) - PointsBefore[0];
  if (points > 0) RewardLine(rtl::Format(B5("%s 得到武點:%d"), Player->Name, points), kPlayerChannel);
  // 3. The player's level.
  const bool levelled = LevelUpLine(*Player, ExpBefore[0], kPlayerChannel);
  // 4. The general who is out.
  if (TFollowNpc* out = Player->ActiveGeneral(); out && out->Id != 0) {
    // The snapshot is indexed by the general's number, which has to be looked up from the id and
    // checked to be 1 to 4 before use.
    const int32_t g = Player->FindGeneralById(out->Id);
    if (g >= 1 && g <= 4 && ExpBefore[static_cast<size_t>(g)] != -1) {
      const int64_t before = ExpBefore[static_cast<size_t>(g)];
      ExpLine(out->Name, out->GetAttr(kAttrExp, 0) - before, kGeneralChannel);
      LevelUpLine(*out, before, kGeneralChannel);
    }
  }
  // 5. Loyalty of every general with a snapshot.
  for (int32_t g = 1; g <= 4; ++g) {
    const TFollowNpc* general = Player->General(g);
    const auto k = static_cast<size_t>(g);
    if (!general || general->Id == 0 || ExpBefore[k] == -1) continue;
    const int32_t d = static_cast<int32_t>(general->Loyalty) - LoyaltyBefore[k];
    if (d > 0) RewardLine(rtl::Format(B5("%s 忠誠度 上升 %d"), general->Name, d), kGeneralChannel);
    if (d < 0) RewardLine(rtl::Format(B5("%s 忠誠度 下降 %d"), general->Name, -d), kGeneralChannel);
  }
  // 6.
  if (levelled) fs::Call(fs::Shell.PlayEffect, std::string("sound\\WA0013.ogg"));
}
