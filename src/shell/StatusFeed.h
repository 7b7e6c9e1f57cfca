#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class TcpSocket;
}

// The status feed: a second connection that streams the load state of every game server as 3-byte
// records (server number, unsigned 16-bit little-endian; load state), not scrambled. Each read
// event writes its records into the table from entry 1 upward. Main thread only.
class TStatusFeed {
 public:
  static constexpr int kEntries = 300;
  static constexpr int kRecordSize = 3;
  static constexpr int kReceiveAttempts = 6;
  static constexpr uint8_t kUnknownState = 255;
  static constexpr uint16_t kPort = 8011;

  struct Entry {
    uint16_t Server = 0;
    uint8_t State = 0;
  };

  explicit TStatusFeed(platform::TcpSocket& socket);
  ~TStatusFeed();
  TStatusFeed(const TStatusFeed&) = delete;
  TStatusFeed& operator=(const TStatusFeed&) = delete;

  // Opens the feed at address (Setup.ini [System] LightAddress, read at start-up) on port 8011;
  // an empty address leaves it closed.
  void Open(const std::string& address, uint16_t port = kPort);
  // Closes the feed, forgets a record cut off by the last read and opens it again.
  void Reopen(const std::string& address, uint16_t port = kPort);

  // Reads at most one table's worth of records (300) and stores them.
  void ClientSocket3Read();
  void ClientSocket3Error(int& errorCode);
  // Stores the records of one read event's bytes, behind the carry-over.
  void StoreRecords(std::string_view bytes);
  // The state of the first entry holding server, or 255 when none does.
  uint8_t ServerLoadState(uint16_t server) const;

  const Entry& EntryAt(int index) const { return table_[static_cast<size_t>(index)]; }  // 1..300
  const std::string& CarryOver() const { return carry_; }

 private:
  platform::TcpSocket& socket_;
  std::array<Entry, kEntries + 1> table_{};  // entry 0 unused
  std::string carry_;
};
