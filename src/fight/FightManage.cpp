/*
 * Runs the client's side of a fight from the server's messages: it builds the field, fills it with
 * fighters, passes clicks on and takes the field down. StartFight and JoinFighters both hand their
 * records to PlaceRecords, which reads each one and gives it to PlaceParticipant; the local
 * player's own record also sets the player's fight state. EndOwnFight, or a watcher's leaving,
 * starts a transition whose callback calls FinishFight. The global FightField is null between
 * fights, so handlers test it before use. Player->InFight tells fighting from watching (4) and
 * outside a fight is 0.
 */
#include "fight/FightManage.h"

#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/Player.h"
#include "fight/Attack.h"
#include "fight/FightField.h"
#include "fight/FightSeams.h"
#include "fight/FighterOps.h"
#include "hud/SM_SysTemBar.h"
#include "items/ThingManage.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/FItem.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_Prompt.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;
namespace fs = fight_seams;

namespace {

using C = TPayloadCodec;

constexpr uint8_t kWatching = 4;
// A record with this value as column or row has no place on the field.
constexpr uint8_t kUnplaced = 255;

void Notice(const char* Utf8, int32_t Ms) {
  if (NoticeBox) NoticeBox->ShowText(B5(Utf8), Ms, false, false);
}

// The tutorial fights: a hint with the player's level as its picture, and the fight panel's buttons
// it speaks of marked.
constexpr size_t kAttackButton = 1, kSkillButton = 3, kCaptureButton = 4;
constexpr uint16_t kCaptureQuest = 10107;
constexpr int32_t kDeserter = 18077;

// Reads Player without a test, so callers must have made sure that it exists.
void ShowTutorialHint(const char* Utf8, std::initializer_list<size_t> Buttons) {
  if (PromptWindow) PromptWindow->ShowPrompt("", B5(Utf8), 0, 0, 0, Player->Level);
  if (!SM_SysTemBar) return;
  for (size_t b : Buttons) SM_SysTemBar->CommandAttention[b] = 1;
}

// Rests on Player->InFight, which TakeOwnState sets, so at the start of a fight it tells the truth
// only once the records are placed.
bool Watching() {
  return Player && Player->InFight == kWatching;
}

// Filled by position: the values must keep the order in which TFighterStats declares its fields.
TFighterStats StatsOf(const TFightManage::TParticipant& P) {
  return {P.MaxHP, P.MaxSP, P.HP, P.SP, P.Level, P.Element, P.Class};
}

}  // namespace

// Offsets count the state byte as byte 0, though State itself comes from the caller, because
// joining records share one state and lack that byte.
TFightManage::TParticipant TFightManage::ReadParticipant(std::string_view R, uint8_t State) {
  TParticipant p;
  p.State = State;
  p.Kind = C::ByteAt(R, 1);
  p.Id = C::I32At(R, 2);
  p.NpcSlot = C::U16At(R, 6);
  p.OwnerId = C::I32At(R, 8);
  p.Column = C::ByteAt(R, 12);
  p.Row = C::ByteAt(R, 13);
  p.MaxHP = C::I32At(R, 14);
  p.MaxSP = C::I32At(R, 18);
  p.HP = C::I32At(R, 22);
  p.SP = C::I32At(R, 26);
  p.Level = C::U16At(R, 30);
  p.Element = C::ByteAt(R, 32);
  p.Class = C::ByteAt(R, 33);
  return p;
}

void TFightManage::PointAt(TFighterRef& Ref, int Index) {
  // A negative index means nothing is pointed at. Slot keeps its old value then, so Active must be
  // tested before Slot is used.
  if (Index < 0) {
    Ref.Active = 0;
    Ref.Kind = 0;
    return;
  }
  Ref.Active = 1;
  Ref.Slot = Index;
  // An index past the fighter slots still becomes active but leaves Kind as it was, since there is
  // no fighter to take it from.
  if (Index < TFightField::kSlots && FightField) Ref.Kind = FightField->Fighter(Index).Kind;
}

