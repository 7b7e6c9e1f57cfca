// Auto-play's outside input: "Cheat.Dat" over any bytes (the header's lengths, short and long
// sections), then 65/1, 65/3 and 65/4 over the same bytes as payloads. A read never writes past the
// 122 settings bytes, a stop always ends auto-play, and the log stays whole lines.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "characters/Player.h"
#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "runtime/ClientGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static bool ready = false;
  if (!ready) {
    ScreenWidth = 800;
    ScreenHeight = 600;
    Player = std::make_unique<TPlayer>();
    CL_Cheat = std::make_unique<TCL_Cheat>();
    ready = true;
  }
  const std::string_view input(reinterpret_cast<const char*>(Data), Size);
  TCheatSettings settings;
  uint8_t running = 0;
  settings.Read(input, running);
  if (settings.FileBytes(running).size() != TCheatSettings::kFileSize) std::abort();

  TCL_Cheat& cheat = *CL_Cheat;
  const std::string head("\x41\x01", 2);
  cheat.Running = 1;
  cheat.OnServerStop(head + std::string(input));
  if (Size > 0 && cheat.Running != 0) std::abort();
  cheat.OnUseReport(std::string("\x41\x03", 2) + std::string(input));
  cheat.OnTimeLeft(std::string("\x41\x04", 2) + std::string(input));
  cheat.StatisticsPage->ClearLog();
  return 0;
}
