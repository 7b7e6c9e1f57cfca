#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The store-platform bridge. The store's interface is never initialised in this client, so the
// bridge stays idle: the pump does nothing and no entry is ever queued.
class TSteamManager {
 public:
  // The product's id on the store platform.
  static constexpr uint32_t kAppId = 0;

  explicit TSteamManager(uint32_t AppId = kAppId) : AppId(AppId) {}
  // Nothing while the interface is not initialised, which is always.
  void Pump() {}

  uint32_t AppId = 0;
  bool Initialised = false;
  std::vector<std::string> Pending;
};

// The store's VIP list "ImportData\SteamVIPList.Txt": per line an 8-character account number, one
// character, and a 2-character level. Entries are kept from index 1; nothing in the client reads
// them yet.
class TSteamVIPManager {
 public:
  using TEntry = std::pair<int32_t, int32_t>;

  // Reads the list of the program folder; a missing file is no error, an unreadable one gives a
  // memo line and an empty list.
  explicit TSteamVIPManager(const std::string& ProgramFolder);
  void LoadList(const std::string& ProgramFolder);
  // The entries of a list's text: lines whose two numbers are both not 0.
  static std::vector<TEntry> ParseList(std::string_view Text);

  std::vector<TEntry> Entries;  // [0] unused
  int32_t Count = 0;
};

inline std::unique_ptr<TSteamManager> SteamManager;
inline std::unique_ptr<TSteamVIPManager> SteamVIPManager;
