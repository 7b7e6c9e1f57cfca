// The status panel's right-click menus for another player and for a map NPC.
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_PopUpMenu.h"

namespace {

// An empty hook is skipped, which lets the menu entries below use hooks that nobody has wired.
template <typename F, typename... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// Figures keep 255 for "no fight"; 0 means the same.
bool NotFighting(uint8_t state) {
  return state == 0 || state == 255;
}
bool InFightNotWatching(uint8_t state) {
  return !NotFighting(state) && state != 4;
}

bool IsGm(uint8_t kind) {
  return kind == 3 || kind == 4 || kind == 6;
}

}  // namespace

// Action is copied when the entry is built, but MenuTargetId is read at the click. The watch entry
// is recognised by its exact caption, leading spaces included, so a caption changed in
// ShowPlayerMenu must be changed here as well.
void TSe_MainStatus::MenuEntry(const char* Utf8, uint8_t CursorMode, const std::function<void()>& Action) {
  Menu->AddItem(B5(Utf8), [this, CursorMode, Action, watch = std::string(Utf8) == "  觀戰"] {
    // A figure gone since the menu opened is not acted on (watching needs no figure).
    if (!watch && MenuTargetId == 0) return;
    // The cursor mode is set before the action and put back to 0 after it; mode 0 leaves the
    // cursor alone.
    if (CursorMode != 0) Call(MainStatusHooks.SetupMouse, CursorMode);
    Call(Action);
    if (CursorMode != 0) Call(MainStatusHooks.SetupMouse, uint8_t{0});
  });
}

// The conditions are judged once, when the menu opens. The entries capture the id and not Target,
// since that figure may be gone by the time of the click.
void TSe_MainStatus::ShowPlayerMenu(const TBasePlayer& Target) {
  if (!Player) return;
  const TMainStatusHooks& h = MainStatusHooks;
  const TPlayer& self = *Player;
  const int32_t id = Target.Id;
  const uint8_t fight = Target.FightState;
  const bool free = NotFighting(fight);
  const bool fighting = InFightNotWatching(fight);
  const bool viewable = free || fight == 4;
  // For oneself or id 0 the entries using this flag are still listed, but clicking them sends
  // nothing.
  const bool foreign = id != 0 && id != self.Id;
  const uint8_t team = Target.PartyRole, selfTeam = self.PartyRole;
  const uint8_t army = h.ArmyPosition ? h.ArmyPosition() : 0;
  MenuTargetId = id;
  Menu->Clear();
  if (free && team != 2)
    MenuEntry("  密語", 0, [id, foreign] {
      if (foreign) Call(MainStatusHooks.WhisperTo, id);
    });
  if (selfTeam != 2 && free && team != 2) MenuEntry("  切磋", 1, h.PkClickedPlayer);
  if (fighting) {
    MenuEntry("  參戰", 4, h.JoinClickedFight);
    MenuEntry("  觀戰", 3, h.WatchClickedFight);
  }
  if (free) {
    MenuEntry("  交友", 5, h.FriendClickedPlayer);
    MenuEntry("  交易", 19, h.TradeClickedPlayer);
  }
  if (free && selfTeam == 0) MenuEntry("加入隊伍", 2, h.JoinClickedTeam);
  // With both sides at role 0 the join and invite entries both appear; with one's own role at 1
  // just the invitation does.
  if (free && selfTeam <= 1 && team == 0) MenuEntry("邀請加入", 16, h.InviteClickedPlayer);
  if (free) MenuEntry("戰魂交易", 20, h.FightSoulTradeClickedPlayer);
  const auto viewEquipment = [id, foreign] {
    if (foreign) Call(MainStatusHooks.SendViewEquipment, id);
  };
  if (viewable) MenuEntry("觀摩裝備", 0, viewEquipment);
  if (viewable && TitlesOn)
    MenuEntry("觀看成就", 0, [id, foreign] {
      if (foreign) Call(MainStatusHooks.SendViewEffort, id);
    });
  if (team == 2 && Target.TeamLeaderId == self.Id) {
    MenuEntry("更換隊長", 0, h.AskNewLeader);
    MenuEntry("解散隊伍", 0, h.AskLeaveTeam);
  }
  if (selfTeam == 2 && self.TeamLeaderId == id) MenuEntry("離開隊伍", 0, h.AskLeaveTeam);
  if (free && (army == 1 || army == 2 || army == 4)) MenuEntry("邀請入團", 18, h.ArmyInviteClickedPlayer);
  // This has to come after the ordinary entries, because it throws them away and puts its own two
  // in their place.
  if (IsGm(h.GmKind ? h.GmKind() : 0)) {
    Menu->Clear();
    MenuEntry("  觀戰", 3, h.WatchClickedFight);
    MenuEntry("觀摩裝備", 0, viewEquipment);
  }
  OpenMenu();
}

void TSe_MainStatus::ShowNpcMenu() {
  Menu->Clear();
  // The old entries are already cleared here, and the menu is not opened.
  if (IsGm(MainStatusHooks.GmKind ? MainStatusHooks.GmKind() : 0)) {
    Call(MainStatusHooks.ShowMessage, B5("禁止使用該功能"), 1200);
    return;
  }
  // There is no player id for an NPC; -1 is non-zero and so passes the "figure gone" check in
  // MenuEntry.
  MenuTargetId = -1;
  MenuEntry("  切磋", 1, MainStatusHooks.PkClickedNpc);
  OpenMenu();
}

void TSe_MainStatus::OpenMenu() {
  int32_t mx = 0, my = 0;
  if (MainStatusHooks.MousePos) MainStatusHooks.MousePos(mx, my);
  Menu->SetPosition(mx, my);
  Menu->Show();
}

std::vector<std::string> TSe_MainStatus::MenuCaptions() const {
  return Menu->ItemList->Lines;
}
