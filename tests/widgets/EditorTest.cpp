/*
 * Feeds editors keys and single bytes and checks the text, caret and visible part that result.
 * Text is held as Big5 bytes, so lengths, caret positions and columns count bytes, and a two-byte
 * character arrives as two InputChar calls with the first byte pending in between. KeyDown handles
 * editing and caret keys, InputChar handles characters, and SetText replaces the text without
 * firing OnChange. Clipboard, locale name and typed-text code page are global settings, so the
 * fixture sets them before each test and puts them back afterwards. A derived fixture adds an
 * editor that treats emoticon codes as units.
 */
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Locale.h"
#include "runtime/Big5Text.h"
#include "widgets/LH_Editor.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/MS_Editor.h"
#include "widgets/Se_Editor.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

using namespace platform;

// An editor of 5 cells (8 x 16 font) with a memory clipboard and the system locale put aside.
class Editor : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    InstallClipboard(&clipboard);
    OverrideLocaleName("C");
    SetTypedTextInSystemCodePage(false);
    Place(editor, 0);
  }
  // The clipboard is a member of the fixture, so the global pointer to it is cleared before the
  // fixture is destroyed.
  void TearDown() override {
    InstallClipboard(nullptr);
    OverrideLocaleName(std::nullopt);
    SetTypedTextInSystemCodePage(false);
    WidgetTest::TearDown();
  }
  static void Place(TSe_Editor& e, uint8_t alignment) {
    e.Alignment = alignment;
    e.SetupPicture("", 10, 10, 5 * 8 + 6, 20, false);
  }
  static void Type(TSe_Editor& e, const std::string& bytes) {
    for (char c : bytes) e.InputChar(c);
  }
  // Sends the key press only. A character that the press would also produce has to be sent with
  // InputChar, as the paste tests do.
  static void Key(TSe_Editor& e, uint16_t key, uint32_t shift = 0) { e.KeyDown(key, shift); }

  MemoryClipboard clipboard;
  TSe_Editor editor;
};

TEST_F(Editor, MaxLengthRefusesAWholeCharacterThatDoesNotFit) {
  editor.SetMaxLength(10);
  editor.SetText("123456789");
  // The limit is in bytes: 9 + 2 would be 11, so both bytes are refused. Nothing may stay pending,
  // or the following a would be taken as a trail byte.
  Type(editor, B5("冬"));
  EXPECT_EQ(editor.Text, "123456789");
  EXPECT_FALSE(editor.LeadPending);
  Type(editor, "a");
  EXPECT_EQ(editor.Text, "123456789a");
  EXPECT_EQ(editor.TextLength, 10);

  // Overwriting a two-byte character with a one-byte one shortens the text even at the limit.
  editor.SetText("12345678" + B5("冬"));
  editor.InsertMode = false;
  Key(editor, VK_LEFT);
  Type(editor, "x");
  EXPECT_EQ(editor.Text, "12345678x");
  EXPECT_EQ(editor.TextLength, 9);
}

TEST_F(Editor, ALeadByteWaitsForItsTrailAndControlBytesAreDropped) {
  std::vector<std::string> changes;
  editor.OnChange = [&] { changes.push_back(editor.Text); };
  const std::string dong = B5("冬");
  // The lead byte is kept aside and OnChange stays silent until the trail byte completes the
  // character, hence one recorded change for two bytes.
  editor.InputChar(dong[0]);
  EXPECT_EQ(editor.Text, "");
  EXPECT_TRUE(editor.LeadPending);
  editor.InputChar(dong[1]);
  Type(editor, std::string("\b\t\r\x1b", 4));
  EXPECT_EQ(editor.Text, dong);
  EXPECT_EQ(changes, std::vector<std::string>{dong});
  // A pending lead byte takes even a control byte as its trail byte.
  editor.InputChar('\xA4');
  editor.InputChar('\r');
  EXPECT_EQ(editor.Text, dong + "\xA4\r");
}

