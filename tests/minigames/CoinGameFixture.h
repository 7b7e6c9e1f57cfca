#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/CC_Slot.h"
#include "support/CoinHookLog.h"
#include "widgets/WidgetFixture.h"

namespace minigames_test {

// The coin games' hooks recorded: requests as "family/sub b ...", message-box lines, rising notices
// and chat lines; free carried slots and the server's silver are set by the test.
class CoinGameTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    testsupport::RecordCoinHooks(sent, shown, notices, chat);
    SlotHooks.FreeSlots = [this] { return freeSlots; };
    SlotHooks.Silver = [this] { return silver; };
  }
  void TearDown() override {
    SlotHooks = {};
    WidgetTest::TearDown();
  }
  void Clear() {
    sent.clear();
    shown.clear();
    notices.clear();
  }

  std::vector<std::string> sent, shown, notices, chat;
  int32_t freeSlots = 10, silver = 1000;
};

}  // namespace minigames_test
