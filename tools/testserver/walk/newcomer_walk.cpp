// What a newcomer meets first, through the real client window against the whole test server, one
// case a run:
//
//   newcomer_walk <sample program folder> <case> [screens folder]
//
//   guard    the walker waits at his start while the yard's guard patrols well away from him, then
//            his first Ctrl+I opens the items window: no NPC's event started (no bump, no zone)
//            and no talk took the key
//   rooms    the challenger's room list names every room's leader, and joining the open room of
//            three shows its leader, its other member and the challenger in places 1 to 3
//   warroom  the warrior's new war shows both sides with names: the warrior on side 1 and his
//            rival, whom the server announces, on side 2
//   gate     the walker steps into the gap in the yard's wall: the zone's talk shows the guard's
//            portrait
//
// With a screens folder (under Xvfb) the screens are grabbed into newcomer-<case>.png there.
// Exits 0 when every step of the case held.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "FullServer.h"
#include "WalkDriver.h"
#include "WorldLogIn.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "hud/Se_MainStatus.h"
#include "items/SM_EquipForm.h"
#include "map/Map.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/PartyRoomManager.h"
#include "minigames/ZW_WarFieldForm.h"
#include "minigames/ZW_WarRoomListForm.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "widgets/LH_Prompt.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr char kPassword[] = "KV9";
// Longer than a round of the guard's patrol and twice the pause between two bumps.
constexpr auto kWaitAtStart = std::chrono::seconds(14);
// The guard is role 2 of the walker's field; his patrol keeps this far (on either axis) from the
// walker's start, well beyond the 40 px of a bump, so the newcomer's first steps meet no talk.
constexpr int kGuardSlot = 2;
constexpr int32_t kGuardKeepsOff = 200;

bool KnownFigure(int32_t Id) {
  return HumManage && HumManage->FindHumanSlot(Id) > 0 &&
         !HumManage->Players[size_t(HumManage->FindHumanSlot(Id))]->Name.empty();
}

class NewcomerWalk {
 public:
  NewcomerWalk(walk::WalkDriver& driver, walk::ServerLog& log) : d_(driver), log_(log) {}

  int Run(const std::string& name) {
    return walk::RunCase(d_, *this, name,
                         {{"guard", &NewcomerWalk::Guard},
                          {"rooms", &NewcomerWalk::Rooms},
                          {"warroom", &NewcomerWalk::WarRoom},
                          {"gate", &NewcomerWalk::GateZone}});
  }

 private:
  // The walker steps into the gap in the yard's wall, the guard's zone: its talk shows the guard's
  // portrait beside the text.
  int GateZone() {
    if (int failed = Enter("walker")) return failed;
    d_.ClickAt(710 - Map->ViewX, 790 - Map->ViewY);
    if (!d_.Until("the zone's talk opens",
                  [] { return DialogBox && DialogBox->Visible && DialogBox->ContentVisible; }))
      return 1;
    d_.Screen("newcomer-gate");
    if (DialogBox->Speaker.Id == 0 || !Se_CachePicDB ||
        Se_CachePicDB->FindPicture("npc_" + std::to_string(DialogBox->Speaker.NpcPicture)) < 0)
      return d_.Fail("the zone's talk has no speaker's portrait (speaker " + std::to_string(DialogBox->Speaker.Id) +
                     ", picture npc_" + std::to_string(DialogBox->Speaker.NpcPicture) + ")");
    std::cout << "newcomer walk: the gate zone's talk shows its speaker's portrait npc_"
              << DialogBox->Speaker.NpcPicture << "\n";
    return 0;
  }

  int Enter(const char* account) {
    if (int failed = walk::EnterPastEntryNotes(d_, log_, account, kPassword)) return failed;
    // The entry's rising notices pass before the player reads a window.
    StepFor(std::chrono::seconds(6));
    return 0;
  }

  // Runs the client for a while, as a player who only looks; Look runs after every turn.
  void StepFor(std::chrono::steady_clock::duration HowLong, const std::function<void()>& Look = {}) {
    const auto end = std::chrono::steady_clock::now() + HowLong;
    while (std::chrono::steady_clock::now() < end) {
      d_.Step();
      if (Look) Look();
    }
  }

