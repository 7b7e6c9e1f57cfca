/*
 * Plays the item mall from one MallState, which holds the box, the balances and the offer counter.
 * MallAnswer picks a reply by family and sub-code; both kinds of purchase go through Pay, which
 * looks the price up in the catalogue and takes it off a balance, and TakeOut empties box places.
 * AddMallSteps registers the handler, which holds the state's mutex until the last reply is sent.
 * MallCommand builds the messages for typed commands and takes the balances from the same state
 * when given one.
 */
#include "MallSteps.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "GameServer.h"
#include "trade/FGoodsSale.h"

namespace testserver {
namespace {

constexpr int32_t kOfferIds[] = {70001, 70002};

// Low byte first; the cast to unsigned keeps the shift well defined for negative values. 70001
// becomes 71 11 01 00.
std::string I32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += char(uint32_t(v) >> (8 * i));
  return s;
}

std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

std::string Wire(uint16_t id, uint8_t count) {
  std::string w(40, '\0');
  w[0] = char(id);
  w[1] = char(id >> 8);
  w[2] = char(count);
  w[3] = w[5] = char(100);
  return w;
}

std::string Head(uint8_t family, uint8_t sub) {
  return {char(family), char(sub)};
}

rGoodsSale Goods(uint8_t category, uint8_t position, uint16_t item, uint16_t silver, uint8_t quantity,
                 uint8_t badge = 0) {
  rGoodsSale g;
  g.Category = category;
  g.Position = position;
  g.ItemId = item;
  g.PriceSilver = silver;
  // Whole division drops the rest: 300 silver is 30 five-zhu, and 5 silver is 0.
  g.PriceFiveZhu = uint16_t(silver / 10);
  g.Quantity = quantity;
  g.Badge = badge;
  return g;
}

// The sample item table's potions, food, helmets, a mount and costumes.
std::vector<rGoodsSale> Catalogue() {
  // Entry 0 is a blank filler, so the goods count from 1 and their number is the size less one.
  std::vector<rGoodsSale> r(1);
  r.push_back(Goods(1, 1, 4, 20, 1, 2));
  r.push_back(Goods(1, 2, 5, 5, 5));
  r.push_back(Goods(1, 3, 12, 300, 1, 1));
  r.push_back(Goods(1, 4, 11, 280, 1));
  r.push_back(Goods(1, 5, 31, 60, 10, 3));
  r.back().EndDate = 46400;
  r.push_back(Goods(1, 6, 24001, 900, 1));
  r.push_back(Goods(2, 1, 22, 500, 1, 1));
  r.push_back(Goods(2, 2, 21, 800, 1, 4));
  r.push_back(Goods(13, 1, 4, 20, 1));
  r.push_back(Goods(13, 2, 5, 5, 5));
  r.push_back(Goods(13, 3, 31, 60, 10));
  return r;
}

std::string FeatureSwitches() {
  std::string flags(51, '\0');
  std::fill(flags.begin() + 1, flags.begin() + 20, '\1');
  flags[26] = 1;
  flags.replace(33, 2, U16(300));
  flags.replace(35, 2, U16(30));
  return Head(1, 15) + flags;
}

std::string DiscountTable() {
  std::string m = Head(66, 53) + I32(2);
  const std::array<std::array<int32_t, 4>, 2> offers{
      {{kOfferIds[0], 31, 99999, 150}, {kOfferIds[1], 4, 40, 25}}};
  for (const auto& [id, item, list, price] : offers) {
    // A record has 23 bytes: id at 0, item at 12, list price at 14 and price at 18, the rest zero.
    // Two of them behind the count make a message of 52 bytes.
    std::string r(23, '\0');
    r.replace(0, 4, I32(id));
    r.replace(12, 2, U16(uint16_t(item)));
    r.replace(14, 4, I32(list));
    r.replace(18, 4, I32(price));
    m += r;
  }
  return m;
}

uint8_t FreePlace(const MallState& State) {
  for (uint8_t p = 1; p <= 50; ++p)
    if (State.Box[p] == 0) return p;
  return 0;
}

// The balances as the server sends them after a purchase (66/1 result 7).
std::string Balances(const MallState& State) {
  return Head(66, 1) + char(7) + I32(State.Silver) + I32(State.FiveZhu);
}

// Takes Count of the catalogue's goods (Category, Position) in Currency (1 official silver, 2
// five-zhu) off the balance; the refusal's result (2 or 10) when the balance does not reach, 0 when
// paid. Goods the catalogue does not hold cost nothing.
uint8_t Pay(MallState& State, uint8_t Category, uint8_t Position, uint8_t Count, uint8_t Currency) {
  for (const rGoodsSale& g : Catalogue()) {
    if (g.Category != Category || g.Position != Position) continue;
    const bool fiveZhu = Currency == 2;
    // A reference, so the subtraction below changes the state itself. Currency codes other than 2
    // draw on silver.
    int32_t& balance = fiveZhu ? State.FiveZhu : State.Silver;
    // The largest product, 65535 times 255, fits in 32 bits. Three of category 1, position 5 cost
    // 180 silver, so 1000 becomes 820; two of position 3 cost 60 five-zhu, more than the starting
    // 50, and return 10.
    const int32_t price = int32_t(fiveZhu ? g.PriceFiveZhu : g.PriceSilver) * Count;
    if (price > balance) return fiveZhu ? 10 : 2;
    balance -= price;
    return 0;
  }
  return 0;
}

// 66/1: name length, name, count, category, position, item, price, currency.
std::vector<std::string> Purchase(const std::string& m, MallState& State) {
  if (m.size() < 3) return {};
  const size_t n = uint8_t(m[2]);
  // Three bytes before the name and eight after it make 11 + n. The price at 8 + n is not read, as
  // Pay uses the catalogue's.
  if (m.size() < 11 + n) return {};
  const std::string name = m.substr(3, n);
  const uint8_t count = uint8_t(m[3 + n]);
  const uint16_t item = uint16_t(uint8_t(m[6 + n]) | uint8_t(m[7 + n]) << 8);
  if (const uint8_t refused = Pay(State, uint8_t(m[4 + n]), uint8_t(m[5 + n]), count, uint8_t(m[10 + n])))
    return {Head(66, 1) + char(refused)};
  uint8_t quantity = 1;
  // Looks goods up by item alone and the last match wins, so an item listed twice needs the same
  // quantity in both entries.
  for (const rGoodsSale& g : Catalogue())
    if (g.ItemId == item) quantity = std::max<uint8_t>(1, g.Quantity);
  std::vector<std::string> out{Head(66, 1) + char(1) + char(n) + name};
  const uint8_t place = FreePlace(State);
  if (place != 0) {
    State.Box[place] = item;
    // The stack count is one byte: 30 packs of 10 would be 300 and are capped at 255.
    State.Counts[place] = uint8_t(std::min(255, count * quantity));
    out.push_back(Head(66, 3) + char(0) + char(place) + Wire(item, State.Counts[place]));
  }
  out.push_back(Balances(State));
  return out;
}

std::vector<std::string> TakeOut(const std::string& m, MallState& State) {
  std::vector<std::string> out;
  if (m.size() < 3) return out;
  // Limits the announced number to the bytes that arrived, so the loop stays inside the request.
  const size_t n = std::min<size_t>(uint8_t(m[2]), m.size() - 3);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t place = uint8_t(m[3 + i]);
    if (place < 1 || place > 50 || State.Box[place] == 0) continue;
    out.push_back(Head(66, 4) + char(place));
    out.push_back(Head(23, 6) + Wire(State.Box[place], State.Counts[place]));
    // Clearing the item makes a place named twice in one request count once. Counts keeps its old
    // value until the next purchase into the place overwrites it.
    State.Box[place] = 0;
  }
  return out;
}

}  // namespace