TFightHum* TFightManage::TakeHoverAsClicked() {
  // Cleared first, so that a click on nothing doesn't leave the last clicked fighter selected.
  SetClickedFighter(-1);
  if (!HoverFighter.Active) return nullptr;
  ClickedFighter = HoverFighter;
  const int32_t slot = ClickedFighter.Slot;
  // Null here only says there is no fighter to act on; ClickedFighter keeps the copied reference.
  if (ClickedFighter.Kind == 0 || !FightField || slot < 0 || slot >= TFightField::kSlots) return nullptr;
  return &FightField->Fighter(slot);
}

void TFightManage::ClickHoverFighter() {
  if (TFightHum* f = TakeHoverAsClicked()) {
    fs::Call(fs::Hud.HideTestMenus);
    f->ConfirmActionTarget();
  }
}

void TFightManage::DblClickHoverFighter() {
  if (TFightHum* f = TakeHoverAsClicked()) f->WhisperToFighter();
}

bool TFightManage::CanUseAutoAttackHere() const {
  if (!Player || Player->MapNo == 10991) return false;
  return cs::Ask(cs::CityHooks.CityOfScene, uint8_t{0}, Player->MapNo, uint8_t{3}) == 0;
}

uint8_t TFightManage::FindEventFight(uint8_t Number) const {
  if (!EventManage) return 0;
  const auto& fights = EventManage->Block.Fights;
  // Slots count from 1, which leaves 0 free to mean not found. EventFightMusic takes that 0 and
  // answers 0, so one result can be passed to the other.
  for (size_t i = 1; i <= TEventBlock::kFightSlots; ++i)
    if (fights[i] && fights[i]->Number == Number) return static_cast<uint8_t>(i);
  return 0;
}

uint8_t TFightManage::EventFightMusic(uint8_t Index) const {
  if (!EventManage || Index == 0) return 0;
  const auto& fight = EventManage->Block.Fights[Index];
  return fight ? fight->Settings[2] : 0;
}

// State goes by reference because placing may rewrite it (100 comes back as 5); PlaceRecords reads
// it afterwards.
void TFightManage::PlaceParticipant(const TParticipant& P, bool Joining, uint8_t& State) {
  if (!FightField) return;
  TFightField& field = *FightField;
  const TFighterStats stats = StatsOf(P);
  const bool placed = P.Column != kUnplaced && P.Row != kUnplaced;
  const auto fromNpcTable = [&](uint8_t kind, bool runIn, int32_t owner) {
    // For these kinds the Id is a 16-bit NPC number, not the id of a figure on the map.
    field.PlaceFromNpcTable(static_cast<uint16_t>(P.Id), P.Column, P.Row, kind, owner, runIn, stats, State);
  };
  switch (P.Kind) {
    case 2:
    case 9: {
      const bool own = Player && P.Id == Player->Id;
      // An owner counts only for kind 9; a player of kind 2 stands for itself and gets 0.
      const int32_t owner = P.Kind == 9 ? P.OwnerId : 0;
      if (own) {
        // A joining record places the local player only as kind 9.
        if (placed && (!Joining || P.Kind == 9)) {
          // The map is suppressed only when the local player really gets a place; StartFight does
          // the same for a watcher.
          fs::Call(fs::Shell.SuppressMap);
          field.PlaceFromFigure(*Player, P.Column, P.Row, owner, true, stats, State);
        }
        return;
      }
      const int32_t slot = HumManage ? HumManage->FindHumanSlot(P.Id) : 0;
      const bool runIn = Joining && P.Kind == 2;
      if (slot >= 1 && slot <= THumManage::kPlayers && HumManage->Players[static_cast<size_t>(slot)]) {
        field.PlaceFromFigure(*HumManage->Players[static_cast<size_t>(slot)], P.Column, P.Row, owner, runIn,
                              stats, State);
      } else {
        // Without a loaded figure to copy, the player is placed by id alone and doesn't run in,
        // even when joining.
        field.PlaceWorldPlayer(P.Id, P.Column, P.Row, owner, false, stats, State);
      }
      return;
    }
    case 3: {
      THuman* npc = HumManage && P.NpcSlot >= 1 && P.NpcSlot <= THumManage::kMapNpcs
                        ? HumManage->MapNpcs[P.NpcSlot]
                        : nullptr;
      if (npc) field.PlaceFromFigure(*npc, P.Column, P.Row, 0, Joining, stats, State);
      return;
    }
    case 4:
      // Kinds 4, 14 and 17 run in at the start of a fight too; the NPC kinds below do so only when
      // joining.
      return fromNpcTable(4, true, P.OwnerId);
    case 14:
    case 17:
      // Kind 17 becomes 14 on the field, and below 21 becomes 7, so later tests of a fighter's
      // Kind meet only 14 and 7.
      return fromNpcTable(14, true, P.OwnerId);
    case 7:
    case 21:
      return fromNpcTable(7, Joining, P.OwnerId);
    case 6:
    case 11:
    case 12:
    case 13:
    case 15:
    case 19:
    case 16:
    case 20:
    case 23:
      return fromNpcTable(P.Kind, Joining, P.OwnerId);
    case 22:
      // A joining fighter of kind 22 loses the owner its record names.
      return fromNpcTable(22, Joining, Joining ? 0 : P.OwnerId);
    default:
      return;
  }
}

