// The triggers of the event engine: NPC clicks, door clicks, the paced walk-in, bump, guard and
// zone checks, the frame's end request, and the requests of family 20 they send.
#include <cstdlib>

#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WindowKinds.h"

namespace es = event_engine_seams;

namespace {

// Decides when an event starts and ends, and sends the requests for it. Clicks call ClickNpc or
// ClickDoor, while CheckTriggers tests the player's place against doors, bumps, the guard and
// zones in that order. A trigger first fills the shared fields (TriggerKind, TriggerNpc, DoorSlot,
// EventRunning) and then calls Send, which copies them into the connection's state. EventRunning
// and Blocked keep the walking checks from starting a second event. Dialogs and NPC walks report
// back by setting EndRequest, which FinishFrame turns into the closing request.
constexpr uint32_t kCheckPaceMs = 200;
// Compared with the sum of both axes, so a step of 12 across and 9 down (21) is enough.
constexpr int32_t kCheckDistance = 20;
constexpr int32_t kClickReach = 300;
constexpr uint32_t kDiggingMs = 1500;
constexpr uint32_t kClosedMs = 3000;
constexpr uint32_t kClickGuardMs = 500;  // the system's double-click time

// Windows during which a click on an NPC does nothing.
constexpr const char* kClickBlockers[] = {"TSM_BankMoneyForm",
                                          "TSM_BankForm",
                                          "TThingSaleForm",
                                          "TINNAnsForm",
                                          "TINNAskForm",
                                          "TINNFNpcForm",
                                          "TBK_AnnounceForm",
                                          "TBK_LeaveWordForm",
                                          "TCY_WareMenu",
                                          "TMR_CityMoneyForm",
                                          "TSe_NPCUpgradeForm",
                                          "TSe_CoupleList",
                                          "TShiBaDoMain",
                                          "TRE_BackGround",
                                          "TRE_ZMChessBackGrd",
                                          "TLH_LifeSkillStudyForm",
                                          "TLH_LifeSkillMakeForm",
                                          "TSe_ArmyCreateForm",
                                          "TMR_RespondForm",
                                          "TCL_WainQA",
                                          "TCL_Register",
                                          "TSM_FNpcSkillLvUpForm",
                                          "TCL_Gather",
                                          "TMS_MarryOrder",
                                          "TMS_WithdrawCashGift",
                                          "TGC_WishTreeForm",
                                          "TCC_NpcUpgradeSklForm",
                                          "TCC_OrgMakeWeapon",
                                          "TCC_OrgWeaponTakeOut",
                                          "TCC_OrgMakeArmy",
                                          "TCC_OrgArmyTakeOut",
                                          "TCC_StageForm",
                                          "TJD_BuyOrgReSrcForm",
                                          "TLN_ChgBodyForm",
                                          "TZW_WarRoomListForm"};

es::TPlayerView PlayerNow() {
  return es::Figures.Player ? es::Figures.Player() : es::TPlayerView{};
}

es::TNpcView NpcNow(int slot) {
  return es::Figures.Npc ? es::Figures.Npc(slot) : es::TNpcView{};
}

uint8_t MovieState() {
  return es::Shell.MovieState ? es::Shell.MovieState() : 0;
}

void Notice(const char* utf8, uint32_t ms) {
  if (NoticeBox) NoticeBox->ShowText(B5(utf8), static_cast<int32_t>(ms), false, false);
}

bool Shows(const TZoneRect& z, int32_t x, int32_t y) {
  // The right and bottom edges are outside: Left 100 with Width 40 covers 100 to 139. A zone
  // without width matches nothing.
  return z.Width > 0 && x >= z.Left && x < z.Left + z.Width && y >= z.Top && y < z.Top + z.Height;
}

}  // namespace

// Callers must set the trigger, door and answer fields first, because they are copied here as they
// stand. Without a connection nothing is sent and Blocked stays unchanged.
void TEventManage::Send(uint8_t SubCode) {
  if (!FConnect) return;
  const es::TPlayerView player = PlayerNow();
  TSendState& state = FConnect->State;
  state.Player.StateByte = player.PartyRole == 2 ? 2 : 0;
  state.Player.GmKind = player.GmKind;
  TEventManageStage& stage = state.Event;
  stage.RequestKind = TriggerKind;
  stage.EventRoleIndex = TriggerNpc;
  stage.ZoneKind = DoorTriggerKind;
  stage.ZoneIndex = DoorSlot;
  stage.DialogueOption = ChoiceAnswer;
  // Cleared before the call so that a value found afterwards comes from this request alone; it
  // then sets Blocked, which holds back further triggers.
  stage.Waiting = false;
  FConnect->SedMsg(20, SubCode);
  if (stage.Waiting) Blocked = true;
}

