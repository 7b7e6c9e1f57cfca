// The event engine behind families 20 and 22: random messages of either family (first byte picks
// the family, the rest is the payload) reach the results, the end of events and the NPC orders,
// with a block of three roles, a door, a group and a menu and their figures on a small map.
// ctest runs: 300
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "map/EventManage.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "net/FigureMessages.h"
#include "net/MapEventMessages.h"
#include "shell/EventWiring.h"

namespace {

void MakeBlock(TEventBlock& b) {
  for (int i = 1; i <= 3; ++i) {
    b.Roles[size_t(i)] = std::make_unique<TRole>();
    TRole& r = *b.Roles[size_t(i)];
    r.RoleNo = uint16_t(i);
    r.Events = {1};
    r.X = 100 * i;
    r.Y = 100;
    r.WalkMode = uint8_t(i == 3 ? 4 : 1);
    r.Points = {{0, 0}, {2, 2}, {4, 2}};
    r.TriggerRange = uint16_t(i == 2 ? 80 : 0);
    MapNpcFigures->Enter(i, r, 0, 0);
  }
  b.RoleCount = 3;
  b.Doors[1] = std::make_unique<TDoor>();
  b.Doors[1]->Events = {1};
  b.Doors[1]->EventCount = 1;
  b.DoorCount = 1;
  b.Groups[1] = std::make_unique<TNpcGroup>();
  b.Groups[1]->Members = {1, 3, 200};
  b.Surfaces[1] = std::make_unique<TSurface>();
  b.Surfaces[1]->Lines = {{1, 1, 1, 1}, {2, 1, 3, 0}, {0, 0, 2, 0}, {0, 0, 4, 0}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  character_seams::Clocks.Ticks = [] { return uint32_t{1000}; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  EventManage = std::make_unique<TEventManage>();
  FConnect = std::make_unique<TFConnect>();
  WireEvents(FConnect->Routes());
  TMapEventMessages::Register(*FConnect);
  TFigureMessages::Register(*FConnect);
  MakeBlock(EventManage->Block);
  EventManage->EventRunning = true;
  const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  FConnect->RevMsg(data[0] & 1 ? 22 : 20, payload);
  for (int i = 0; i < 3; ++i) HumManage->TickAll();
  EventManage->FinishFrame();
  EventManage->ClearMap(false);
  FConnect.reset();
  EventManage.reset();
  HumManage.reset();
  Player.reset();
  Map.reset();
  character_seams::Clocks = {};
  return 0;
}
