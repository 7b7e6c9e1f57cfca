#pragma once
// Character tests that drive the handlers through the routes start-up registers: the connection
// with its dispatcher, and what goes out, the message boxes, chat lines and rising notices recorded.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CharacterFixtures.h"
#include "characters/WorldPlayerSeams.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/ProtocolWiring.h"
#include "widgets/CY_MsgFlash.h"

namespace characters_test {

inline std::string I32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}
inline std::string F64(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

class RoutedTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    BeforeWiring();
    WireProtocol(connect);
    connect.SendQueue = [this](const std::string& payload) { out.push_back(payload); };
    gate = SendGate;
    SendGate = 1;
    character_seams::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      boxes.push_back(text + "/" + std::to_string(ms));
    };
    character_seams::WorldPlayerHooks.AddChatLine = [this](int32_t, const std::string& text,
                                                           uint8_t channel) {
      chat.push_back(std::to_string(channel) + ":" + text);
    };
  }
  void TearDown() override {
    SendGate = gate;
    character_seams::WorldPlayerHooks = {};
    MsgFlash.reset();
    CharacterTest::TearDown();
  }
  // The windows and controllers wiring looks for, made before it runs.
  virtual void BeforeWiring() {}

  void Send(uint8_t family, const std::string& payload) { connect.Routes().Dispatch(family, payload); }
  std::vector<std::string> Flashes() {
    std::vector<std::string> texts;
    for (const auto& m : MsgFlash->Messages) texts.push_back(m.Text);
    MsgFlash->Messages.clear();
    return texts;
  }

  TFConnect connect;
  uint8_t gate = 0;
  std::vector<std::string> out, boxes, chat;
};

}  // namespace characters_test
