/*
 * Supplies the messages behind the army's workshop, resource purchase, city store and donations.
 * ArmyEconomyCommand sets up what the client needs before a window opens, and ArmyEconomyAnswer
 * computes the replies to what the player then does there. The two share the price table and the
 * donation slots, so a purchase costs what "buy" announced and a donation counts what "donate" put
 * into the bag. No totals are kept: each donation starts again from the resources sent at entry.
 */
#include "ArmyEconomySteps.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "ArmySteps.h"
#include "BankSteps.h"
#include "GameServer.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t family, uint8_t sub) {
  return std::string{char(family), char(sub)};
}

// Does not check the length; callers must make sure that four bytes exist from at.
int32_t I32At(const std::string& p, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(p[at + i])) << (8 * i);
  return int32_t(v);
}

// The carried slots "donate" fills, and what one unit of each gives the army (gold .. leather).
struct DonationSlot {
  uint8_t Slot;
  uint16_t Id;
  uint8_t Count;
  // Amounts for one unit in the order of kArmyResources; the answer multiplies them by Count.
  int32_t Gain[6];
};
constexpr DonationSlot kDonationSlots[] = {{6, kDonationWood, 7, {0, 0, 0, 50, 0, 0}},
                                           {7, kDonationBundle, 2, {1200, 2400, 200, 1000, 400, 400}}};

std::string PutCarried(uint8_t Slot, uint16_t Id, uint8_t Count) {
  return Head(23, 8) + char(Slot) + WireItem(Id, Count);
}

// 39/15 [i32 money][slot bytes]: the donation accepted (39/22), the army's resources with the money
// and the gifts added to those of entry (39/21), the items gone (23/9) and the purse lowered (26/2).
std::vector<std::string> DonationAnswer(const std::string& Payload) {
  // Two header bytes and four of money are the minimum; a donation of money alone has no slot
  // bytes behind them.
  if (Payload.size() < 6) return {};
  const int32_t money = I32At(Payload, 2);
  // Summed in 64 bits and narrowed only when the message is written.
  int64_t resources[6];
  for (int k = 0; k < 6; ++k) resources[k] = kArmyResources[k];
  resources[0] += money;
  std::vector<std::string> out{Head(39, 22) + char(0)};
  // Collected apart so that the removals follow the resource update in the output.
  std::vector<std::string> gone;
  for (size_t at = 6; at < Payload.size(); ++at)
    for (const DonationSlot& d : kDonationSlots) {
      // A slot that "donate" did not fill adds nothing and removes nothing.
      if (uint8_t(Payload[at]) != d.Slot) continue;
      // The whole stack is given: slot 6 adds 7 * 50 = 350 wood, slot 7 adds 2 * 1200 = 2400 gold.
      for (int k = 0; k < 6; ++k) resources[k] += int64_t{d.Gain[k]} * d.Count;
      gone.push_back(Head(23, 9) + char(d.Slot) + char(d.Count));
    }
  std::string update = Head(39, 21) + char(6);
  for (int k = 0; k < 6; ++k) update += char(k + 1) + C::WriteI32(int32_t(resources[k]));
  out.push_back(update);
  out.insert(out.end(), gone.begin(), gone.end());
  if (money > 0) out.push_back(Head(26, 2) + C::WriteI32(money));
  return out;
}

}  // namespace

// Returns true for each line whose verb belongs here, even when the window number is bad; Error is
// then set and Messages stays as it was.
bool ArmyEconomyCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages,
                        std::string& Error) {
  std::istringstream words(Line);
  std::string verb;
  int window = 0;
  words >> verb;
  if (verb == "buy") {
    std::string prices = Head(39, 97);
    for (uint16_t p : kResourcePrices) prices += C::WriteU16(p);
    Messages = {Head(39, 63) + char(2) + C::WriteI32(OwnId) + char(5), prices};
    return true;
  }
  if (verb == "citystore" || verb == "treasury") {
    // The war tags and the held cities come before the items and the treasury window, so the
    // window opens last.
    Messages = {ArmyWarTags(OwnId),
                CityStates({1, 3}, kOwnArmy, B5("測試軍團"), 1),
                PutCarried(1, 31, 5),
                PutCarried(2, 21959, 4),
                PutCarried(3, 21964, 2),
                Head(23, 43) + char(1) + WireItem(21957, 5) + char(2) + WireItem(21958, 3),
                Head(23, 46)};
    return true;
  }
  if (verb == "donate") {
    Messages.clear();
    for (const DonationSlot& d : kDonationSlots) Messages.push_back(PutCarried(d.Slot, d.Id, d.Count));
    return true;
  }
  if (verb != "workshop") return false;
  // Catches a missing or non-numeric argument as well as a number outside 1..4.
  if (!(words >> window) || window < 1 || window > 4) {
    Error = "workshop: 1 weapon research | 2 weapon take-out | 3 conscription | 4 troop take-out";
    return true;
  }
  // Warehouse, barracks, drill ground, academy and infirmary.
  const uint8_t levels[][2] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 5}};
  Messages.clear();
  for (const auto& l : levels) Messages.push_back(Head(39, 61) + char(l[0]) + char(l[1]));
  // The facility levels above are sent first, so they are known when the window opens.
  Messages.push_back(Head(39, 95) + char(window));
  return true;
}

std::vector<std::string> ArmyEconomyAnswer(const std::string& Payload) {
  if (Payload.size() < 2 || uint8_t(Payload[0]) != 39) return {};
  const uint8_t sub = uint8_t(Payload[1]);
  if (sub == 15) return DonationAnswer(Payload);
  if (sub == 52 || sub == 53) return {Head(39, 93) + char(2)};
  // A purchase holds five 4-byte amounts after the header, 2 + 5 * 4 = 22 bytes.
  if (sub != 74 || Payload.size() < 22) return {};
  uint32_t gold = 0;
  std::string amounts;
  for (int r = 0; r < 5; ++r) {
    const int32_t n = I32At(Payload, size_t(2 + 4 * r));
    // Ten grain and one ore cost 10 * 30 + 1 * 50 = 350. The amounts are echoed behind the total
    // in the order they came.
    gold += uint32_t(n) * kResourcePrices[r];
    amounts += C::WriteI32(n);
  }
  return {Head(39, 98) + C::WriteU32(gold) + amounts};
}

// Byte 4 of the request is copied into the reply to say which class is done; the closing 1 is the
// result.
std::string WorkshopDone(const std::string& Payload) {
  if (Payload.size() < 6 || uint8_t(Payload[0]) != 39 || uint8_t(Payload[1]) != 20) return {};
  return Head(39, 90) + Payload[4] + char(0) + char(1);
}

void AddArmyEconomySteps(GameServer& Server) {
  Server.On(39, 20, [](GameServer& s, const std::string& payload) {
    const std::string done = WorkshopDone(payload);
    if (done.empty()) return;
    // The thread owns a copy of the reply, since the payload belongs to the handler call. The
    // server is held by reference and must outlive the three seconds.
    std::thread([&s, done] {
      std::this_thread::sleep_for(std::chrono::seconds(3));
      s.Send(done);
    }).detach();
  });
  for (uint8_t sub : {15, 52, 53, 74})
    Server.On(39, sub, [](GameServer& s, const std::string& payload) {
      for (const std::string& m : ArmyEconomyAnswer(payload)) s.Send(m);
    });
}

}  // namespace testserver
