/*
 * Plays the server side of the NPC services: a click or a client request goes in, and the messages
 * that answer it come out as byte strings that begin with family and sub-code. ServiceAnswer picks
 * the branch for a request, and most branches change the ServiceState they are handed, so an
 * answer depends on the requests before it. ServiceClick only reads that state, while ServiceTool
 * and ServiceSundries also put their item into the carried slots. AddServiceSteps ties
 * ServiceLifeSkills to the login and ServiceAnswer to the requests, with one mutex around both.
 */
#include "ServiceSteps.h"

#include <memory>
#include <mutex>

#include "EventSteps.h"
#include "GameServer.h"
#include "net/PayloadCodec.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

// The shop's goods in menu order (surface 1 of the grove) with their prices.
struct Goods {
  uint16_t Item;
  int32_t Price;
  int32_t SellPrice;
};
// Buy uses the entry byte of the request directly as an index here, so the order is part of the
// protocol: entry 2 is item 2 at 300 gold.
constexpr Goods kGoods[] = {{4, 20, 20},    {5, 4, 4},      {2, 300, 300},  {3, 100, 100}, {11, 400, 400},
                            {12, 500, 500}, {13, 800, 800}, {15, 700, 700}, {36, 30, 30}};
// The products of the sample life skill's recipes 1..4.
constexpr uint16_t kProduct[] = {0, 31, 3, 12, 13};
constexpr uint8_t kStackLimit = 99;

// The braces matter: they build a string of exactly these two bytes, zero bytes included, whereas
// parentheses would pick the constructor that repeats one character.
std::string Head(uint8_t Family, uint8_t Sub) {
  return std::string{char(Family), char(Sub)};
}

// An item as a 40-byte record: the id low byte first, then the count in one byte, the rest zero.
// Item 46 with count 5 starts 46, 0, 5.
std::string Wire(uint16_t Item, uint8_t Count) {
  std::string w(40, '\0');
  w[0] = char(Item);
  w[1] = char(Item >> 8);
  w[2] = char(Count);
  return w;
}

int32_t SellPriceOf(uint16_t Item) {
  for (const Goods& g : kGoods)
    if (g.Item == Item) return g.SellPrice;
  return 0;
}

// The client's rule for gained items: the first stack of the item with room, else the first
// empty slot.
void Gain(ServiceState& State, uint16_t Item, uint16_t Count) {
  // Slot numbers start at 1, so entry 0 of Carried stays unused. A gain is never split: with 98
  // pieces in a slot, 3 more would make 101, so that slot is passed over.
  for (int s = 1; s <= 25; ++s) {
    auto& slot = State.Carried[size_t(s)];
    if (slot.first == Item && slot.second + Count <= kStackLimit) return void(slot.second += Count);
  }
  for (int s = 1; s <= 25; ++s) {
    auto& slot = State.Carried[size_t(s)];
    if (slot.first == 0) return void(slot = {Item, Count});
  }
}

std::vector<std::string> Buy(const std::string& Request, ServiceState& State) {
  if (Request.size() < 5) return {};
  const uint8_t entry = uint8_t(Request[2]);
  const uint16_t quantity = C::U16At(Request, 3);
  if (entry >= std::size(kGoods) || quantity == 0) return {Head(27, 1) + char(4)};
  const Goods& g = kGoods[entry];
  // Cannot overflow: the dearest goods at the largest quantity cost 800 * 65535 = 52,428,000,
  // which fits an int32_t.
  const int32_t cost = g.Price * quantity;
  if (cost > State.Gold) return {Head(27, 1) + char(1)};
  State.Gold -= cost;
  Gain(State, g.Item, quantity);
  return {Head(27, 1) + char(0), Head(26, 2) + C::WriteI32(cost),
          Head(23, 6) + Wire(g.Item, uint8_t(quantity))};
}

std::vector<std::string> Sell(const std::string& Request, ServiceState& State) {
  if (Request.size() < 3) return {};
  const size_t n = uint8_t(Request[2]);
  if (Request.size() < 3 + n) return {Head(27, 2) + char(4)};
  std::vector<std::string> out{Head(27, 2) + char(0)};
  int32_t earned = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t slot = uint8_t(Request[3 + i]);
    // A slot named twice is paid once, because the first pass empties it and the second is skipped
    // here.
    if (slot < 1 || slot > 25 || State.Carried[slot].first == 0) continue;
    auto& s = State.Carried[slot];
    earned += SellPriceOf(s.first) * s.second;
    // Built before the slot is cleared, since it reports the count that was sold.
    out.push_back(Head(23, 9) + char(slot) + char(s.second));
    s = {};
  }
  State.Gold += earned;
  out.push_back(Head(26, 1) + C::WriteI32(earned) + char(0));
  return out;
}

