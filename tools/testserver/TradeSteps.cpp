/*
 * Plays the trade partner, the silver market and the auction house as functions that take a
 * request and a state and return the reply messages. In TradeAnswer the Open flag rules the order:
 * offers and decisions get a reply only after an invitation or acceptance has opened the trade.
 * MarketAnswer keeps its listings, bids and money in a MarketState. AddTradeSteps creates one
 * state of each kind for its handlers, so money moved in a trade does not show in the market's
 * balance.
 */
#include "TradeSteps.h"

#include <array>
#include <memory>
#include <utility>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "WorldSteps.h"
#include "runtime/Big5Text.h"
#include "support/PeerReplies.h"

namespace testserver {
namespace {

constexpr int32_t kTraderMoney = 200;
constexpr uint16_t kSword = 32;

// Low byte first: 200 becomes C8 00 00 00.
std::string I32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += char(uint32_t(v) >> (8 * i));
  return s;
}

std::string Trade(uint8_t sub, const std::string& payload) {
  return std::string{char(25), char(sub)} + payload;
}

// A 40-byte item record: the id low byte first in bytes 0 and 1, the count in byte 2, 100 in bytes
// 3 and 5, zeros elsewhere.
std::string Wire(uint16_t id, uint8_t count) {
  std::string w(40, '\0');
  w[0] = char(id);
  w[1] = char(id >> 8);
  w[2] = char(count);
  w[3] = w[5] = char(100);
  return w;
}

std::string Money(int32_t gold) {
  return std::string{char(26), char(4)} + I32(gold) + I32(0);
}

// Bytes past the end count as zero, so a short request still yields a number: a bare 25/1 reads as
// partner 0 and is turned away.
int32_t ReadI32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && at + i < s.size(); ++i) v |= uint32_t(uint8_t(s[at + i])) << (8 * i);
  return int32_t(v);
}

std::vector<std::string> Close(TradeState& State, uint8_t Code) {
  State.Open = false;
  return {Trade(2, std::string(1, char(Code)))};
}

// Closing comes first, so the result message goes out ahead of the item and money changes. With
// 1000 carried and 50 offered, the walker ends with 1000 + 200 - 50 = 1150.
std::vector<std::string> Settle(TradeState& State) {
  std::vector<std::string> out = Close(State, 4);
  for (const char c : State.OfferedSlots) {
    const uint8_t slot = uint8_t(c);
    // Keeps the index within 1..25 and passes over empty slots. As a used slot's count is set to 0
    // below, a slot offered twice is used up once.
    if (slot < 1 || slot >= State.Counts.size() || State.Counts[slot] == 0) continue;
    out.push_back(std::string{char(23), char(9), char(slot), char(State.Counts[slot])});
    State.Counts[slot] = 0;
  }
  out.push_back(std::string{char(23), char(6)} + Wire(kSword, 1));
  State.Money += kTraderMoney - State.OfferedMoney;
  out.push_back(Money(State.Money));
  return out;
}

std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

std::string Offer(uint8_t Index, int32_t Seller, uint16_t Amount, int32_t Price) {
  return std::string(1, char(Index)) + I32(Seller) + U16(Amount) + I32(Price);
}

// Trader's offers 1..3: official silver and price.
constexpr std::array<std::pair<uint16_t, int32_t>, 3> kOffers{{{100, 1200}, {300, 3300}, {500, 5600}}};

std::string Offers(const MarketState& State) {
  std::string body;
  uint8_t count = 0;
  for (uint8_t i = 1; i <= kOffers.size(); ++i) {
    // Sold offers are left out but the others keep their index, because a purchase names its offer
    // by it: with 1 sold, the list still shows 2 and 3.
    if (State.Sold[i]) continue;
    body += Offer(i, kTrader, kOffers[i - 1].first, kOffers[i - 1].second);
    ++count;
  }
  if (State.OwnOffer) {
    body += Offer(4, State.WalkerId, 200, 2500);
    ++count;
  }
  return Trade(56, std::string(1, char(count)) + body);
}

