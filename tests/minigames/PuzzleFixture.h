/*
 * Puts the minigame windows on a null platform so that tests can play the server. Receive sends a
 * message through the routes that WirePuzzles set up, the windows react, and their requests and
 * chat lines pile up as text in sent and chat. Take hands over the requests and empties the list,
 * so a test calls it between steps to tell them apart. The windows live in globals that SetUp
 * fills and TearDown empties, so a derived fixture runs the base SetUp first and the base TearDown
 * last.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "minigames/LH_BadoMash.h"
#include "minigames/MS_Circuit.h"
#include "minigames/SM_Farmer.h"
#include "minigames/SM_GameManage.h"
#include "minigames/SM_MagicTrain.h"
#include "minigames/SM_Puzzle.h"
#include "missions/ActivityHooks.h"
#include "missions/LH_ActivitySceneList.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/PuzzleWiring.h"
#include "support/RecordingBox.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/WidgetFixture.h"

namespace minigames_test {

// A message box that remembers its texts and still keeps its OK and Cancel actions.
class AskingBox : public TSe_TalkMsgFormPlus {
 public:
  void ShowText(const std::string& Text, int32_t DurationMs, bool Modal, bool IndentWrapped) override {
    shown.push_back(Text);
    // The base call keeps the box working, so a test can press OkClick afterwards and see the
    // action behind the question run.
    TSe_TalkMsgFormPlus::ShowText(Text, DurationMs, Modal, IndentWrapped);
  }
  std::vector<std::string> shown;
};

// The puzzle windows over the null platform: requests are recorded as "family/sub b b ...", chat
// lines as "channel:text"; the routes are wired as at start-up.
class PuzzleTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& m) {
      // The casts to uint8_t print bytes above 127 as 128..255 rather than as negative numbers.
      // The bytes 72, 6, 5 become "72/6 5"; a message needs at least its two leading bytes.
      std::string line = std::to_string(uint8_t(m[0])) + "/" + std::to_string(uint8_t(m[1]));
      for (size_t i = 2; i < m.size(); ++i) line += " " + std::to_string(uint8_t(m[i]));
      sent.push_back(line);
    };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 1005;
    NoticeBox = std::make_unique<testsupport::RecordingBox>();
    DialogBox = std::make_unique<AskingBox>();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    event_seams::Feedback.AddChatLine = [this](int32_t, const std::string& text, int channel) {
      chat.push_back(std::to_string(channel) + ":" + text);
    };
    SM_GameManage = std::make_unique<TSM_GameManage>();
    SM_Rule = std::make_unique<TSM_Rule>();
    SM_Puzzle = std::make_unique<TSM_Puzzle>();
    SM_RotatePuzzle = std::make_unique<TSM_RotatePuzzle>();
    SM_MagicTrain = std::make_unique<TSM_MagicTrain>();
    LH_BadoMash = std::make_unique<TLH_BadoMash>();
    LH_BadoMashRule = std::make_unique<TLH_BadoMashRule>();
    windows = {SM_Puzzle.get(), SM_RotatePuzzle.get(), SM_MagicTrain.get(), LH_BadoMash.get()};
    for (TSe_Component* w : windows) registry().AddWindow(w);
    WirePuzzles(*FConnect);
  }
  void TearDown() override {
    activity.reset();
    // The registry was given raw pointers, so the windows leave it before FreePuzzleForms.
    for (TSe_Component* w : windows) registry().RemoveWindow(w);
    FreePuzzleForms();
    SM_GameManage.reset();
    ActivityHooks = {};
    event_seams::Feedback = {};
    MsgFlash.reset();
    DialogBox.reset();
    NoticeBox.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }
  // A message as the server sends it: family, sub-code, then the bytes.
  void Receive(uint8_t family, uint8_t sub, const std::string& body = {}) {
    FConnect->Routes().Dispatch(family, std::string(1, char(sub)) + body);
  }
  static std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += char(uint8_t(v));
    return s;
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(sent);
    return out;
  }
  // The cast holds because SetUp put an AskingBox into DialogBox; NoticeBox holds a RecordingBox
  // and needs its own cast.
  AskingBox& Asking() { return static_cast<AskingBox&>(*DialogBox); }
  // The activity window's family-80 messages for an activity record: the start notice in Minutes
  // (80/1 kind 6), entering (80/2) and leaving (80/4) its scene.
  TLH_ActivitySceneList& Activity() {
    if (!activity) activity = std::make_unique<TLH_ActivitySceneList>();
    return *activity;
  }
  // Low byte first: record 11 becomes the bytes 11, 0.
  static std::string Record(uint16_t record) { return {char(record & 0xFF), char(record >> 8)}; }
  void StartsIn(uint16_t record, uint8_t minutes) {
    // The braces build a string of the two bytes 1 and 6. With parentheses it would be a single
    // byte of value 6.
    Activity().RevNotice(std::string{1, 6} + Record(record) + std::string(1, char(minutes)));
  }
  void Enter(uint16_t record) { Activity().RevEnter(std::string{2} + Record(record)); }
  void Leave(uint16_t record) { Activity().RevLeave(std::string{4} + Record(record)); }

  std::vector<std::string> sent, chat;
  std::vector<TSe_Component*> windows;
  std::unique_ptr<TLH_ActivitySceneList> activity;
};

}  // namespace minigames_test
