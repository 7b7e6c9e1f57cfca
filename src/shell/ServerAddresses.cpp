/*
 * Reads the server addresses and ports from Setup.ini, starting from built-in ports so that a
 * missing file still gives a usable result. PortOr screens the two ports; the other values are
 * taken as text.
 */
#include "shell/ServerAddresses.h"

#include "net/ProtocolKeys.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "shell/StatusFeed.h"

namespace {

uint16_t PortOr(const std::string& text, uint16_t fallback, const char* key) {
  if (text.empty()) return fallback;
  // The limit of five digits also keeps std::stoul from overflowing or throwing.
  if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
    Memo1.Add(std::string("Setup.ini: ") + key + " is not a port");
    return fallback;
  }
  const unsigned long value = std::stoul(text);
  // Five digits can still be too large: "70000" passes the test above and is refused here.
  if (value == 0 || value > 65535) {
    Memo1.Add(std::string("Setup.ini: ") + key + " is not a port");
    return fallback;
  }
  return static_cast<uint16_t>(value);
}

}  // namespace

TServerAddresses ReadServerAddresses(const std::string& folder) {
  TServerAddresses out;
  out.FeedPort = TStatusFeed::kPort;
  out.GamePort = protocol_keys::kGamePort;
  const auto path = platform::ResolveExisting(folder, "Setup.ini");
  if (!path) return out;
  const platform::IniFile ini(*path);
  if (ini.Unreadable()) Memo1.Add("Setup.ini could not be read; the default servers are used");
  auto read = [&](const char* key) { return ini.ReadString("System", key, ""); };
  out.FeedAddress = read("LightAddress");
  out.FeedPort = PortOr(read("LightPort"), out.FeedPort, "LightPort");
  out.GamePort = PortOr(read("GamePort"), out.GamePort, "GamePort");
  out.ListUrl = read("ServerListAddress");
  out.WebSite = read("WebSite");
  out.ServiceAddress = read("ServiceAddress");
  // This needs both values read first; with neither key set, ListUrl stays empty.
  if (out.ListUrl.empty() && !out.FeedAddress.empty())
    out.ListUrl = "http://" + out.FeedAddress + "/SERVER.INI";
  return out;
}
