/*
 * Sets up the army battlefield's posts from the server's list and handles clicks on them and right
 * clicks on figures. RevOrganPosts fills the Engines table, and the click methods look their post
 * up by ClickSlot. The cursor mode separates the two post handlers: mode 1 is for attacking, mode
 * 0 leads to the garrison questions. The click methods check the conditions and then hand over to
 * hooks or to the player's confirm methods.
 */
#include <cstdlib>
#include <memory>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/SiegeQuestions.h"
#include "characters/SiegeSeams.h"
#include "characters/WorldPayload.h"
#include "map/Map.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoTally.h"
#include "widgets/fMouse.h"

namespace cs = character_seams;
using siege_questions::Box;

namespace {

constexpr uint16_t kArmyBattleScene = 47103;
// Post slots 1..5 stand at these ground objects of the battlefield.
constexpr int32_t kPostObjects[6] = {0, 31, 32, 35, 33, 34};

uint8_t SideOfArmy(int32_t Army) {
  return cs::Ask(cs::SiegeHooks.SideOfArmy, uint8_t{0}, Army);
}

// A square test: 300 on both axes at once still passes, 301 on either one fails.
bool InReach(const THuman& A, const THuman& B) {
  return std::abs(A.MapX - B.MapX) <= 300 && std::abs(A.MapY - B.MapY) <= 300;
}

}  // namespace

// Records start at byte 2: slot (1 byte), NPC number (4), HP (2), army id (4), x (4), y (4) and
// name length (1), 20 bytes in all, then the name. A 6-byte name puts the next record at 2 + 20 +
// 6 = 28.
void THumManage::RevOrganPosts(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  TMemoTally memo("41/52");
  const int32_t objects = Map ? Map->GroundObjectCount() : 0;
  size_t at = 2;
  while (m.Has(at, 20)) {
    const uint8_t slot = m.U8(at);
    const uint8_t nameLength = m.U8(at + 19);
    if (!m.Has(at + 20, nameLength)) {
      memo.Add("41/52: post record cut short at " + std::to_string(at));
      break;
    }
    const size_t next = at + 20 + nameLength;
    if (slot < 1 || slot > kEngines) {
      memo.Add("41/52: post slot " + std::to_string(slot) + " dropped");
      at = next;
      continue;
    }
    auto& entry = Engines[slot];
    ForgetWreck(slot);
    // The pick index moves with the map's object count: slot 3 on a map of 40 objects gets 3 + 40
    // + 1904 = 1947.
    entry = std::make_unique<TGarNpc>(slot + objects + 1904);
    TGarNpc& g = *entry;
    g.LoadNpcLook(static_cast<uint16_t>(m.I32(at + 1)));
    g.HP = m.U16(at + 5);
    g.EngineArmyId = static_cast<int32_t>(m.U32(at + 7));
    g.PlaceAt(m.I32(at + 11), m.I32(at + 15));
    g.EngineName = std::string(m.From(at + 20).substr(0, nameLength));
    g.Blinking = 0;
    g.Occupied = false;
    g.SpriteRow = 13;
    g.EngineIndex = slot;
    const bool second = SideOfArmy(g.EngineArmyId) == 2;
    g.NameColour = second ? 2 : 1;
    g.BodyId = second ? 743 : 745;
    for (auto& d : g.DyeDigits) d = 4;
    // Slot 3 stands at object 35, so its picture is changed only on a map of at least 35 objects.
    if (slot <= 5 && kPostObjects[slot] <= objects)
      cs::Call(cs::SiegeHooks.GroundObjectPicture, kPostObjects[slot],
               std::string(second ? "54000304" : "54000306"));
    g.SetKindFromBody();
    g.UpdateState();
    at = next;
  }
  RecountEngines();
}

// Seat and post must agree: the figure links to the post and the post names it as its garrison.
// Posts of a movable kind do not count.
bool THumManage::GarrisonedOnPost(const THuman& Figure) const {
  if (!Figure.Seated || !Figure.SeatLink) return false;
  const TGarNpc* post = Engine(Figure.SeatLink->Engine);
  return post && post->Occupied && post->GarrisonId == Figure.Id && !TGarNpc::IsMovableKind(post->EngineKind);
}

