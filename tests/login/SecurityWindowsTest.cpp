/*
 * Checks the trade code window, its two code dialogs and the small keyboard against messages from
 * the server. Receive feeds message 10 into FConnect, the wiring opens a dialog or applies a
 * result, and the player's answer comes back in sent as a payload that starts with the same
 * number. The input dialog takes six digits from two shuffled keypads, while the dark dialog takes
 * a secondary code typed with the keyboard. The dialogs stay open after sending, until a server
 * result closes them. SetUp has to prepare the help text before it creates the forms.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "login/LH_DarkPassWordForm.h"
#include "login/LH_MinKeyboard.h"
#include "login/LH_TradeCodeEditor.h"
#include "login/LH_TradeCodeForm.h"
#include "login/LH_TradeCodeInputForm.h"
#include "login/TradeCodeRules.h"
#include "net/FConnect.h"
#include "net/RequestDecoder.h"
#include "platform/Keys.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "shell/SecurityWiring.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetFixture.h"

namespace {

// Returns the same bits for each draw, which makes a shuffle predictable.
class FixedRandom : public rtl::RandomSource {
 public:
  uint32_t NextBits() override { return bits; }
  uint32_t bits = 0;
};

class SecurityWindows : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    // The file and HelpTextRoot must be ready before the forms exist, since the memo already holds
    // this text before the first Show.
    folder.Write("txt/TradeSecurityCode.txt", Bytes("First rule\r\nSecond rule\r\n"));
    HelpTextRoot = folder.root();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    SendGate = 1;
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    LH_MinKeyboard = std::make_unique<TLH_MinKeyboard>();
    LH_TradeCodeForm = std::make_unique<TLH_TradeCodeForm>();
    LH_TradeCodeInputForm = std::make_unique<TLH_TradeCodeInputForm>();
    LH_DarkPassWordForm = std::make_unique<TLH_DarkPassWordForm>();
    WireSecurity(*FConnect);
    // Plain pointers to forms owned by the globals; they must not be used after FreeSecurityForms.
    window = LH_TradeCodeForm.get();
    input = LH_TradeCodeInputForm.get();
    dark = LH_DarkPassWordForm.get();
  }
  void TearDown() override {
    // A test may have installed a source that lives on its own stack, so it is taken out before
    // anything else can draw from it.
    rtl::InstallRandomSource(nullptr);
    FreeSecurityForms();
    LH_MinKeyboard.reset();
    MsgFlash.reset();
    FConnect.reset();
    HelpTextRoot.clear();
    SendGate = 0;
    WidgetTest::TearDown();
  }

  static pictures_test::Bytes Bytes(const std::string& text) { return {text.begin(), text.end()}; }
  // The first byte of the payload selects the action: 1 opens the window with its input dialog, 2
  // and 4 open a dialog in a given mode, and 3 carries a result.
  void Receive(const std::string& payload) { FConnect->RevMsg(10, payload); }
  std::string LastNotice() const { return MsgFlash->Messages.empty() ? "" : MsgFlash->Messages.back().Text; }
  static std::string Msg(const std::string& bytes) { return "\x0A" + bytes; }

  // The digit each slot of keypad 1 or 2 shows now.
  std::string Pad(int keypad) const {
    std::string digits;
    // Both pads share one array, with slots 0 to 9 for keypad 1 and 10 to 19 for keypad 2. The Tag
    // of a button is its digit, whatever its place.
    for (int slot = 0; slot < 10; ++slot)
      digits += static_cast<char>('0' + input->DigitButtons[size_t((keypad - 1) * 10 + slot)]->Tag);
    return digits;
  }
  // Clicks the buttons of one keypad that show these digits.
  void ClickDigits(int keypad, const std::string& digits) {
    for (char d : digits) {
      for (int slot = 0; slot < 10; ++slot) {
        TSe_Button* key = input->DigitButtons[size_t((keypad - 1) * 10 + slot)];
        // Finds the button by its digit, so the helper works with any shuffle.
        if (key->Tag == d - '0') Fire(key->OnLeftUpTag, key->Tag);
      }
    }
  }
  bool Focused(const TSe_GrBasic* element) const { return Se_HInputDevice->FFocusedObject == element; }

  std::vector<std::string> sent;
  TLH_TradeCodeForm* window = nullptr;
  TLH_TradeCodeInputForm* input = nullptr;
  TLH_DarkPassWordForm* dark = nullptr;
};

TEST_F(SecurityWindows, CodeFieldsTakeDigitsOnlyFromThePads) {
  Receive("\x01");
  ASSERT_TRUE(input->Visible);
  ClickDigits(1, "1234567");  // the seventh digit finds the field full
  TLH_TradeCodeEditor& field = *input->FirstField;
  EXPECT_EQ(field.Text, "123456");
  // Typed characters are ignored, even the backspace character. Deleting works through KeyDown
  // with VK_BACK, which takes one digit off the end although CaretPos stays 0.
  for (char typed : {'7', 'a', '\b'}) field.InputChar(typed);
  EXPECT_EQ(field.Text, "123456");
  for (uint16_t key : {platform::VK_DELETE, platform::VK_LEFT, platform::VK_HOME}) {
    field.KeyDown(key, 0);
    EXPECT_EQ(field.Text, "123456") << key;
  }
  uint16_t back = platform::VK_BACK;
  field.KeyDown(back, 0);
  field.KeyDown(back, 0);
  EXPECT_EQ(field.Text, "1234");
  EXPECT_EQ(field.CaretPos, 0);
  // A click on the second pad writes to the second field and moves the focus there, whichever
  // field was in use.
  ClickDigits(2, "9");
  EXPECT_EQ(input->SecondField->Text, "9");
  EXPECT_TRUE(Focused(input->SecondField));
}

TEST_F(SecurityWindows, EachOpeningDrawsBothPadsAnew) {
  FixedRandom fixed;
  rtl::InstallRandomSource(&fixed);
  // Half of the 32-bit range picks index n/2 of the n digits left. Of ten that is 5, of the nine
  // left index 4 is 4, and of the eight left index 4 is 6, which gives 546 and so on.
  fixed.bits = 0x80000000u;  // the middle of the digits left, every time
  input->ShowMode(0);
  EXPECT_EQ(Pad(1), "5463728190");
  EXPECT_EQ(Pad(2), "5463728190");
  // Slot i of a pad sits on the pad's grid, in the mode's rows.
  for (int slot : {0, 4, 5, 9}) {
    const tradecode::Point at = tradecode::KeypadSlotPos(slot, 2, 0, input->Width);
    EXPECT_EQ(input->DigitButtons[size_t(10 + slot)]->X, at.X);
    EXPECT_EQ(input->DigitButtons[size_t(10 + slot)]->Y, at.Y);
  }
  rtl::InstallRandomSource(nullptr);
  // A fixed seed keeps the comparisons below repeatable; without it two shuffles could match by
  // chance.
  rtl::RandSeed(5);
  std::vector<std::string> seen;
  for (int opening = 0; opening < 4; ++opening) {
    // The modes alternate 0, 1, 0, 1, so the loop ends in mode 1, which the last check of this
    // test relies on.
    input->ShowMode(opening % 2);
    seen.push_back(Pad(1) + Pad(2));
    EXPECT_NE(Pad(1), Pad(2));
  }
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
  EXPECT_EQ(input->DigitButtons[0]->Y, 85);  // mode 1 puts keypad 1 lower
}

TEST_F(SecurityWindows, OkChecksTheCodeBeforeSendingIt) {
  const struct {
    // Mode 0 sets a new code and needs it twice; mode 1 asks for the old code and uses the first
    // field alone.
    uint8_t mode;
    std::string first, second;
    const char* notice;  // nullptr: sent
  } cases[] = {
      {0, "", "", "尚未輸入交易密碼"},
      {0, "123456", "", "尚未輸入交易密碼"},
      {0, "123456", "123465", "交易密碼與確認交易密碼輸入不同，請重新輸入"},
      {0, "12345", "12345", "交易密碼請輸入六位數字"},
      {1, "", "", "尚未輸入交易密碼"},
      {1, "12345", "", "交易密碼請輸入六位數字"},
      {0, "908172", "908172", nullptr},
      {1, "908172", "", nullptr},  // the old code is typed once
  };
  for (const auto& c : cases) {
    sent.clear();
    MsgFlash->Clear();
    input->ShowMode(c.mode);
    ClickDigits(1, c.first);
    ClickDigits(2, c.second);
    input->Confirm();
    if (c.notice) {
      EXPECT_EQ(LastNotice(), B5(c.notice)) << c.first << "/" << c.second;
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << int(c.mode);
    // The byte after the message number is the mode plus one, so mode 0 sends 0A 01 and mode 1
    // sends 0A 02, followed by the six digits.
    EXPECT_EQ(sent[0], Msg(std::string(1, char(c.mode + 1)) + c.first));
    EXPECT_TRUE(input->EnteredCode.empty());
    EXPECT_TRUE(input->Visible);  // open until the server answers
    // The focus leaves the code fields for the dialog itself once the code has been sent.
    EXPECT_TRUE(Focused(input));
  }
}

TEST_F(SecurityWindows, TabAndEnterMoveBetweenTheFields) {
  input->ShowMode(0);
  ClickDigits(1, "111111");
  uint16_t enter = platform::VK_RETURN;
  input->FirstField->KeyDown(enter, 0);  // the second field is empty: Enter moves on
  EXPECT_TRUE(Focused(input->SecondField));
  input->SwitchField();
  EXPECT_TRUE(Focused(input->FirstField));
  ClickDigits(2, "111111");
  // Both fields are filled now, so Enter confirms instead of moving on.
  input->SecondField->KeyDown(enter, 0);
  ASSERT_EQ(sent.size(), 1u);
  // The literal is split because a hex escape takes in all hex digits that follow; written as one,
  // the ones would become part of the escape.
  EXPECT_EQ(sent[0], Msg("\x01"
                         "111111"));
}

TEST_F(SecurityWindows, ClosingOrCancellingTellsTheServerAndEmptiesTheFields) {
  Receive("\x01");
  ClickDigits(1, "123");
  Fire(input->CancelButton->OnLeftUp);
  EXPECT_FALSE(input->Visible);
  EXPECT_TRUE(input->FirstField->Text.empty());
  EXPECT_EQ(sent, std::vector<std::string>{Msg("\x06")});

  sent.clear();
  window->OffPressed();
  ASSERT_TRUE(dark->Visible);
  dark->Fields[0]->SetText("abcd");
  // Closing the main window also closes the dark dialog and the keyboard and empties the fields,
  // yet it tells the server just once.
  Fire(window->CloseButton->OnLeftUp);
  EXPECT_FALSE(window->Visible);
  EXPECT_FALSE(dark->Visible);
  EXPECT_FALSE(LH_MinKeyboard->Visible);
  EXPECT_TRUE(dark->Fields[0]->Text.empty());
  EXPECT_EQ(sent, std::vector<std::string>{Msg("\x06")});
}

TEST_F(SecurityWindows, TheDialogGoesBesideTheWindowWhichMovesLeftOnANarrowScreen) {
  // The window is 344 wide and the dialog goes at its right edge: (1024 - 344) / 2 = 340, and 340
  // + 344 = 684. At 800 the dialog's 228 pixels end exactly at the border. At 700 the centred
  // window would start at 178 and the dialog end at 750, so the window moves 50 to the left.
  const struct {
    uint16_t screen;
    int windowX, dialogX;
  } cases[] = {
      {1024, 340, 684},  // centred, room on the right
      {800, 228, 572},   // exactly room
      {700, 128, 472},   // moved left
  };
  for (const auto& c : cases) {
    ScreenWidth = c.screen;
    // Run after ScreenWidth changes, because this call centres the window for the new width.
    window->SetupPicture("form_TradeCode", 0, 0, 344, 348, false);  // centred again
    Receive("\x01");
    EXPECT_EQ(window->X, c.windowX) << c.screen;
    EXPECT_EQ(input->X, c.dialogX) << c.screen;
    EXPECT_EQ(input->Y, window->Y) << c.screen;
  }
}

TEST_F(SecurityWindows, ButtonsFollowTheCodeState) {
  // State 1 offers the change button, states 0 and 2 the on button. Pressing on opens the input
  // dialog in state 0 but sends a request directly in state 2. A button that does not fit the
  // state does nothing, even when its method is called.
  const struct {
    uint8_t state;
    bool onShown;
    const char* pressed;
    const char* opens;  // "input", "dark0", "dark1", "" (nothing)
    std::string sends;
  } cases[] = {
      {0, true, "on", "input", ""},   {0, true, "off", "dark1", ""}, {1, false, "change", "dark0", ""},
      {1, false, "off", "dark1", ""}, {1, false, "on", "", ""},      {2, true, "on", "", Msg("\x05")},
      {2, true, "off", "", ""},       {0, true, "change", "", ""},
  };
  for (const auto& c : cases) {
    window->CodeState = c.state;
    window->Show();
    EXPECT_EQ(window->OnButton->Visible, c.onShown);
    EXPECT_EQ(window->ChangeButton->Visible, !c.onShown);
    EXPECT_TRUE(window->OffButton->Visible);
    // Closes what the previous case or Show left open, and drops its requests, so the checks see
    // the effect of the press alone.
    input->Hide();
    dark->Hide();
    sent.clear();
    const std::string pressed = c.pressed;
    if (pressed == "on") window->OnPressed();
    if (pressed == "change") window->ChangePressed();
    if (pressed == "off") window->OffPressed();
    const std::string opens = c.opens;
    const std::string what = std::to_string(c.state) + " " + pressed;
    EXPECT_EQ(input->Visible, opens == "input") << what;
    // True when the text starts with dark, which covers both dark0 and dark1.
    EXPECT_EQ(dark->Visible, opens.rfind("dark", 0) == 0) << what;
    if (opens == "dark0" || opens == "dark1") {
      EXPECT_EQ(dark->Mode, opens == "dark1" ? 1 : 0) << what;
      EXPECT_EQ(dark->X, window->GetRight()) << what;
      EXPECT_TRUE(Focused(dark->Fields[0])) << what;
    }
    EXPECT_EQ(sent, c.sends.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sends}) << what;
  }
}

TEST_F(SecurityWindows, ResultsOfTheServer) {
  // The payload is 3, a kind and often a result byte. Kinds 1 and 2 close the window and its
  // dialogs, kind 3 closes just the dialogs, and kind 4 or an unknown kind leaves them open for
  // another try. Payloads that contain a zero byte need an explicit length, or the string would
  // end there.
  const struct {
    std::string payload;
    bool windowVisible;
    const char* notice;  // "" none
    bool windowAfter, dialogsAfter;
    uint8_t stateAfter;
    bool sends106;
  } cases[] = {
      {"\x03\x01", true, "交易密碼設定成功", false, false, 0, true},
      {std::string("\x03\x02\x01"), true, "交易安全碼功能已啟用", false, false, 1, true},
      {std::string("\x03\x02\x02"), true, "交易安全碼功能已關閉", false, false, 2, true},
      {std::string("\x03\x02\x01"), false, "", false, false, 1, false},
      {std::string("\x03\x03\x01"), true, "驗證成功", true, false, 0, false},
      {std::string("\x03\x03\x00", 3), true, "驗證失敗", true, false, 0, false},
      {std::string("\x03\x04"), true, "請輸入正確的暗碼。", true, true, 0, false},
      {std::string("\x03\x09\x01"), true, "", true, true, 0, false},
      {std::string("\x03"), true, "", true, true, 0, false},  // no kind: dropped
  };
  for (const auto& c : cases) {
    window->CodeState = 0;
    if (c.windowVisible) {
      Receive("\x01");
    } else {
      // The qualified name calls the base class version directly, bypassing any override in the
      // window's own class. The input dialog is then opened alone, to show that a result closes it
      // and sets the state without a notice or a request.
      window->TSe_Form::Hide();
      input->ShowMode(0);
    }
    MsgFlash->Clear();
    sent.clear();
    Receive(c.payload);
    // A payload without a kind byte is labelled -1.
    const std::string what = "kind " + std::to_string(c.payload.size() > 1 ? int(c.payload[1]) : -1);
    EXPECT_EQ(LastNotice(), B5(c.notice)) << what;
    EXPECT_EQ(window->Visible, c.windowAfter) << what;
    EXPECT_EQ(input->Visible, c.dialogsAfter) << what;
    EXPECT_EQ(window->CodeState, c.stateAfter) << what;
    EXPECT_EQ(sent.size(), c.sends106 ? 1u : 0u) << what;
    window->TSe_Form::Hide();
  }
}

TEST_F(SecurityWindows, TheStateSetWhileHiddenShowsAtTheNextOpening) {
  // The result arrives before any opening, so CodeState changes while the window is hidden and the
  // buttons are arranged by the Show that follows.
  Receive(std::string("\x03\x02\x01"));
  EXPECT_FALSE(window->Visible);
  EXPECT_TRUE(sent.empty());
  Receive("\x01");
  EXPECT_FALSE(window->OnButton->Visible);
  EXPECT_TRUE(window->ChangeButton->Visible);
}

TEST_F(SecurityWindows, ServerOpensEachDialogInItsMode) {
  Receive(std::string("\x02\x01"));
  EXPECT_TRUE(input->Visible);
  EXPECT_EQ(input->Mode, 1);
  EXPECT_FALSE(input->SecondField->Visible);
  EXPECT_EQ(input->Height, 210);
  EXPECT_EQ(input->OkButton->Y, 171);
  Receive(std::string("\x04\x02"));
  EXPECT_TRUE(dark->Visible);
  EXPECT_FALSE(input->Visible);  // never both
  EXPECT_EQ(dark->Mode, 2);
  EXPECT_TRUE(LH_MinKeyboard->Visible);
  EXPECT_EQ(LH_MinKeyboard->Target, dark->Fields[0]);
  // The length is given because mode 0 is a zero byte, which would otherwise end the string.
  Receive(std::string("\x02\x00", 2));
  EXPECT_FALSE(dark->Visible);
  EXPECT_FALSE(LH_MinKeyboard->Visible);
  EXPECT_EQ(input->Height, 314);
  EXPECT_TRUE(input->SecondField->Visible);

  Memo1.Clear();
  // An unknown mode leaves the dialog in mode 0 and writes a line to the memo, which was cleared
  // so that the line found is from this message.
  Receive(std::string("\x02\x07"));  // no such dialog
  EXPECT_EQ(input->Mode, 0);
  ASSERT_FALSE(Memo1.Lines().empty());
  EXPECT_NE(Memo1.Lines().back().find("10/2: no code dialog of mode 7"), std::string::npos);
}

TEST_F(SecurityWindows, SecondaryCodeChecks) {
  // The steps build on each other. An empty second field moves the focus on, then a mismatch and a
  // length below four give notices, and an empty first field takes the focus back. Nothing is sent
  // in any of them.
  dark->ShowMode(0);
  dark->Fields[0]->SetText("abcd");
  dark->Confirm();
  EXPECT_TRUE(Focused(dark->Fields[1]));
  dark->Fields[1]->SetText("abce");
  dark->Confirm();
  EXPECT_EQ(LastNotice(), B5("兩組暗碼不相同"));
  for (TSe_Editor* field : dark->Fields) field->SetText("abc");
  dark->Confirm();
  EXPECT_EQ(LastNotice(), B5("輸入少於四個字"));
  dark->Fields[0]->Clear();
  dark->Confirm();
  EXPECT_TRUE(Focused(dark->Fields[0]));
  EXPECT_TRUE(sent.empty());
}

TEST_F(SecurityWindows, TheSecondaryCodeGoesWholeByPurpose) {
  const std::string code = "ABCDEF123456";
  const struct {
    uint8_t mode;
    // Modes 0, 1 and 2 go out as actions 3, 4 and 7, and mode 3 has none. The number cannot be
    // computed from the mode, so a new mode needs its own entry.
    const char* sub;  // nullptr: nothing sent
  } cases[] = {{0, "\x03"}, {1, "\x04"}, {2, "\x07"}, {3, nullptr}};
  for (const auto& c : cases) {
    sent.clear();
    dark->ShowMode(c.mode);
    for (TSe_Editor* field : dark->Fields) field->SetText(code);
    dark->Confirm();
    if (!c.sub) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << int(c.mode);
    // The code is preceded by its length, 0x0C for twelve characters.
    EXPECT_EQ(sent[0], Msg(std::string(c.sub) + "\x0C" + code));
    EXPECT_TRUE(dark->EnteredCode.empty());
    EXPECT_EQ(dark->CodeLength, 12);
    EXPECT_TRUE(dark->Visible);
  }
}

TEST_F(SecurityWindows, TheKeyboardFollowsTheFieldInUse) {
  dark->ShowMode(1);
  ASSERT_TRUE(LH_MinKeyboard->Visible);
  LH_MinKeyboard->KeyPressed(0);  // A
  Fire(dark->Fields[1]->OnLeftUpTag, dark->Fields[1]->Tag);
  EXPECT_EQ(LH_MinKeyboard->Target, dark->Fields[1]);
  EXPECT_EQ(dark->CurrentField, 1);
  LH_MinKeyboard->KeyPressed(27);  // 1
  EXPECT_EQ(dark->Fields[0]->Text, "A");
  EXPECT_EQ(dark->Fields[1]->Text, "1");
  // Tab in the second field wraps round to the first and takes the keyboard's target with it.
  Fire(dark->Fields[1]->OnTab);
  EXPECT_EQ(LH_MinKeyboard->Target, dark->Fields[0]);
  LH_MinKeyboard->Hide();
  dark->FocusField(1);  // a closed keyboard opens again for the field
  EXPECT_TRUE(LH_MinKeyboard->Visible);
  EXPECT_EQ(LH_MinKeyboard->Target, dark->Fields[1]);

  Fire(dark->CancelButton->OnLeftUp);
  EXPECT_FALSE(dark->Visible);
  EXPECT_FALSE(LH_MinKeyboard->Visible);
  EXPECT_TRUE(dark->Fields[0]->Text.empty());
  EXPECT_TRUE(dark->Fields[1]->Text.empty());
  EXPECT_TRUE(sent.empty());
}

TEST_F(SecurityWindows, CodesStayOutOfTheMemoAndTheRequestLog) {
  Receive("\x01");
  ClickDigits(1, "482915");
  ClickDigits(2, "482915");
  input->Confirm();
  dark->ShowMode(0);
  for (TSe_Editor* field : dark->Fields) field->SetText("Secret77");
  dark->Confirm();
  ASSERT_EQ(sent.size(), 2u);
  // Searches each memo line, so a code written by opening, typing or sending would be caught.
  for (const std::string& line : Memo1.Lines()) {
    EXPECT_EQ(line.find("482915"), std::string::npos) << line;
    EXPECT_EQ(line.find("Secret77"), std::string::npos) << line;
  }
  // One pair of stars stands for one hidden byte: six digits here, and nine bytes in the next
  // request, because its length byte is masked along with the eight characters.
  EXPECT_EQ(TRequestDecoder::Describe(sent[0]), "10/1 new trade code: code=*** | 0A 01 ** ** ** ** ** **");
  EXPECT_EQ(TRequestDecoder::Describe(sent[1]),
            "10/3 secondary code: code=*** | 0A 03 ** ** ** ** ** ** ** ** **");
}

TEST_F(SecurityWindows, TheHelpTextFillsTheMemo) {
  // Each line of the file gains four leading spaces, and its CR LF ending is removed.
  ASSERT_GE(window->Memo->Lines.size(), 2u);
  EXPECT_EQ(window->Memo->Lines[0], "    First rule");
  EXPECT_EQ(window->Memo->Lines[1], "    Second rule");
  window->Show();
  // A click inside the window hands the focus to the scroll bar.
  window->LeftMouseUp(0, window->X + 5, window->Y + 5);
  EXPECT_TRUE(Focused(window->ScrollBar));
}

}  // namespace
