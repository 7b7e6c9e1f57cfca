/*
 * Builds the messages of a small siege around a centre point and sends them on text commands and
 * client requests. SiegeWar turns its army id and centre into engine, troop and walk messages and
 * keeps no other state. SiegeCommands registers the seat handlers on construction, whereas the
 * command that starts the war also creates State with a background thread, which keeps sending
 * TroopWalks until the destructor stops it. A war can be started once per SiegeCommands object.
 */
#include "SiegeSteps.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "GameServer.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Byte(int v) {
  return std::string(1, static_cast<char>(v));
}

std::string EngineRecord(uint8_t slot, int32_t npc, uint16_t hp, int32_t army, int32_t x, int32_t y,
                         const std::string& name) {
  return Byte(slot) + C::WriteI32(npc) + C::WriteU16(hp) + C::WriteU32(uint32_t(army)) + C::WriteI32(x) +
         C::WriteI32(y) + Byte(int(name.size())) + name + Byte(1);
}

}  // namespace

SiegeWar::SiegeWar(int32_t ArmyId, uint16_t CentreX, uint16_t CentreY)
    : Army(ArmyId), X(CentreX), Y(CentreY) {}

std::string SiegeWar::Engines() const {
  // The gate carries Army + 1, a different army id from the cart and the post. Around centre
  // (1000, 800) the cart stands at (1090, 810), the post at (860, 740) and the gate at (1040,
  // 630).
  return Byte(41) + Byte(1) + EngineRecord(kCartSlot, kCartNpc, 500, Army, X + 90, Y + 10, B5("衝車")) +
         EngineRecord(kPostSlot, kPostNpc, 800, Army, X - 140, Y - 60, B5("箭塔")) +
         EngineRecord(kGateSlot, kGateNpc, 2000, Army + 1, X + 40, Y - 170, B5("城門"));
}

std::string SiegeWar::Troops() const {
  std::string m = Byte(41) + Byte(20);
  for (int i = 1; i <= kTroops; ++i)
    m += Byte(i) + C::WriteI32(kTroopNpc) + C::WriteU16(uint16_t(X - 60 + 50 * i)) +
         C::WriteU16(uint16_t(Y + 120)) + Byte(0);
  return m;
}

std::vector<std::string> SiegeWar::TroopWalks(int Step) const {
  std::vector<std::string> out;
  for (int i = 1; i <= kTroops; ++i) {
    // An angle in radians: each step turns a troop by 2.1, and neighbouring troops stay 1.4 apart.
    // Step 1 with troop 1 gives 3.5, hence the point X - 150, Y + 1.
    const double a = (Step * 3 + i * 2) * 0.7;
    // The path reaches 160 to the left of the centre and 70 above it, so X and Y need at least
    // those values or the 16-bit coordinates wrap.
    const auto x = uint16_t(X + std::lround(160 * std::cos(a)));
    const auto y = uint16_t(Y + 40 + std::lround(110 * std::sin(a)));
    out.push_back(Byte(41) + Byte(21) + Byte(i) + C::WriteU16(x) + C::WriteU16(y));
  }
  return out;
}

std::string SiegeWar::TakeSeat(int32_t PlayerId, uint8_t Slot) {
  return Byte(41) + Byte(2) + C::WriteI32(PlayerId) + Byte(Slot);
}

std::string SiegeWar::LeaveSeat(int32_t PlayerId) {
  return Byte(41) + Byte(3) + C::WriteI32(PlayerId);
}

std::string SiegeWar::JoinWar(uint8_t City) {
  return Byte(41) + Byte(12) + Byte(City);
}

std::string SiegeWar::Defenders(int32_t Army, uint8_t Camp) {
  return Byte(41) + Byte(4) + C::WriteI32(Army) + Byte(Camp);
}

std::string SiegeWar::GeneralFallen(uint8_t Slot, bool Fallen) {
  return Byte(19) + Byte(6) + Byte(Slot) + Byte(Fallen ? 1 : 0);
}

struct SiegeCommands::State {
  // Atomic because the destructor sets it while the walker thread reads it.
  std::atomic<bool> stop{false};
  std::thread walker;
};

SiegeCommands::SiegeCommands(GameServer& Server, int32_t PlayerId, uint16_t X, uint16_t Y)
    : server_(Server), player_(PlayerId), war_(0, X, Y) {
  server_.On(41, 3, [this](GameServer& s, const std::string& p) {
    // Byte 2 names the seat; a request too short to hold it gets no answer.
    if (p.size() >= 3) s.Send(SiegeWar::TakeSeat(player_, static_cast<uint8_t>(p[2])));
  });
  server_.On(41, 4, [this](GameServer& s, const std::string&) { s.Send(SiegeWar::LeaveSeat(player_)); });
}

SiegeCommands::~SiegeCommands() {
  if (!state_) return;
  state_->stop = true;
  // The thread uses state_ and war_, so it has to end before the members are destroyed. Its loop
  // checks the flag after each 100 ms sleep, which keeps this wait short.
  if (state_->walker.joinable()) state_->walker.join();
}

bool SiegeCommands::Handle(const std::string& Line, std::string& Reply) {
  std::istringstream words(Line);
  std::string verb, what;
  words >> verb >> what;
  if (verb != "siege") return false;
  if (what == "board") {
    Reply = server_.Send(SiegeWar::TakeSeat(player_, SiegeWar::kCartSlot)) ? "the walker boards the cart"
                                                                           : "not sent (no client)";
    return true;
  }
  if (what == "fallen" || what == "raised") {
    const bool fallen = what == "fallen";
    Reply = server_.Send(SiegeWar::GeneralFallen(1, fallen))
                ? std::string("the walker's first general ") + (fallen ? "falls" : "is raised")
                : "not sent (no client)";
    return true;
  }
  if (what == "leave") {
    Reply =
        server_.Send(SiegeWar::LeaveSeat(player_)) ? "the walker leaves its seat" : "not sent (no client)";
    return true;
  }
  // A bare "siege" and any second word not handled above both land here, and only the first of
  // them starts a war.
  if (state_) {
    Reply = "siege: already started";
    return true;
  }
  server_.Send(SiegeWar::JoinWar(1));
  server_.Send(war_.Engines());
  server_.Send(war_.Troops());
  // Has to exist before the thread starts, since the loop reads state_->stop at once.
  state_ = std::make_unique<State>();
  state_->walker = std::thread([this] {
    for (int ms = 0, step = 0; !state_->stop; ms += 100) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // The first walk comes after about 100 ms, while ms is still 0, and the later ones every 30
      // rounds.
      if (ms % 3000 != 0) continue;
      for (const std::string& m : war_.TroopWalks(++step)) server_.Send(m);
    }
  });
  Reply = "a city war of three engines and three troops around the walker";
  return true;
}

}  // namespace testserver
