/*
 * Connects looks and attributes with the figures they belong to. Server messages arrive by route
 * name and go to the local player or the figure manager; attribute changes go through seams to the
 * player, a general, a figure on the map or a world-player entry. WireLooks sets these up and then
 * the hooks through which the character code asks for redraws, stats and dye colours. Targets are
 * looked up at each call, and a missing one drops the change.
 */
#include "shell/LookWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "characters/WorldPlayerSeams.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "render/FigureSets.h"
#include "render/role_show.h"

namespace cs = character_seams;

namespace {

// Wraps a TPlayer method as a route. Only the method pointer is kept, not the player, so the route
// also serves a player made later; without one the message is dropped.
template <class F>
void OnPlayer(TDispatcher& routes, const char* name, F handler) {
  routes.Register(name, [handler](const TRouteCall& call) {
    if (Player) (Player.get()->*handler)(call.Text);
  });
}

// The same for methods of the figure manager.
template <class F>
void OnFigures(TDispatcher& routes, const char* name, F handler) {
  routes.Register(name, [handler](const TRouteCall& call) {
    if (HumManage) (HumManage.get()->*handler)(call.Text);
  });
}

// The name is a plain string, so the compiler does not check that it fits the handler beside it;
// keep the two in step.
void RegisterRoutes(TDispatcher& routes) {
  OnFigures(routes, "THumManage.RevWornList", &THumManage::RevWornList);
  OnFigures(routes, "THumManage.RevDyeChange", &THumManage::RevDyeChange);
  OnFigures(routes, "THumManage.RevOtherCostumeLook", &THumManage::RevOtherCostumeLook);
  OnFigures(routes, "THumManage.RevOtherCostumeFlags", &THumManage::RevOtherCostumeFlags);
  OnPlayer(routes, "TPlayer.RevGeneralEquip", &TPlayer::RevGeneralEquip);
  OnPlayer(routes, "TPlayer.RevSwapEquipSet", &TPlayer::RevSwapEquipSet);
  OnPlayer(routes, "TPlayer.RevCostumeWear", &TPlayer::RevCostumeWear);
  OnPlayer(routes, "TPlayer.RevCostumeTakeOff", &TPlayer::RevCostumeTakeOff);
  OnPlayer(routes, "TPlayer.RevCostumeFlags", &TPlayer::RevCostumeFlags);
  OnPlayer(routes, "TPlayer.RevCostumeList", &TPlayer::RevCostumeList);
  OnPlayer(routes, "TPlayer.RevCostumeRemoved", &TPlayer::RevCostumeRemoved);
  OnFigures(routes, "THumManage.RevPoses", &THumManage::RevPoses);
  OnFigures(routes, "THumManage.RevBodyChange", &THumManage::RevBodyChange);
  OnFigures(routes, "THumManage.RevTeleport", &THumManage::RevTeleport);
  OnFigures(routes, "THumManage.RevExtraLook", &THumManage::RevExtraLook);
  OnFigures(routes, "THumManage.RevPlayerFireworks", &THumManage::RevPlayerFireworks);
  OnFigures(routes, "THumManage.RevNpcEmote", &THumManage::RevNpcEmote);
  OnFigures(routes, "THumManage.RevNpcAction", &THumManage::RevNpcAction);
  OnFigures(routes, "THumManage.RevFireworks", &THumManage::RevFireworks);
  OnPlayer(routes, "TPlayer.RevHealReport", &TPlayer::RevHealReport);
  OnPlayer(routes, "TPlayer.RevGeneralHealReport", &TPlayer::RevGeneralHealReport);
  OnPlayer(routes, "TPlayer.RevTitles", &TPlayer::RevTitles);
  OnPlayer(routes, "TPlayer.RevChatBan", &TPlayer::RevChatBan);
}

// Family 8: the attribute changes of the local player, its generals, the figures on the map and
// the world-player entries.
void WireAttributes() {
  auto& c = reply_seams::Characters;
  c.SetPlayerAttr = [](int code, int32_t index, int64_t value, uint32_t slot, int32_t extra) {
    // SetAttr wants extra, slot and value in that order, while the seam delivers value, slot and
    // extra. The integers convert silently, so a wrong order would still compile.
    if (Player) Player->SetAttr(uint8_t(code), index, extra, int32_t(slot), value);
  };
  c.SetGeneralAttr = [](int general, int code, int32_t index, int64_t value, uint32_t slot, int32_t extra) {
    // Generals are numbered 1 to 4; any other number is ignored before General is called.
    TFollowNpc* g = Player && general >= 1 && general <= 4 ? Player->General(general) : nullptr;
    // Here slot comes before extra, the reverse of the player's call above.
    if (g) g->SetAttr(uint8_t(code), index, int32_t(slot), extra, value);
  };
  c.SetFigureAttr = [](int slot, int code, int32_t index, int64_t value) {
    // Figures use slots 1 to kPlayers; the range test comes before the index, so slot 0 or a
    // number too large reads nothing. An empty slot gives null and is skipped.
    THuman* f = HumManage && slot >= 1 && slot <= THumManage::kPlayers
                    ? HumManage->Players[size_t(slot)].get()
                    : nullptr;
    // This seam carries no slot or extra, so both are passed as 0.
    if (f) f->SetAttr(uint8_t(code), index, 0, 0, value);
  };
  c.SetPlayerAttrEverywhere = [](int32_t id, int code, int64_t value) {
    // The entry is found by player id, not by map slot. A result below 1 means none, and the entry
    // itself may still be null.
    const int32_t slot = WHumManage ? WHumManage->FindWorldSlot(id) : 0;
    if (TWorldPlayer* e = slot >= 1 ? WHumManage->Entry(slot) : nullptr) e->SetAttr(uint8_t(code), value);
  };
}

}  // namespace