void TFightManage::PlaceRecords(std::string_view Records, size_t Size, bool Joining, uint8_t JoinState) {
  size_t unplaced = 0;
  // Whole records only: leftover bytes at the end are dropped by the division.
  const size_t count = Records.size() / Size;
  for (size_t i = 0; i < count; ++i) {
    const std::string_view r = Records.substr(i * Size, Size);
    // An 11/5 record lacks the state byte: read it as if that byte came first.
    const TParticipant p = Joining ? ReadParticipant(std::string(1, char(JoinState)).append(r), JoinState)
                                   : ReadParticipant(r, C::ByteAt(r, 0));
    // PlaceParticipant returns nothing, so a count that hasn't grown is the sign that a fighter
    // found no place.
    const uint8_t before = FightField ? FightField->PlacedCount : 0;
    uint8_t state = p.State;
    PlaceParticipant(p, Joining, state);
    const bool wanted = p.Column != kUnplaced && p.Row != kUnplaced;
    if (FightField && wanted && FightField->PlacedCount == before) ++unplaced;
    // The 100 to 5 change is repeated here because an own record without a place isn't handed to
    // the field and would still say 100. Joining records don't touch the player's state.
    if (!Joining && Player && p.Kind == 2 && p.Id == Player->Id) TakeOwnState(p, state == 100 ? 5 : state, 0);
  }
  // Reported only when there were more records than slots: with 21 slots, 23 records of which 2
  // failed are logged, while 20 records with 2 failures are not.
  if (unplaced > 0 && count > static_cast<size_t>(TFightField::kSlots))
    Memo1.Add("fight: " + std::to_string(count) + " participants, " + std::to_string(unplaced) +
              " found no place");
}

// Needs Player, which PlaceRecords has tested. Apart from State nothing of the record is used.
void TFightManage::TakeOwnState(const TParticipant&, uint8_t State, uint8_t) {
  Player->InFight = State;
  // The player's figure carries the same fight state as every other figure: the hot-key bar, the
  // emote and skill windows, the generals and the map's triggers read it there.
  Player->FightState = State;
  if (State == kWatching || State == 7) Player->AutoPillSkip = 1;
  if (State == kWatching) {
    InspectMode = 1;
    CanInspect = 1;
    if (MouseInfo) MouseInfo->SetGameCursor(3);
  }
  // The pause level follows the fight: 2 here, 3 once the end transition starts, 0 when
  // FinishFight is through.
  fs::Call(fs::Shell.SetReceivePause, uint8_t{2});
  if (State == 2 || State == 3) Notice("您選擇與對方切磋武藝，所以本場戰鬥沒有經驗值獎勵", 8000);
  fs::Call(fs::Hud.RefreshSystemBar);
  // EventFightNo must already belong to this fight, which is why StartFight sets it before placing
  // the records.
  if (State == 1 && Player->SceneNumber == 10006 && EventFightNo == 8)
    ShowTutorialHint("滑鼠左鍵點擊包子，便可對其展開攻擊，也可選擇術法對其使用。",
                     {kAttackButton, kSkillButton});
  // FirstFreeSlot gives 0 for a full bag. Watchers are spared the warning.
  if (State != kWatching && ThingManage && ThingManage->FirstFreeSlot() == 0 && MsgFlash)
    MsgFlash->AddMessage(B5("物品欄已滿戰鬥時將無法獲得物品!"), 16, 0x00FFFF, 0);
}

