#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One server of a group: its full number (e.g. 203), its caption (name and load tag) and its
// dotted IPv4 address.
struct rServerEntry {
  uint16_t ServerNo = 0;
  std::string Caption;  // at most 40 bytes
  std::string Address;  // at most 15 bytes
};

// One group of the server list.
struct rServerGroup {
  static constexpr int kMaxServers = 21;
  static constexpr size_t kMaxName = 40;

  uint8_t GroupNo = 0;
  std::string GroupName;  // at most 40 bytes
  int32_t ServerCount = 0;
  std::array<rServerEntry, kMaxServers> Servers{};
};

// The load word appended to a server name for a status-feed state; empty for unknown states.
std::string LoadTag(uint8_t state);

// Whether the first three dot-terminated parts of address are decimal numbers 0..255.
bool ValidServerAddress(const std::string& address);

// Turns the list lines "n.(group-name)*a.b.c.d" into group records. Parsing stops at the first
// malformed line; what came before stays. loadState gives a server number's status-feed state
// (255: none); toLocal converts a caption for a Simplified-Chinese system (identity elsewhere).
std::vector<rServerGroup> ParseServerLines(const std::vector<std::string>& lines,
                                           const std::function<uint8_t(uint16_t)>& loadState,
                                           const std::function<std::string(const std::string&)>& toLocal);
