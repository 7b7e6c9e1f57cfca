#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// A small city war around a point of a map: a siege cart, an arrow post and a gate (41/1, with the
// sample folder's engine looks), three troops (41/20) that walk (41/21), and the seat messages.
class SiegeWar {
 public:
  static constexpr uint8_t kCartSlot = 1, kPostSlot = 2, kGateSlot = 3;
  static constexpr int32_t kCartNpc = 101, kPostNpc = 102, kGateNpc = 103, kTroopNpc = 104;
  static constexpr int kTroops = 3;

  SiegeWar(int32_t ArmyId, uint16_t CentreX, uint16_t CentreY);
  std::string Engines() const;  // 41/1
  std::string Troops() const;   // 41/20
  // One 41/21 per troop, to a point that turns around the centre with Step.
  std::vector<std::string> TroopWalks(int Step) const;
  static std::string TakeSeat(int32_t PlayerId, uint8_t Slot);  // 41/2
  static std::string LeaveSeat(int32_t PlayerId);               // 41/3
  static std::string JoinWar(uint8_t City);                     // 41/12: the walker's war city
  static std::string Defenders(int32_t Army, uint8_t Camp);     // 41/4: the defending army and camp
  static std::string GeneralFallen(uint8_t Slot, bool Fallen);  // 19/6: a roster general's war death

  int32_t Army;
  uint16_t X, Y;
};

// Commands of the interactive server: "siege" starts the war of city 1 around the walker, whose
// troops walk every three seconds; "siege board" seats the walker on the cart and "siege leave"
// takes it off.
// A boarding request (41/3) is answered with 41/2 for the slot it names, a leave request (41/4)
// with 41/3.
class SiegeCommands {
 public:
  SiegeCommands(GameServer& Server, int32_t PlayerId, uint16_t X, uint16_t Y);
  ~SiegeCommands();
  bool Handle(const std::string& Line, std::string& Reply);

 private:
  GameServer& server_;
  int32_t player_;
  SiegeWar war_;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace testserver