void TFightManage::StartFight(std::string_view Payload) {
  if (Payload.size() < 3) {
    Memo1.Add("fight: 11/250 too short (" + std::to_string(Payload.size()) + " bytes)");
    return;
  }
  if (FightField) {
    // A new fight over an old one: the old field goes first, as at its end.
    Memo1.Add("fight: 11/250 while a field exists; the old field is freed first");
    // FinishFight rather than FreeField, so the receive pause and the fighting general are settled
    // as well before the new field exists.
    FinishFight();
  }
  EventFightNo = C::ByteAt(Payload, 2);
  FightField = std::make_unique<TFightField>(C::ByteAt(Payload, 1), EventFightNo);
  PlaceRecords(Payload.substr(3), kRecordSize, false, 0);
  // Asked only after PlaceRecords, since the player's own record has just decided it.
  if (Watching()) {
    FightField->Watching = 1;
    FightField->Fighter(0).Shown = 0;
    fs::Call(fs::Shell.SuppressMap);
  }
  fs::Call(fs::Hud.SlideForFight, uint8_t{1});
}

void TFightManage::JoinFighters(std::string_view Payload) {
  if (!FightField) {
    Memo1.Add("Error: FightManage.SupportRoleInfo");
    return;
  }
  if (Payload.size() < 2) return;
  // Byte 1 is the state shared by all the joining fighters; each record is one byte shorter than
  // at the start.
  PlaceRecords(Payload.substr(2), kRecordSize - 1, true, C::ByteAt(Payload, 1));
}

void TFightManage::ParticipantLeft(std::string_view Payload) {
  if (Payload.size() < 7) return;
  const int32_t id = C::I32At(Payload, 1);
  const uint16_t slot = C::U16At(Payload, 5);
  // A slot other than 0 means a map NPC. Its id must match too, or another NPC now in that slot
  // would be released from its fight.
  if (slot != 0) {
    THuman* npc = HumManage && slot <= THumManage::kMapNpcs ? HumManage->MapNpcs[slot] : nullptr;
    if (npc && npc->Id == id) npc->FightState = 0;
    return;
  }
  if (Player && id == Player->Id) {
    // Already 0 once the end transition has begun, so a late message can't start it twice.
    if (Player->InFight == 0) return;
    const bool watching = Watching();
    if (!watching) {
      fs::Call(fs::Hud.SlideForFight, uint8_t{0});
      fs::Call(fs::Hud.HideSkillWindows);
    }
    fs::Call(fs::Hud.SlideFightPanel, uint8_t{0});
    // For a watcher this is the end of the fight. A fighter only has the panels put away here and
    // keeps its fight state until EndOwnFight.
    if (watching) StartEndTransition();
    return;
  }
  const int32_t s = HumManage ? HumManage->FindHumanSlot(id) : 0;
  if (s < 1 || s > THumManage::kPlayers || !HumManage->Players[static_cast<size_t>(s)]) return;
  HumManage->Players[static_cast<size_t>(s)]->FightState = 0;
  if (Player && Player->InFight != 0 && FightField) {
    const uint8_t f = FightField->FindFighter(id, 2);
    // Fighter 0 can't be told from not found, so slot 0 gets no exit from here.
    if (f != 0) FightField->Attacks[f]->Start(TAttack::kExit);
  }
}

void TFightManage::StartEndTransition() {
  fs::Call(fs::Shell.SetReceivePause, uint8_t{3});
  // Cleared before the transition, while the field itself stays until the callback. Both fields
  // change together because other code reads the state from the figure.
  Player->InFight = 0;
  Player->FightState = 0;
  // A general's complaint refuses only the fight it was made in.
  Player->GeneralComplaint = {};
  fs::Call(fs::Shell.StartTransition, 2, [] {
    // The callback captures nothing and looks up the global when it runs, so it does no harm if
    // the manager is gone by then.
    if (FightManage) FightManage->FinishFight();
  });
}

void TFightManage::EndOwnFight() {
  if (!Player) return;
  if (!Watching()) {
    fs::Call(fs::Hud.SlideForFight, uint8_t{0});
    fs::Call(fs::Hud.HideSkillWindows);
  }
  fs::Call(fs::Hud.HideTestConsole);
  fs::Call(fs::Hud.SlideFightPanel, uint8_t{0});
  StartEndTransition();
}

