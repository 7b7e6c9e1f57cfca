#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"
#include "support/TcpTestServer.h"

namespace testserver {

// One line of the server list and the load state the status feed reports for it.
struct ListedServer {
  uint16_t number = 0;    // e.g. 101: group 1, first server
  std::string group;      // UTF-8
  std::string name;       // UTF-8
  std::string address;    // dotted IPv4
  uint8_t loadState = 0;  // 0 good .. 3 full
  bool inFeed = true;     // false: the feed has no record for it
};

// The default list: two groups on 127.0.0.1, one server the feed does not know.
std::vector<ListedServer> DefaultServers();

// The JSON answer of "/SERVER.INI": {"Servers": [{"DBInfo": "101.(group-name)*address", "Kind": 0}, ...]}.
std::string ServerListJson(const std::vector<ListedServer>& servers);
// The status feed's records: server number (16-bit little-endian) and state, 3 bytes each.
std::string FeedRecords(const std::vector<ListedServer>& servers);

// The HTTP file server with the server list and the status feed, both on 127.0.0.1.
class ListAndFeed {
 public:
  explicit ListAndFeed(std::vector<ListedServer> servers);
  ~ListAndFeed();
  ListAndFeed(const ListAndFeed&) = delete;
  ListAndFeed& operator=(const ListAndFeed&) = delete;

  std::string ListUrl() const { return http_.Url("/SERVER.INI"); }
  uint16_t FeedPort() const { return feed_.Port(); }
  // Points the client's program folder Folder at this list and feed and the game server on
  // GamePort (Setup.ini), windowed, with the agreement read already or not (config.ini).
  void WriteClientSettings(const std::string& Folder, uint16_t GamePort, bool AgreementRead) const;

 private:
  // Sends the records to every client of the feed once it connects.
  void FeedLoop();

  std::vector<ListedServer> servers_;
  testsupport::LocalHttpServer http_;
  testsupport::TcpTestServer feed_;
  std::atomic<bool> stop_{false};
  std::thread feeder_;
};

}  // namespace testserver
