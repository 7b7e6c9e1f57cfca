#pragma once
#include <cstdint>
#include <string>

// The game server's side of the message layouts, written and read with the client's shared field
// codecs so both ends speak one layout.
namespace testsupport {

struct LoginRequest {
  bool valid = false;
  std::string account;
  std::string tag;
  uint16_t version = 0;  // the client version number, mask removed
  std::string password;  // unscrambled
  int32_t itemCheck = 0;
};

// Reads message 1/1; valid is false when the payload is not one.
LoginRequest ReadLogin(std::string payload);

// 16/1: the answer of the number quiz (first digit) or of the GM question window; -1 when the
// payload is not one.
int ReadQuizAnswer(std::string payload);

// 1/9: the server's answer to the server choice.
std::string ServerChosenReply(uint8_t server, uint8_t kind);
// 12: a figure changes scene.
std::string SceneChange(int32_t playerId, uint16_t scene, uint16_t x, uint16_t y, uint16_t entry,
                        uint16_t sceneSet, uint16_t panelValue);
// 26/1: money carried, as the server and the table games send it.
std::string MoneyCarried(int32_t amount);

}  // namespace testsupport