// Starts a 500 ms span in which ClickRefused turns clicks away.
void TEventManage::GuardClick() {
  ClickGuarded = true;
  ClickGuardTick = platform::GetTickCount();
}

bool TEventManage::ClickRefused() const {
  if (ClickGuarded && platform::GetTickCount() - ClickGuardTick < kClickGuardMs) return true;
  const uint8_t movie = MovieState();
  // Only movie states 0 and 2 let a click through. Party members are refused too.
  if ((movie != 0 && movie != 2) || WindowKinds().Shown("TSe_ReFillForm") || PlayerNow().PartyRole == 2)
    return true;
  if (PlayerNow().BusyState) {
    Notice("正在挖寶藏", kDiggingMs);
    return true;
  }
  for (const char* kind : kClickBlockers)
    if (WindowKinds().Shown(kind)) return true;
  return false;
}

void TEventManage::ClickNpc(int Slot) {
  if (ClickRefused()) return;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  // An end request still to be sent, or NPCs still walking for a result, must finish first; the
  // click is dropped, not kept for later.
  if (EndRequest || WalkingNpcs > 0) return;
  const es::TPlayerView player = PlayerNow();
  if (EventRunning && player.FightState == 0 && !Blocked) {
    EndRequest = true;  // a click during an event ends it
    return;
  }
  if (Blocked || player.FightState != 0) return;
  const TRole* role = Block.Role(Slot);
  const es::TNpcView npc = NpcNow(Slot);
  if (!role || !npc.Exists) return;
  // A role with a trigger range answers only while standing, with no item stall open and the
  // player less than 300 away on both axes: 299 passes, 300 doesn't. Roles without such a range
  // skip these tests and can be clicked from farther away.
  if (role->HasTriggerRange() &&
      (npc.IdleAction != 8 || player.ItemStallOpen || std::abs(player.X - npc.X) >= kClickReach ||
       std::abs(player.Y - npc.Y) >= kClickReach))
    return;
  // Set before Send, which puts kind 1 and this slot into the request. CurrentNpc is kept as well
  // for a result that offers the clicked NPC.
  TriggerNpc = static_cast<uint16_t>(Slot);
  CurrentNpc = Slot;
  TriggerKind = 1;
  NpcSelected = true;
  EventRunning = true;
  if (es::Figures.HoldForTalk) es::Figures.HoldForTalk(Slot, true);
  Send(1);
}

bool TEventManage::ClickDoor(int32_t MouseX, int32_t MouseY) {
  // Adding the view's corner turns the mouse place into map coordinates, which the door areas use.
  const int32_t x = MouseX + (Map ? Map->ViewX : 0), y = MouseY + (Map ? Map->ViewY : 0);
  for (int i = 1; i <= Block.DoorCount; ++i) {
    const TDoor* d = Block.Doors[size_t(i)].get();
    // Only the low byte of EventCount is the number of events, so 256 counts as none.
    if (!d || (d->EventCount & 0xFF) == 0 || !d->Contains(x, y)) continue;
    if (es::Shell.DoorAvailable &&
        !es::Shell.DoorAvailable(static_cast<uint16_t>(BlockMapNo), static_cast<uint8_t>(d->Number)))
      continue;
    LastDoorSlot = DoorSlot = static_cast<uint16_t>(i);
    // Kind 4 marks a clicked door; walking into one sends the same request with kind 8.
    DoorTriggerKind = 4;
    EventRunning = true;
    Send(4);
    NpcSelected = true;
    return true;
  }
  return false;
}

void TEventManage::CheckTriggers() {
  const es::TPlayerView player = PlayerNow();
  const uint32_t now = platform::GetTickCount();
  const bool due = now - LastCheckTick > kCheckPaceMs;
  const bool moved = std::abs(player.X - LastCheckX) + std::abs(player.Y - LastCheckY) > kCheckDistance;
  // A pass runs when more than 200 ms have gone by or the player has moved far enough. A pass
  // caused by movement leaves LastCheckTick alone, so the timed one still comes when due.
  if (!due && !moved) return;
  if (due) LastCheckTick = now;
  LastCheckX = player.X;
  LastCheckY = player.Y;
  // A check that returns true ends the pass, so one pass starts at most one event and doors win
  // over NPCs.
  if (CheckDoorAreas(player.X, player.Y)) return;
  if (CheckNpcBumps(player.X, player.Y)) return;
  if (GuardActive && !Blocked) UpdateGuard(player.X, player.Y);
  CheckZones(player.X, player.Y);
}

