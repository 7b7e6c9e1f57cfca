/*
 * Plays the server side of the walker's fight souls and of a scripted soul trade. AddSoulSteps
 * makes one SoulSteps object that the login step and the request handlers share, so a changed soul
 * shows its new state in the next soul list. Answer reads the family and sub bytes, changes the
 * soul map or the trade flag, and returns the messages for the handler to send. The trade has to
 * be opened by 25/64 before the offer or its completion is answered.
 */
#include "SoulSteps.h"

#include <memory>

#include "GameServer.h"
#include "TradeSteps.h"
#include "support/PeerMessages.h"

namespace testserver {
namespace {

std::string Word(uint16_t v) {
  return {char(v), char(v >> 8)};
}

std::string Long(uint32_t v) {
  return Word(uint16_t(v)) + Word(uint16_t(v >> 16));
}

// Reads low byte first and gives 0 when either byte lies past the end, so callers that must tell a
// missing field from a zero check the size themselves.
uint16_t WordAt(const std::string& s, size_t at) {
  return at + 1 < s.size() ? uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8) : 0;
}

std::string Message(uint8_t Family, uint8_t Sub, const std::string& Fields) {
  return std::string{char(Family), char(Sub)} + Fields;
}

// Trader's soul: a grade-2 soul at level 22 that he offers with 300 money.
constexpr uint16_t kOfferedKey = 40;
const SoulSteps::Soul kOffered{9001, 3, 22, 72, 0, 0};

}  // namespace

SoulSteps::SoulSteps() {
  // Souls 1 to 5 leave out the last fields and so get Owner 0, which means carried in the bag;
  // soul 6 starts on the general.
  souls_ = {{1, {1001, 1, 9, 28}},  {2, {1002, 2, 10, 27}}, {3, {1003, 3, 15, 31}},
            {4, {1004, 4, 20, 70}}, {5, {1005, 5, 1, 32}},  {6, {1006, 3, 5, 29, kGeneral}}};
}

// The record is 22 bytes long and is shared by the soul list, the level answer and the trade
// offer, so a change of layout here reaches all three.
std::string SoulSteps::Record(const Soul& S) {
  std::string r = Long(S.Serial) + Word(S.Id) + char(S.Level);
  r += char(S.Effect) + Word(5) + char(0);
  r += std::string(8, '\0');  // effects 2 and 3
  return r + Word(S.Owner) + char(S.Locked);
}

std::string SoulSteps::SoulList() const {
  std::string fields = Word(uint16_t(souls_.size())) + char(1);
  for (const auto& [key, soul] : souls_) fields += Word(key) + Record(soul);
  return Message(62, 1, fields);
}

std::vector<std::string> SoulSteps::Answer(const std::string& Request) {
  std::vector<std::string> out;
  if (Request.size() < 2) return out;
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  const std::string f = Request.substr(2);
  if (family == 62 && sub == 2 && f.size() >= 5) {
    const auto it = souls_.find(WordAt(f, 2));
    const bool on = f[4] != 0;
    // Putting on needs a soul without an owner and taking off needs one with an owner; a request
    // that would change nothing gets no answer.
    if (it == souls_.end() || (on != (it->second.Owner == 0))) return out;
    it->second.Owner = on ? WordAt(f, 0) : 0;
    out.push_back(Message(62, 2, f.substr(0, 5)));
  } else if (family == 62 && sub == 3 && f.size() >= 4) {
    const auto it = souls_.find(WordAt(f, 0));
    if (it == souls_.end()) return out;
    // The request carries the levels to add, not the new level: soul 1 at level 9 with 2 added
    // becomes 11. The sum keeps its low byte.
    it->second.Level = uint8_t(it->second.Level + WordAt(f, 2));
    out.push_back(Message(62, 3, Word(it->first) + Record(it->second)));
  } else if (family == 62 && sub == 4 && f.size() >= 3) {
    const auto it = souls_.find(WordAt(f, 0));
    if (it == souls_.end()) return out;
    it->second.Locked = uint8_t(f[2]);
    out.push_back(Message(62, 4, f.substr(0, 3)));
  } else if (family == 62 && sub == 5 && f.size() >= 2) {
    const uint16_t count = WordAt(f, 0);
    // The count comes from the request, so the second test also stops at the last key whose two
    // bytes are both present.
    for (size_t i = 0; i < count && 3 + 2 * i < f.size(); ++i) {
      const uint16_t key = WordAt(f, 2 + 2 * i);
      // erase returns 0 for an unknown key or one repeated in the request, so such a key brings no
      // 62/5. The closing 62/6 is sent in any case.
      if (souls_.erase(key) != 0) out.push_back(Message(62, 5, Word(key)));
    }
    out.push_back(Message(62, 6, Word(0) + char(1)));
  } else if (family == 25 && sub == 64) {
    trading_ = true;
    out.push_back(Message(25, 61, Long(uint32_t(kTrader))));
  } else if (family == 25 && sub == 62 && trading_) {
    // The trade stays open after the offer; it is a 25/63 that ends it.
    out.push_back(Message(25, 63, Long(300) + Word(kOfferedKey) + Record(kOffered)));
  } else if (family == 25 && sub == 63 && trading_ && WordAt(f, 0) == 1) {
    trading_ = false;
    out.push_back(Message(25, 62, std::string(1, char(4))));
  } else if (family == 25 && sub == 63) {
    // A value other than 1 closes the trade without a message.
    trading_ = false;
  }
  return out;
}

std::vector<std::string> SoulTradeInvitation(uint16_t Map, uint16_t X, uint16_t Y) {
  std::vector<std::string> out = TraderArrives(Map, X, Y, TradeState{});
  out.push_back(TraderInvites(64));
  return out;
}

void AddSoulSteps(GameServer& Server, const std::string& WalkerAccount) {
  auto steps = std::make_shared<SoulSteps>();
  Server.After(1, 1, [steps, WalkerAccount](GameServer& s, const std::string& payload) {
    if (testsupport::ReadLogin(payload).account == WalkerAccount) s.Send(steps->SoulList());
  });
  // The handlers hold the shared pointer, which keeps the souls and the trade flag alive after
  // this function returns.
  const auto answer = [steps](GameServer& s, const std::string& payload) {
    for (const std::string& m : steps->Answer(payload)) s.Send(m);
  };
  for (uint8_t sub : {2, 3, 4, 5}) Server.On(62, sub, answer);
  for (uint8_t sub : {62, 63, 64}) Server.On(25, sub, answer);
}

}  // namespace testserver
