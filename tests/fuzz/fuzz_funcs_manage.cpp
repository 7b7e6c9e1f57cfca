// The feature-switch messages: any bytes must be taken or dropped safely.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/FuncsManage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  TFuncsManage funcs;
  funcs.Windows.MallTabHasGoods = [](int) { return true; };
  funcs.SetFlags(payload);
  funcs.SetMarkSwitches(payload);
  funcs.SetMapSwitches(payload);
  funcs.ApplyFlags();
  (void)funcs.MarkSwitchOn(7);
  (void)funcs.MapSwitchOn(7);
  (void)funcs.IsDoorSwitchedOff(1, 1);
  return 0;
}