std::vector<std::string> MallAnswer(const std::string& m, MallState& State) {
  if (m.size() < 2) return {};
  const uint8_t family = uint8_t(m[0]), sub = uint8_t(m[1]);
  if (family == 35 && sub == 6) return {std::string{char(93), char(0)}};
  if (family != 66) return {};
  switch (sub) {
    case 1:
      return Purchase(m, State);
    case 2:
      return TakeOut(m, State);
    case 4:
      return {Head(66, 5)};
    case 11:
      return {Head(66, 11)};
    case 12: {
      // 66/12: category, position, item, count, price, currency.
      if (m.size() < 7) return {};
      const uint16_t item = uint16_t(uint8_t(m[4]) | uint8_t(m[5]) << 8);
      // The currency is byte 9; a request that ends before it pays in silver.
      const uint8_t currency = m.size() >= 10 ? uint8_t(m[9]) : 1;
      if (const uint8_t refused = Pay(State, uint8_t(m[2]), uint8_t(m[3]), uint8_t(m[6]), currency))
        return {Head(66, 1) + char(refused)};
      return {Head(66, 12) + char(1), Head(23, 6) + Wire(item, uint8_t(m[6])), Balances(State)};
    }
    case 50:
      // Using the card-flip item: the offers and the window.
      return {DiscountTable(), Head(66, 50) + char(1)};
    case 51:
      // The counter alternates the table's two ids: 70001, then 70002, then 70001 again.
      return {Head(66, 51) + I32(kOfferIds[State.Flips++ % 2])};
    case 52:
      return {Head(66, 52) + char(1), Head(23, 6) + Wire(31, 1)};
    default:
      return {};
  }
}

std::shared_ptr<MallState> AddMallSteps(GameServer& Server) {
  auto state = std::make_shared<MallState>();
  const auto answer = [state](GameServer& s, const std::string& m) {
    // MallAnswer takes no lock of its own, so its caller has to hold the mutex.
    std::lock_guard lock(state->Mutex);
    for (const std::string& reply : MallAnswer(m, *state)) s.Send(reply);
  };
  for (uint8_t sub : {1, 2, 4, 11, 12, 50, 51, 52}) Server.On(66, sub, answer);
  Server.On(35, 6, answer);
  return state;
}

bool MallCommand(const std::string& Line, std::vector<std::string>& Messages, const MallState* State) {
  if (Line == "mall") {
    const MallState opening;
    const MallState& balances = State ? *State : opening;
    // The caller must not already hold this mutex, as one thread cannot lock a std::mutex twice.
    // Without a State, the starting balances come from a local object with a mutex of its own.
    std::lock_guard lock(balances.Mutex);
    Messages = {FeatureSwitches(),
                char(66) + TFGoodsSale::PackMessage(Catalogue(), uint16_t(Catalogue().size() - 1)),
                Head(35, 4) + I32(balances.Silver) + I32(balances.FiveZhu)};
    return true;
  }
  if (Line == "cardflip") {
    Messages = {DiscountTable(), Head(66, 50) + char(1)};
    return true;
  }
  return false;
}

}  // namespace testserver