void TFightManage::PlaySkillTest(int32_t Fighter, int32_t Target, int32_t SkillId) {
  // Both indexes are checked here because they are used directly on the field's arrays; a fighter
  // with Id 0 is an empty slot and plays nothing.
  if (!FightField || Fighter < 0 || Fighter >= TFightField::kSlots || Target < 0 ||
      Target >= TFightField::kSlots)
    return;
  TAttack* attack = FightField->Attacks[size_t(Fighter)].get();
  if (!attack || FightField->Fighter(Fighter).Id == 0) return;
  switch (SkillId) {
    case 10000:
    case 10003:
    case 10004:
    case 10005:
    case 11002:
      attack->Start(TAttack::kPlainAttack, Target);
      break;
    default:
      attack->StartScript(uint16_t(SkillId), Target);
      break;
  }
}

void TFightManage::FighterLeaves(std::string_view Payload) {
  if (!FightField || Payload.size() < 3) return;
  const uint8_t column = C::ByteAt(Payload, 1), row = C::ByteAt(Payload, 2);
  if (column >= TFightField::kColumns || row >= TFightField::kRows) return;
  // The message names a place, not a slot, so the fighter is found through the place's occupant.
  const TFightField::TPlace& place = FightField->Place(column, row);
  if (place.OccupantId == 0) return;
  const uint8_t slot = place.OccupantSlot;
  if (slot >= TFightField::kSlots) return;
  TFightHum& f = FightField->Fighter(slot);
  for (TBaseStatus* s :
       {f.Status1.get(), f.Status2.get(), f.Status3.get(), static_cast<TBaseStatus*>(f.FaintStatus.get()),
        f.Status4.get(), f.Status5.get(), f.Status6.get()})
    s->Clear();
  f.FightSkills = {};
  // Must follow the clearing, so that the effects are worked out without the old statuses and
  // skills.
  fighter_ops::RecalcFightEffects(f);
  const bool broughtPlayer = f.Kind == kKindPlayer && f.OwnerId != 0;
  // These leave at once, without the exit walk: fighters already in move type 7 or 8, players
  // brought by an owner, and anyone while 20 or more are placed. With 19 placed an ordinary
  // fighter still walks out.
  if (f.MoveType == 7 || f.MoveType == 8 || FightField->PlacedCount >= 20 || broughtPlayer) {
    FightField->LeaveFight(slot);
    return;
  }
  f.Leaving = 1;
  FightField->Attacks[slot]->Start(TAttack::kExit);
}

void TFightManage::ShowJoinRefusal(std::string_view Payload) {
  static const char* const kTexts[] = {"人數己滿無法參戰", "沒有武將位置,武將暫時無法出戰", "觀戰人數已滿",
                                       "戰鬥己經結束"};
  const uint8_t code = C::ByteAt(Payload, 1);
  // Codes 1..4 map to entries 0..3; any other code shows nothing.
  if (code >= 1 && code <= 4) Notice(kTexts[code - 1], 1000);
}

void TFightManage::SetFigureFightStates(std::string_view Payload) {
  if (Payload.size() < 1 || !HumManage) return;
  const std::string_view records = Payload.substr(1);
  // Records of 8 bytes: kind, id (1..4), slot (5..6), state (7). An incomplete last record is
  // skipped.
  for (size_t i = 0; i + 8 <= records.size(); i += 8) {
    const std::string_view r = records.substr(i, 8);
    const uint8_t kind = C::ByteAt(r, 0), state = C::ByteAt(r, 7);
    const uint16_t slot = C::U16At(r, 5);
    THuman* figure = nullptr;
    if (kind == 2) {
      const int32_t s = HumManage->FindHumanSlot(C::I32At(r, 1));
      if (s >= 1 && s <= THumManage::kPlayers) figure = HumManage->Players[static_cast<size_t>(s)].get();
      if (figure && state != 0) {
        // A player entering a fight stops where it stands: the route is emptied and the target
        // becomes its present position. Leaving (state 0) doesn't touch its walk.
        figure->RouteLength = figure->RouteIndex = 0;
        figure->TargetX = figure->MapX;
        figure->TargetY = figure->MapY;
      }
    } else if (kind == 6 && slot >= 1 && slot <= THumManage::kMapNpcs) {
      figure = HumManage->MapNpcs[slot];
    } else if (kind == 16 && slot >= 1 && slot <= THumManage::kForeign) {
      figure = HumManage->ForeignNpcs[slot].get();
    }
    if (figure) figure->FightState = state;
  }
}