void WireLooks(TFConnect& connect) {
  RegisterRoutes(connect.Routes());
  WireAttributes();
  cs::WorldPlayerHooks.RecalcDyeDigits = [](THuman& figure) { figure.RecalcDyeDigits(false); };
  // The burst over a figure (11037) when its birthplace changes: drawn additive.
  cs::WorldPlayerHooks.StartEffectPicture = [](THuman& figure, int32_t effect, int32_t x, int32_t y,
                                               double scale) {
    figure.StartEffectPicture1(static_cast<uint16_t>(effect), x, y, scale, 4, 0);
  };
  // The local player's stats after its equipment or look changed.
  cs::WorldPlayerHooks.RecalcOwnStats = [] {
    if (Player) Player->RecalcStats();
  };
  cs::WorldPlayerHooks.ShowEquipStatChanges = [](uint16_t item, int mode) {
    if (Player) Player->ShowEquipStatChanges(item, mode);
  };
  // The own record's two colour codes: groups 1 and 2 of every slot kind.
  cs::RecordHooks.UnpackDye = [](int32_t, uint32_t group1, uint32_t group2) {
    if (!Player) return;
    // Both codes are unpacked into the same DyeDigits, told apart by the last argument, the group.
    // The hook's first argument is not used.
    THumManage::UnpackDyeCode(Player->DyeDigits, group1, 255, 1);
    THumManage::UnpackDyeCode(Player->DyeDigits, group2, 255, 2);
  };
  // 20/44 arrives through the map event messages.
  event_seams::Player.RevFigureEvent = [](const std::string& payload) {
    if (HumManage) HumManage->RevWaitSign(payload);
  };
  cs::SceneHooks.HasRow = [](int32_t figure, uint8_t row) {
    Trole_show* set = FigureSet("001");
    // Tested by loading: the row exists if its frame header can be loaded. A missing figure set
    // counts as no row.
    return set && set->LoadFrameHeader(figure, 0, row);
  };
}
