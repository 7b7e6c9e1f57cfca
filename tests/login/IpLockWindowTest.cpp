/*
 * Walks the IP lock window through its four pages: explanation, editing, confirmation and result.
 * Going forward sends a request under message 78, and the page turns once the server's answer of
 * the same kind arrives, so the tests alternate between calls on the window and Receive. Kind 1
 * fetches the state, kind 2 carries the five groups and kind 3 confirms them. The fixture captures
 * requests in sent and notices in box; its helpers number the groups 1 to 5, while the window
 * stores them from index 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "login/LH_IPBurglarLock.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/IpLockWiring.h"
#include "support/RecordingBox.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetFixture.h"

namespace {

using Fields = iplock::Fields;

// Takes ints so that zeros and values above 127 can be written plainly; the cast brings them to
// char.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// 78/1: the player connects from 61.220.7.42; group 1 is fixed, group 2 floating, the rest open.
const std::string kOpenState =
    Bytes({1, 61, 220, 7, 42, 192, 168, 1, 10, 10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

class IpLockWindow : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The first line ends in CR LF and the second in LF; the memo is expected to join them with a
    // single CR and add nothing after the last.
    folder.Write("txt/IPLockDetal.txt", {'O', 'n', 'e', '\r', '\n', 'T', 'w', 'o', '\n'});
    HelpTextRoot = folder.root();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    SendGate = 1;
    auto recording = std::make_unique<testsupport::RecordingBox>();
    box = recording.get();
    NoticeBox = std::move(recording);
    LH_IPBurglarLock = std::make_unique<TLH_IPBurglarLock>();
    WireIpLock(*FConnect);
    // Shown last, after the help folder, the send queue and the message handlers have been set up.
    window().Show();
  }
  void TearDown() override {
    FreeIpLockForms();
    NoticeBox.reset();
    FConnect.reset();
    SendGate = 0;
    HelpTextRoot.clear();
    WidgetTest::TearDown();
  }
  TLH_IPBurglarLock& window() { return *LH_IPBurglarLock; }
  void Receive(const std::string& payload) { FConnect->RevMsg(78, payload); }
  void Type(int group, const Fields& fields) {
    for (size_t k = 0; k < 4; ++k) window().OctetFields[size_t(group - 1)][k]->SetText(fields[k]);
  }
  // Gives the first checked radio of the group. Radio(9) lies outside the three buttons, so a
  // group with none checked fails the comparison.
  TLH_IPBurglarLock::Radio Checked(int group) {
    const auto& radios = window().Radios[size_t(group - 1)];
    for (uint8_t r = 0; r < 3; ++r)
      if (radios[r]->Checked) return TLH_IPBurglarLock::Radio(r);
    return TLH_IPBurglarLock::Radio(9);
  }
  std::vector<bool> ReadOnly(int group) {
    std::vector<bool> out;
    for (TSe_Editor* f : window().OctetFields[size_t(group - 1)]) out.push_back(f->ReadOnly);
    return out;
  }

  std::vector<std::string> sent;
  testsupport::RecordingBox* box = nullptr;
};

// A step forward sends its request and stays on the page until the answer comes, so what the
// window shows next is what the server holds.
TEST_F(IpLockWindow, FourPagesEachReachedByTheServersAnswer) {
  EXPECT_EQ(window().Page, 1);
  EXPECT_TRUE(window().HelpMemo->Visible);
  EXPECT_EQ(window().HelpMemo->MemoText, "One\rTwo");
  window().Start();
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({78, 1})});
  EXPECT_EQ(window().Page, 1);  // waits for the answer

  Receive(kOpenState);
  EXPECT_EQ(window().Page, 2);
  EXPECT_EQ(window().CurrentIp, "61.220.7.42");
  EXPECT_EQ(window().GroupFields(1), (Fields{"192", "168", "1", "10"}));
  EXPECT_EQ(window().GroupFields(2), (Fields{"10", "20", "30", "*"}));
  EXPECT_EQ(window().GroupFields(5), (Fields{"*", "*", "*", "*"}));
  EXPECT_EQ(Checked(1), TLH_IPBurglarLock::kFixed);
  EXPECT_EQ(Checked(2), TLH_IPBurglarLock::kFloating);
  EXPECT_EQ(Checked(3), TLH_IPBurglarLock::kNoLock);
  // In a floating group the fourth field alone is locked, because it has to stay open.
  EXPECT_EQ(ReadOnly(2), (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(window().Grid->Visible && window().RadioArea->Visible && !window().HelpMemo->Visible);
  EXPECT_EQ(window().Grid->X, 0);

  window().Next();
  ASSERT_EQ(sent.size(), 2u);
  // Two header bytes, then 20 for the groups: 8 written out and 12 zeros for the three open ones.
  // The star in group 2 goes out as 0.
  EXPECT_EQ(sent[1], Bytes({78, 2, 192, 168, 1, 10, 10, 20, 30, 0}) + std::string(12, '\0'));
  EXPECT_EQ(window().Page, 2);

  Receive(Bytes({2, 192, 168, 1, 10, 10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(window().Page, 3);
  EXPECT_EQ(window().Grid->X, 80);
  EXPECT_FALSE(window().RadioArea->Visible);
  // The confirmation page is for reading, so even a fixed group, editable on page 2, is locked
  // here.
  EXPECT_EQ(ReadOnly(1), (std::vector<bool>{true, true, true, true}));

  window().Next();
  EXPECT_EQ(sent.back(), Bytes({78, 3}));
  Receive(Bytes({3, 1}));
  EXPECT_EQ(window().Page, 4);
  EXPECT_EQ(window().ResultText, B5("您已經完成了IP鎖的設定"));
  EXPECT_FALSE(window().Grid->Visible || window().NextButton->Visible || window().PrevButton->Visible);
  Receive(Bytes({3, 2}));
  EXPECT_EQ(window().ResultText, B5("您已經成功的刪除所有的IP鎖設定"));

  // Every opening starts over at the explanation.
  window().Hide();
  window().Show();
  EXPECT_EQ(window().Page, 1);
  EXPECT_TRUE(window().OkButton->Visible);
}

TEST_F(IpLockWindow, GroupFieldsBecomeTheLockAddressesOrARefusal) {
  const struct {
    const char* name;
    int group;
    Fields fields;
    std::string address;  // the group's four bytes in 78/2
    std::string notice;   // or the refusal
  } cases[] = {
      {"no lock", 4, {"*", "*", "*", "*"}, Bytes({0, 0, 0, 0}), ""},
      {"first two only", 4, {"61", "220", "", ""}, Bytes({61, 220, 0, 0}), ""},
      {"open fourth", 1, {"1", "2", "3", "*"}, Bytes({1, 2, 3, 0}), ""},
      {"first empty", 2, {"", "5", "", ""}, "", B5("第 2 組的第 1 個欄位為必填欄位請確實輸入")},
      {"second empty", 3, {"10", "", "", ""}, "", B5("第 3 組的第 2 個欄位為必填欄位請確實輸入")},
      {"too large", 5, {"10", "0", "256", "1"}, "", B5("第 5 組的第 3 個欄位請輸入 0 到 255 的數字")},
      {"leading zeros", 1, {"010", "09", "08", "1"}, Bytes({10, 9, 8, 1}), ""},
  };
  for (const auto& c : cases) {
    // Starts from the server's state with all groups then opened, so that just the group under
    // test can add address bytes or a notice.
    Receive(kOpenState);
    for (int g = 1; g <= 5; ++g) Type(g, {"*", "*", "*", "*"});
    Type(c.group, c.fields);
    sent.clear();
    box->shown.clear();
    window().Next();
    if (!c.notice.empty()) {
      EXPECT_TRUE(sent.empty()) << c.name;
      ASSERT_EQ(box->shown.size(), 1u) << c.name;
      EXPECT_EQ(box->shown[0], c.notice) << c.name;
      EXPECT_EQ(box->durations[0], 10000) << c.name;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.name;
    std::string want = Bytes({78, 2}) + std::string(20, '\0');
    // Group g begins at byte 2 + 4 * (g - 1), so group 4 fills bytes 14 to 17.
    want.replace(2 + 4 * size_t(c.group - 1), 4, c.address);
    EXPECT_EQ(sent[0], want) << c.name;
  }
}

// The choice also sets which fields can be edited: none are locked for fixed, the fourth for
// floating and all four for no lock.
TEST_F(IpLockWindow, RadioButtonsFillFromTheCurrentAddress) {
  Receive(kOpenState);
  window().ChooseFloating(3);  // an open group
  EXPECT_EQ(window().GroupFields(3), (Fields{"61", "220", "7", "*"}));
  EXPECT_EQ(ReadOnly(3), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(Checked(3), TLH_IPBurglarLock::kFloating);

  window().ChooseFixed(2);  // floating: its fourth octet is open, so the whole address comes in
  EXPECT_EQ(window().GroupFields(2), (Fields{"61", "220", "7", "42"}));
  EXPECT_EQ(ReadOnly(2), (std::vector<bool>{false, false, false, false}));

  window().ChooseFloating(1);  // a typed fixed group keeps its first three octets
  EXPECT_EQ(window().GroupFields(1), (Fields{"192", "168", "1", "*"}));

  window().ChooseNoLock(1);
  EXPECT_EQ(window().GroupFields(1), (Fields{"*", "*", "*", "*"}));
  EXPECT_EQ(ReadOnly(1), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(Checked(1), TLH_IPBurglarLock::kNoLock);

  // A click on a radio button goes the same way.
  TLH_RadioBox& fixed = *window().Radios[4][TLH_IPBurglarLock::kFixed];
  fixed.OnLeftUp();
  EXPECT_EQ(window().GroupFields(5), (Fields{"61", "220", "7", "42"}));
}

TEST_F(IpLockWindow, PrevFromConfirmationReturnsToEditableGroups) {
  Receive(kOpenState);
  window().ChooseFixed(4);
  window().Next();
  // The server holds group 4 as floating: its fourth octet is open.
  Receive(Bytes({2, 192, 168, 1, 10, 10, 20, 30, 0, 0, 0, 0, 0, 61, 220, 7, 0, 0, 0, 0, 0}));
  ASSERT_EQ(window().Page, 3);
  window().Prev();
  EXPECT_EQ(window().Page, 2);
  EXPECT_EQ(window().Grid->X, 0);
  EXPECT_EQ(Checked(4), TLH_IPBurglarLock::kFloating);
  EXPECT_EQ(Checked(1), TLH_IPBurglarLock::kFixed);
  EXPECT_EQ(Checked(5), TLH_IPBurglarLock::kNoLock);
  EXPECT_EQ(ReadOnly(4), (std::vector<bool>{false, false, false, true}));
  window().Prev();
  // The window is already on page 1 here, so this call must change nothing.
  window().Prev();
  EXPECT_EQ(window().Page, 1);
}

TEST_F(IpLockWindow, ABrokenAnswerIsDroppedWithAMemoLine) {
  // One byte short of the 25 that kind 1 needs; the next message has an unknown kind. Both are
  // logged and dropped without turning the page.
  Receive(kOpenState.substr(0, 24));
  Receive(Bytes({9, 1}));
  EXPECT_EQ(window().Page, 1);
  EXPECT_TRUE(Memo1.Contains("ip lock: message 78 dropped (24 bytes, kind 1)"));
  EXPECT_TRUE(Memo1.Contains("kind 9"));
}

}  // namespace