  int Guard() {
    if (int failed = Enter("walker")) return failed;
    int32_t nearest = INT32_MAX;
    StepFor(kWaitAtStart, [&nearest] {
      if (const TMapNpc* guard = MapNpcFigures ? MapNpcFigures->At(kGuardSlot) : nullptr)
        nearest = std::min(
            nearest, std::max(std::abs(guard->MapX - Player->MapX), std::abs(guard->MapY - Player->MapY)));
    });
    if (nearest == INT32_MAX) return d_.Fail("no guard patrols the yard");
    if (nearest < kGuardKeepsOff)
      return d_.Fail("the guard came within " + std::to_string(nearest) + " px of the walker's start");
    std::cout << "newcomer walk: the guard kept " << nearest << " px or more from the walker's start"
              << std::endl;
    if (!log_.Starting("event: NPC").empty()) {
      for (const std::string& line : log_.Starting("event: NPC")) std::cerr << "  heard " << line << "\n";
      return d_.Fail("an NPC's event started while the walker stood at his start");
    }
    if (SM_EquipForm && SM_EquipForm->Visible) return d_.Fail("the items window is open before Ctrl+I");
    d_.Key(SDLK_i, SDL_SCANCODE_I, KMOD_LCTRL);
    if (!d_.Until("the first Ctrl+I opens the items window",
                  [] { return SM_EquipForm && SM_EquipForm->Visible; }))
      return 1;
    d_.Frames(10);
    d_.Screen("newcomer-guard");
    return 0;
  }

  int OpenRoomList() {
    if (!d_.Until("the challenger is level 120", [] { return Player && Player->Level == 120; })) return 1;
    d_.Click(*MainStatus->Buttons[15]);
    if (!d_.Until("the 討 button opens the challenge",
                  [] { return PartyRoomForm && PartyRoomForm->Visible && PartyRoomForm->Choice.Visible; }))
      return 1;
    d_.Click(*PartyRoomForm->Choice.CardButtons[0]);
    if (!d_.Until("the card opens the stage list", [] { return PartyRoomForm->Stages.Visible; })) return 1;
    d_.Click(*PartyRoomForm->Stages.JoinButtons[0]);
    if (!d_.Until("the stage lists its three rooms",
                  [] { return PartyRoomForm->Rooms.Visible && PartyRoomForm->Rooms.Entries.size() == 3; }))
      return 1;
    return 0;
  }

  int Rooms() {
    if (int failed = Enter("challenger")) return failed;
    if (int failed = OpenRoomList()) return failed;
    for (const TRoomListData& e : PartyRoomForm->Rooms.Entries)
      if (!KnownFigure(e.LeaderId))
        return d_.Fail("room " + std::to_string(e.RoomId) + "'s leader " + std::to_string(e.LeaderId) +
                       " has no name in the world");
    // The open room of three is listed first.
    const TRoomListData open = PartyRoomForm->Rooms.Entries[0];
    if (open.LockState != 0 || open.MemberCount != 3)
      return d_.Fail("the open room of three is not listed first");
    d_.Frames(10);
    d_.Screen("newcomer-rooms-list");
    d_.Click(*PartyRoomForm->Rooms.JoinButtons[0]);
    const int32_t me = Player->Id;
    if (!d_.Until("joining shows the room page with its members in places 1 to 3", [&] {
          const auto& s = PartyRoomManager->Slots;
          return PartyRoomForm->Room.Visible && PartyRoomManager->Room.RoomId == open.RoomId &&
                 s[0].PlayerId == open.LeaderId && s[1].PlayerId != 0 && s[2].PlayerId == me &&
                 s[3].PlayerId == 0;
        }))
      return 1;
    for (size_t i = 0; i < 3; ++i) {
      const TRoomMember& m = PartyRoomManager->Slots[i];
      if (m.PlayerId != me && !KnownFigure(m.PlayerId))
        return d_.Fail("place " + std::to_string(i + 1) + "'s member " + std::to_string(m.PlayerId) +
                       " has no name in the world");
    }
    // The join's notice covers the windows for its 3 s; the player reads the page after it.
    StepFor(std::chrono::milliseconds(3500));
    d_.Screen("newcomer-rooms");
    return 0;
  }

  int WarRoom() {
    if (int failed = Enter("warrior")) return failed;
    if (!d_.Until("the war rooms' list opens",
                  [] { return ZW_WarRoomListForm && ZW_WarRoomListForm->Visible; }))
      return 1;
    d_.Frames(10);
    d_.Click(*ZW_WarRoomListForm->AddButton);
    if (!d_.Until("the new war shows both sides", [] {
          return ZW_WarFieldForm && ZW_WarFieldForm->Visible && ZW_WarFieldForm->Lists[1]->LineCount() == 1 &&
                 ZW_WarFieldForm->Lists[2]->LineCount() == 1;
        }))
      return 1;
    const rWarPlayer& rival = ZW_WarFieldForm->Sides[2][1];
    if (rival.PlayerName.empty() || rival.Level == 0)
      return d_.Fail("side 2's player " + std::to_string(rival.PlayerId) + " shows no name or level");
    d_.Frames(10);
    d_.Screen("newcomer-warroom");
    return 0;
  }

  walk::WalkDriver& d_;
  walk::ServerLog& log_;
};

}  // namespace

int main(int argc, char** argv) {
  return walk::RunWalk<testserver::FullServer>(
      argc, argv, "newcomer_walk", true,
      [](walk::FullServerRun& run) { return NewcomerWalk(run.driver, run.log).Run(run.args.caseName); });
}
