/*
 * Turns a click on a map figure, or a slot handed in by the caller, into a fight request on the
 * connection. The click handlers fetch the figure from HumManage's click state, compare the cursor
 * mode where they depend on it, and run their refusals in order, so the first failing check
 * decides which message appears. What passes goes into TargetId and TargetSlot, which SendRequest
 * copies to the connection's fight stage just before it sends. Options, armies, camps and city
 * lines are asked through hooks, each call naming the answer to use when none is wired.
 */
#include <cstdlib>

#include "characters/CharacterSeams.h"
#include "characters/ForeignNpc.h"
#include "characters/GarNpc.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/Player.h"
#include "characters/SiegeSeams.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

// The fight requests a click on a map figure makes: each checks whether it applies here and now,
// refuses with a message or says nothing, and otherwise stages its target and sends one request.

namespace cs = character_seams;
namespace fs = fight_seams;

namespace {

constexpr uint8_t kNormal = 0, kPk = 1, kWatch = 3, kJoin = 4;

// The fallback 0 equals kNormal, so without a cursor hook the PK, watch and join handlers do
// nothing.
uint8_t ClickMode() {
  return cs::Ask(cs::HudHooks.CursorMode, uint8_t{0});
}

// Returns void, which lets a handler refuse and leave in one statement with "return Box(...)".
void Box(const char* Utf8, int32_t Ms) {
  if (NoticeBox) NoticeBox->ShowText(B5(Utf8), Ms, false, false);
}

void Notice(const char* Utf8) {
  if (MsgFlash) MsgFlash->AddMessage(B5(Utf8), 16, 0xFFFFFF, 0);
}

// Neither axis farther than Limit.
bool Within(const THuman& A, const THuman& B, int32_t Limit) {
  // The area is a square and the limit is inclusive: with 300, a figure 300 away on both axes is
  // within, one 301 away on a single axis is not.
  return std::abs(A.MapX - B.MapX) <= Limit && std::abs(A.MapY - B.MapY) <= Limit;
}

// State 4, the one Watching tests for, counts as fighting here too, so a click on a watcher can
// still lead to a watch or join request.
bool Fighting(const THuman& F) {
  return F.FightState != 0 && F.FightState != 255;
}

bool Watching(const THuman& F) {
  return F.FightState == 4;
}

// Without the scene table or the player no rule applies, so the callers go on rather than refuse.
bool SceneRule(uint8_t Mask) {
  return FSceneSet && Player && FSceneSet->HasRuleFlags(Player->SceneNumber, Mask);
}

uint8_t CityOf(uint8_t Kind) {
  return Player ? cs::Ask(cs::CityHooks.CityOfScene, uint8_t{0}, Player->MapNo, Kind) : 0;
}

uint8_t WarSide(const TBasePlayer& P) {
  return cs::Ask(cs::CityHooks.WarSideOf, uint8_t{0}, P.CityCamp, P.ArmyId);
}

bool OnPost() {
  return fs::Ask(fs::Requests.PostKind, uint8_t{0}) == 2;
}

bool NoPkMap() {
  return Player && (Player->MapNo == 10991 || Player->MapNo == 10994);
}

bool WarMap() {
  return Player && (Player->MapNo == 12180 || Player->MapNo == 12911);
}

// The other player in the clicked pick slot.
TPlayers* ClickedPlayer() {
  if (!HumManage || HumManage->ClickKind != kKindPlayer) return nullptr;
  const int32_t slot = HumManage->ClickSlot;
  // Slots count from 1. The entry itself may be empty, so callers must test the result for null.
  if (slot < 1 || slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[static_cast<size_t>(slot)].get();
}

THuman* ClickedNpc() {
  if (!HumManage || HumManage->ClickKind != kKindMapNpc) return nullptr;
  const int32_t slot = HumManage->ClickSlot;
  if (slot < 1 || slot > THumManage::kMapNpcs) return nullptr;
  return HumManage->MapNpcs[static_cast<size_t>(slot)];
}

// The party target of a clicked player: his leader in a party; false (refused) when that is the
// local player.
bool PartyTarget(const TPlayers& P, int32_t& Target) {
  // A PartyRole of 2 redirects the request to the leader: clicking player 500 whose leader is 700
  // targets 700, and is refused if 700 is the local player. A leader id of 0 passes through as
  // target 0, which is why callers test TargetId before sending.
  Target = P.Id;
  if (P.PartyRole != 2) return true;
  if (Player && P.TeamLeaderId == Player->Id) {
    Box("不能pk自己的隊員", 1000);
    return false;
  }
  Target = P.TeamLeaderId;
  return true;
}

// The checks every attack on a player starts with: not watching, not a god.
bool AttackablePlayer(const TPlayers& P) {
  if (Watching(P)) {
    Box("對方在觀戰中,無法PK", 1500);
    return false;
  }
  if (cs::IsGmBody(P.Id)) {
    Box("不能Pk天神", 1000);
    return false;
  }
  return true;
}

// Needs HumManage to exist; its caller has already got a player out of it through ClickedPlayer.
bool MapNpcPresent(int32_t Id) {
  for (int i = 1; i <= HumManage->MapNpcCount && i <= THumManage::kMapNpcs; ++i)
    if (HumManage->MapNpcs[static_cast<size_t>(i)] && HumManage->MapNpcs[static_cast<size_t>(i)]->Id == Id)
      return true;
  return false;
}

const THuman* Foreign(int32_t Slot) {
  if (!HumManage || Slot < 1 || Slot > HumManage->ForeignCount || Slot > THumManage::kForeign) return nullptr;
  return HumManage->ForeignNpcs[static_cast<size_t>(Slot)].get();
}

// Unlike PartyTarget, this takes the leader for any non-zero role and never refuses, since
// watching or joining is not an attack on the party.
int32_t LeaderOrSelf(const TPlayers& P) {
  return P.PartyRole != 0 && P.TeamLeaderId != 0 ? P.TeamLeaderId : P.Id;
}

}  // namespace

// TargetId and TargetSlot must be set before the call, and the stage must be filled before SedMsg,
// which is given only the two message numbers. TargetIndex keeps just the low byte of the slot:
// slot 300 becomes 44, while TargetPick is given the slot without that cut.
void TFightManage::SendRequest(uint8_t Sub, uint8_t Kind) {
  RequestKind = Kind;
  if (!FConnect) return;
  TFightStage& stage = FConnect->State.Fight;
  stage.RequestKind = Kind;
  stage.TargetId = TargetId;
  stage.TargetPick = TargetSlot;
  stage.TargetIndex = static_cast<uint8_t>(TargetSlot);
  FConnect->SedMsg(11, Sub);
}

void TFightManage::PkClickedNpc() {
  THuman* npc = ClickedNpc();
  if (ClickMode() != kPk || !npc || !Player) return;
  if (NoPkMap()) return Box("此地禁止PK武將", 1200);
  if (fs::Ask(fs::Requests.PracticeScene, false)) return Box("修行場景禁止PK", 1200);
  if (Player->OnNoPkMap()) return Box("禁止PK", 1200);
  if (CityOf(10) != 0 || WarMap()) return Box("此地禁止PK武將", 1500);
  if (SceneRule(1)) return Notice("此地禁止PK武將");
  // Ids outside 1 to 65535 become 0, which skips the table lookup and leaves the record empty, so
  // the flag test below cannot refuse them.
  const uint16_t number = npc->Id > 0 && npc->Id <= 65535 ? static_cast<uint16_t>(npc->Id) : 0;
  const std::string record = FNpc && number ? FNpc->GetRecord(number) : std::string();
  // The size is checked first because byte 42 may not exist. Bit value 2 forbids the fight: a byte
  // of 6 refuses, a byte of 5 does not.
  if (record.size() > 42 && (static_cast<uint8_t>(record[42]) & 2)) return Notice("禁止Pk該人物");
  TargetId = npc->Id;
  TargetSlot = static_cast<uint16_t>(HumManage->ClickSlot);
  SendRequest(2, 3);
}

void TFightManage::JoinNpcFight() {
  THuman* npc = ClickedNpc();
  if (ClickMode() != kJoin || !npc || !Fighting(*npc)) return;
  TargetId = npc->Id;
  TargetSlot = static_cast<uint16_t>(HumManage->ClickSlot);
  // Sent directly rather than through SendRequest, so RequestKind and the stage's TargetIndex keep
  // their earlier values.
  if (FConnect) {
    FConnect->State.Fight.TargetId = TargetId;
    FConnect->State.Fight.TargetPick = TargetSlot;
    FConnect->SedMsg(11, 3);
  }
}

void TFightManage::PkClickedPlayer() {
  TPlayers* p = ClickedPlayer();
  if (ClickMode() != kPk || !p || !Player) return;
  // City and army battles leave silently here. PkClickedCityPlayer demands a non-zero CityOf(3),
  // so with the same cursor mode the two handlers never both send.
  if (CityOf(3) != 0 || Player->ArmyBattleScene) return;
  // Cleared before the refusals so that an earlier target does not linger. The slot stays 0
  // because a player is named by id alone.
  TargetId = 0;
  TargetSlot = 0;
  if (!Within(*Player, *p, 300)) return Box("距離太遠", 1500);
  if (Watching(*p)) return Box("對方在觀戰中,無法PK", 1500);
  if (cs::IsGmBody(p->Id)) return Box("不能Pk天神", 1000);
  // An unwired switch counts as on.
  if (!fs::Ask(fs::Requests.PkSwitchOn, true)) return Box("PK 開關關閉無法 PK 玩家", 1000);
  if (p->ItemStallOpen || p->GeneralStallOpen) return Box("不可對擺攤者進行PK", 1000);
  if (NoPkMap() || Player->OnNoPkMap()) return Box("此地禁止PK玩家", 1200);
  if (fs::Ask(fs::Requests.PracticeScene, false)) return Box("修行場景禁止PK", 1200);
  if (CityOf(10) != 0 || WarMap()) return Box("此地禁止PK玩家", 1500);
  if (SceneRule(2)) return Notice("此地禁止PK玩家");
  static constexpr uint16_t kTrainingMaps[] = {11423, 12412, 15434, 55001, 11401, 14424, 12402};
  const uint8_t group = THuman::SpriteRowAction(p->SpriteRow);
  // All three conditions must hold together: one of these maps, sprite group 46 for the clicked
  // player, and NPC 15166 among the loaded map NPCs.
  for (const uint16_t map : kTrainingMaps)
    if (Player->MapNo == map && group == 46 && MapNpcPresent(15166)) return Box("修行場景禁止PK", 1200);
  int32_t target = 0;
  if (!PartyTarget(*p, target)) return;
  TargetId = target;
  if (Player->IsGathering() || p->IsGathering()) return Box("採集時不能PK", 1000);
  if (TargetId != 0) SendRequest(2, 2);
}

void TFightManage::WatchClickedFight() {
  TPlayers* p = ClickedPlayer();
  if (ClickMode() != kWatch || !p || !Fighting(*p) || !Player) return;
  // Any non-zero post record blocks watching, but only in an army battle; the OnPost checks
  // elsewhere react to the value 2 alone.
  if (Player->ArmyBattleScene && fs::Ask(fs::Requests.PostKind, uint8_t{0}) != 0)
    return Box("駐紮據點時不可觀戰!", 2000);
  TargetId = LeaderOrSelf(*p);
  TargetSlot = 0;
  SendRequest(2, 4);
}

void TFightManage::JoinClickedFight() {
  TPlayers* p = ClickedPlayer();
  if (ClickMode() != kJoin || !p || !Fighting(*p) || !Player) return;
  if (!Within(*Player, *p, 300)) return Box("距離太遠", 1500);
  TargetId = LeaderOrSelf(*p);
  if (SceneRule(4)) return Notice("此地禁止參戰");
  if (const uint8_t city = CityOf(3); city != 0) {
    const auto beyond = [city](int32_t line) {
      return cs::Ask(cs::CityHooks.BeyondLine, false, Player->MapX, Player->MapY, int32_t{city}, line);
    };
    const uint8_t side = WarSide(*Player);
    if ((side == 1 && !beyond(3)) || (side == 2 && beyond(1))) return Box("在準備區內,不可以參戰", 2000);
  }
  if (OnPost()) return Box("駐守前哨站,不可參戰", 2000);
  TargetSlot = 0;
  SendRequest(2, 5);
}

void TFightManage::AttackClickedCityRival() {
  TPlayers* p = ClickedPlayer();
  if (ClickMode() != kNormal || !p || !Player || Player->WarCityNo == 0) return;
  if (!AttackablePlayer(*p)) return;
  int32_t target = 0;
  if (!PartyTarget(*p, target)) return;
  TargetId = target;
  if (WarSide(*p) == WarSide(*Player)) return Box("不可對同一方的玩家進行攻擊！", 1000);
  // Out of reach is ignored without a message, and the reach is 150 rather than the 300 of the PK
  // handlers.
  if (!Within(*Player, *p, 150)) return;
  TargetSlot = 0;
  if (TargetId != 0) SendRequest(8, 9);
}

void TFightManage::PkClickedCityPlayer() {
  TPlayers* p = ClickedPlayer();
  const uint8_t city = CityOf(3);
  if (ClickMode() != kPk || !p || !Player || city == 0) return;
  if (!AttackablePlayer(*p)) return;
  int32_t target = 0;
  if (!PartyTarget(*p, target)) return;
  TargetId = target;
  if (!Within(*Player, *p, 300)) return Box("距離太遠", 1500);
  const uint8_t side = WarSide(*Player);
  // Kind 9 goes out against the other side and kind 14 against the own side. Only the own-side
  // case needs both players out of the preparation area.
  uint8_t kind = 9;
  if (WarSide(*p) == side) {
    kind = 14;
    const auto ready = [city, side](const THuman& h) {
      const auto beyond = [&](int32_t line) {
        return cs::Ask(cs::CityHooks.BeyondLine, false, h.MapX, h.MapY, int32_t{city}, line);
      };
      // Both figures are tested with the local player's side, which is valid because this branch
      // runs only when the sides are equal. A side other than 1 or 2 is always ready.
      return side == 1 ? beyond(3) : !(side == 2 && beyond(1));
    };
    if (!ready(*p)) return Box("不能PK在準備區的玩家", 2000);
    if (!ready(*Player)) return Box("在準備區內,不可以PK", 2000);
  }
  TargetSlot = 0;
  if (TargetId != 0) SendRequest(8, kind);
}

void TFightManage::AttackClickedOrganRival() {
  TPlayers* p = ClickedPlayer();
  if (ClickMode() != kNormal || !p || !Player || !Player->ArmyBattleScene) return;
  const uint8_t own = cs::Ask(cs::SiegeHooks.SideOfArmy, uint8_t{0}, Player->ArmyId);
  // An army without a side in this battle cannot attack, so 0 ends the handler before any message.
  if (own == 0 || !AttackablePlayer(*p)) return;
  int32_t target = 0;
  if (!PartyTarget(*p, target)) return;
  TargetId = target;
  if (cs::Ask(cs::SiegeHooks.SideOfArmy, uint8_t{0}, p->ArmyId) == own) return;
  if (!Within(*Player, *p, 300)) return Box("距離太遠", 1500);
  TargetSlot = 0;
  if (TargetId != 0) SendRequest(10, 21);
}

void TFightManage::AttackClickedArmyPlayer() {
  TPlayers* p = ClickedPlayer();
  if (!p || !Player || !Player->ArmyBattleScene) return;
  if (!AttackablePlayer(*p)) return;
  int32_t target = 0;
  if (!PartyTarget(*p, target)) return;
  TargetId = target;
  // The fallback is 1, allied, so nothing is sent while the relation is unknown. The cursor mode
  // is not consulted in this handler.
  if (fs::Ask(fs::Requests.ArmyRelation, uint8_t{1}, p->ArmyId) == 1) return;
  if (!Within(*Player, *p, 300)) return Box("距離太遠", 1500);
  TargetSlot = 0;
  if (TargetId != 0) SendRequest(10, 21);
}

void TFightManage::AttackClickedCampRival() {
  TPlayers* p = ClickedPlayer();
  if (ClickMode() != kNormal || !p || !Player) return;
  const uint8_t own = fs::Ask(fs::Requests.CampOf, uint8_t{0}, Player->Id);
  const uint8_t theirs = fs::Ask(fs::Requests.CampOf, uint8_t{0}, p->Id);
  // Both players need a camp and the camps must differ; an unwired hook answers 0 for both and
  // ends here.
  if (own == 0 || theirs == 0 || own == theirs) return;
  if (Watching(*p)) return Box("對方在觀戰中,無法PK", 1500);
  if (cs::IsGmBody(p->Id)) return Box("不能Pk天神", 1000);
  if (fs::Ask(fs::Requests.TableGameRunning, false)) return Box("參加自摸棋中，無法使用此功能。", 1200);
  int32_t target = 0;
  if (!PartyTarget(*p, target)) return;
  TargetId = target;
  if (!Within(*Player, *p, 200)) return;
  TargetSlot = 0;
  if (TargetId != 0) SendRequest(11, 26);
}

// Stages a figure given by slot. A Reach of 0 skips the distance check, and a refusal leaves the
// previous target untouched.
bool TFightManage::TargetFigure(const THuman* Figure, int32_t Slot, int32_t Reach) {
  if (!Figure || !Player) return false;
  if (Reach > 0 && !Within(*Player, *Figure, Reach)) return false;
  TargetId = Figure->Id;
  TargetSlot = static_cast<uint16_t>(Slot);
  return true;
}

void TFightManage::AttackCityWarTarget(int32_t Slot) {
  if (TargetFigure(HumManage ? HumManage->Engine(Slot) : nullptr, Slot, 150)) SendRequest(8, 10);
}

void TFightManage::JoinPostFight(int32_t Slot) {
  // The figure is looked up before the post check, so an empty slot stays silent instead of
  // showing a message.
  if (!HumManage || !HumManage->Engine(Slot)) return;
  if (OnPost()) return Box("駐守前哨站,不可參戰", 2000);
  if (TargetFigure(HumManage->Engine(Slot), Slot, 0)) SendRequest(8, 11);
}

void TFightManage::WatchPostFight(int32_t Slot) {
  if (!HumManage || !HumManage->Engine(Slot)) return;
  if (OnPost()) return Box("駐守在前哨站,不可觀戰", 2000);
  if (TargetFigure(HumManage->Engine(Slot), Slot, 0)) SendRequest(8, 12);
}

void TFightManage::WatchSpecialFight(int32_t Slot) {
  if (!HumManage || !Foreign(Slot)) return;
  if (OnPost()) return Box("駐守在前哨站,不可觀戰", 2000);
  if (TargetFigure(Foreign(Slot), Slot, 0)) SendRequest(8, 18);
}

void TFightManage::JoinSpecialFight(int32_t Slot) {
  if (!HumManage || !Foreign(Slot)) return;
  if (OnPost()) return Box("駐守前哨站,不可參戰", 2000);
  if (TargetFigure(Foreign(Slot), Slot, 0)) SendRequest(8, 19);
}

void TFightManage::AttackOrganGarNpc(int32_t Slot) {
  if (TargetFigure(HumManage ? HumManage->Engine(Slot) : nullptr, Slot, 300)) SendRequest(10, 22);
}

void TFightManage::AttackCampGarNpc(int32_t Slot) {
  if (TargetFigure(HumManage ? HumManage->Engine(Slot) : nullptr, Slot, 200)) SendRequest(11, 27);
}

// Unlike the other slot handlers, this sends even when no figure is found, with id 0 and the slot.
void TFightManage::RequestCampPost(int32_t Slot) {
  const THuman* post = HumManage ? HumManage->Engine(Slot) : nullptr;
  TargetId = post ? post->Id : 0;
  TargetSlot = static_cast<uint16_t>(Slot);
  SendRequest(11, 28);
}
