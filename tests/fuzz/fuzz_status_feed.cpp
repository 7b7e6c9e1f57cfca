// Random feed bytes in pieces: records never land outside the table and the carry-over stays short.
// ctest runs: 10000
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/TcpSocket.h"
#include "shell/StatusFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::TcpSocket socket;
  TStatusFeed feed(socket);
  size_t at = 0;
  while (at < size) {
    const size_t piece = 1 + data[at] * 7u;
    const size_t take = piece < size - at ? piece : size - at;
    feed.StoreRecords(std::string_view(reinterpret_cast<const char*>(data) + at, take));
    at += take;
    if (feed.CarryOver().size() >= TStatusFeed::kRecordSize) std::abort();
  }
  if (size >= 3) {
    const uint16_t first = static_cast<uint16_t>(data[0] | data[1] << 8);
    (void)feed.ServerLoadState(first);
  }
  return 0;
}
