#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/FConnect.h"
#include "runtime/RunTime.h"

// Hex of bytes as "AA BB CC", the form the case tables are written in.
inline std::string HexOf(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Random bits that always come out as half the range: Random(n) gives n / 2.
class HalfRandom final : public rtl::RandomSource {
 public:
  uint32_t NextBits() override { return 0x80000000u; }
};

// One request of a case table: what the sender stages, what it asks for, what must be queued (one
// hex string per payload; none when nothing may go out).
struct RequestCase {
  const char* name;
  std::function<void(TFConnect&)> stage;
  uint8_t family;
  uint8_t subCode;
  std::vector<std::string> hex;
};

// A protocol object with the gate open, its send queue a list, and a fixed random source.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    SendGate = 1;
    rtl::InstallRandomSource(&random_);
    connect.SendQueue = [this](const std::string& payload) { sent.push_back(HexOf(payload)); };
  }
  void TearDown() override {
    SendGate = 0;
    rtl::InstallRandomSource(nullptr);
    AwardArgs.clear();
    FightSoulArgs.clear();
    PassArgs.clear();
  }

  std::vector<std::string> Send(uint8_t family, uint8_t subCode) {
    sent.clear();
    connect.SedMsg(family, subCode);
    return sent;
  }

  // Every case on a fresh state, so one case's staging never leaks into the next.
  void RunCases(const std::vector<RequestCase>& cases) {
    for (const auto& c : cases) {
      connect.State = TSendState{};
      connect.ExtraArgs.clear();
      if (c.stage) c.stage(connect);
      EXPECT_EQ(Send(c.family, c.subCode), c.hex) << c.name;
    }
  }

  TFConnect connect;
  std::vector<std::string> sent;

 private:
  HalfRandom random_;
};