std::string Auction(uint8_t Sub, const std::string& Body) {
  return std::string{char(90), char(Sub)} + Body;
}

// Trader's lot on panel 1: a sword with a running countdown.
std::string PanelLots(const MarketState& State) {
  std::string item(49, '\0');
  item[0] = char(kSword);
  item[1] = char(kSword >> 8);
  item[2] = 1;
  item[3] = item[5] = char(100);
  // Bidder and price come from the state, so sending the panel again after a bid shows the new
  // leader.
  const std::string lot = std::string(1, char(1)) + I32(kTrader) + char(4) + item + I32(State.TopBidder) +
                          I32(State.LotPrice) + I32(100) + I32(7) + I32(0) + I32(1) + I32(12000);
  return Auction(3, std::string(1, char(1)) + lot);
}

std::string LotList() {
  std::string body;
  const uint16_t items[] = {31, 32, 33};
  for (uint8_t i = 1; i <= 3; ++i)
    body += std::string(1, char(i)) + I32(kTrader) + char(4 + i) + U16(items[i - 1]) + I32(10 - i);
  return Auction(6, std::string(1, char(3)) + body);
}

}  // namespace

std::vector<std::string> MarketAnswer(const std::string& Request, MarketState& State) {
  if (Request.size() < 2) return {};
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  if (family == 25) {
    switch (sub) {
      case 56:
        return {Offers(State)};
      case 57:
        State.OwnOffer = true;
        return {Trade(57, "\x01"), Offers(State)};
      case 58: {
        const uint8_t index = Request.size() >= 3 ? uint8_t(Request[2]) : 0;
        // A request without an index counts as index 0 and gets no answer, like a sold offer. The
        // range check must come before Sold and kOffers are indexed.
        if (index < 1 || index > kOffers.size() || State.Sold[index]) return {};
        State.Sold[index] = true;
        // Buying offer 2 first leaves 5000 - 3300 = 1700.
        State.WalkerMoney -= kOffers[index - 1].second;
        return {Trade(58, "\x01"), Trade(60, Request.substr(2, 1)), Money(State.WalkerMoney)};
      }
      case 59:
        State.OwnOffer = false;
        return {Trade(60, "\x04")};
      default:
        return {};
    }
  }
  if (family != 90) return {};
  switch (sub) {
    case 1:
      return {Auction(1, ""), LotList(), PanelLots(State)};
    case 3:
      if (Request.size() < 3) return {};
      return {Auction(2, std::string("\x01") + Request[2])};
    case 4:
      // The bid price fills bytes 14 to 17, hence the minimum of 18.
      if (Request.size() < 18) return {};
      State.TopBidder = State.WalkerId;
      State.LotPrice = ReadI32(Request, 14);
      return {Auction(5, "\x01"), PanelLots(State)};
    default:
      return {};
  }
}

std::vector<std::string> TraderArrives(uint16_t Map, uint16_t X, uint16_t Y, const TradeState& State) {
  return {OtherRecord(kTrader, 1, 1, 2, 3, Map, X, Y, "Trader"),
          testsupport::FigurePosition(kTrader, Map, X, Y), Money(State.Money)};
}

std::string TraderInvites(uint8_t Sub) {
  return Trade(Sub, I32(kTrader));
}

