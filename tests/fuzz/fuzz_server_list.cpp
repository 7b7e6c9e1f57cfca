// The server list as downloaded: any body through the JSON reading, and any lines through the line
// parser. Every counted entry must hold a checked address, and no text may pass its record size.
// ctest runs: 5000
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "login/Se_SelectServer.h"
#include "login/ServerGroups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  static TSe_SelectServer window;
  window.ServerListReceived(true, body);

  std::vector<std::string> lines(1);
  for (char c : body) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  const std::vector<rServerGroup> groups = ParseServerLines(
      lines, [](uint16_t n) { return static_cast<uint8_t>(n % 5); }, nullptr);
  for (const rServerGroup& group : groups) {
    if (group.GroupName.size() > rServerGroup::kMaxName || group.ServerCount < 0 ||
        group.ServerCount > rServerGroup::kMaxServers)
      std::abort();
    for (int i = 0; i < group.ServerCount; ++i) {
      const rServerEntry& entry = group.Servers[static_cast<size_t>(i)];
      if (entry.Caption.size() > 40 || entry.Address.size() > 15 || !ValidServerAddress(entry.Address))
        std::abort();
    }
  }
  return 0;
}
