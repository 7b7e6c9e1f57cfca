#include "RenameSteps.h"

#include <string>

#include "GameServer.h"
#include "net/PayloadCodec.h"

namespace testserver {

void AddRenameSteps(GameServer& server, int32_t Id) {
  server.On(1, 55, [Id](GameServer& s, const std::string& payload) {
    if (payload.size() < 4 || payload[2] != 1) return;  // no kind or no name: no answer
    s.Send(std::string("\x01\x23", 2) + TPayloadCodec::WriteI32(Id) + payload.substr(3));
  });
}

}  // namespace testserver
