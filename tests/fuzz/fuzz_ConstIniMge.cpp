// The server's constants record and clock answer: any bytes must be taken or dropped safely.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/ConstIniMge.h"
#include "shell/TimeManage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string payload(reinterpret_cast<const char*>(data), size);
  TConstIniMge constants;
  constants.ApplyConstants(payload);
  TTimeManage time;
  time.SetServerTime(payload);
  return 0;
}
