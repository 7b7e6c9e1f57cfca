/*
 * Receives server load states over a socket and keeps them in a fixed table for lookup. A read
 * event passes its bytes to StoreRecords, which joins them to the bytes left from the previous
 * read, fills the table from entry 1 and keeps any incomplete record for next time.
 * ServerLoadState then searches that table.
 */
#include "shell/StatusFeed.h"

#include "platform/TcpSocket.h"
#include "runtime/FrameChange.h"
#include "runtime/MemoLines.h"

TStatusFeed::TStatusFeed(platform::TcpSocket& socket) : socket_(socket) {
  socket_.OnRead = [this] { ClientSocket3Read(); };
  socket_.OnError = [this](platform::TcpSocket::ErrorEvent, int& code) { ClientSocket3Error(code); };
}

// The callbacks capture this, and the socket is only referenced, so it can outlive the feed; they
// must be cleared here.
TStatusFeed::~TStatusFeed() {
  socket_.OnRead = nullptr;
  socket_.OnError = nullptr;
}

void TStatusFeed::Open(const std::string& address, uint16_t port) {
  if (address.empty()) return;
  socket_.Address = address;
  socket_.Port = port;
  socket_.Open();
}

void TStatusFeed::Reopen(const std::string& address, uint16_t port) {
  socket_.Close();
  // A leftover byte from the old connection would shift every record of the new one.
  carry_.clear();
  Open(address, port);
}

void TStatusFeed::ClientSocket3Read() {
  // At most one table's worth of records per event, the carry-over included: a feed that never
  // pauses is taken a table at a time and the rest waits in the socket.
  const int room = kEntries * kRecordSize - static_cast<int>(carry_.size());
  std::string bytes;
  // Tries again only while nothing has arrived, up to six times. With 2 bytes carried over, room
  // is 900 - 2 = 898.
  for (int attempt = 0; attempt < kReceiveAttempts && bytes.empty(); ++attempt)
    bytes = socket_.ReceiveText(room);
  if (bytes.empty()) return;
  frame_change::Mark();
  StoreRecords(bytes);
}

void TStatusFeed::ClientSocket3Error(int& errorCode) {
  frame_change::Mark();
  socket_.Close();
  errorCode = 0;
}

// Seven bytes give two records, in entries 1 and 2, and one byte of carry-over. Entries beyond the
// batch keep their earlier values.
void TStatusFeed::StoreRecords(std::string_view bytes) {
  std::string data = carry_;
  carry_.clear();
  data.append(bytes);
  const size_t records = data.size() / kRecordSize;
  const size_t stored = records < kEntries ? records : kEntries;
  if (records > stored)
    Memo1.Add("status feed: " + std::to_string(records - stored) + " records beyond the table dropped");
  const auto* p = reinterpret_cast<const uint8_t*>(data.data());
  for (size_t i = 0; i < stored; ++i, p += kRecordSize) {
    Entry& entry = table_[i + 1];
    // Low byte first: bytes 5, 1, 2 mean server 5 + 256 = 261 with state 2.
    entry.Server = static_cast<uint16_t>(p[0] | p[1] << 8);
    entry.State = p[2];
  }
  // Counts from records, not stored, so dropped records do not return with the next read.
  carry_ = data.substr(records * kRecordSize);
}

// The first match wins; a later duplicate of the server is not seen.
uint8_t TStatusFeed::ServerLoadState(uint16_t server) const {
  for (int i = 1; i <= kEntries; ++i) {
    if (table_[static_cast<size_t>(i)].Server == server) return table_[static_cast<size_t>(i)].State;
  }
  return kUnknownState;
}
