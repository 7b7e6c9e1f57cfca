/*
 * Answers the status window's requests for the walker and his generals and builds the records that
 * describe a general. One StatusSteps object serves the registered requests, so attribute points
 * spent in one request count in the next. Answer handles families 19 and 15 first and leaves early
 * for anything outside family 8, whose two requests share the attribute codes 27 to 32.
 */
#include "StatusSteps.h"

#include <memory>
#include <utility>

#include "GameServer.h"

namespace testserver {
namespace {

std::string I32(int32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

uint16_t U16(const std::string& s, size_t at) {
  return at + 1 < s.size() ? uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8) : 0;
}

// Attribute code, sign byte 1 (positive), the value and index 0.
std::string Value(uint8_t code, int32_t value) {
  // Ten bytes in all: code, sign, four bytes of value and four of index.
  return std::string{char(code), char(1)} + I32(value) + I32(0);
}

}  // namespace

std::vector<std::string> StatusSteps::Answer(const std::string& Request) {
  std::vector<std::string> out;
  if (Request.size() < 2) return out;
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  if (family == 19 && sub == 1 && Request.size() >= 6) {
    out.push_back(std::string{char(19), char(1)} + I32(walker_) + Request.substr(2, 4));
  } else if (family == 19 && sub == 2) {
    out.push_back(std::string{char(19), char(2)} + I32(walker_));
  } else if (family == 15 && sub == 6 && Request.size() >= 3) {
    out.push_back(std::string{char(15), char(9)} + I32(walker_) + Request.substr(2));
  } else if (family == 15 && sub == 11) {
    // The kill counts (team 900 of 1000, reserve 40), then the window.
    out.push_back(std::string{char(15), char(27)} + I32(900) + I32(1000) + I32(40));
    out.push_back(std::string{char(15), char(28)});
  }
  if (family != 8) return out;
  // Two head bytes and six two-byte attributes make 14. The request carries the wanted totals, not
  // the increases.
  if (sub == 3 && Request.size() >= 14) {
    std::array<uint16_t, 6> next{};
    int spent = 0;
    for (size_t i = 0; i < 6; ++i) {
      next[i] = U16(Request, 2 + 2 * i);
      // The new values are gathered apart from the stored ones, so a lowered attribute or too high
      // a sum refuses the request with nothing changed and nothing sent.
      if (next[i] < attrs_[i]) return out;
      spent += next[i] - attrs_[i];
    }
    if (spent > points_) return out;
    // This must run before the new values are stored, as it compares the two. Raising the first
    // attribute by 3 and the third by 2 sends codes 27 and 29, then code 38 with 5 points fewer.
    for (size_t i = 0; i < 6; ++i)
      if (next[i] != attrs_[i])
        out.push_back(std::string{char(8), char(1)} + Value(uint8_t(27 + i), next[i]));
    attrs_ = next;
    points_ = uint16_t(points_ - spent);
    out.push_back(std::string{char(8), char(1)} + Value(38, points_));
  } else if (uint8_t(Request[0]) == 8 && uint8_t(Request[1]) == 4 && Request.size() >= 16) {
    // Head, slot and six values make the 16 bytes. The values are sent back as they came, without
    // being stored or checked against points.
    const uint16_t slot = U16(Request, 2);
    for (size_t i = 0; i < 6; ++i)
      out.push_back(std::string{char(8), char(2), char(4), char(slot), char(slot >> 8)} +
                    Value(uint8_t(27 + i), U16(Request, 4 + 2 * i)));
  }
  return out;
}

// Builds the same 15/8 layout as BoughtGeneral in StallSteps.cpp, 607 bytes plus the name, so a
// change to the field order belongs in both. The name's length is a single byte.
std::string GeneralRecord(uint8_t Slot, uint16_t Npc, uint16_t Level, const std::string& Name) {
  const auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string r{char(15), char(8), char(Slot)};
  r += u16(Npc) + std::string(8, '\0') + u16(Level) + u16(300) + u16(80);
  for (int i = 0; i < 6; ++i) r += u16(8);
  r += std::string{0, char(60), 1} + u16(0) + char(Name.size()) + Name;
  // One run of zeros covers 539 bytes, the last 520 of them thirteen blocks of 40.
  r += std::string(1 + 6 + 4 * 3 + 13 * 40, '\0');
  r += u16(10) + u16(5);                  // vigour: maximum, now
  r += std::string(3 + 1 + 1 + 1, '\0');  // skill flags, upgrade stars, aura, talent
  r += I32(0) + char(0) + char(0) + I32(0) + u16(0) + char(0) + std::string(8, '\0');
  return r;
}

std::vector<std::string> GeneralMaxima(uint8_t Slot, int32_t MaxHp, int32_t MaxSp) {
  std::vector<std::string> out;
  // The zero after the slot is the high byte of a two-byte slot, as in the 8/2 messages that
  // Answer builds.
  for (const auto& [code, value] : {std::pair<uint8_t, int32_t>{205, MaxHp}, {206, MaxSp}})
    out.push_back(std::string{char(8), char(2), char(4), char(Slot), char(0)} + Value(code, value));
  return out;
}

void AddStatusSteps(GameServer& Server, int32_t WalkerId) {
  auto steps = std::make_shared<StatusSteps>(WalkerId);
  const std::pair<uint8_t, uint8_t> requests[] = {{8, 3}, {8, 4}, {19, 1}, {19, 2}, {15, 6}, {15, 11}};
  // Each handler copies the shared pointer, so the six requests work on one set of attributes and
  // points.
  for (const auto& [family, sub] : requests)
    Server.On(family, sub, [steps](GameServer& s, const std::string& payload) {
      for (const std::string& m : steps->Answer(payload)) s.Send(m);
    });
}

}  // namespace testserver
