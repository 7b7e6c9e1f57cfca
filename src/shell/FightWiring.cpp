/*
 * Connects the fight code to the rest of the client by filling a route table and several global
 * hook tables with small callbacks. Server messages are routed to FightManage or FightField,
 * clicks on map figures go to FightManage's requests, and the command bar's choices go to the
 * field's acting fighter. In return the fight gets access to pausing, transitions and music. The
 * callbacks look up the global objects on each call instead of capturing them, so wiring may run
 * before a fight exists, and a missing object makes a callback do nothing or return a neutral
 * value. WireFight installs all of it.
 */
#include "shell/FightWiring.h"

#include "army/OrganBattleManage.h"
#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "characters/RosterSeams.h"
#include "characters/SiegeSeams.h"
#include "characters/WorldPlayerSeams.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "hud/SM_SysTemBar.h"
#include "hud/SkillChoosers.h"
#include "items/ItemSeams.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/MainInputHooks.h"
#include "shell/Ogg.h"
#include "shell/ResetToLogin.h"
#include "tables/FSceneSet.h"

namespace {

void WireRoutes(TDispatcher& routes) {
  // Ties a route name to a TFightManage method taking the message text. The inner callback copies
  // the method pointer and not the routes reference, so it can outlive this function.
  const auto bind = [&routes](const char* name, void (TFightManage::*handler)(std::string_view)) {
    routes.Register(name, [handler](const TRouteCall& call) {
      // unique_ptr has no ->* operator, so the raw pointer is taken first.
      if (FightManage) (FightManage.get()->*handler)(call.Text);
    });
  };
  bind("TFightManage.StartFight", &TFightManage::StartFight);
  bind("TFightManage.JoinFighters", &TFightManage::JoinFighters);
  bind("TFightManage.ParticipantLeft", &TFightManage::ParticipantLeft);
  bind("TFightManage.FighterLeaves", &TFightManage::FighterLeaves);
  bind("TFightManage.ShowJoinRefusal", &TFightManage::ShowJoinRefusal);
  bind("TFightManage.SetFigureFightStates", &TFightManage::SetFigureFightStates);
  bind("TFightManage.SetFightKind", &TFightManage::SetFightKind);
  bind("TFightManage.UpdateMapNpcs", &TFightManage::UpdateMapNpcs);
  bind("TFightManage.RevAttackSkill", &TFightManage::RevAttackSkill);
  bind("TFightManage.RevAttackResult", &TFightManage::RevAttackResult);
  bind("TFightManage.RevFighterAttrs", &TFightManage::RevFighterAttrs);
  bind("TFightManage.SetStatuses", &TFightManage::SetStatuses);
  bind("TFightManage.FighterFlees", &TFightManage::FighterFlees);
  bind("TFightManage.AddDrops", &TFightManage::AddDrops);
  bind("TFightManage.SetFighterReady", &TFightManage::SetFighterReady);
  bind("TFightManage.ShowHelpSpeech", &TFightManage::ShowHelpSpeech);
  bind("TFightManage.MoveFighterPlace", &TFightManage::MoveFighterPlace);
  bind("TFightManage.SetStatusLists", &TFightManage::SetStatusLists);
  bind("TFightManage.ShowPlayerHelpSpeech", &TFightManage::ShowPlayerHelpSpeech);
  bind("inline 53/10", &TFightManage::ShowGeneralOwned);
  bind("inline 53/11", &TFightManage::ShowDeathProtection);
  bind("inline 53/13", &TFightManage::ShowIdleFightReturn);
  bind("inline 53/18", &TFightManage::ShowEnemyRandomPlace);
  routes.Register("TFightManage.RevFightValue", [](const TRouteCall&) {});  // accepted, not used
  // A message without a method of its own: it opens the command phase and then counts the statuses
  // down, in that order. Its text is not read.
  routes.Register("inline 52/1", [](const TRouteCall&) {
    if (!FightField) return;
    FightField->BeginCommandPhase();
    FightField->CountDownStatuses();
  });
  // The same binding for methods of the field itself. The field comes and goes with fights, so a
  // message that arrives while there is none is dropped.
  const auto field = [&routes](const char* name, void (TFightField::*handler)(std::string_view)) {
    routes.Register(name, [handler](const TRouteCall& call) {
      if (FightField) (FightField.get()->*handler)(call.Text);
    });
  };
  field("TFightField.SetFightSkills", &TFightField::SetFightSkills);
  field("TFightField.FlashStatus", &TFightField::FlashStatus);
  // An emote goes to a fighter while the player fights, nowhere while he watches, else to the map.
  routes.Register("inline 32/1", [](const TRouteCall& call) {
    if (!Player || Player->InFight == 4) return;
    if (Player->InFight != 0) {
      if (FightField) FightField->ShowFighterEmote(call.Text);
      return;
    }
    // The four-byte id at offset 1 takes up offsets 1 to 4 and the emote byte sits at 5, so a text
    // shorter than 6 bytes is ignored.
    if (!HumManage || call.Text.size() < 6) return;
    const int32_t slot = HumManage->FindHumanSlot(TPayloadCodec::I32At(call.Text, 1));
    // Valid slots run from 1 to kPlayers, and a slot in that range may still hold no player, so
    // both are tested before the call.
    if (slot >= 1 && slot <= THumManage::kPlayers && HumManage->Players[size_t(slot)])
      HumManage->Players[size_t(slot)]->ShowEmote(TPayloadCodec::ByteAt(call.Text, 5));
  });
}

// The command choices of the system bar and the skill choosers go to the field's acting fighter.
void WireCommandChoice() {
  // One pair of callbacks serves both the system bar and the skill choosers, so a choice takes the
  // same path from either place.
  const auto choose = [](uint16_t skill) {
    if (FightField) FightField->ChooseSkill(skill);
  };
  const auto confirm = [] {
    if (!FightField) return;
    // A field may have no acting fighter, in which case the confirmation is dropped.
    if (TFightHum* acting = FightField->ActingFighter()) acting->ConfirmActionTarget();
  };
  SysTemBarHooks.ChooseSkill = choose;
  SysTemBarHooks.ConfirmActingTarget = confirm;
  SkillChooserHooks.ChooseSkill = choose;
  SkillChooserHooks.ConfirmActingTarget = confirm;
  // Switches automatic attack on and runs it at once. The panel part comes last and is skipped
  // without a system bar, while the attack has already run by then.
  player_seams::FrameHooks.ApplyPillToWaiting = [] {
    if (!FightField) return;
    FightField->AutoAttack = 1;
    FightField->RunAutoAttack();
    // The command panel comes in again for the round, whatever it was doing.
    if (!SM_SysTemBar) return;
    SM_SysTemBar->FightPanelOpen = 0;
    SM_SysTemBar->SlideFightPanel(1);
  };
}

// Finds the fighter of a player id. The local player's fighter is slot 0 and counts only while
// Present; for other ids FindPlayerFighter is asked, where a negative slot means not found. The
// pointer is borrowed from the field and must not be kept past its end.
THuman* FighterOfPlayer(int32_t id) {
  if (!FightField || !Player || Player->InFight == 0) return nullptr;
  if (id == Player->Id) return FightField->Fighter(0).Present ? &FightField->Fighter(0) : nullptr;
  const int slot = FightField->FindPlayerFighter(id);
  return slot >= 0 ? &FightField->Fighter(slot) : nullptr;
}

// Two armies of the army battle are allied (1) when they stand on the same side.
uint8_t ArmyRelation(int32_t armyId) {
  // Without the battle manager or the local player no sides can be compared, and the answer falls
  // back to allied.
  if (!OrganBattleManage || !Player) return 1;
  return OrganBattleManage->SideOfArmy(armyId) == OrganBattleManage->SideOfArmy(Player->ArmyId) ? 1 : 2;
}

// A figure's camp counts only while it carries a camp transformation.
uint8_t CampOf(int32_t id) {
  // The local player is taken from Player and other ids from the roster. An unknown id leaves the
  // figure null, which gives camp 0, the same answer as for a figure that is not transformed.
  const TBasePlayer* figure = nullptr;
  if (Player && id == Player->Id) {
    figure = Player.get();
  } else if (HumManage) {
    const int32_t slot = HumManage->FindHumanSlot(id);
    if (slot >= 1 && slot <= THumManage::kPlayers) figure = HumManage->Players[size_t(slot)].get();
  }
  return figure && figure->TransformId != 0 ? figure->Side : uint8_t{0};
}

// A click on a map figure reaches the fight requests; each checks its own click mode.
void WireRequests() {
  namespace cs = character_seams;
  using Op = void (TFightManage::*)();
  // Turns a TFightManage method without arguments into a hook; onSlot below does the same for
  // methods that take a slot number.
  const auto on = [](Op op) {
    return [op] {
      if (FightManage) (FightManage.get()->*op)();
    };
  };
  using SlotOp = void (TFightManage::*)(int32_t);
  const auto onSlot = [](SlotOp op) {
    return [op](int32_t slot) {
      if (FightManage) (FightManage.get()->*op)(slot);
    };
  };
  auto& f = cs::FightHooks;
  f.PkClickedPlayer = on(&TFightManage::PkClickedPlayer);
  f.JoinClickedFight = on(&TFightManage::JoinClickedFight);
  f.WatchClickedFight = on(&TFightManage::WatchClickedFight);
  f.AttackClickedOrganRival = on(&TFightManage::AttackClickedOrganRival);
  // Hook and method names differ in places, here and for AttackClickedPrepRival, which calls
  // PkClickedCityPlayer. Follow these assignments, not the names, when tracing a click.
  f.AttackClickedOrganRival2 = on(&TFightManage::AttackClickedArmyPlayer);
  f.AttackClickedCityRival = on(&TFightManage::AttackClickedCityRival);
  f.AttackClickedPrepRival = on(&TFightManage::PkClickedCityPlayer);
  f.AttackClickedCampRival = on(&TFightManage::AttackClickedCampRival);
  f.PkClickedNpc = on(&TFightManage::PkClickedNpc);
  f.JoinClickedNpcFight = on(&TFightManage::JoinNpcFight);
  auto& s = cs::SiegeHooks;
  s.AttackEngine = onSlot(&TFightManage::AttackCityWarTarget);
  s.JoinEngineFight = onSlot(&TFightManage::JoinPostFight);
  s.WatchEngineFight = onSlot(&TFightManage::WatchPostFight);
  s.AttackOrganGarNpc = onSlot(&TFightManage::AttackOrganGarNpc);
  s.AttackCampGarNpc = onSlot(&TFightManage::AttackCampGarNpc);
  // Watching a camp engine's fight is the camp post request (kind 28).
  s.WatchGarNpcFight = onSlot(&TFightManage::RequestCampPost);
  s.JoinForeignNpcFight = onSlot(&TFightManage::JoinSpecialFight);
  s.WatchForeignNpcFight = onSlot(&TFightManage::WatchSpecialFight);
  fight_seams::Requests.ArmyRelation = ArmyRelation;
  fight_seams::Requests.CampOf = CampOf;
  // The click mode the main form keeps since its last SetupMouse.
  cs::HudHooks.CursorMode = [] { return Form1 ? Form1->CursorMode : uint8_t{0}; };
}

// The roster's changes to generals that fight.
void WireRoster() {
  // Clears the acting fighter only when it is a general, so the player's own fighter keeps its
  // turn. A non-null acting fighter implies that the field exists.
  character_seams::RosterHooks.ClearActingGeneralFighter = [] {
    TFightHum* acting = FightField ? FightField->ActingFighter() : nullptr;
    if (acting && acting->Kind == kKindGeneral) FightField->ClearActingFighter();
  };
  character_seams::RosterHooks.FighterAura = [](int32_t playerId, uint16_t generalId, uint8_t aura) {
    if (!FightField) return;
    // Starts at 1 because slot 0 is the player's own fighter. The owner is compared as well as the
    // general's id, so another player's general with the same id keeps its aura.
    for (int s = 1; s < TFightField::kSlots; ++s) {
      TFightHum& f = FightField->Fighter(s);
      if (f.Present && f.Kind == kKindGeneral && f.Id == generalId && f.OwnerId == playerId) f.SetAura(aura);
    }
  };
}

// An equipment change in a fight spends the turn of the character's own fighter while it is the
// acting one and has not chosen yet; the choice then passes to the next own fighter.
bool TakeFightTurn(int general) {
  // Returns true only when a turn was really spent. The argument is 0 for the player himself and 1
  // to 4 for one of his generals; another number finds no general and returns false.
  if (!FightField || !Player) return false;
  TFightHum* acting = FightField->ActingFighter();
  if (!acting || acting->CommandSent || acting->WaitingForRound) return false;
  if (general == 0) {
    if (FightField->ActingIndex != 0) return false;
  } else {
    const TFollowNpc* g = general >= 1 && general <= 4 ? Player->General(general) : nullptr;
    // The acting fighter must be this very general: same kind, same id and owned by the local
    // player.
    if (!g || acting->Kind != kKindGeneral || acting->Id != g->Id || acting->OwnerId != Player->Id)
      return false;
  }
  // While this mark stays set, the check above refuses to spend the same fighter's turn again.
  acting->CommandSent = 1;
  FightField->NextActingFighter();
  return true;
}

// After a fight the map's own music takes over from the fight music.
void PlaySceneMusic() {
  if (!Ogg || !Player || !FSceneSet) return;
  const std::string file = FSceneSet->MusicFile(Player->SceneNumber);
  // A scene without a music file leaves the music as it is.
  if (!file.empty()) Ogg->PlayMusic(file);
}

}  // namespace

