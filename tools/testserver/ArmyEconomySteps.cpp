#include "ArmyEconomySteps.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "BankSteps.h"
#include "GameServer.h"
#include "net/PayloadCodec.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t family, uint8_t sub) {
  return std::string{char(family), char(sub)};
}

int32_t I32At(const std::string& p, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(p[at + i])) << (8 * i);
  return int32_t(v);
}

}  // namespace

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
  if (verb == "treasury") {
    Messages = {Head(23, 43) + char(1) + WireItem(21957, 5) + char(2) + WireItem(21958, 3), Head(23, 46)};
    return true;
  }
  if (verb != "workshop") return false;
  if (!(words >> window) || window < 1 || window > 4) {
    Error = "workshop: 1 weapon research | 2 weapon take-out | 3 conscription | 4 troop take-out";
    return true;
  }
  // Warehouse, barracks, drill ground, academy and infirmary.
  const uint8_t levels[][2] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 5}};
  Messages.clear();
  for (const auto& l : levels) Messages.push_back(Head(39, 61) + char(l[0]) + char(l[1]));
  Messages.push_back(Head(39, 95) + char(window));
  return true;
}

std::vector<std::string> ArmyEconomyAnswer(const std::string& Payload) {
  if (Payload.size() < 2 || uint8_t(Payload[0]) != 39) return {};
  const uint8_t sub = uint8_t(Payload[1]);
  if (sub == 52 || sub == 53) return {Head(39, 93) + char(2)};
  if (sub != 74 || Payload.size() < 22) return {};
  uint32_t gold = 0;
  std::string amounts;
  for (int r = 0; r < 5; ++r) {
    const int32_t n = I32At(Payload, size_t(2 + 4 * r));
    gold += uint32_t(n) * kResourcePrices[r];
    amounts += C::WriteI32(n);
  }
  return {Head(39, 98) + C::WriteU32(gold) + amounts};
}

std::string WorkshopDone(const std::string& Payload) {
  if (Payload.size() < 6 || uint8_t(Payload[0]) != 39 || uint8_t(Payload[1]) != 20) return {};
  return Head(39, 90) + Payload[4] + char(0) + char(1);
}

void AddArmyEconomySteps(GameServer& Server) {
  Server.On(39, 20, [](GameServer& s, const std::string& payload) {
    const std::string done = WorkshopDone(payload);
    if (done.empty()) return;
    std::thread([&s, done] {
      std::this_thread::sleep_for(std::chrono::seconds(3));
      s.Send(done);
    }).detach();
  });
  for (uint8_t sub : {52, 53, 74})
    Server.On(39, sub, [](GameServer& s, const std::string& payload) {
      for (const std::string& m : ArmyEconomyAnswer(payload)) s.Send(m);
    });
}

}  // namespace testserver