// Trader's general offer: the record of 25/12 (SkillWidth 4) or 25/53 (3): his money and 關平 (level
// 20, three stars, top grade, two badges) without equipment; 25/53 adds a sword.
std::string TraderGeneral(uint8_t Sub, size_t SkillWidth) {
  const std::string name = B5("關平");
  std::string record = I32(kTraderMoney) + U16(kGeneralNpc) + U16(20);
  for (int k = 0; k < 6; ++k) record += U16(15);  // the six attributes
  record += U16(400) + U16(380) + U16(120) + U16(110);  // maximum HP, HP, maximum SP, SP
  // The length byte counts the encoded bytes of the name, not its characters.
  record += std::string(1, char(name.size())) + name;
  record += std::string(1, char(80)) + U16(100) + U16(90);  // loyalty, maximum vigour, vigour
  record += std::string{char(3), char(1), char(0), char(2), char(0)};  // stars, grade, aura, badges, soul
  // Zero bytes: 16 for SkillWidth 4 or 12 for SkillWidth 3, then four more.
  record += std::string(4 * SkillWidth, '\0') + std::string(3, '\0') + std::string(1, '\0');
  if (Sub == 53) record += std::string(1, char(1)) + Wire(kSword, 1);
  return Trade(Sub, record);
}

std::vector<std::string> TradeAnswer(const std::string& Request, TradeState& State) {
  if (Request.size() < 2 || uint8_t(Request[0]) != 25) return {};
  switch (uint8_t(Request[1])) {
    case 10:
    case 13:
    case 51:
    case 54: {
      // The reply uses the invitation's sub-code: 10 for 10 and 13, 51 for 51 and 54.
      const uint8_t open = uint8_t(Request[1]) == 10 || uint8_t(Request[1]) == 13 ? 10 : 51;
      // Only the invitations 10 and 51 are checked for the partner's id; the acceptances 13 and 54
      // open the trade as they are.
      if (uint8_t(Request[1]) == open && ReadI32(Request, 2) != kTrader) return {};
      State.Open = true;
      return {Trade(open, I32(kTrader))};
    }
    case 11:
      return State.Open ? std::vector<std::string>{TraderGeneral(12, 4)} : std::vector<std::string>{};
    case 52:
      return State.Open ? std::vector<std::string>{TraderGeneral(53, 3)} : std::vector<std::string>{};
    case 12:
    case 53:
      if (!State.Open || Request.size() < 3) return {};
      State.Open = false;
      // The reply's sub-code is one below the request's: 12 gets 11 and 53 gets 52. A third byte
      // of 1 means done, any other value cancelled.
      return {Trade(uint8_t(Request[1]) == 12 ? 11 : 52, std::string(1, char(Request[2] == 1 ? 4 : 3)))};
    case 1:
      if (ReadI32(Request, 2) != kTrader) return {};
      // Once the partner is checked, an invitation opens the trade just as an acceptance does.
      // Both clear the last offer, so that Settle can't use up slots from an earlier trade.
      [[fallthrough]];
    case 4:
      State.Open = true;
      State.OfferedMoney = 0;
      State.OfferedSlots.clear();
      return {Trade(1, I32(kTrader))};
    case 2:
      // Money fills bytes 2 to 5 and each byte from 6 on names a slot, so a request of exactly six
      // bytes offers money alone.
      if (!State.Open || Request.size() < 6) return {};
      State.OfferedMoney = ReadI32(Request, 2);
      State.OfferedSlots = Request.substr(6);
      return {Trade(3, I32(kTraderMoney) + Wire(kSword, 1))};
    case 3:
      if (!State.Open || Request.size() < 3) return {};
      return Request[2] == 1 ? Settle(State) : Close(State, 3);
    default:
      return {};
  }
}

void AddTradeSteps(GameServer& Server) {
  auto state = std::make_shared<TradeState>();
  for (uint8_t sub : {1, 2, 3, 4, 10, 11, 12, 13, 51, 52, 53, 54})
    Server.On(25, sub, [state](GameServer& s, const std::string& payload) {
      for (const std::string& m : TradeAnswer(payload, *state)) s.Send(m);
    });
  auto market = std::make_shared<MarketState>();
  const auto answer = [market](GameServer& s, const std::string& payload) {
    for (const std::string& m : MarketAnswer(payload, *market)) s.Send(m);
  };
  for (uint8_t sub : {56, 57, 58, 59}) Server.On(25, sub, answer);
  for (uint8_t sub : {1, 3, 4}) Server.On(90, sub, answer);
}

}  // namespace testserver
