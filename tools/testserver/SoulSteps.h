#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The walker's fight souls. At login he gets 62/1 with five bag souls (keys 1..5: souls 1 and 2 of
// one set, a grade-3 soul at its maximum level and an untradeable one) and one soul worn by his
// general. 62/2 moves a soul on or off the general (answered in kind), 62/3 adds levels (62/3 with
// the new record), 62/4 locks (62/4), 62/5 dismantles (62/5 per soul, then 62/6). A soul trade
// with Trader: 25/64 (accepted) opens it (25/61), 25/62 (the walker agrees) is answered by Trader's
// offer (25/63: 300 money and a soul), 25/63 with 1 ends it done (25/62 with 4).
class SoulSteps {
 public:
  static constexpr uint16_t kGeneral = 8;  // the walker's general (WorldSteps' GeneralRecords)
  struct Soul {
    uint32_t Serial = 0;
    uint16_t Id = 0;
    uint8_t Level = 0;
    uint8_t Effect = 0;  // effect 1: this code, value 5
    uint16_t Owner = 0;
    uint8_t Locked = 0;
  };

  SoulSteps();
  // Answers one request (family byte first).
  std::vector<std::string> Answer(const std::string& Request);
  // 62/1 with every soul the walker has.
  std::string SoulList() const;
  static std::string Record(const Soul& S);

 private:
  std::map<uint16_t, Soul> souls_;
  bool trading_ = false;
};

// The soultrade command: Trader stands beside the walker and invites him to a soul trade (25/64).
std::vector<std::string> SoulTradeInvitation(uint16_t Map, uint16_t X, uint16_t Y);

void AddSoulSteps(GameServer& Server, const std::string& WalkerAccount);

}  // namespace testserver
