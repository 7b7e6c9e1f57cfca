#pragma once
#include <cstdint>

namespace testserver {

class GameServer;

// The rename demand's answer: 1/55 (kind 1, then the name's bytes) is answered with 1/35 renaming
// the player Id to that name. The demand itself (1/34) is sent by hand: `ctl send 0122`.
void AddRenameSteps(GameServer& server, int32_t Id = 1014);

}  // namespace testserver
