/*
 * Offers one server list in two forms: as JSON over HTTP and as binary load records pushed over
 * TCP. ListAndFeed renders the JSON once at construction, while its thread builds the records anew
 * for each push. The list stays unchanged after construction, so that thread reads it without a
 * lock.
 */
#include "ServerList.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

namespace testserver {

std::vector<ListedServer> DefaultServers() {
  return {
      {101, "青龍", "青龍一", "127.0.0.1", 0, true},
      {102, "青龍", "青龍二", "127.0.0.1", 2, true},
      {103, "青龍", "青龍三", "127.0.0.1", 0, false},
      {201, "白虎", "白虎一", "127.0.0.1", 1, true},
  };
}

std::string ServerListJson(const std::vector<ListedServer>& servers) {
  nlohmann::json list = nlohmann::json::array();
  for (const ListedServer& s : servers) {
    const std::string line = std::to_string(s.number) + ".(" + s.group + "-" + s.name + ")*" + s.address;
    list.push_back({{"DBInfo", line}, {"Kind", 0}});
  }
  return nlohmann::json{{"Servers", list}}.dump();
}

std::string FeedRecords(const std::vector<ListedServer>& servers) {
  std::string bytes;
  for (const ListedServer& s : servers) {
    if (!s.inFeed) continue;
    // Low byte first: 102 with state 2 becomes 66 00 02. The default list gives nine bytes, as 103
    // is skipped.
    bytes.push_back(static_cast<char>(s.number & 0xFF));
    bytes.push_back(static_cast<char>(s.number >> 8));
    bytes.push_back(static_cast<char>(s.loadState));
  }
  return bytes;
}

ListAndFeed::ListAndFeed(std::vector<ListedServer> servers) : servers_(std::move(servers)) {
  testsupport::LocalHttpServer::Response list;
  // Uses the member, since the parameter has already been moved from.
  list.body = ServerListJson(servers_);
  list.headers.push_back("Content-Type: application/json");
  // As from a file server across the network: the status feed, opened at start-up, answers first.
  list.delayMs = 250;
  http_.Route("/SERVER.INI", list);
  // Started last, because the loop uses the other members at once.
  feeder_ = std::thread([this] { FeedLoop(); });
}

ListAndFeed::~ListAndFeed() {
  // The flag must be set before the join, or the loop would not end; the feed is stopped only
  // afterwards because the loop still uses it.
  stop_ = true;
  feeder_.join();
  feed_.Stop();
}

void ListAndFeed::FeedLoop() {
  int served = 0;
  while (!stop_) {
    // Waiting for one more than the connections already served wakes the loop for a new client;
    // the short wait lets it check stop_ again when none comes.
    if (feed_.WaitForAccepted(served + 1, std::chrono::milliseconds(50))) {
      served = feed_.Accepted();
      feed_.Send(FeedRecords(servers_));
    }
  }
}

void ListAndFeed::WriteClientSettings(const std::string& Folder, uint16_t GamePort,
                                      bool AgreementRead) const {
  // An empty Folder stays empty, so the files land in the working directory rather than the root.
  const std::string dir = Folder.empty() || Folder.back() == '/' ? Folder : Folder + "/";
  // Binary mode keeps the written \r\n from being translated again.
  std::ofstream(dir + "Setup.ini", std::ios::binary)
      << "[System]\r\nServerListAddress=" << ListUrl()
      << "\r\nLightAddress=127.0.0.1\r\nLightPort=" << FeedPort() << "\r\nGamePort=" << GamePort
      << "\r\nServiceAddress=http://127.0.0.1/service\r\n";
  std::ofstream(dir + "config.ini", std::ios::binary)
      << "[System]\r\nReadAgree=" << (AgreementRead ? 1 : 0) << "\r\nFullScreen=2\r\nScreenSize=0\r\nGpsVer=2\r\n";
}

}  // namespace testserver
