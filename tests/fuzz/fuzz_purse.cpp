// The local player's purse, bag, box, counter, achievement and flag messages over random payloads,
// through the handlers the route table reaches. The first byte picks the message; the switches are
// on so that every handler parses.
// ctest runs: 300
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "map/Map.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "shell/PurseWiring.h"

namespace {

struct TMessage {
  uint8_t Family;
  int16_t Sub;  // -1: the family has no sub-code
};
constexpr TMessage kMessages[] = {
    {24, 6},  {24, 7},   {26, 4},   {30, 14},  {23, 69},  {23, 42},  {23, 30},  {23, 31}, {23, 32}, {26, 7},
    {23, 56}, {66, 2},   {66, 3},   {66, 4},   {23, 127}, {23, 128}, {23, 129}, {99, -1}, {23, 73}, {23, 76},
    {23, 78}, {23, 116}, {23, 118}, {23, 125}, {23, 126}, {8, 5},    {8, 6},    {15, 26}, {15, 27}, {26, 8},
    {39, 88}, {89, 1},   {89, 2},   {89, 3},   {89, 4},   {89, 5},   {89, 6},   {89, 7},  {89, 8},  {89, 9},
    {89, 10}, {89, 11},  {8, 10},   {8, 11},   {8, 13},   {1, 39},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  namespace cs = character_seams;
  namespace ps = purse_seams;
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  {
    TFConnect connect;
    connect.SendQueue = [](const std::string&) {};
    WirePurse(connect);
    ps::SwitchHooks.AchievementsOn = [] { return true; };
    ps::SwitchHooks.CollectionsOn = [] { return true; };
    ps::SwitchHooks.TrashCanOn = [] { return true; };
    ps::MallHooks.Shown = [] { return true; };
    const TMessage& m = kMessages[data[0] % std::size(kMessages)];
    std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (m.Sub >= 0) payload.insert(payload.begin(), char(m.Sub));
    connect.Routes().Dispatch(m.Family, payload);
    ps::TalkHooks = {};
    ps::SwitchHooks = {};
    ps::BagHooks = {};
    ps::MallHooks = {};
    event_seams::Player = {};
  }
  HumManage.reset();
  Player.reset();
  Map.reset();
  cs::Clocks = {};
  cs::HudHooks = {};
  cs::PlayerHooks = {};
  return 0;
}
