/*
 * Plays server messages into the character creation windows and compares what they send, show and
 * keep. Receive hands a payload to FConnect; outgoing payloads land in sent, notices in the
 * RecordingBox and chat lines in chat. The usual path is message 1/3 to open creation, Next to ask
 * for the name, message 1/4 with the answer, then the password form, which sends the finished
 * record. Fly-outs do not end by themselves here: a test calls HideAnimDone to finish one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "login/LH_NewRole.h"
#include "login/LH_PassWordForm.h"
#include "login/Se_Undeviating.h"
#include "missions/SM_OnLineTip.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "shell/CreationWiring.h"
#include "support/RecordingBox.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

using testsupport::RecordingBox;

// The callbacks installed in SetUp capture this fixture, and box points into an object owned by
// NoticeBox, so neither may be used after TearDown.
class CreationWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InstallClock(&clock);
    clock.SetTickCount(10000);
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    SendGate = 1;
    Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
    auto recording = std::make_unique<RecordingBox>();
    box = recording.get();
    NoticeBox = std::move(recording);
    LH_NewRole = std::make_unique<TLH_NewRole>();
    LH_PassWordForm = std::make_unique<TLH_PassWordForm>();
    Se_Undeviating = std::make_unique<TSe_Undeviating>();
    ConnectCreationWindows();
    LH_NewRole->ReturnToLogin = [this] { ++returnedToLogin; };
    event_seams::Feedback.AddChatLine = [this](int32_t, const std::string& text, int channel) {
      chat.push_back(text);
      chatChannel = channel;
    };
    WireCreation(*FConnect);
  }
  void TearDown() override {
    FreeCreationForms();
    event_seams::ResetAll();
    NoticeBox.reset();
    FConnect.reset();
    Se_HInputDevice.reset();
    SendGate = 0;
    platform::InstallClock(nullptr);
  }
  void Receive(uint8_t family, const std::string& payload) { FConnect->RevMsg(family, payload); }
  std::string LastShown() const { return box->shown.empty() ? std::string() : box->shown.back(); }
  void TypeName(const std::string& name) { LH_NewRole->NameField->SetText(name); }
  void FillPasswords(const std::array<std::string, 4>& texts) {
    for (int i = 0; i < 4; ++i) LH_PassWordForm->Fields[i]->SetText(texts[i]);
  }
  // Opens creation, spends the five points on strength and asks for the name.
  void ReachPasswordForm(const std::string& name) {
    Receive(1, std::string("\x03", 1));
    for (int i = 0; i < 5; ++i) LH_NewRole->StepAttribute(0, 0);
    TypeName(name);
    LH_NewRole->Next();
    // Result 0 accepts the name. The length is given because a plain C string would end at the
    // zero byte and leave one byte.
    Receive(1, std::string("\x04\x00", 2));
    LH_NewRole->HideAnimDone();  // the fly-out ends
  }

  platform::FakeClock clock;
  std::vector<std::string> sent;
  std::vector<std::string> chat;
  int chatChannel = -1;
  int returnedToLogin = 0;
  RecordingBox* box = nullptr;
};

// Next checks in a fixed order: empty name, illegal characters, free points. All five points are
// still free during the refusals, so the first three cases also show that a bad name is reported
// before the points.
TEST_F(CreationWindows, NextChecksTheNameAndThePointsBeforeAskingTheServer) {
  Player = std::make_unique<TPlayer>();
  Player->SceneKind = 2;
  Receive(1, std::string("\x03", 1));
  ASSERT_TRUE(LH_NewRole->Visible);
  EXPECT_EQ(Player->SceneKind, 255);  // in no scene while the character is made
  Player.reset();
  EXPECT_EQ(LH_NewRole->Choices.FreePoints, 5);
  const struct {
    std::string name;
    const char* notice;
  } refusals[] = {
      {"", "請輸入名字"},
      {"a_b", "輸入的名字含有不合法字眼"},
      {"a b", "輸入的名字含有不合法字眼"},
      {"Hero", "點數尚未分配完畢"},
  };
  for (const auto& r : refusals) {
    TypeName(r.name);
    LH_NewRole->Next();
    EXPECT_EQ(LastShown(), B5(r.notice)) << r.name;
    EXPECT_EQ(box->durations.back(), 2000);
  }
  EXPECT_TRUE(sent.empty());
  for (int i = 0; i < 5; ++i) LH_NewRole->StepAttribute(2, 0);
  LH_NewRole->StepAttribute(2, 0);  // no points left: nothing happens
  EXPECT_EQ(LH_NewRole->Choices.Stats[2], 7);
  LH_NewRole->Next();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x01\x03Hero", 6));  // the name as tail text, no count byte
}

// A refusal closes the password form and shows creation again without resetting it, so the element
// chosen here and the strength of 2 + 5 = 7 survive both rounds.
TEST_F(CreationWindows, ARefusedNameBringsCreationBackWithItsChoices) {
  ReachPasswordForm("Hero");
  ASSERT_TRUE(LH_PassWordForm->Visible);
  EXPECT_FALSE(LH_NewRole->Visible);
  LH_NewRole->ChooseElement(3);
  for (const auto& [result, notice] :
       {std::pair{'\x01', "名字重複使用，請重新取名！"}, std::pair{'\x02', "輸入的名字含有不合法字眼"}}) {
    LH_PassWordForm->Show();
    LH_NewRole->Hide();
    // Braces pick the initializer-list constructor, giving the two bytes 4 and result; parentheses
    // would mean a count and a character.
    Receive(1, std::string{'\x04', result});
    EXPECT_EQ(LastShown(), B5(notice));
    EXPECT_FALSE(LH_PassWordForm->Visible);
    EXPECT_TRUE(LH_NewRole->Visible);
    EXPECT_EQ(LH_NewRole->Choices.Element, 3);
    EXPECT_EQ(LH_NewRole->Choices.Stats[0], 7);
    EXPECT_FALSE(LH_NewRole->KeepChoices);  // used up by the Show
  }
}

// Fields 0 and 1 hold the password and its repeat, 2 and 3 the second code and its repeat. Pass1
// and pASS1 differ in case alone and are still refused as equal.
TEST_F(CreationWindows, ThePasswordFormSendsTheWholeRecord) {
  ReachPasswordForm("Hero");
  sent.clear();
  FillPasswords({"Pass1", "Pass1", "pASS1", "pASS1"});
  EXPECT_FALSE(LH_PassWordForm->Submit());
  EXPECT_EQ(LastShown(), B5("密碼與暗碼不可設置相同"));
  EXPECT_TRUE(sent.empty());

  FillPasswords({"Pass1", "Pass1", "Code22", "Code22"});
  LH_PassWordForm->CurrentField = 3;
  LH_PassWordForm->NextField();  // Tab or Enter from the fourth field submits
  EXPECT_FALSE(LH_PassWordForm->Visible);
  ASSERT_EQ(sent.size(), 1u);
  // Numbers are little-endian: 444444443 is 0x1A7DAF1B and travels as 1B AF 7D 1A. Both passwords
  // and the name carry a length byte. The literal before Code22 is split because C is a hex digit,
  // so \x06C would be read as one escape.
  const std::string expected = std::string("\x01\x02", 2) +
                               std::string("\x01\x00\x01\x00", 4) +              // gender, face, hair, look
                               std::string("\x1B\xAF\x7D\x1A", 4) +              // 444444443
                               std::string("\x1C\xAF\x7D\x1A", 4) +              // 444444444
                               std::string("\x01\x07\x02\x02\x02\x02\x02", 7) +  // element, attributes
                               std::string("\x01\x01\x01\x01", 4) +  // birthplace, zodiac, month, day
                               "\x05Pass1" +
                               "\x06"
                               "Code22" +
                               "\x04Hero";
  EXPECT_EQ(sent[0], expected);
}

// Cancel keeps the choices made in creation, while the texts typed into the password form are
// dropped at its next Show, which also goes back to field 0.
TEST_F(CreationWindows, CancelReturnsToCreationAndTheNextShowStartsEmpty) {
  ReachPasswordForm("Hero");
  LH_NewRole->ChooseElement(2);
  FillPasswords({"Pass1", "Pass1", "Code22", ""});
  LH_PassWordForm->Cancel();
  LH_PassWordForm->HideAnimDone();
  EXPECT_FALSE(LH_PassWordForm->Visible);
  ASSERT_TRUE(LH_NewRole->Visible);
  EXPECT_EQ(LH_NewRole->Choices.Element, 2);
  EXPECT_EQ(LH_NewRole->Choices.FreePoints, 0);
  LH_PassWordForm->Show();
  for (TSe_Editor* field : LH_PassWordForm->Fields) EXPECT_TRUE(field->Text.empty());
  EXPECT_EQ(LH_PassWordForm->CurrentField, 0);
}

TEST_F(CreationWindows, TheBirthdayChoosersAreDropDownLists) {
  Receive(1, std::string("\x03", 1));
  TCL_ComboBox& zodiac = *LH_NewRole->Choosers[TLH_NewRole::kZodiac];
  TCL_ComboBox& month = *LH_NewRole->Choosers[TLH_NewRole::kMonth];
  TCL_ComboBox& day = *LH_NewRole->Choosers[TLH_NewRole::kDay];
  auto choose = [](TCL_ComboBox& box, int index) {
    box.SetItemIndex(index);
    box.ItemChosen();
  };
  EXPECT_EQ(zodiac.ItemCount(), 12);
  EXPECT_EQ(zodiac.Text, B5("鼠"));
  EXPECT_EQ(month.Text, B5(" 1月"));
  // List rows count from 0 and Choices from 1, so row 11 becomes zodiac 12.
  choose(zodiac, 11);
  EXPECT_EQ(LH_NewRole->Choices.Zodiac, 12);
  EXPECT_EQ(zodiac.ShownText(), B5("豬"));  // read-only boxes still show each new choice whole
  // Each month refills the day list to its length and goes back to the first day.
  const struct { int monthIndex, days; } months[] = {{1, 29}, {3, 30}, {11, 31}, {0, 31}};
  for (const auto& m : months) {
    // Day 28 exists in a month of any length, and leaving day 1 first makes the return to it
    // visible once the month changes.
    choose(day, 27);
    ASSERT_EQ(LH_NewRole->Choices.Day, 28);
    choose(month, m.monthIndex);
    EXPECT_EQ(LH_NewRole->Choices.Month, m.monthIndex + 1);
    EXPECT_EQ(day.ItemCount(), m.days) << m.monthIndex;
    EXPECT_EQ(LH_NewRole->Choices.Day, 1);
    EXPECT_EQ(day.Text, B5(" 1日"));
  }
  choose(day, 30);
  EXPECT_EQ(LH_NewRole->Choices.Day, 31);
  EXPECT_EQ(day.ShownText(), B5("31日"));
  // February leaves 29 days in the list, so the 31 expected after the new Show proves that the day
  // list is refilled along with the month.
  choose(month, 1);
  LH_NewRole->Hide();
  LH_NewRole->Show();  // not kept: every chooser back to its first item
  EXPECT_EQ(LH_NewRole->Choices.Zodiac, 1);
  EXPECT_EQ(zodiac.Text, B5("鼠"));
  EXPECT_EQ(month.GetItemIndex(), 0);
  EXPECT_EQ(day.ItemCount(), 31);
  LH_NewRole->CollectRecord();
  EXPECT_EQ(LH_NewRole->Record.BirthMonth, 1);
  EXPECT_EQ(LH_NewRole->Record.BirthDay, 1);
}

// Back alone must not call ReturnToLogin; the callback waits for the end of the fly-out and then
// runs once.
TEST_F(CreationWindows, BackEndsTheLoginAfterTheFlyOut) {
  Receive(1, std::string("\x03", 1));
  LH_NewRole->Back();
  EXPECT_EQ(returnedToLogin, 0);
  LH_NewRole->HideAnimDone();
  EXPECT_EQ(returnedToLogin, 1);
  EXPECT_FALSE(LH_PassWordForm->Visible);
}

// The id number holds a birth date in its middle, 19900101, so the typed day 2 contradicts it and
// Confirm refuses; day 1 makes them agree. Until that Confirm has sent the data, Hide leaves the
// form up with its texts.
TEST_F(CreationWindows, TheLegalNameFormStaysUntilValidDataIsSent) {
  TSe_Undeviating& form = *Se_Undeviating;
  form.Show();
  const std::array<std::string, 5> typed = {"Li", "1990", "1", "2", "11010119900101123X"};
  for (int i = 0; i < 5; ++i) form.Fields[i]->SetText(typed[i]);
  EXPECT_FALSE(form.Confirm());
  EXPECT_EQ(LastShown(), B5("請輸入正確的身份字號或出生年月日"));
  EXPECT_EQ(box->durations.back(), 3000);
  form.Hide();  // Esc and the registry's hide
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(LastShown(), B5("若不填的話，將無法有任何動作"));
  EXPECT_EQ(form.Fields[4]->Text, typed[4]);
  EXPECT_TRUE(sent.empty());

  form.Fields[3]->SetText("1");
  EXPECT_TRUE(form.Confirm());
  EXPECT_FALSE(form.Visible);
  ASSERT_EQ(sent.size(), 1u);
  // 0x47 is family 71, followed by kind 1, the name with its length byte, the year 1990 = 0x07C6
  // as C6 07, month and day. The id follows as tail text without a length.
  EXPECT_EQ(sent[0], std::string("\x47\x01\x02Li\xC6\x07\x01\x01", 9) + typed[4]);
  EXPECT_TRUE(form.Sending.IdNumber.empty());  // nothing of it stays behind
}

TEST_F(CreationWindows, TheServersLegalNameRequestShowsItsHelpPageFirst) {
  SM_OnLineTip = std::make_unique<TSM_OnLineTip>("/nonexistent/");
  // Wired a second time because SetUp made this call before the test created SM_OnLineTip.
  ConnectCreationWindows();
  ASSERT_TRUE(event_seams::Windows.ShowUndeviatingHelp);
  event_seams::Windows.ShowUndeviatingHelp();
  EXPECT_TRUE(SM_OnLineTip->Visible);
  EXPECT_FALSE(Se_Undeviating->Visible);
  SM_OnLineTip->Hide();
  EXPECT_TRUE(Se_Undeviating->Visible);
  EXPECT_EQ(SM_OnLineTip->ReturnForm, nullptr);
}

TEST_F(CreationWindows, PlayTimeNoticesGoToTheBoxAndTheChat) {
  // Kind 4, notice 1, then the hours as a little-endian word: 03 00 gives the 3 in the text.
  Receive(71, std::string("\x04\x01\x03\x00", 4));
  const std::string longText = B5("您累計在線時間已滿 3 小時，請您下線休息，做適當身體活動");
  EXPECT_EQ(LastShown(), longText);
  EXPECT_EQ(box->durations.back(), 10000);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0], longText);
  EXPECT_EQ(chatChannel, 0);                        // a system line
  Receive(71, std::string("\x04\x09\x03\x00", 4));  // no text for this kind
  Receive(71, std::string("\x04\x01", 2));          // too short
  EXPECT_EQ(chat.size(), 1u);
}

}  // namespace
