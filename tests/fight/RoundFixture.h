/*
 * Builds round-result messages as raw bytes and sets up a small fight to play them in. Effects
 * turn themselves into bytes, an action wraps them in a length-prefixed block, and the fixture
 * sends the joined actions or moves the shared clock before updating the fight. The helpers that
 * look up fighters rely on the start message sent in SetUp.
 */
#pragma once
#include <tuple>
#include <vector>

#include "FightFixture.h"
#include "runtime/Big5Text.h"
#include "social/TalkMsgForm.h"

namespace fight_test {

// One effect record on the wire: place, result, reaction and (code, value, sign) entries.
struct Effect {
  uint8_t column = 0, row = 2, result = 1, reaction = 0;
  std::vector<std::tuple<uint8_t, uint32_t, uint8_t>> entries = {{25, 30, 1}};
  std::string Bytes() const {
    // The entry count goes out as one byte, then 6 bytes per entry, so the default effect takes 5
    // + 6 = 11 bytes.
    std::string r{char(column), char(row), char(result), char(reaction), char(entries.size())};
    for (const auto& [code, value, sign] : entries) r += char(code) + C::WriteU32(value) + char(sign);
    return r;
  }
};

// One action of 50/1.
inline std::string Action(uint8_t column, uint8_t row, uint16_t skill, const std::vector<Effect>& effects) {
  std::string body{char(column), char(row)};
  body += C::WriteU16(skill) + char(0) + char(effects.size());
  for (const Effect& e : effects) body += e.Bytes();
  // An action without effects still carries the two bytes 0 and 2. The length prefix counts them
  // but not itself, here 8.
  if (effects.empty()) body += std::string{char(0), char(2)};
  return C::WriteU16(static_cast<uint16_t>(body.size())) + body;
}

class RoundTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    TalkMsgForm = std::make_unique<TTalkMsgForm>();
    // The player on (3, 2) with 100 HP, enemies on (0, 2) and (1, 1).
    Send(StartMessage(101, {{1, 2, kOwnId, 0, 0, 3, 2}, {1, 6, 3001, 0, 0, 0, 2}, {1, 6, 3002, 0, 0, 1, 1}}));
    Own().Name = B5("勇者");
    Enemy().Name = B5("山賊頭目");
  }
  void TearDown() override {
    TalkMsgForm.reset();
    FightTest::TearDown();
  }
  TFightHum& Own() { return FightField->Fighter(0); }
  TFightHum& Enemy() { return FightField->Fighter(FightField->FighterAt(0, 2)); }
  void Results(const std::string& actions) { Send(std::string(1, char(1)) + actions, 50); }
  void Tick(uint32_t ms = 20) {
    ticks += ms;
    FightField->Update();
  }
  std::vector<std::string> Texts(const TFightHum& f) const {
    std::vector<std::string> out;
    for (const auto& n : f.Numbers) out.push_back(n->Text);
    return out;
  }
};

}  // namespace fight_test
