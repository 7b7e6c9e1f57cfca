/*
 * Runs the camp battle's side of THumManage: messages place the engines, set the players' sides
 * and bring notices, and clicks on engines lead to stationing, watching or attacking. The click
 * methods work on ClickSlot, and an engine whose CampEngineSide is 0 is ignored by them. Three of
 * them also look at the cursor mode: 0 stations, 1 attacks and 3 watches.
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

namespace cs = character_seams;
using siege_questions::Box;
using siege_questions::CursorMode;

namespace {

// The battlefield's notice for a kind, its detail and the local player's side; null for none.
const char* NoticeText(uint8_t Kind, uint8_t Detail, uint8_t Side) {
  switch (Kind) {
    case 1:
      return "糧倉已被攻破，請防守方趕緊保護好剩下的糧倉，攻擊方繼續努力加緊攻擊剩下的糧倉";
    case 2:
    case 6:
      // Both kinds share this text. Kind 2 then returns its own texts for details 1 and 2, so the
      // later lines for these details serve kind 6 only.
      if (Detail == 3) return "戰鬥時間只剩下五分鐘，請雙方再加緊努力！";
      if (Kind == 2 && Detail == 1)
        return "戰鬥時間只剩下一分鐘，請攻方再加緊努力糧倉攻下，請守方努力撐過這一分鐘！";
      if (Kind == 2 && Detail == 2)
        return "戰鬥時間只剩下三分鐘，請攻方努力將糧倉攻下，請守方努力保護好糧倉！";
      if (Detail == 1) return "戰鬥時間只剩下一分鐘，請攻方再加緊努力將神粽打下，請守方努力撐過這一分鐘！";
      if (Detail == 2) return "戰鬥時間只剩下三分鐘，請攻方努力將神粽打爆，請守方努力保護好神粽！";
      return nullptr;
    case 3:
    case 4: {
      // Kind 3 is the attackers' win; kind 4 reads it from the other side.
      const bool burnt = (Kind == 3) == (Side == 1);
      // A player on neither side gets no notice; without this test the comparison above would
      // treat side 0 like side 2.
      if (Side != 1 && Side != 2) return nullptr;
      return burnt ? "在曹軍努力攻擊下，成功地燒掉了袁軍的糧倉" : "在袁軍努力防守下，成功地守住了袁軍的糧倉";
    }
    case 5:
      return "神粽已被攻破，請防守方趕緊保護好剩下的神粽，攻擊方繼續努力加緊攻擊剩下的神粽";
    case 7:
    case 8: {
      const bool taken = (Kind == 7) == (Side == 1);
      if (Side != 1 && Side != 2) return nullptr;
      return taken ? "在法海軍努力攻擊下，成功地奪取了屈原軍的神粽"
                   : "在屈原軍努力防守下，成功地守住了屈原軍的神粽";
    }
    default:
      return nullptr;
  }
}

}  // namespace

void THumManage::PlaceCampEngines(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  TMemoTally memo("92/8");
  const int32_t count = m.I32(2);
  const int32_t objects = Map ? Map->GroundObjectCount() : 0;
  size_t at = 6;
  int32_t n = 0;
  // Records are 17 bytes: slot, look, x and y as i32, then the side byte. The loop ends at the
  // count or at the last whole record, whichever comes first, so a count of 5 with three records
  // places three and is noted below.
  for (; n < count && m.Has(at, 17); ++n, at += 17) {
    const int32_t slot = m.I32(at);
    // A bad slot drops only its own record, as the loop header still steps to the next one.
    if (slot < 1 || slot > kEngines) {
      memo.Add("92/8: engine slot " + std::to_string(slot) + " dropped");
      continue;
    }
    auto& entry = Engines[static_cast<size_t>(slot)];
    ForgetWreck(slot);
    // The number is shifted by the map's ground objects: slot 3 with 20 objects gives 1927.
    entry = std::make_unique<TGarNpc>(slot + 1904 + objects);
    TGarNpc& g = *entry;
    g.LoadNpcLook(static_cast<uint16_t>(m.I32(at + 4)));
    g.EngineIndex = slot;
    g.PlaceAt(m.I32(at + 8) + 11, m.I32(at + 12) + 15);
    g.CampEngineSide = m.U8(at + 16);
    g.Blinking = 0;
    g.Occupied = false;
    g.SetKindFromBody();
    g.SpriteRow = 13;
    g.NameColour = g.CampEngineSide == 2 ? 1 : 2;
  }
  if (n < count)
    memo.Add("92/8: " + std::to_string(count) + " records counted, " + std::to_string(n) + " sent");
  RecountEngines();
}

void THumManage::SetCampSides(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint16_t count = m.U16(2);
  // Records are 5 bytes, an i32 id and a side byte; an unknown id is skipped without losing the
  // position.
  size_t at = 4;
  for (uint16_t n = 0; n < count && m.Has(at, 5); ++n, at += 5)
    if (TBasePlayer* p = PlayerById(m.I32(at))) p->Side = m.U8(at + 4);
}

void THumManage::OnCampBattleNotice(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t kind = m.U8(2);
  // The detail byte may be absent and then counts as 0.
  const uint8_t detail = m.Has(3, 1) ? m.U8(3) : 0;
  if (const char* text = NoticeText(kind, detail, Player ? Player->Side : 0))
    cs::Call(cs::SiegeHooks.ChatNotice, B5(text));
}

void THumManage::ClickCampPost() {
  if (CursorMode() != 0 || !Player) return;
  TGarNpc* g = Engine(ClickSlot);
  if (!g || g->CampEngineSide == 0) return;
  // The distance is tested per axis, so exactly 300 still counts as near. Further away, the click
  // becomes a walk.
  if (std::abs(g->MapX - Player->MapX) > 300 || std::abs(g->MapY - Player->MapY) > 300) {
    Player->WalkToMouse();
    return;
  }
  if (Player->Side != 2) return;
  if (!Player->Idle) {
    Box("移動中不可駐守");
    return;
  }
  const auto ask = [g](const char* text, void (TPlayer::*ok)()) { siege_questions::Ask(g, text, ok); };
  // On an occupied engine only the player stationed at this very engine is asked, to leave it; for
  // others the click does nothing.
  if (g->Occupied) {
    if (Player->Seated && Player->SeatLink && Player->SeatLink->Engine == ClickSlot)
      ask("是否要取消駐紮?", &TPlayer::ConfirmLeaveStation);
  } else if (Player->Seated) {
    Box("不可重複駐紮!");
  } else if (g->InFight()) {
    cs::Call(cs::SiegeHooks.AttackCampGarNpc, ClickSlot);
  } else {
    ask("是否要駐紮?", &TPlayer::ConfirmStation);
  }
}

void THumManage::WatchClickedEngineFight() {
  if (CursorMode() != 3 || !Player) return;
  TGarNpc* g = Engine(ClickSlot);
  if (!g || g->CampEngineSide == 0 || !g->InFight()) return;
  if (std::abs(g->MapX - Player->MapX) <= 250 && std::abs(g->MapY - Player->MapY) <= 250)
    cs::Call(cs::SiegeHooks.WatchGarNpcFight, ClickSlot);
  else
    Box("距離太遠");
}

void THumManage::ClickedEngineInFight() {
  const TGarNpc* g = Engine(ClickSlot);
  if (g && g->CampEngineSide != 0 && g->InFight()) cs::Call(cs::SiegeHooks.GarNpcHook, ClickSlot);
}

void THumManage::AttackClickedEngine() {
  if (CursorMode() != 1 || !Player) return;
  TGarNpc* g = Engine(ClickSlot);
  if (!g || g->CampEngineSide == 0 || g->InFight()) return;
  if (Player->Side != 1 || Player->TransformId == 0) return;
  // The engine's map position is rebuilt from its screen position and the view: 400 on screen with
  // ViewX 600 gives 1000.
  const int32_t ex = g->ScreenX + (Map ? Map->ViewX : 0), ey = g->ScreenY + (Map ? Map->ViewY : 0);
  if (std::abs(ex - Player->MapX) > 200 || std::abs(ey - Player->MapY) > 200) {
    Box("距離太遠");
    return;
  }
  // An empty engine is attacked itself. An occupied one is defended by its garrison, so that
  // player becomes the click pick first, because the fight hook is given no slot. An unknown
  // garrison gives slot 0 and nothing happens.
  if (!g->Occupied) {
    cs::Call(cs::SiegeHooks.AttackCampGarNpc, ClickSlot);
  } else if (const int32_t slot = FindHumanSlot(g->GarrisonId); slot != 0) {
    SetClickPick(slot);
    cs::Call(cs::FightHooks.AttackClickedCampRival);
  }
}
