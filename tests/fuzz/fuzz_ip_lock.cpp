// The IP lock state message (78/x): any bytes must be read within bounds or dropped.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "login/IpLockRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  if (const auto state = iplock::ParseServerState(payload)) {
    for (const iplock::Octets& group : state->Groups) (void)iplock::SplitAddress(group);
    (void)iplock::ResultText(state->Result);
  }
  return 0;
}