void TEventManage::RecheckZones() {
  const es::TPlayerView player = PlayerNow();
  // Skips the pacing of CheckTriggers, but the refusals inside CheckZones still apply.
  CheckZones(player.X, player.Y);
}

// Starts the event of a door the player walks into. CurrentZoneNo remembers the door, so standing
// in it doesn't ask again.
bool TEventManage::CheckDoorAreas(int32_t X, int32_t Y) {
  const es::TPlayerView player = PlayerNow();
  if (ZonesPaused || EventRunning || Blocked || player.FightState != 0) return false;
  bool inside = false;
  for (int i = 1; i <= Block.DoorCount; ++i) {
    const TDoor* d = Block.Doors[size_t(i)].get();
    if (!d || !d->Contains(X, Y) || (d->EventCount & 0xFF) == 0) continue;
    const auto door = static_cast<uint8_t>(d->Number);
    if (es::Shell.DoorAvailable && !es::Shell.DoorAvailable(static_cast<uint16_t>(BlockMapNo), door))
      continue;
    inside = true;
    // Still in the door already handled; inside is set above so that the memory isn't cleared at
    // the end.
    if (CurrentZoneNo == i) continue;
    CurrentZoneNo = static_cast<int16_t>(i);
    // Recorded before the tests for closed areas, so a door that turns the player away is still
    // the last one touched.
    LastDoorSlot = static_cast<uint16_t>(i);
    const uint16_t dest = d->DestSceneNo;
    const bool needsA = dest == 12133 || dest == 15133 || dest == 21131;
    // 12133, 15133 and 21131 need switch A and 13901 needs B; with no switch wired they count as
    // closed. Returning true ends the pass though no event has started, and since CurrentZoneNo is
    // already set, the notice isn't repeated while the player stays in that door.
    if ((needsA || dest == 13901) && !(es::Shell.AreaSwitch && es::Shell.AreaSwitch(needsA ? 'A' : 'B'))) {
      Notice("暫未開放", kClosedMs);
      return true;
    }
    // A door switched off is passed over without a notice, and the search goes on with the next
    // one.
    if (dest != 0 && !needsA && dest != 13901 && es::Shell.DoorSwitchedOff &&
        es::Shell.DoorSwitchedOff(player.SceneNo, door))
      continue;
    DoorSlot = static_cast<uint16_t>(i);
    DoorTriggerKind = 8;
    EventRunning = true;
    Send(4);
    if (MouseInfo) MouseInfo->SetGameCursor(10);
    return true;
  }
  // Outside every usable door the memory is cleared, so coming back triggers the door again.
  if (!inside) CurrentZoneNo = 0;
  return false;
}

bool TEventManage::CheckNpcBumps(int32_t X, int32_t Y) {
  const es::TPlayerView player = PlayerNow();
  if (EventRunning || Blocked || player.FightState != 0) return false;
  // The reach is measured on each axis and includes its limit, so the area is a square: 40 across
  // and 40 down still counts when MapKind isn't 0.
  const int32_t reach = player.MapKind != 0 ? 40 : 20;
  for (int i = 1; i <= Block.RoleCount; ++i) {
    const TRole* role = Block.Role(i);
    const es::TNpcView npc = NpcNow(i);
    if (!role || !npc.Exists || npc.HideMode == 1 || npc.HideMode == 3) continue;
    // Roles with a trigger range are left out of bumps, and BumpWaiting keeps an NPC quiet for a
    // while after the last one.
    if (role->HasTriggerRange() || role->Events.empty() || npc.BumpWaiting) continue;
    if (std::abs(X - npc.X) > reach || std::abs(Y - npc.Y) > reach) continue;
    TriggerKind = 2;
    TriggerNpc = static_cast<uint16_t>(i);
    CurrentNpc = i;
    EventRunning = true;
    Send(1);  // a bump is asked as 20/1 with kind 2, which the request carries as its sub-code
    return true;
  }
  return false;
}