std::vector<std::string> Make(const std::string& Request, ServiceState& State) {
  if (Request.size() < 9) return {};
  const uint16_t recipe = C::U16At(Request, 3);
  const int32_t count = C::I32At(Request, 5);
  if (recipe >= std::size(kProduct) || kProduct[recipe] == 0) return {Head(48, 11) + char(2)};
  std::vector<std::string> out;
  // One request makes at most 20 pieces; a count of 0 or less makes none and gives an empty
  // answer.
  for (int32_t k = 0; k < count && k < 20; ++k) {
    out.push_back(Head(48, 11) + char(1) + char(State.MakeExp));
    out.push_back(Head(23, 6) + Wire(kProduct[recipe], 1));
    Gain(State, kProduct[recipe], 1);
  }
  return out;
}

}  // namespace

std::string ServiceMoney(const ServiceState& State) {
  return Head(26, 4) + C::WriteI32(State.Gold) + C::WriteI32(0);
}

std::string ServiceLifeSkills(const ServiceState& State) {
  const uint16_t skill = uint16_t(25000 + State.LifeSkillKind);
  // Slot 1: the skill, its level and experience, one recipe byte (index 1).
  return Head(48, 1) + char(1) + char(1) + char(skill & 0xFF) + char(skill >> 8) +
         char(State.LifeSkillLevel) + char(State.LifeSkillExp) + char(1) + char(1) + char(State.Recipes);
}

std::string ServiceTool(ServiceState& State) {
  Gain(State, kGatherTool, 1);
  std::string axe = Wire(kGatherTool, 1);
  // Bytes 3 and 5 of the item record hold the tool's total and remaining uses, here 50 and 37.
  axe[3] = char(kGatherToolUses), axe[5] = char(kGatherToolUsesLeft);
  return Head(23, 6) + axe;
}

std::string ServiceSundries(ServiceState& State) {
  Gain(State, kSundries, 5);
  return Head(23, 6) + Wire(kSundries, 5);
}

std::vector<std::string> ServiceClick(uint16_t Scene, uint16_t Slot, const ServiceState& State) {
  if (Scene != kServiceScene) return {};
  // The others answer the click with an effect that ends the event's first step, then their window.
  const std::string done = EventResult(1, 0, 0, Slot, 0, 0, 0);
  switch (Slot) {
    case kShopkeeper:
      return {EventResult(1, 6, 0, Slot, 0, 0, 1)};
    case kGrocer:
      return {done, Head(27, 3) + char(0)};
    case kInnkeeper:
      return {done, Head(31, 2) + C::WriteI32(State.RestCost) + char(State.RestAsks)};
    case kTeacher:
      return {done, Head(48, 5) + C::WriteU16(State.LifeSkillKind)};
    case kWorkbench:
      return {done, Head(48, 12) + C::WriteU16(State.LifeSkillKind)};
    default:
      return {};
  }
}

std::vector<std::string> ServiceAnswer(const std::string& Request, ServiceState& State) {
  if (Request.size() < 2) return {};
  switch (uint8_t(Request[0]) * 256 + uint8_t(Request[1])) {
    case 27 * 256 + 1:
      return Buy(Request, State);
    case 27 * 256 + 2:
      return Sell(Request, State);
    case 31 * 256 + 1:
      if (State.Gold < State.RestCost) return {Head(31, 1) + char(1)};
      State.Gold -= State.RestCost;
      return {Head(31, 1) + char(0), Head(26, 2) + C::WriteI32(State.RestCost), Head(31, 10)};
    case 48 * 256 + 1: {
      if (Request.size() < 5) return {};
      const uint16_t recipe = C::U16At(Request, 3);
      if (recipe < 1 || recipe > 8) return {};
      // The range check above keeps the shift within the eight bits of the byte. Recipe 3 sets bit
      // 2, so 3 becomes 7; studying a known recipe changes nothing.
      State.Recipes = uint8_t(State.Recipes | 1 << (recipe - 1));
      return {Head(48, 3) + char(1) + char(1) + char(State.Recipes)};
    }
    case 48 * 256 + 11:
      return Make(Request, State);
    case 48 * 256 + 21:
      if (Request.size() < 6) return {};
      State.Gathering = true;
      return {Head(48, 23) + char(0)};
    case 48 * 256 + 22:
      State.Gathering = false;
      return {Head(48, 22)};
    default:
      return {};
  }
}

void AddServiceSteps(GameServer& Server, std::shared_ptr<ServiceState> state) {
  // The handlers share ownership of the state and this mutex, so both live as long as the handlers
  // do. The lock is held while sending, which keeps the messages of one answer together.
  auto mutex = std::make_shared<std::mutex>();
  Server.After(1, 1, [state, mutex](GameServer& s, const std::string&) {
    std::lock_guard lock(*mutex);
    s.Send(ServiceLifeSkills(*state));
  });
  for (const auto& [family, sub] :
       {std::pair{27, 1}, {27, 2}, {31, 1}, {48, 1}, {48, 11}, {48, 21}, {48, 22}}) {
    Server.On(uint8_t(family), uint8_t(sub), [state, mutex](GameServer& s, const std::string& payload) {
      std::lock_guard lock(*mutex);
      for (const std::string& m : ServiceAnswer(payload, *state)) s.Send(m);
    });
  }
}

}  // namespace testserver