void TFightManage::SetFightKind(std::string_view Payload) {
  if (!FightField || Payload.size() < 3) return;
  TFightField& field = *FightField;
  field.FightKind = C::ByteAt(Payload, 1);
  field.FightRule = C::ByteAt(Payload, 2);
  const uint8_t k = field.FightKind;
  const bool long_ = k == 2 || k == 4 || k == 7 || k == 8 || k == 9;
  // Kind 4 gives 30 seconds a turn, kind 3 gives 20. The longer kinds also stop auto play below.
  field.TurnSeconds = long_ ? 30 : 20;
  if (long_ && fs::AutoPlay.Running && fs::AutoPlay.Running()) fs::Call(fs::AutoPlay.Stop, uint8_t{8});
  const bool fighting = Player && Player->InFight != 0 && Player->InFight != kWatching;
  if (fighting && field.FightRule == 5) Notice("此場戰鬥禁止派出戰武將!!", 1200);
  // The capture hint is for this scene only, and no longer once the player owns the general it is
  // about.
  if (!Player || Player->SceneNumber != 10007 || Player->FindGeneralById(kDeserter)) return;
  const int quest = Player->FindQuestSlot(kCaptureQuest);
  if (quest != 0 && Player->QuestSlots[static_cast<size_t>(quest)].Counters[0] == 2)
    ShowTutorialHint("對逃兵展開攻擊，使血量降至一半以下，滑鼠左鍵點擊網羅之後，便可對逃兵進行捕捉。",
                     {kCaptureButton});
}

void TFightManage::UpdateMapNpcs(std::string_view Payload) {
  if (Payload.size() < 1 || !HumManage) return;
  const std::string_view records = Payload.substr(1);
  // Records of 13 bytes: slot (0), record byte (2), position (4 and 6), flag (8), hiding time in
  // ms (9). Byte 3 isn't read.
  for (size_t i = 0; i + 13 <= records.size(); i += 13) {
    const std::string_view r = records.substr(i, 13);
    const uint16_t slot = C::U16At(r, 0);
    TMapNpc* npc = slot >= 1 && slot <= THumManage::kMapNpcs ? HumManage->MapNpcs[slot] : nullptr;
    if (!npc) continue;
    if (npc->ClassByte == 11) npc->RecordByte = C::ByteAt(r, 2);
    npc->PlaceAt(C::U16At(r, 4), C::U16At(r, 6));
    const uint8_t flag = C::ByteAt(r, 8);
    // Only 0 and 1 are fight states here; a larger flag leaves the NPC's state alone.
    if (flag <= 1) npc->FightState = flag;
    const auto hideMs = static_cast<uint32_t>(C::I32At(r, 9));
    // A time of 0 means the NPC isn't hidden; otherwise it has already been moved to its new
    // position when it disappears.
    if (hideMs != 0) npc->HideForRespawn(hideMs);
  }
}

void TFightManage::FinishFight() {
  // The field goes and the pause is lifted before the early return, so both happen even without a
  // player or an item table.
  FreeField();
  fs::Call(fs::Shell.SetReceivePause, uint8_t{0});
  if (!Player || !FItem) return;
  const uint16_t item = Player->Equip[6].ItemId();
  const int32_t g = Player->FightingGeneralSlot;
  const TFollowNpc* general = g >= 1 && g <= 4 ? Player->General(g) : nullptr;
  // With an item of use type 28 in equipment slot 6, a fighting general left with 1 HP or less is
  // withdrawn and the server told by 19/2. A general with 2 HP stays.
  if (item != 0 && FItem->UseType(item) == 28 && general && general->HP <= 1) {
    Player->ClearFightingGeneral();
    if (FConnect) FConnect->SedMsg(19, 2);
  }
}

void TFightManage::FreeField() {
  if (!FightField) return;
  // Teardown runs while the global still points at the field; reset() clears the pointer before
  // the destructor runs, so code reached from there would find it null.
  FightField->Teardown();
  FightField.reset();
}
