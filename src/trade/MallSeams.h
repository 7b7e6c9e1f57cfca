#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the item mall, the quick buy, the store-value windows and the card flip ask of owners built
// elsewhere. An empty hook answers "no", 0 or nothing.
namespace mall_seams {

struct Hooks {
  // The rising notice of a size (16 or 24) and colour (Big5 text).
  std::function<void(const std::string& Text, uint8_t Size, uint32_t Colour)> Notice;
  // The feature switches: the mall's goods, the five-zhu category and balance.
  std::function<bool()> MallOn;
  std::function<bool()> FiveZhuOn;
  // The switches lay out the mall's tabs (TFuncsManage.LayoutMallTabs).
  std::function<void()> LayoutTabs;
  // The slot and poke game windows: shown, and the slot window's level check.
  std::function<bool()> SlotGameShown;
  std::function<bool()> PokeGameShown;
  std::function<bool()> SlotLevelOk;
  // The system bar's mall notice flag.
  std::function<void()> ClearMallNotice;
  // The names of the player's friends that have an id and a name, in list order.
  std::function<std::vector<std::string>()> FriendNames;
  // The equipment window's successive refining, stopped when it runs.
  std::function<void()> StopSuccessiveRefining;
  // Opens a web address in the browser (http and https only).
  std::function<void(const std::string& Address)> OpenAddress;
  // The official site's address (Setup.ini), under which the deposit page lies.
  std::function<std::string()> DepositSite;
};

inline Hooks MallHooks;

}  // namespace mall_seams
