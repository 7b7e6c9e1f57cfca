// The handlers of what figures wear and do (worn lists, dye, equipment sets, costumes, poses,
// bodies, jumps, titles, NPC emotes and actions, fireworks, heal reports) over random payloads, with
// a few known ids so that the changes reach the local player, another player and a map NPC.
// ctest runs: 1000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WorldPlayerSeams.h"
#include "map/Map.h"

// Drives one message handler per run against a small world built afresh: a local player with a
// general, another player and a map NPC, all reachable through globals. The first input byte picks
// the handler and the rest is its payload. The clock and the title switch are fixed first, so a
// given input replays alike, and world and hooks are torn down at the end so that nothing carries
// over to the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  namespace cs = character_seams;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  cs::PlayerHooks.TitleSwitch = [] { return true; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  Player->Id = 0x02020202;
  Player->BodySet = 1;
  Player->Generals[1] = std::make_unique<TFollowNpc>(0);
  if (TPlayers* other = HumManage->ShowPlayer(0x01010101)) other->BodySet = 2;
  TMapNpc npc(3000);
  HumManage->MapNpcs[1] = &npc;
  // Slots 1 to 25 each get their own number as first record byte, so slot 25 holds 25 and no two
  // look alike.
  for (int slot = 1; slot <= 25; ++slot) Player->BagItems[size_t(slot)].Record[0] = uint8_t(slot);
  const std::string p(reinterpret_cast<const char*>(data) + 1, size - 1);
  THumManage& h = *HumManage;
  TPlayer& me = *Player;
  // The remainder runs from 0 to 23, so the default branch takes just 23: a byte of 47 reaches
  // RevChatBan.
  switch (data[0] % 24) {
    case 0:
      h.RevWornList(p);
      break;
    case 1:
      h.RevDyeChange(p);
      break;
    case 2:
      h.RevOtherCostumeLook(p);
      break;
    case 3:
      h.RevOtherCostumeFlags(p);
      break;
    case 4:
      me.RevGeneralEquip(p);
      break;
    case 5:
      me.RevSwapEquipSet(p);
      break;
    case 6:
      me.RevCostumeWear(p);
      break;
    case 7:
      me.RevCostumeTakeOff(p);
      break;
    case 8:
      me.RevCostumeFlags(p);
      break;
    case 9:
      me.RevCostumeList(p);
      break;
    case 10:
      me.RevCostumeRemoved(p);
      break;
    case 11:
      h.RevPoses(p);
      break;
    case 12:
      h.RevBodyChange(p);
      break;
    case 13:
      h.RevTeleport(p);
      break;
    case 14:
      h.RevExtraLook(p);
      break;
    case 15:
      h.RevPlayerFireworks(p);
      break;
    case 16:
      h.RevWaitSign(p);
      break;
    case 17:
      h.RevNpcEmote(p);
      break;
    case 18:
      h.RevNpcAction(p);
      break;
    case 19:
      h.RevFireworks(p);
      h.UpdateFireworks();
      break;
    case 20:
      me.RevHealReport(p);
      break;
    case 21:
      me.RevGeneralHealReport(p);
      break;
    case 22:
      me.RevTitles(p);
      break;
    default:
      me.RevChatBan(p);
      break;
  }
  // The NPC lives on this stack frame and the manager was given its address, so the entry is
  // emptied before the manager is destroyed.
  HumManage->MapNpcs[1] = nullptr;
  HumManage.reset();
  Player.reset();
  Map.reset();
  cs::Clocks = {};
  cs::PlayerHooks = {};
  return 0;
}