TEST_F(Editor, TypedTextIsConvertedFromGB2312OnlyWhenItArrivesInTheSystemCodePage) {
  const std::string gbDong = "\xB6\xAC";  // 冬 in GB2312
  // Conversion needs both a GB2312 locale and text in the system code page: the second row lacks
  // the code page, the third the locale.
  const struct {
    const char* locale;
    bool systemCodePage;
    std::string typed, stored;
  } cases[] = {
      {"zh_CN.GB2312", true, gbDong, B5("冬")},     // not the variant 鼕 the table gives
      {"zh_CN.GB2312", false, B5("冬"), B5("冬")},  // Big5 from our event loop stays as it is
      {"zh_TW.Big5", true, B5("冬"), B5("冬")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    OverrideLocaleName(c.locale);
    SetTypedTextInSystemCodePage(c.systemCodePage);
    editor.Clear();
    Type(editor, c.typed);
    EXPECT_EQ(editor.Text, c.stored);
  }
}

// A marked text gives way to what comes next: a typed character or a deletion replaces it, a refused
// character leaves it, a caret key unmarks it.
TEST_F(Editor, AMarkedTextIsReplacedByTheNextCharacterOrDeletion) {
  const struct {
    uint16_t key;  // 0: none
    std::string typed, kept;
  } cases[] = {
      {0, "k", "k"},
      {VK_BACK, "", ""},
      {VK_DELETE, "x", "x"},
      {VK_LEFT, "k", "walkerk"},
      {VK_END, "k", "walkerk"},
      {0, "-k", "k"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Filter 2 refuses the hyphen in the last row, so the mark survives it and the k replaces the
    // whole text.
    editor.SetInputFilter(2);
    editor.SetText("walker");
    editor.SelectAll();
    if (c.key != 0) Key(editor, c.key);
    // Left has unmarked the text and moved the caret, so End brings it back for the k to land
    // after walker.
    if (c.key == VK_LEFT) Key(editor, VK_END);
    Type(editor, c.typed);
    EXPECT_EQ(editor.Text, c.kept);
    EXPECT_FALSE(editor.AllSelected);
  }
  editor.Clear();
  editor.SelectAll();
  EXPECT_FALSE(editor.AllSelected) << "an empty text has nothing to mark";
}

TEST_F(Editor, InputFiltersKeepOnlyTheirCharacters) {
  // 1 keeps digits, 2 letters and digits, 3 adds two-byte characters, and 0 keeps all that is
  // typed here. A refused two-byte character must lose both bytes, as a Big5 trail byte on its own
  // could pass for a letter.
  const struct {
    uint8_t filter;
    std::string typed, kept;
  } cases[] = {
      {1, "12a3", "123"},
      {1, "1" + B5("冬") + "2", "12"},
      {2, "a-B_9" + B5("冬"), "aB9"},
      {3, "a-B_9" + B5("冬"), "aB9" + B5("冬")},
      {0, "a-" + B5("冬"), "a-" + B5("冬")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    editor.Clear();
    editor.SetInputFilter(c.filter);
    Type(editor, c.typed);
    EXPECT_EQ(editor.Text, c.kept);
  }
}

TEST_F(Editor, APasswordShowsOneStarPerByte) {
  editor.PasswordMode = true;
  editor.SetText("ab" + B5("冬"));
  EXPECT_EQ(editor.ShownText(), "****");
  editor.PasswordMode = false;
  EXPECT_EQ(editor.ShownText(), "ab" + B5("冬"));
}

TEST_F(Editor, PasteFeedsTheClipboardAndSwallowsTheControlCharacter) {
  std::vector<std::string> changes;
  editor.OnChange = [&] { changes.push_back(editor.Text); };
  clipboard.SetText("p冬");
  Key(editor, 'V', ssCtrl);
  // Ctrl+V reaches the editor twice, as a key press and as control character 0x16; the press does
  // the pasting.
  editor.InputChar('\x16');
  EXPECT_EQ(editor.Text, "") << "paste is off";
  Key(editor, 'A');  // the next key ends the swallowing
  editor.InputChar('a');
  EXPECT_EQ(editor.Text, "a");

  editor.Clear();
  changes.clear();
  editor.PasteAllowed = true;
  Key(editor, 'V', ssCtrl | ssShift);  // not exactly Ctrl
  EXPECT_EQ(editor.Text, "");
  Key(editor, 'V', ssCtrl);
  editor.InputChar('\x16');
  EXPECT_EQ(editor.Text, "p" + B5("冬"));
  EXPECT_EQ(changes, (std::vector<std::string>{"p", "p" + B5("冬")}));
  EXPECT_EQ(clipboard.Text(), "p冬");

  editor.Clear();
  editor.PasswordMode = true;
  Key(editor, 'V', ssCtrl);
  EXPECT_EQ(editor.Text, "p" + B5("冬"));
  EXPECT_EQ(clipboard.Text(), "") << "a password paste empties the clipboard";
}

TEST_F(Editor, APasteEndingInALoneLeadByteLeavesNothingPending) {
  editor.PasteAllowed = true;
  editor.InputChar('\xA5');  // a lead byte typed before the paste takes the first pasted byte
  clipboard.SetText("天");   // A4 D1: D1 is left alone at the end
  Key(editor, 'V', ssCtrl);
  // The pending A5 pairs with A4, and D1 then waits for a trail byte that the paste does not have.
  // It is dropped, or the a typed next would be swallowed by it.
  EXPECT_FALSE(editor.LeadPending);
  EXPECT_TRUE(editor.PendingChar.empty());
  Key(editor, 'A');
  editor.InputChar('a');
  // The literal is split because \xA4a would be read as one longer hex escape.
  EXPECT_EQ(editor.Text,
            "\xA5\xA4"
            "a");
}

TEST_F(Editor, SetTextPutsTheCaretAtTheEndAndFiresNothing) {
  int changes = 0;
  editor.OnChange = [&] { ++changes; };
  editor.SetText("abc");
  EXPECT_EQ(editor.CaretPos, 3);
  Key(editor, VK_HOME);
  editor.SetText("abc");
  EXPECT_EQ(editor.CaretPos, 0) << "the same text keeps the caret";
  editor.SetText("abcd");
  EXPECT_EQ(editor.CaretPos, 4);
  EXPECT_EQ(changes, 0);
  editor.ReadOnly = true;
  Key(editor, VK_HOME);
  editor.SetText("xy");
  EXPECT_EQ(editor.CaretPos, 4) << "a read-only editor keeps its caret";
  Type(editor, "z");
  EXPECT_EQ(editor.Text, "xy");
}

TEST_F(Editor, TwoByteCharactersAreNeverSplit) {
  const std::string dong = B5("冬");
  // The bytes are a, two for the character, and b: Left goes from 4 to 3 and then to 1, stepping
  // over offset 2, and Right returns to 3.
  editor.SetText("a" + dong + "b");
  Key(editor, VK_LEFT);
  Key(editor, VK_LEFT);
  EXPECT_EQ(editor.CaretPos, 1);
  Key(editor, VK_RIGHT);
  EXPECT_EQ(editor.CaretPos, 3);
  Key(editor, VK_BACK);
  EXPECT_EQ(editor.Text, "ab");
  editor.SetText(dong + dong);
  Key(editor, VK_HOME);
  Key(editor, VK_DELETE);
  EXPECT_EQ(editor.Text, dong);
  Key(editor, VK_ESCAPE);
  EXPECT_EQ(editor.Text, "");
}

TEST_F(Editor, KeysFireTheirEvents) {
  std::string fired;
  editor.OnEnter = [&] { fired += "E"; };
  editor.OnUpKey = [&] { fired += "U"; };
  editor.OnDownKey = [&] { fired += "D"; };
  editor.OnTab = [&] { fired += "T"; };
  // Page Up and Page Down share the events of Up and Down, which gives two U and two D.
  for (uint16_t key : {VK_RETURN, VK_UP, VK_PRIOR, VK_DOWN, VK_NEXT}) Key(editor, key);
  uint16_t tab = VK_TAB;
  editor.KeyUp(tab, 0);
  EXPECT_EQ(fired, "EUUDDT");
  editor.ReadOnly = true;
  Key(editor, VK_RETURN);
  EXPECT_EQ(fired, "EUUDDT");
}

TEST_F(Editor, CaretAndColumnFollowTheAlignmentRules) {
  const std::string dong = B5("冬");
  const std::string letters = "abcdefgh";
  const std::string mixed = "ab" + dong + "cd";
  const uint16_t H = VK_HOME, E = VK_END, L = VK_LEFT, R = VK_RIGHT, B = VK_BACK, D = VK_DELETE;
  // Marks a typed letter in the key lists; its value 0x78 differs from the six key codes above.
  const uint16_t T = 'x';  // typed
  // Caret is the byte offset in the text and column the cell in the view, so in the left-aligned
  // rows caret minus column is where the view starts. Scrolling forward ends at 6 - 2, a view from
  // offset 4. In the trail byte row, column 5 would start the view at offset 1, inside the first
  // character, so column 4 starts it at offset 2. A short right-aligned text fills the last cells:
  // offset 0 of abc is column 2.
  const struct {
    const char* name;
    uint8_t alignment;
    std::string text;
    std::vector<uint16_t> keys;
    int32_t caret, column;
  } cases[] = {
      {"left end", 0, letters, {E}, 8, 5},
      {"left end left", 0, letters, {E, L}, 7, 4},
      {"left end backspace", 0, letters, {E, B}, 7, 4},
      {"left home", 0, letters, {E, H}, 0, 0},
      {"left home right", 0, letters, {H, R}, 1, 1},
      {"left home delete", 0, letters, {H, D}, 0, 0},
      {"left home typed", 0, letters, {H, T}, 1, 1},
      {"left scrolls back", 0, letters, {E, L, L, L, L, L, L}, 2, 2},
      {"left scrolls forward", 0, letters, {H, R, R, R, R, R, R}, 6, 2},
      {"left end on a trail byte", 0, dong + "abcd", {E}, 6, 4},
      {"left end, two-byte", 0, mixed, {E}, 6, 5},
      {"left over a two-byte", 0, mixed, {E, L, L, L}, 2, 1},
      {"right over a two-byte", 0, mixed, {H, R, R, R}, 4, 4},
      {"left backspace two-byte", 0, mixed, {H, R, R, R, B}, 2, 2},
      {"right end", 2, letters, {E}, 8, 5},
      {"right end left", 2, letters, {E, L}, 7, 4},
      {"right end backspace", 2, letters, {E, B}, 7, 5},
      {"right home", 2, letters, {H}, 0, 0},
      {"right home right", 2, letters, {H, R}, 1, 1},
      {"right scrolls back", 2, letters, {E, L, L, L, L, L, L}, 2, 5},
      {"right short home", 2, "abc", {H}, 0, 2},
      {"right end typed", 2, letters, {E, T}, 9, 5},
      {"right home delete", 2, letters, {H, D}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh editor for each row keeps the scroll position of one case out of the next.
    TSe_Editor e;
    Place(e, c.alignment);
    ASSERT_EQ(e.VisibleChars, 5);
    e.SetText(c.text);
    for (uint16_t key : c.keys) {
      if (key == T) {
        e.InputChar('x');
      } else {
        Key(e, key);
      }
    }
    EXPECT_EQ(e.CaretPos, c.caret);
    EXPECT_EQ(e.CaretColumn, c.column);
  }
}

TEST_F(Editor, TheViewShowsTheBytesAroundTheCaret) {
  editor.SetText("abcdefgh");
  EXPECT_EQ(editor.ShownText(), "defgh");
  Key(editor, VK_HOME);
  EXPECT_EQ(editor.ShownText(), "abcde");
  TSe_Editor right;
  Place(right, 2);
  right.SetText("abc");
  EXPECT_EQ(right.ShownText(), "abc");
  // The shown bytes end at the right edge.
  EXPECT_EQ(right.GetView().DrawX, right.TextX - 3 * 8);
  // A right-aligned read-only line (a combo box one only chooses from) shows the end of its text.
  TSe_Editor fixed;
  Place(fixed, 2);
  fixed.ReadOnly = true;
  fixed.SetText("abc");
  EXPECT_EQ(fixed.ShownText(), "abc");
  EXPECT_EQ(fixed.GetView().DrawX, fixed.TextX - 3 * 8);
  fixed.SetText("abcdefgh");
  EXPECT_EQ(fixed.ShownText(), "defgh");
  // A centred read-only line keeps its caret at 0 and still shows a text that fits whole, centred.
  TSe_Editor centred;
  Place(centred, 1);
  centred.ReadOnly = true;
  centred.SetText("abcd");
  EXPECT_EQ(centred.ShownText(), "abcd");
  // Integer division: one spare cell halves to 0, so the text starts at TextX itself.
  EXPECT_EQ(centred.GetView().DrawX, centred.TextX + (5 - 4) / 2 * 8);
  centred.SetText("abcdefgh");
  EXPECT_EQ(centred.ShownText(), "abc") << "a longer text shows the window around the caret";
}

TEST_F(Editor, TheViewNeverStartsOrEndsInsideATwoByteCharacter) {
  // Longer than the five cells; the trail byte of "秋" is above 0x7E, so scrolling back to the caret
  // after "x" puts the view's first cell on it.
  const std::string text = "abcd" + B5("秋") + "xefg" + B5("夏") + "hij";
  for (uint8_t alignment : {0, 2}) {
    TSe_Editor e;
    Place(e, alignment);
    e.SetText(text);
    int snapped = 0;
    // An ASSERT in the lambda leaves only the lambda, so the stepping loops run on after a failed
    // check.
    const auto check = [&](const char* way, int step) {
      SCOPED_TRACE(std::string(way) + " step " + std::to_string(step) + " alignment " +
                   std::to_string(alignment));
      const TSe_Editor::TView v = e.GetView();
      ASSERT_TRUE(e.IsCharStart(v.First));
      if (v.Last >= v.First) { ASSERT_TRUE(e.CharEndsAt(v.Last)); }
      // First and Last are 1-based and inclusive; Last below First means an empty view, which the
      // max turns into length 0.
      EXPECT_EQ(e.ShownText(), text.substr(size_t(v.First - 1), size_t(std::max(v.Last - v.First + 1, 0))));
      // The caret stays in its column; only the text's first cell may be left blank.
      const int32_t caretX = alignment == 0 ? e.TextX + e.CaretColumn * 8 : e.TextX - (5 - e.CaretColumn) * 8;
      EXPECT_EQ(v.CaretX, caretX);
      const int32_t firstCellX = alignment == 0 ? e.TextX : e.TextX - 5 * 8;
      EXPECT_GE(v.DrawX, firstCellX);
      EXPECT_LE(v.DrawX + (v.Last - v.First + 1) * 8, firstCellX + 5 * 8);
      // Counts views past the start of the text whose first cell is blank, the sign that the start
      // was moved off a trail byte.
      snapped += v.DrawX > firstCellX && v.First > 1;
    };
    Key(e, VK_END);
    for (int step = 0; e.CaretPos > 0; ++step) {
      const int32_t caret = e.CaretPos;
      Key(e, VK_LEFT);
      // Each key must move the caret; otherwise the loop would never end.
      ASSERT_LT(e.CaretPos, caret);
      check("back", step);
    }
    for (int step = 0; e.CaretPos < e.TextLength; ++step) {
      const int32_t caret = e.CaretPos;
      Key(e, VK_RIGHT);
      ASSERT_GT(e.CaretPos, caret);
      check("forward", step);
    }
    // Scrolling back over a two-byte character put the view on its trail byte at least once.
    if (alignment == 0) { EXPECT_GT(snapped, 0); }
  }
}

TEST_F(Editor, TheCaretBlinksEvery300MsWhileFocused) {
  // The picture has to exist before the editor that uses it is set up, hence a new editor here and
  // not the fixture's, which was placed in SetUp.
  const int cursor = Picture("inputCursor", 7, 16, [](int, int) { return Rgb{255, 0, 0}; });
  TSe_Editor e;
  e.SetupPicture("", 10, 10, 46, 20, false);
  ASSERT_EQ(e.CaretPicture, cursor);
  e.Focused = true;
  FrameTime = 1000;
  e.LeftMouseDown(0, 0, 0);  // restarts the blink with the caret shown
  const int caretX = 10 + 4 - 1, caretY = 10 + 2;
  const uint16_t red = 0xF800;
  // The caret flips once more than 300 ms have passed since the last flip: 1300 is exactly 300
  // after the click and still shows it, 1301 hides it, and 1602 is 301 after that.
  const struct {
    uint32_t time;
    bool shown;
  } frames[] = {{1100, true}, {1300, true}, {1301, false}, {1500, false}, {1602, true}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.time);
    // White again before each frame, so that a caret drawn earlier cannot pass for a new one.
    pixels.assign(pixels.size(), 0xFFFF);
    FrameTime = f.time;
    e.Paint();
    EXPECT_EQ(At(caretX, caretY) == red, f.shown);
  }
  FrameTime = 0;
}

TEST_F(Editor, TheMsEditorReportsBackspace) {
  TMS_Editor e;
  int backspaces = 0, changes = 0;
  e.OnBackspace = [&] { ++backspaces; };
  e.OnChange = [&] { ++changes; };
  e.SetText("ab");
  // The one press that counts; Left and a read-only Backspace report nothing, and deleting does
  // not fire OnChange.
  Key(e, VK_BACK);
  Key(e, VK_LEFT);
  e.ReadOnly = true;
  Key(e, VK_BACK);
  EXPECT_EQ(backspaces, 1);
  EXPECT_EQ(changes, 0);
}

// Two letters and the smile ":)" (code 13).
class EmoticonEditor : public Editor {
 protected:
  // LH_StrToExpression is global, so it is created here before chat gets a text and reset in
  // TearDown. Fifteen cells leave room for the whole text without scrolling.
  void SetUp() override {
    Editor::SetUp();
    LH_StrToExpression = std::make_unique<TLH_StrToExpression>();
    chat.SetupPicture("", 10, 40, 15 * 8 + 6, 20, false);
    chat.SetText("ab:)");
  }
  void TearDown() override {
    LH_StrToExpression.reset();
    Editor::TearDown();
  }
  TLH_Editor chat;
};

TEST_F(EmoticonEditor, ACodeIsOneUnitForBackspaceLeftRightAndDelete) {
  Key(chat, VK_LEFT);
  EXPECT_EQ(chat.CaretPos, 2);
  Key(chat, VK_RIGHT);
  EXPECT_EQ(chat.CaretPos, 4);
  Key(chat, VK_BACK);
  EXPECT_EQ(chat.Text, "ab");
  chat.SetText("a:)b");
  Key(chat, VK_HOME);
  Key(chat, VK_RIGHT);
  Key(chat, VK_DELETE);
  EXPECT_EQ(chat.Text, "ab");
  Key(chat, VK_BACK);
  EXPECT_EQ(chat.Text, "b") << "a plain letter goes alone";
  // A code after a two-byte character is still a code; a lone ')' is not.
  chat.SetText(B5("冬") + ":)");
  Key(chat, VK_BACK);
  EXPECT_EQ(chat.Text, B5("冬"));
  chat.SetText("a)");
  // Positions are 1-based, so 2 names the byte after the a.
  EXPECT_EQ(chat.UnitEndingAt(2), ")");
  Key(chat, VK_BACK);
  EXPECT_EQ(chat.Text, "a");
}

TEST_F(EmoticonEditor, ACodeIsDrawnAsItsPictureOverBlanks) {
  // 24 x 64: three cells wide, four 16-px frames; frame 1 is blue.
  Picture("icon_expre_13", 24, 64, [](int, int y) { return y / 16 == 1 ? Rgb{0, 0, 255} : Rgb{255, 0, 0}; });
  LH_StrToExpression->FrameCounter = 1;
  int32_t caret = chat.CaretPos, column = chat.CaretColumn;
  std::vector<TLH_Editor::TShownCode> codes;
  // The two bytes of the code become three blanks, the width of the 24-px picture in 8-px cells,
  // so the copies of caret and column move on by 1, from 4 to 5.
  EXPECT_EQ(chat.DrawViewExpressions(caret, column, 1, codes), "ab   ");
  EXPECT_EQ(caret, 5);
  EXPECT_EQ(column, 5);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].Start, 3);

  chat.Paint();
  // The top left corner of the picture, at (31, 37). The checks then take its last pixel, 23 right
  // and 15 down, and the first one outside its right edge.
  const int x = 10 + 4 + 2 * 8 + 1, y = 40 + 2 - 5;
  EXPECT_EQ(At(x, y), 0x001F);
  EXPECT_EQ(At(x + 23, y + 15), 0x001F);
  EXPECT_EQ(At(x + 24, y), 0xFFFF);
  EXPECT_EQ(chat.Text, "ab:)") << "the real text is put back";
  EXPECT_EQ(chat.CaretPos, 4);
}

}  // namespace
}  // namespace widgets_test
