#pragma once
#include <optional>
#include <string>

// One line of the test server's command input turned into the message it sends (family byte
// first), or nothing for a line that is not a command:
//   send <family> <byte>...   each value a decimal byte, "i32:<n>" four little-endian bytes,
//                             "u16:<n>" two, "f64:<days>" an 8-byte date-time, "s:<text>" raw bytes
// The families of the map events and the short replies are sent this way, e.g. "send 16 1 7" puts
// the number quiz with target 7, "send 26 1 i32:1500 0" gives 1500 money.
namespace testsupport {

std::optional<std::string> ParseServerCommand(const std::string& line);

}  // namespace testsupport
