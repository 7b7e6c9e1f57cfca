/*
 * Connects the table of world players (WHumManage) and the figures on the map (HumManage) to the
 * message readers, the scene change, the reset and the screenshots. Records fill the table; the
 * figure callbacks then show, place or free the figures. World slots and figure slots are separate
 * numberings, joined by the player's id. Callbacks that use a manager look it up when they run, so
 * they can be wired before it exists, and without it they do nothing or give an empty answer.
 */
#include "shell/WorldPlayersWiring.h"

#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/ItemLook.h"
#include "characters/Player.h"
#include "characters/PromptSeams.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayerSeams.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "shell/Ogg.h"
#include "shell/ResetToLogin.h"
#include "shell/ScreenshotHooks.h"
#include "tables/FItem.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WindowKinds.h"

namespace cs = character_seams;

namespace {

// Figure slots run from 1 to kPlayers; other numbers, an empty slot or a missing manager give
// null. HumManage keeps ownership, so the pointer must not outlive a call that frees the slot.
TPlayers* PlayerInSlot(int slot) {
  if (!HumManage || slot < 1 || slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(slot)].get();
}

void WireOtherFigures() {
  // The quest prompts read a player's sex from its world record's figure set (1 male, 2 female).
  cs::PromptHooks.SexOf = [](int32_t id) -> uint8_t {
    const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
    // An unknown id, or a BodySet such as 3, gives 0.
    return w && (w->BodySet == 1 || w->BodySet == 2) ? w->BodySet : 0;
  };
  auto& c = reply_seams::Characters;
  c.FindWorldSlot = [](int32_t id) { return WHumManage ? int{WHumManage->FindWorldSlot(id)} : 0; };
  c.EnsureFigure = [](int worldSlot) {
    // World slot 0 is the player's own entry, and also what FindWorldSlot above answers without a
    // table, so it must not lead to a figure.
    if (!WHumManage || !HumManage || worldSlot < 1) return;
    if (const TWorldPlayer* e = WHumManage->Entry(worldSlot)) HumManage->ShowWorldPlayer(e->Id);
  };
  c.CopyWorldLook = [](int32_t id, int slot) {
    if (TPlayers* p = PlayerInSlot(slot); p && WHumManage) WHumManage->CopyWorldLook(id, *p);
  };
  c.FigurePresent = [](int slot) {
    const TPlayers* p = PlayerInSlot(slot);
    return p && p->Present;
  };
  c.ClearPath = [](int slot) {
    if (TPlayers* p = PlayerInSlot(slot)) p->ClearRoute();
  };
  c.PlaceFigure = [](int slot, int x, int y) {
    TPlayers* p = PlayerInSlot(slot);
    if (!p) return;
    p->SetMapPos(x, y);
    // The call brings no map, so the local player's is used, or 0 without a local player.
    p->ApplyMapKind(Player ? Player->MapNo : 0);
    p->PlaceGeneralsAround(x, y);
  };
  c.SetBodyLook = [](int slot, int bodySet, int body) {
    if (TPlayers* p = PlayerInSlot(slot)) {
      p->BodySet = uint8_t(bodySet);
      p->BodyId = uint16_t(body);
    }
  };
  c.FreePlayerFigure = [](int slot) {
    TPlayers* p = PlayerInSlot(slot);
    if (!p) return;
    // The id is cleared while the figure still exists; the reset after it leaves p dangling. The
    // recount comes last so that it sees the emptied slot.
    p->SetId(0);
    HumManage->Players[size_t(slot)].reset();
    HumManage->RecountHumans();
  };
  c.RemoveFigure = [](int32_t id) {
    if (HumManage) HumManage->RemoveHuman(id);
  };
  c.RemoveWorldPlayer = [](int32_t id) {
    if (WHumManage) WHumManage->Remove(id);
  };
  c.SetWorldScene = [](int32_t id, uint16_t map) {
    if (WHumManage) WHumManage->SetWorldMap(id, map);
  };
  c.SetWorldPlayerAttr = [](int worldSlot, int code, int64_t value) {
    // The whole && test is the condition of the ?:, so a missing table, slot 0 or a null entry
    // changes nothing.
    if (TWorldPlayer* e = WHumManage && worldSlot >= 1 ? WHumManage->Entry(worldSlot) : nullptr)
      e->SetAttr(uint8_t(code), value);
  };
  c.FreePlayerFigures = [] {
    if (HumManage) HumManage->ClearHumans();
  };
  c.FreeGarNpcs = [] {
    if (HumManage) HumManage->FreeGarNpcs();
  };
  c.FreeForeignNpcs = [] {
    if (HumManage) HumManage->FreeForeignNpcs();
  };
  c.KeepSceneName = [](const std::string& name) {
    if (HumManage) HumManage->SceneName = name;
  };
  c.CloseSceneWindows = [] {
    if (Player) Player->CloseSceneWindows();
  };
}

void WireRecords() {
  cs::RecordHooks.WorldPlayerRecord = [](std::string_view record) {
    if (WHumManage) WHumManage->AddFromRecord(record);
  };
  auto& w = cs::WorldPlayerHooks;
  w.ItemColourCode = item_look::ColourCode;
  w.ItemName = [](uint16_t item) { return FItem ? FItem->GetName(item) : std::string(); };
  w.UnpackDyeCode = THumManage::UnpackDyeCode;
  const auto playSound = [](const std::string& file) {
    if (Ogg) Ogg->PlayEffect(file);
  };
  w.PlaySound = playSound;
  cs::PlayerHooks.PlaySound = playSound;
  // The earlier hook is copied before it is replaced and then runs first, so its effect stays. It
  // must be set before this wiring, since a later assignment would drop the update of entry 0.
  auto ownEntry = cs::RecordHooks.OwnWorldEntry;
  cs::RecordHooks.OwnWorldEntry = [ownEntry](uint8_t bodySet, uint16_t body) {
    if (ownEntry) ownEntry(bodySet, body);
    if (!WHumManage) return;
    WHumManage->Entries[0]->BodySet = bodySet;
    WHumManage->Entries[0]->BodyId = uint8_t(body);
  };
}

// The windows of other subsystems a scene change closes, as far as they exist today.
void RegisterSceneWindows() {
  TWindowKinds& k = WindowKinds();
  // Each lookup reads its global when called, so a window built later is found without registering
  // again, and one that does not exist gives null.
  k.Register("TSe_TalkMsgFormPlus 2", [] { return static_cast<TSe_GrBasic*>(DialogBox.get()); });
  k.Register("TCL_TalkMsgForm", [] { return static_cast<TSe_GrBasic*>(TeamQuestionBox.get()); });
  k.Register("TCY_AskTeamMenu", [] { return static_cast<TSe_GrBasic*>(CY_AskTeamMenu.get()); });
  k.Register("TCY_InviteTeamMenu", [] { return static_cast<TSe_GrBasic*>(CY_InviteTeamMenu.get()); });
}

// The handler is a TWHumManage method that takes the payload text. A message that arrives while
// the table does not exist is dropped.
template <class F>
void On(TDispatcher& routes, const char* name, F handler) {
  routes.Register(name, [handler](const TRouteCall& call) {
    if (WHumManage) (WHumManage.get()->*handler)(call.Text);
  });
}

void RegisterRoutes(TDispatcher& routes) {
  // Route and handler names often disagree: RevPlayerLevel leads to OnCostumeOff. Take the pairing
  // from these lines, not from the names.
  On(routes, "TWHumManage.RevWorldPlayer", &TWHumManage::OnEquipChange);
  On(routes, "TWHumManage.RevWorldPlayerByte", &TWHumManage::OnWorldByte);
  On(routes, "TWHumManage.RevWorldPlayerStates", &TWHumManage::OnWeaponRefine);
  On(routes, "TWHumManage.RevPlayerStats", &TWHumManage::OnCostumeOn);
  On(routes, "TWHumManage.RevPlayerLevel", &TWHumManage::OnCostumeOff);
  On(routes, "TWHumManage.RevPlayerFlags", &TWHumManage::OnAuraList);
  On(routes, "TWHumManage.RevJinxState", &TWHumManage::OnJinxed);
  On(routes, "TWHumManage.RevArenaEntry", &TWHumManage::OnArenaWins);
  On(routes, "TWHumManage.RevArenaState", &TWHumManage::OnArenaRank);
  On(routes, "TWHumManage.RevArenaNotice", &TWHumManage::OnArenaNotice);
  On(routes, "TWHumManage.RevArenaResult", &TWHumManage::OnGroupRanking);
  On(routes, "TWHumManage.RevArenaRank", &TWHumManage::OnChallengeWins);
  On(routes, "TWHumManage.RevFlowerResult", &TWHumManage::OnFlowerResult);
  On(routes, "TWHumManage.RevFlowerReceived", &TWHumManage::OnFlowersReceived);
  On(routes, "TWHumManage.RevLottoNumbers", &TWHumManage::OnLottoNumbers);
  On(routes, "TWHumManage.RevLottoWinner", &TWHumManage::OnLottoWinner);
  On(routes, "TWHumManage.RevLadderRank", &TWHumManage::OnEventRank);
  On(routes, "TWHumManage.RevGiftEvent", &TWHumManage::OnWorldNotice);
  // This handler and the next take no payload, so On, which passes call.Text, cannot register
  // them.
  routes.Register("TWHumManage.RevArenaClear", [](const TRouteCall&) {
    if (WHumManage) WHumManage->OnArenaNothing();
  });
  routes.Register("TWHumManage.ClearArenaMarks", [](const TRouteCall&) {
    if (WHumManage) WHumManage->ClearArena();
  });
}

// A screenshot's check file records where the players stand.
void WireScreenshotFacts() {
  ScreenshotHooks.LocalPlayer = [] {
    return Player ? TPlacedPlayer{Player->Id, Player->MapX, Player->MapY} : TPlacedPlayer{};
  };
  ScreenshotHooks.HighestPlayerSlot = [] { return HumManage ? int{HumManage->HighestPlayerSlot} : 0; };
  ScreenshotHooks.PlayerInSlot = [](int slot, TPlacedPlayer& out) {
    const TPlayers* p = PlayerInSlot(slot);
    // An empty slot leaves out unchanged, so the caller must test the result before reading it.
    if (!p) return false;
    out = {p->Id, p->MapX, p->MapY};
    return true;
  };
}

// Leaving the world frees every figure and world entry of the world left behind.
void WireReset() {
  HandleResetStep(TResetStep::FreeOtherPlayers, "THumManage", [] {
    if (HumManage) HumManage->ClearHumans();
    if (WHumManage) WHumManage->Clear();
  });
  // This step only zeroes the two marks; the figures are freed by the steps around it.
  HandleResetStep(TResetStep::ClearManagerCounts, "THumManage", [] {
    if (!HumManage) return;
    HumManage->HighestPlayerSlot = 0;
    HumManage->HighestEngineSlot = 0;
  });
  HandleResetStep(TResetStep::FreeEnginesAndForeignNpcs, "THumManage", [] {
    if (!HumManage) return;
    HumManage->FreeGarNpcs();
    HumManage->FreeForeignNpcs();
  });
  HandleResetStep(TResetStep::ClearWorldPlayerField, "TWHumManage", [] {
    if (WHumManage) WHumManage->Clear();
  });
}

}  // namespace

// Meant to run once: a second run would wrap OwnWorldEntry around itself and write entry 0 twice
// per call.
void WireWorldPlayers(TFConnect& connect) {
  WireOtherFigures();
  WireRecords();
  RegisterSceneWindows();
  RegisterRoutes(connect.Routes());
  WireReset();
  WireScreenshotFacts();
}