void THumManage::ClickOrganPost() {
  if (siege_questions::CursorMode() != 1 || !Player) return;
  TGarNpc* g = Engine(ClickSlot);
  if (!g || Player->SceneNumber != kArmyBattleScene) return;
  const bool ours = SideOfArmy(g->EngineArmyId) == SideOfArmy(Player->ArmyId);
  if (!g->InFight() && ours) return;
  // Side 1 may join a fight under way but not start one.
  if (Player->BattleSide == 1 && !g->InFight()) {
    Box("盟軍不可主動攻擊據點");
    return;
  }
  if (!InReach(*g, *Player)) {
    Box("距離太遠");
    return;
  }
  if (g->Occupied && g->GarrisonId != 0) {
    TBasePlayer* holder = PlayerById(g->GarrisonId);
    if (!holder) return;
    const int32_t pick = holder == Player.get() ? 0 : FindHumanSlot(g->GarrisonId);
    SetHoverPick(pick);
    SetClickPick(pick);
    cs::Call(cs::FightHooks.AttackClickedOrganRival);
  } else {
    cs::Call(cs::SiegeHooks.AttackOrganGarNpc, ClickSlot);
  }
}

void THumManage::ClickGarrisonPost() {
  if (siege_questions::CursorMode() != 0 || !Player) return;
  TGarNpc* g = Engine(ClickSlot);
  if (!g || Player->SceneNumber != kArmyBattleScene) return;
  // Too far off, the player walks to the mouse point instead of being told so, unlike in
  // ClickOrganPost.
  if (!InReach(*g, *Player)) {
    Player->WalkToMouse();
    return;
  }
  if (Player->ArmyId == 0) return;
  if (Player->BattleSide == 1) {
    Box("盟軍不可主動可駐守據點");
    return;
  }
  if (!Player->Idle) {
    Box("移動中不可駐守");
    return;
  }
  const auto ask = [g](const char* text, void (TPlayer::*ok)()) { siege_questions::Ask(g, text, ok); };
  if (g->Occupied) {
    // Only a player seated at this very post is asked about leaving; another player's click on a
    // held post does nothing.
    if (Player->SeatLink && Player->SeatLink->Engine == ClickSlot)
      ask("是否要取消駐紮?", &TPlayer::ConfirmLeaveGarrison);
  } else if (Player->Seated && g->EngineArmyId == Player->ArmyId) {
    Box("不可重複駐紮!");
  } else if (g->InFight()) {
    cs::Call(cs::SiegeHooks.AttackOrganGarNpc, ClickSlot);
  } else if (g->EngineArmyId == Player->ArmyId) {
    ask("是否要駐紮?", &TPlayer::ConfirmGarrison);
  }
}

void THumManage::RightClickHovered() {
  if (!cs::Ask(cs::ShellHooks.InWorld, false)) return;
  // Done before the hover test, so a right click on empty ground also drops the earlier marks.
  ClearClickMarks();
  if (!HoverValid) return;
  SetClickPick(HoverPick);
  THuman* f = FigureAt(ClickPick);
  if (!f) return;
  f->Clicked = 1;
  if (fMouse) fMouse->Pressed = false;
  if (Player) Player->SetMoveLock(0);
  if (ClickKind == kKindPlayer && Player) {
    const auto& other = static_cast<const TPlayers&>(*f);
    // In the army battle scene a player of the other side gets no menu unless its FightState is
    // 1..3.
    const bool rivals = Player->ArmyBattleScene && SideOfArmy(other.ArmyId) != SideOfArmy(Player->ArmyId);
    const bool fighting = other.FightState >= 1 && other.FightState <= 3;
    if (!rivals || fighting) cs::Call(cs::SiegeHooks.ShowPlayerMenu);
  } else if (ClickKind == kKindMapNpc && Player) {
    if (cs::IsGmBody(Player->Id)) return;
    if (InReach(*f, *Player))
      cs::Call(cs::SiegeHooks.ShowNpcMenu);
    else
      Box("距離太遠");
  }
}
