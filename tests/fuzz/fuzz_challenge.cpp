// The picture-code challenge and result messages (77/1, 77/2, 87/1, 87/2): any bytes must be shown
// or dropped safely.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/MS_AntiBotExForm.h"
#include "shell/SM_AntiBotForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto first = std::make_unique<TSM_AntiBotForm>();
  static const auto second = std::make_unique<TMS_AntiBotExForm>();
  std::string payload(reinterpret_cast<const char*>(data), size);
  first->ShowChallenge(payload);
  first->ShowResult(payload);
  // The same bytes with a length word that fits them, so the inflating is reached.
  if (payload.size() >= 4) {
    const uint16_t length = static_cast<uint16_t>((payload.size() - 4) ^ second->Settings.LengthMask);
    payload[2] = static_cast<char>(length & 0xFF);
    payload[3] = static_cast<char>(length >> 8);
  }
  second->ShowChallenge(payload);
  second->ShowResult(payload);
  return 0;
}
