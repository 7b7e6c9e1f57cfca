// Fight-soul messages (family 62) and soul trades (25/61..65) through the protocol object into the
// store and its windows: the first byte picks the sub-code, the rest are its fields. Whatever they
// say, the store stays within its lists, no read passes the payload and the windows keep working.
// ctest runs: 10000
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/Player.h"
#include "items/FightSoulTradeMgr.h"
#include "items/FightSoulUI.h"
#include "items/FightSoul_LvUp2.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/FightSoulWiring.h"
#include "widgets/CY_MsgFlash.h"

namespace {

constexpr std::array<uint8_t, 12> kSubs = {1, 2, 3, 4, 5, 6, 255, 61, 62, 63, 64, 65};

struct Windows {
  Windows() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    Player = std::make_unique<TPlayer>();
    FightSoulUI = std::make_unique<TFightSoulUI>();
    FightSoul_LvUp2 = std::make_unique<TFightSoul_LvUp2>();
    FightSoulTradeMgr = std::make_unique<TFightSoulTradeMgr>();
    FConnect = std::make_unique<TFConnect>();
    WireFightSouls(*FConnect);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Windows windows;
  if (size == 0) return 0;
  const uint8_t sub = kSubs[data[0] % kSubs.size()];
  const std::string payload =
      std::string(1, char(sub)) + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  FConnect->RevMsg(sub >= 61 && sub <= 65 ? 25 : 62, payload);
  FightSoulUI->RefreshGrid(true, TFightSoulUI::kKeepScroll);
  if (FightSoulUI->SoulCount() > 600) FightSoulUI->ClearAll();
  if (MsgFlash->Messages.size() > 64) MsgFlash->Clear();
  return 0;
}
