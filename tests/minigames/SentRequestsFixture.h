#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "widgets/WidgetFixture.h"

namespace minigames_test {

// A connection that records each payload the client sends, the send gate open, and a player.
class SentRequestsTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& p) { sent.push_back(p); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
  }
  void TearDown() override {
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }
  static std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += char(v);
    return out;
  }

  std::vector<std::string> sent;
};

}  // namespace minigames_test
