// The fight's events of family 53 (1, 3..9, 17) through the dispatcher over random payloads, on a
// field with the player, his general and two enemies, with 200 ticks of playback after each and
// the field's end with its reward lines.
// ctest runs: 300
#include <cstddef>
#include <cstdint>
#include <string>

#include "FightFuzzField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz_fight::Field field;
  static constexpr uint8_t kSubs[] = {1, 3, 4, 5, 6, 7, 8, 9, 17};
  const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  field.connect->RevMsg(53, std::string(1, char(kSubs[data[0] % sizeof kSubs])) + payload);
  if (data[0] & 0x80) field.connect->RevMsg(52, std::string(1, char(1)));
  field.Play(200);
  return 0;
}