// Moves the guard one decision per pass: follow the player inside the zone, stop on reaching them,
// then go home. Despite its name, GuardChasing is set once the player has been reached and stays
// set for the way back, during which CheckZones starts nothing.
void TEventManage::UpdateGuard(int32_t X, int32_t Y) {
  const TRole* role = Block.Role(GuardNpc);
  const es::TNpcView npc = NpcNow(GuardNpc);
  if (GuardNpc <= 0 || !role || !npc.Exists) {
    GuardNpc = 0;
    GuardActive = GuardChasing = false;
    return;
  }
  const TZoneRect& z = role->GuardZone;
  // Here the far edges belong to the zone, unlike in Shows: Left 100 with Width 40 includes 140.
  const bool inside = X >= z.Left && X <= z.Left + z.Width && Y >= z.Top && Y <= z.Top + z.Height;
  const es::TPlayerView player = PlayerNow();
  if (inside && !GuardChasing) {
    const int32_t reach = player.MapKind != 0 ? 40 : 20;
    if (!EventRunning && player.FightState == 0 && std::abs(X - npc.X) <= reach &&
        std::abs(Y - npc.Y) <= reach) {
      GuardChasing = true;
      // Sending the NPC to the place where it already stands stops its walk.
      if (es::Figures.NpcWalkTo) es::Figures.NpcWalkTo(GuardNpc, npc.X, npc.Y, false);
    } else if (es::Figures.NpcWalkTo) {
      es::Figures.NpcWalkTo(GuardNpc, X, Y, false);
    }
    return;
  }
  // The role's place is stored without the map's centre offset, which must be added to compare it
  // with the figure's place.
  const int32_t homeX = role->X + (Map ? Map->CentreOffsetX : 0),
                homeY = role->Y + (Map ? Map->CentreOffsetY : 0);
  if (es::Figures.NpcWalkTo) es::Figures.NpcWalkTo(GuardNpc, homeX, homeY, false);
  // The view was taken before the walk order above, so arrival is noticed on a later pass. Only an
  // exact match ends the guard and restores the role's facing.
  if (npc.X == homeX && npc.Y == homeY) {
    GuardActive = GuardChasing = false;
    if (es::Figures.SetNpcRow) es::Figures.SetNpcRow(GuardNpc, role->Facing);
  }
}

bool TEventManage::CheckZones(int32_t X, int32_t Y) {
  const es::TPlayerView player = PlayerNow();
  if (EventRunning || GuardChasing || Blocked || player.FightState != 0) return false;
  bool inside = false;
  for (int i = 1; i <= Block.RoleCount; ++i) {
    const TRole* role = Block.Role(i);
    const es::TNpcView npc = NpcNow(i);
    if (!role || !npc.Exists || npc.HideMode == 1 || npc.HideMode == 3 || role->Events.empty()) continue;
    // Prompts are refreshed for NPCs out of range too, hence the call before the zone test. When a
    // zone fires, the roles after it wait for a later pass.
    EvaluatePrompt(i);
    if (!Shows(role->RangeZone, X, Y)) continue;
    inside = true;
    // One request per visit: the zone fires again only after another one has fired or the player
    // has left them.
    if (CurrentNpcAreaNo == i) continue;
    CurrentNpcAreaNo = static_cast<int16_t>(i);
    TriggerKind = 3;
    TriggerNpc = static_cast<uint16_t>(i);
    CurrentNpc = i;
    EventRunning = true;
    Send(3);
    FirstPassDone = true;
    return true;
  }
  FirstPassDone = true;
  // Reached only when no new zone fired; standing outside them all lets the same zone fire on the
  // next entry.
  if (!inside) CurrentNpcAreaNo = 0;
  return false;
}

void TEventManage::FinishFrame() {
  const uint8_t movie = MovieState();
  if (!EndRequest && !Blocked && EventRunning && (movie == 2 || movie == 5)) EndRequest = true;
  // A party member sends no end request of its own.
  if (PlayerNow().PartyRole == 2) return;
  // While Blocked or ServiceOpen is set the request stays pending and isn't lost. It is cleared
  // before Send so that the next frame doesn't send it twice.
  if (EndRequest && !Blocked && !ServiceOpen) {
    EndRequest = false;
    Send(6);
  }
}

void TEventManage::TalkClosed() {
  // In a fight, or while Blocked, closing the box doesn't end the event.
  if (EventRunning && PlayerNow().FightState == 0 && !Blocked) EndRequest = true;
}

void TEventManage::AnswerChoice(uint8_t Code) {
  ChoiceAnswer = Code;
  Send(9);
  // Lets FinishFrame send an end request that RunMenu had already prepared. The answer is set back
  // to 0 afterwards so that later requests don't carry it.
  ServiceOpen = false;
  ChoiceAnswer = 0;
}

void TEventManage::AnswerChoiceNumbered(int32_t Index) {
  // The digit 3 is put in front of the index as text: index 2 gives 32. Only the low byte is kept,
  // so index 10 gives 310, which is sent as 54.
  ChoiceAnswer = static_cast<uint8_t>(std::stoi("3" + std::to_string(Index)) & 0xFF);
  Send(9);
  ServiceOpen = false;
}

void TEventManage::NpcArrived() {
  // Held at 0 so that an arrival nobody counted can't make it negative; the last arrival ends the
  // event.
  if (WalkingNpcs > 0) --WalkingNpcs;
  if (WalkingNpcs == 0) EndRequest = true;
}
