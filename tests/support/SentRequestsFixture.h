#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "support/RecordingBox.h"
#include "widgets/WidgetFixture.h"

namespace testsupport {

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

// The table games' ground besides: the money booked through 26/1 and 26/2 as signed amounts, and a
// message box that records and never shows.
class TableMoneyTest : public SentRequestsTest {
 protected:
  void SetUp() override {
    SentRequestsTest::SetUp();
    for (uint8_t sub : {uint8_t(1), uint8_t(2)})
      FConnect->Routes().Register("inline 26/" + std::to_string(sub), [this, sub](const TRouteCall& call) {
        booked.push_back((sub == 1 ? 1 : -1) * TPayloadCodec::I32At(call.Text, 1));
      });
    box = new RecordingBox();
    box->Visible = false;
    NoticeBox.reset(box);
  }
  void TearDown() override {
    NoticeBox.reset();
    SentRequestsTest::TearDown();
  }

  RecordingBox* box = nullptr;
  std::vector<int32_t> booked;
};

}  // namespace testsupport
