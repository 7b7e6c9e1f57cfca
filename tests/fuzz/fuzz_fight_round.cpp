// A round's messages 52/1, 50/1, 50/2, 51/1, 53/14, 53/15 and 32/1 through the dispatcher over random
// payloads, on a field with the player, his general and two enemies, with 200 ticks of playback
// after each.
// ctest runs: 300
#include <cstddef>
#include <cstdint>
#include <string>

#include "FightFuzzField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz_fight::Field field;
  if (data[0] & 0x80) field.connect->RevMsg(52, std::string(1, char(1)));
  // Family and sub-code of each message, picked by the first byte.
  static constexpr uint8_t kMessages[][2] = {{52, 1}, {50, 1}, {50, 2}, {51, 1}, {53, 14}, {53, 15}, {32, 1}};
  const uint8_t* message = kMessages[data[0] % 7];
  const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  field.connect->RevMsg(message[0], std::string(1, char(message[1])) + payload);
  field.Play(200);
  return 0;
}
