// Random families and payloads through the whole protocol object of a started client: the windows,
// the local player and the wiring are built as start-up builds them, so every wired handler (items,
// chat, fights, missions and whatever is wired later) runs as in the game; every route nobody has
// wired yet is bound to a handler that walks its text with the consuming readers.
// ctest runs: 10000
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "characters/Player.h"
#include "driver/FuzzSupport.h"
#include "net/FConnect.h"
#include "platform/NullPlatform.h"
#include "sample_formula.h"
#include "sample_maps.h"
#include "sample_tables.h"
#include "sample_tables2.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"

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
    const std::string& folder = fuzz::ScratchProgramFolder();
    // The sample folder's tables and maps, so that handlers find items, NPCs, skills and missions,
    // and one skin, as start-up needs it to reach the world's windows.
    WriteSampleTables(folder);
    WriteSampleTables2(folder);
    WriteSampleFormula(folder);
    WriteSampleMaps(folder);
    std::filesystem::create_directories(folder + "menu/skins2");
    std::filesystem::create_directories(folder + "menu/skins/default");
    std::ofstream(folder + "menu/skins2/Skins.Flst", std::ios::binary)
        << "Default\r\n0\r\nmenu\\skins\\default\\\r\n";
    platform = platform::CreateNullPlatform(folder);
    platform::FakeClockOf(*platform).Advance(100000);
    form = std::make_unique<TForm1>(*platform);
    form->FormCreate();
    form->WaitForLoadingThread();
    if (!FConnect || !Player) std::abort();
    FConnect->SendQueue = [](const std::string& payload) {
      if (payload.empty() || payload.size() > 0xFFFF) std::abort();
    };
    Player->Id = 1;
    FCtrl->InWorld = 1;
    // Every handler name nobody has wired yet walks its text; the count of wired ones is printed once.
    TDispatcher& routes = FConnect->Routes();
    std::set<std::string> names{"TFT_EffectManage.SetSceneWeather", "inline 20 (before the switch)"};
    for (const TRoute& r : TRouteTable::Routes()) {
      names.insert(TDispatcher::RouteName(r));
      for (const char* then : r.Then) {
        if (then) names.insert(then);
      }
    }
    names.erase("");
    size_t walked = 0;
    for (const std::string& name : names) {
      if (routes.IsRegistered(name)) continue;
      routes.Register(name, Walk);
      ++walked;
    }
    std::fprintf(stderr, "fuzz_dispatcher: %zu of %zu handler names wired, %zu walked\n",
                 names.size() - walked, names.size(), walked);
  }
  ~World() {
    form.reset();
    platform.reset();
  }
  std::unique_ptr<platform::Platform> platform;
  std::unique_ptr<TForm1> form;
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
  // What the windows queued for the screen is dropped, so state stays small from input to input.
  platform::NullDialogsOf(*world.platform).shown.clear();
  return 0;
}
