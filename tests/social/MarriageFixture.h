#pragma once
// The marriage windows' neighbours on top of the chat fixture: the question box, the rising
// notices and the event engine's step-done flag, counted.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ChatFixture.h"
#include "net/EventReplySeams.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace social_test {

inline std::string F64(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

class MarriageTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    DialogBox->Visible = false;
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    event_seams::Event.SetFlag = [this](event_seams::EventFlag flag, bool on) {
      if (flag == event_seams::EventFlag::Done && on) ++stepsDone;
    };
  }
  void TearDown() override {
    event_seams::ResetAll();
    MsgFlash.reset();
    DialogBox.reset();
    ChatTest::TearDown();
  }
  std::string Question() const {
    std::string q;
    for (int i = 0; i < DialogBox->Lines.Count(); ++i) q += DialogBox->Lines[i];
    return q;
  }
  // The rising notices so far, oldest first; each is black with a white outline.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const rMsgFlash& m : MsgFlash->Messages) {
      EXPECT_EQ(m.Color, 0u);
      EXPECT_EQ(m.OutlineColor, 0xFFFFFFu);
      out.push_back(m.Text);
    }
    return out;
  }
  std::string LastNotice() const {
    const std::vector<std::string> n = Notices();
    return n.empty() ? std::string() : n.back();
  }

  int stepsDone = 0;
};

}  // namespace social_test
