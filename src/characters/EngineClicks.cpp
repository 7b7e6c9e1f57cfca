/*
 * Turns clicks on siege engines into questions, notices, walking or requests, depending on the
 * cursor mode. ClickSlot names the engine for all the handlers, and the checks run in order, the
 * first that applies ending the click. A confirmed question runs one of the TPlayer requests,
 * which records 1 for taking a place or 2 for leaving it in SiegeRideRequest and sends a city
 * request. The seat itself does not change here.
 */
#include <cstdlib>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/SiegeQuestions.h"
#include "characters/SiegeSeams.h"
#include "runtime/Big5Text.h"

namespace cs = character_seams;
using siege_questions::Ask;
using siege_questions::Box;
using siege_questions::CursorMode;

namespace {

enum : uint8_t { kNormalCursor = 0, kAttackCursor = 1, kWatchCursor = 3, kJoinCursor = 4 };

// Each axis is tested alone, so the reach is a square: with 250, a figure 250 away on both axes
// passes although it is about 354 away in a straight line.
bool Within(const THuman& A, const THuman& B, int32_t Reach) {
  return std::abs(A.MapX - B.MapX) <= Reach && std::abs(A.MapY - B.MapY) <= Reach;
}

uint8_t WarSide(uint8_t Camp, int32_t Army) {
  return cs::Ask(cs::CityHooks.WarSideOf, uint8_t{0}, Camp, Army);
}

bool MaySeatOnEngines() {
  // Rank 5 or rank 0 can still qualify by contribution, 20000 passing and 19999 not. With both
  // hooks empty the answers are 0 and the player is refused.
  const uint8_t rank = cs::Ask(cs::SiegeHooks.ArmyRank, uint8_t{0});
  return (rank >= 1 && rank <= 4) || cs::Ask(cs::SiegeHooks.ArmyContribution, int32_t{0}) >= 20000;
}

// A gate: defenders pass through it unless they hold a post.
void AskToEnterGate() {
  // A player on a fixed post gets no question, while one riding a movable engine is still asked.
  if (Player->Seated && Player->SeatLink && !TGarNpc::IsMovableKind(Player->SeatLink->SeatKind)) return;
  Ask(Player.get(), "是否要進入?", &TPlayer::RequestBoard);
}

}  // namespace

// The slot is read from ClickSlot when this runs, so ClickSlot must still name the engine that was
// asked about.
void TPlayer::RequestBoard() {
  EndPose();
  SiegeRideRequest = 1;
  cs::Call(cs::SiegeHooks.SendCityRequest, uint8_t{3},
           static_cast<uint8_t>(HumManage ? HumManage->ClickSlot : 0));
}

void TPlayer::RequestLeaveSeat() {
  SiegeRideRequest = 2;
  cs::Call(cs::SiegeHooks.SendCityRequest, uint8_t{4}, uint8_t{0});
}

void TPlayer::ConfirmStation() {
  EndPose();
  SiegeRideRequest = 1;
  cs::Call(cs::SiegeHooks.SendCityRequest, uint8_t{6},
           static_cast<uint8_t>(HumManage ? HumManage->ClickSlot : 0));
}

void TPlayer::ConfirmLeaveStation() {
  SiegeRideRequest = 2;
  cs::Call(cs::SiegeHooks.SendCityRequest, uint8_t{7}, uint8_t{0});
}

void TPlayer::ConfirmGarrison() {
  EndPose();
  SiegeRideRequest = 1;
  cs::Call(cs::SiegeHooks.SendCityRequest, uint8_t{1},
           static_cast<uint8_t>(HumManage ? HumManage->ClickSlot : 0));
}

void TPlayer::ConfirmLeaveGarrison() {
  SiegeRideRequest = 2;
  cs::Call(cs::SiegeHooks.SendCityRequest, uint8_t{2}, uint8_t{0});
}

