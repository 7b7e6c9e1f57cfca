#pragma once
#include <cstdint>
#include <string_view>

class TFConnect;

// Messages that move figures or change their attributes, parsed here before the figure operations
// are called: walk orders (6/1), positions (7), attribute changes (8/1, 8/2, 8/3, 8/7, 8/8), map
// NPC moves and states (22), and the scene change of a figure other than the local player (12).
class TFigureMessages {
 public:
  // An attribute value: 8 bytes for code 36 where wide, else 4; sign byte 2 negates it.
  static int64_t AttrValue(std::string_view payload, size_t at, uint8_t sign, bool wide);

  static void RevWalk(std::string_view payload);
  static void RevPosition(TFConnect& connect, std::string_view payload);
  static void RevAttribute(std::string_view payload);
  static void RevNpc(std::string_view payload);
  static void RevOtherSceneChange(std::string_view payload);
  // 5/19: another player left the local player's scene.
  static void RevPlayerGone(TFConnect& connect, std::string_view payload);

  static void Register(TFConnect& connect);
};