// Connect is needed only for its route table; no callback keeps a reference to it.
void WireFight(TFConnect& Connect) {
  WireRoutes(Connect.Routes());
  WireCommandChoice();
  WireRequests();
  WireRoster();
  namespace fs = fight_seams;
  // The figure services read this HoldState, and the FightFlag set below, through ReadWorld.
  fs::Shell.SetReceivePause = [](uint8_t value) {
    if (FCtrl) FCtrl->HoldState = value;
  };
  fs::Shell.SuppressMap = [] {
    if (FCtrl) FCtrl->FightFlag = 1;
  };
  fs::Shell.StartTransition = [](int kind, std::function<void()> done) {
    if (!Form1) return;
    Form1->StartTransition(kind);
    // Set after StartTransition, as the form expects, and replaces an earlier completion action.
    // Without a form neither the transition nor done runs.
    Form1->OnTransitionDone = std::move(done);
  };
  fs::Shell.PlayBattleMusic = [](const std::string& file) {
    if (Ogg) Ogg->PlayBattleMusic(file);
  };
  fs::Shell.PlayEffect = [](const std::string& file) {
    if (Ogg) Ogg->PlayEffect(file);
  };
  fs::Map.PlaySceneMusic = PlaySceneMusic;
  item_seams::OwnerHooks.TakeFightTurn = TakeFightTurn;
  MainInputHooks.BeginActingChoice = [] {
    if (FightField) FightField->BeginActingChoice();
  };
  MainInputHooks.ClickHoverFighter = [] {
    if (FightManage) FightManage->ClickHoverFighter();
  };
  MainInputHooks.FightDblClick = [] {
    if (FightManage) FightManage->DblClickHoverFighter();
  };
  MainInputHooks.FightKind = [] { return FightField ? int{FightField->FightKind} : 0; };
  character_seams::WorldPlayerHooks.FindFighter = FighterOfPlayer;
  player_seams::FrameHooks.FightFieldExists = [] { return FightField != nullptr; };
  // FightManage frees the field first, while FightField can still be reached. The reset then
  // covers a missing manager and does nothing if the pointer is already empty.
  HandleResetStep(TResetStep::FreeFightField, "TFightField", [] {
    if (FightManage) FightManage->FreeField();
    FightField.reset();
  });
}