void THumManage::ClickEngine() {
  if (CursorMode() != kNormalCursor || !Player) return;
  TGarNpc* g = Engine(ClickSlot);
  if (!g || Player->CityWarOut || Player->WarCityNo == 0) return;
  const uint8_t kind = g->EngineKind;
  if (kind == 6 || kind == 8 || kind == 12 || kind == 13) return;
  if (g->EngineState == TGarNpc::kWreck) {
    Player->WalkToMouse();
    return;
  }
  const bool movable = TGarNpc::IsMovableKind(kind);
  if (g->Occupied) {
    // An occupied engine offers leaving only to the player who sits on it. For others the click
    // becomes an attack on the garrisoned player, who must be set as the click pick first because
    // the fight hook takes its target from there.
    if (Player->Seated && Player->SeatLink && Player->SeatLink->Engine == ClickSlot) {
      Ask(nullptr, movable ? "是否要離開?" : "是否要取消駐紮?", &TPlayer::RequestLeaveSeat);
    } else if (const int32_t slot = FindHumanSlot(g->GarrisonId); slot != 0) {
      SetClickPick(slot);
      cs::Call(cs::FightHooks.AttackClickedCityRival);
    }
    return;
  }
  // Distance matters here only for the own army's engines; a foreign one goes on to the side
  // checks from any range.
  const bool ownArmy = g->EngineArmyId == Player->ArmyId;
  if (ownArmy && !Within(*g, *Player, 250)) {
    Player->WalkToMouse();
    return;
  }
  if (ownArmy && Player->Seated) {
    Box("不可重複駐紮!");
    return;
  }
  const uint8_t side = WarSide(Player->CityCamp, Player->ArmyId);
  // Defenders reach the gate question before the army check below, so a gate of an allied army
  // opens to them too.
  if (side == 1 && kind == 10) {
    AskToEnterGate();
    return;
  }
  if (side == WarSide(g->EngineSide, g->EngineArmyId) && !ownArmy) {
    Box("非本團器械不可使用!");
    return;
  }
  if (g->InFight()) {
    Box("該器械正在交戰中");
    return;
  }
  if (g->Blinking) return;
  // This branch returns before the rank check, so defenders man their own army's kind 11 without
  // rank or contribution.
  if (side == 1 && ownArmy && kind >= 10 && kind <= 13) {
    if (kind == 11) {
      if (Player->Seated)
        Box("不可重複駐紮!");
      else
        Ask(g, "是否要駐紮?", &TPlayer::RequestBoard);
    }
    return;
  }
  // What is left here is an idle engine of another side; attacking it takes the attack cursor and
  // AttackEngineAt.
  if (!ownArmy) return;
  if (!MaySeatOnEngines()) {
    cs::Call(cs::SiegeHooks.RisingNotice, B5("權限不足，無法使用攻城器械！"));
    return;
  }
  Ask(g, movable ? "是否要乘坐?" : "是否要駐紮?", &TPlayer::RequestBoard);
}

void THumManage::JoinEngineFightAt() {
  if (CursorMode() != kJoinCursor || !Player || Player->WarCityNo == 0) return;
  TGarNpc* g = Engine(ClickSlot);
  if (!g || !g->InFight()) return;
  if (Within(*g, *Player, 250))
    cs::Call(cs::SiegeHooks.JoinEngineFight, ClickSlot);
  else
    Box("距離太遠");
}

void THumManage::WatchEngineFightAt() {
  if (CursorMode() != kWatchCursor || !Player || Player->WarCityNo == 0) return;
  TGarNpc* g = Engine(ClickSlot);
  if (g && g->InFight()) cs::Call(cs::SiegeHooks.WatchEngineFight, ClickSlot);
}

void THumManage::AttackEngineAt() {
  if (CursorMode() != kAttackCursor || !Player || Player->WarCityNo == 0) return;
  TGarNpc* g = Engine(ClickSlot);
  if (!g || g->InFight()) return;
  // Equal sides end the attack, including two sides of 0 when WarSideOf is unwired.
  if (WarSide(g->EngineSide, g->EngineArmyId) == WarSide(Player->CityCamp, Player->ArmyId)) return;
  if (Within(*g, *Player, 250))
    cs::Call(cs::SiegeHooks.AttackEngine, ClickSlot);
  else
    Box("距離太遠");
}
