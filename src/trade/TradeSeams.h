#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

// What the trade managers and windows ask of owners built elsewhere. An empty hook answers
// "no", 0 or nothing, except AskTradeInvitations, which reads as on.
namespace trade_seams {

struct Hooks {
  // The "交易詢問" switch of the automatic request settings; off declines every invitation.
  std::function<bool()> AskTradeInvitations;
  std::function<bool()> TableGameActive;  // a table game is running
  std::function<bool()> SlotGameShown;    // the slot-machine window is visible
  // The level field of the server's feature switches; 0 means the default of 30.
  std::function<uint16_t()> FeatureLevel;
  // The general and combined trade windows, until they are built here.
  std::function<void(int32_t PartnerId)> OpenGeneralTrade;
  std::function<void()> HideGeneralTrade;
  std::function<void(int32_t PartnerId)> OpenPlusTrade;
  std::function<void()> HidePlusTrade;
  std::function<void(std::string_view Payload)> PlusPartnerOffer;
  std::function<bool()> PlusTradeShown;
  std::function<bool()> PlusOfferMade;
};

inline Hooks TradeHooks;

template <class R, class F, class... A>
R Ask(const F& f, R Default, A&&... a) {
  return f ? f(std::forward<A>(a)...) : Default;
}

}  // namespace trade_seams
