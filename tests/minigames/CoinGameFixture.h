#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/CC_Slot.h"
#include "widgets/WidgetFixture.h"

namespace minigames_test {

// The coin games' hooks recorded: requests as "family/sub b ...", message-box lines, rising notices
// and chat lines; free carried slots and the server's silver are set by the test.
class CoinGameTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SlotHooks = {};
    SlotHooks.Send = [this](uint8_t f, uint8_t s, const std::string& body) {
      std::string line = std::to_string(f) + "/" + std::to_string(s);
      for (char c : body) line += " " + std::to_string(uint8_t(c));
      sent.push_back(line);
    };
    SlotHooks.Message = [this](const std::string& t, uint32_t) { shown.push_back(t); };
    SlotHooks.RisingNotice = [this](const std::string& t) { notices.push_back(t); };
    SlotHooks.ChatLine = [this](const std::string& t) { chat.push_back(t); };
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
