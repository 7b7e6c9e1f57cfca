#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the trade managers and windows ask of owners built elsewhere. An empty hook answers
// "no", 0 or nothing, except AskTradeInvitations and InStallArea, which read as on.
namespace trade_seams {

// The first-time help flags of section "Confirmed" of PlayerSetInfo.ini.
enum class THelpFlag : uint8_t { TradeMenu, CreditTrade };

struct Hooks {
  // The "交易詢問" switch of the automatic request settings; off declines every invitation.
  std::function<bool()> AskTradeInvitations;
  std::function<bool()> TableGameActive;  // a table game is running
  std::function<bool()> SlotGameShown;    // the slot-machine window is visible
  // The level field of the server's feature switches; 0 means the default of 30.
  std::function<uint16_t()> FeatureLevel;
  // The first-time help: whether it is still to be shown, and that it has been.
  std::function<bool(THelpFlag)> HelpPending;
  std::function<void(THelpFlag)> HelpSeen;
  // The online help window at a page (indexes from 0): hidden when shown, else shown there.
  std::function<void(int32_t Tab, int32_t Chapter, int32_t Section)> ToggleOnlineHelp;
  std::function<void()> HideOnlineHelp;
  // The auction house's constants from the server: its minimum level and the texts of listing
  // result 9 and bid result 8 (Big5).
  std::function<uint16_t()> AuctionMinLevel;
  std::function<std::string()> AuctionListingText;
  std::function<std::string()> AuctionBidText;
  // TFightSoulUI.CountSoulsOf: the fight souls a general of that id carries.
  std::function<int(int32_t GeneralId)> CountSoulsOf;
  // The player's stall-area, auto-walking and practising flags.
  std::function<bool()> InStallArea;
  std::function<bool()> AutoWalking;
  std::function<bool()> Practising;
};

inline Hooks TradeHooks;

template <class R, class F, class... A>
R Ask(const F& f, R Default, A&&... a) {
  return f ? f(std::forward<A>(a)...) : Default;
}

}  // namespace trade_seams
