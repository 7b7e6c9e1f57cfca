// The account-security messages (10/1 to 10/4) through the protocol object into the real windows:
// any bytes must open a window, report a result or be dropped, and never reach past a payload.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "login/LH_DarkPassWordForm.h"
#include "login/LH_MinKeyboard.h"
#include "login/LH_TradeCodeForm.h"
#include "login/LH_TradeCodeInputForm.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/SecurityWiring.h"
#include "widgets/CY_MsgFlash.h"

namespace {

struct Windows {
  Windows() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    LH_MinKeyboard = std::make_unique<TLH_MinKeyboard>();
    LH_TradeCodeForm = std::make_unique<TLH_TradeCodeForm>();
    LH_TradeCodeInputForm = std::make_unique<TLH_TradeCodeInputForm>();
    LH_DarkPassWordForm = std::make_unique<TLH_DarkPassWordForm>();
    FConnect = std::make_unique<TFConnect>();
    WireSecurity(*FConnect);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Windows windows;
  const std::string payload(reinterpret_cast<const char*>(data), size);
  FConnect->RevMsg(10, payload);
  if (MsgFlash->Messages.size() > 64) MsgFlash->Clear();
  return 0;
}
