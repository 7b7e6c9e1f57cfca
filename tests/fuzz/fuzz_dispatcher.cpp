// Random families and payloads through the whole protocol object: the shell's own handlers, and every
// other route bound to a handler that walks its text with the consuming readers.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "platform/Clock.h"
#include "shell/ConstIniMge.h"
#include "shell/FCtrl.h"
#include "shell/ProtocolWiring.h"
#include "shell/TimeManage.h"

namespace {

void Walk(const TRouteCall& call) {
  std::string rest(call.Text);
  std::string text;
  while (!rest.empty()) {
    const size_t before = rest.size();
    switch (TPayloadCodec::PopU8(rest) % 5) {
      case 0:
        TPayloadCodec::PopLenStr(rest, 1 + static_cast<int>(rest.size() % 4), text);
        break;
      case 1:
        TPayloadCodec::PopI32(rest);
        break;
      case 2:
        TPayloadCodec::PopDouble(rest);
        break;
      default:
        TPayloadCodec::PopU16(rest);
        break;
    }
    if (rest.size() >= before) std::abort();
  }
}

struct World {
  World() {
    platform::InstallClock(&clock);
    SendGate = 1;
    FCtrl = std::make_unique<TFCtrl>();
    TimeManage = std::make_unique<TTimeManage>();
    ConstIniMge = std::make_unique<TConstIniMge>();
    FConnect = std::make_unique<TFConnect>();
    WireProtocol(*FConnect);
    FConnect->SendQueue = [](const std::string& payload) {
      if (payload.empty() || payload.size() > 0xFFFF) std::abort();
    };
    FConnect->Game.LocalPlayerId = [] { return 1; };
    FConnect->Game.MarkExists = [](uint16_t mark) { return mark % 2 == 0; };
    // Figures and NPCs found for half the ids, so the figure messages reach their deeper steps.
    reply_seams::Characters.FindHumanSlot = [](int32_t id) { return id & 1; };
    reply_seams::Characters.FindWorldSlot = [](int32_t id) { return (id >> 1) & 1; };
    reply_seams::Characters.NpcId = [](bool, int index) { return index & 1; };
    TDispatcher& routes = FConnect->Routes();
    for (const TRoute& r : TRouteTable::Routes()) {
      const std::string name = TDispatcher::RouteName(r);
      if (!name.empty() && !routes.IsRegistered(name)) routes.Register(name, Walk);
      for (const char* then : r.Then) {
        if (then && !routes.IsRegistered(then)) routes.Register(then, Walk);
      }
    }
    for (const char* name : {"TFT_EffectManage.SetSceneWeather", "inline 20 (before the switch)"}) {
      if (!routes.IsRegistered(name)) routes.Register(name, Walk);
    }
  }
  platform::FakeClock clock;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  size_t at = 0;
  while (at < size) {
    const size_t length = data[at++];
    if (at >= size) break;
    const uint8_t family = data[at++];
    const size_t n = length < size - at ? length : size - at;
    FConnect->RevMsg(family, std::string(reinterpret_cast<const char*>(data) + at, n));
    FConnect->TakeTickBreak();
    FCtrl->HoldState = 0;
    at += n;
  }
  return 0;
}
