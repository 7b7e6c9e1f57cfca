/*
 * Multi-line text box that keeps its whole text in MemoText, with a CR between paragraphs, and
 * derives the display rows in Lines from it. An edit turns the caret's row and column into an
 * offset with CaretLineStart, changes MemoText there, moves the caret and calls WrapText in mode 2
 * to rebuild the rows. CurrentLine is a copy of the caret's row and must be refreshed before it is
 * measured. TopLine, the first row shown, is exchanged with the optional scroll bar in both
 * directions. After SetFontSize, SetBounds has to run for the row length and row count to follow.
 */
#include "widgets/Se_Memo.h"

#include <algorithm>
#include <limits>

#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Locale.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "text/Big5GB.h"
#include "text/DrawFont.h"
#include "widgets/Big5Chars.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr char kCR = '\r';

bool IsColourCodeChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// 1-based position of the next "%C" with a code character after it, at or after From; 0 when none.
int32_t FindColourCode(const std::string& Text, int32_t From) {
  for (size_t at = Text.find("%C", static_cast<size_t>(From - 1)); at != std::string::npos;
       at = Text.find("%C", at + 1)) {
    // A "%C" without a valid character behind it is skipped: in "%Cx%C1" the result is 4, because
    // a lower-case x is no code.
    if (at + 2 < Text.size() && IsColourCodeChar(Text[at + 2])) return static_cast<int32_t>(at + 1);
  }
  return 0;
}

// Positions are 1-based as in FindColourCode, with 0 for none.
int32_t FindEndCode(const std::string& Text, int32_t From) {
  const size_t at = Text.find("%E", static_cast<size_t>(From - 1));
  return at == std::string::npos ? 0 : static_cast<int32_t>(at + 1);
}

// The longest cut of at most Limit bytes that ends on a character; at least one whole character,
// so a width under two bytes still makes progress.
int32_t CutAt(const std::string& Text, int32_t Limit) {
  // With three two-byte characters and Limit 5, the cut falls inside the third, so it moves back
  // to 4. With Limit 1 it would reach 0, and the next line takes the whole first character, 2
  // bytes.
  int32_t cut = big5_chars::CharEndsAt(Text, Limit) ? Limit : Limit - 1;
  if (cut < 1) cut = std::min<int32_t>(big5_chars::NextCharSize(Text, 0), static_cast<int32_t>(Text.size()));
  return cut;
}

}  // namespace

TSe_Memo::TSe_Memo(TSe_GrBasic* Parent) : TSe_Component(Parent) {
  Name = "TSe_Memo";
  TextColor = 9562356;
  OutlineColor = 1978176;
  // One empty row rather than none, so the caret has a row to stand on.
  Lines.assign(1, std::string());
  Picture = Se_CachePicDB ? Se_CachePicDB->FindPicture("inputCursor") : -1;
  PressSound = 255;
  ReleaseSound = false;
}

void TSe_Memo::SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) {
  X = NewX;
  Y = NewY;
  Width = NewWidth;
  Height = NewHeight;
  // One character cell of the width is left free: Width 210 with CharWidth 7 gives 29 columns. For
  // the rows, Height 140 with CharHeight 12 gives 140 / 14 = 10. Rows already in Lines keep their
  // old breaks until the next WrapText.
  SetLineLength((Width - CharWidth) / CharWidth);
  VisibleRows = Height / (CharHeight + 2);
}

// A kind other than 0, 1 or 2 keeps the previous cell size, and Paint draws it with the 16-pixel
// font.
void TSe_Memo::SetFontSize(uint8_t Kind) {
  FontSize = Kind;
  switch (Kind) {
    case 0:
      CharWidth = 7, CharHeight = 12;
      break;
    case 1:
      CharWidth = 8, CharHeight = 16;
      break;
    case 2:
      CharWidth = 12, CharHeight = 24;
      break;
    default:
      break;
  }
}

// 0 switches wrapping off and a positive length switches it on; a negative one leaves WrapOn as it
// was.
void TSe_Memo::SetLineLength(int32_t N) {
  LineLength = N;
  if (N > 0) WrapOn = true;
  if (N == 0) WrapOn = false;
}

void TSe_Memo::AddLine(const std::string& Text) {
  MemoText += Text;
  MemoText += kCR;
  // Mode 0 also sends the view and caret back to the top, so showing the new line takes a
  // ScrollToEnd afterwards.
  WrapText(MemoText, 0);
  LineCount = static_cast<int32_t>(Lines.size());
}

// KeepPosition spares TopLine and CaretRow only; the column becomes 0 either way through
// ResetLines.
void TSe_Memo::Clear(bool KeepPosition) {
  CurrentLine.clear();
  CurrentLength = 0;
  MemoText.clear();
  if (!KeepPosition) {
    TopLine = 0;
    CaretRow = 0;
    CaretCol = 0;
  }
  ResetLines();
}

void TSe_Memo::ResetLines() {
  CaretCol = 0;
  Lines.assign(1, std::string());
  LineCount = 1;
  if (ScrollBar) ScrollBar->SetCount(0);
}

// With 25 rows and 10 visible TopLine becomes 15; when all rows fit it is 0.
void TSe_Memo::ScrollToEnd() {
  TopLine = std::max(static_cast<int32_t>(Lines.size()) - VisibleRows, 0);
  if (ScrollBar) ScrollBar->SetScrollPos(TopLine);
}

// Null detaches the bar. A new bar is given the memo's own position, since Render later copies the
// bar's position back.
void TSe_Memo::SetScrollButton(TSe_ScrollButton* Bar) {
  ScrollBar = Bar;
  if (!ScrollBar) return;
  ScrollBar->SetRange(static_cast<int32_t>(Lines.size()), VisibleRows);
  ScrollBar->SetScrollPos(TopLine);
}

// A changed TopLine has to be passed on, or Render would overwrite it with the bar's old Position.
void TSe_Memo::FollowBar() {
  if (ScrollBar) ScrollBar->SetScrollPos(TopLine);
}

void TSe_Memo::ScrollDown() {
  // With 25 rows and 10 visible, the last step goes from 14 to 15; a further call fires
  // OnScrollPastEnd instead.
  if (TopLine <= static_cast<int32_t>(Lines.size()) - VisibleRows - 1) {
    ++TopLine;
    // The caret row moves against the scroll, so the caret stays on the same text until it meets
    // the edge of the view.
    CaretRow = std::max(CaretRow - 1, 0);
    FollowBar();
  } else {
    Fire(OnScrollPastEnd);
  }
}

void TSe_Memo::ScrollUp() {
  if (TopLine <= 0) return;
  --TopLine;
  CaretRow = std::min(CaretRow + 1, std::max(VisibleRows - 1, 0));
  FollowBar();
}

void TSe_Memo::MouseWheelDown(uint32_t, TPoint, bool&) {
  ScrollDown();
}

void TSe_Memo::MouseWheelUp(uint32_t, TPoint, bool&) {
  ScrollUp();
}

// Changes the working copy only, not MemoText or Lines. The End key is sent through KeyDown so
// that the caret moves to the end and OnKeyDown fires as for a real key.
void TSe_Memo::SetCurrentLine(const std::string& Text) {
  CurrentLine = Text;
  CurrentLength = static_cast<int32_t>(CurrentLine.size());
  uint16_t key = platform::VK_END;
  KeyDown(key, 0);
}

// MaxLength 1 means no limit. The sum runs over the rows, so CRs are not counted, while colour
// codes and indents that wrapping put into the rows are.
bool TSe_Memo::IsFull() const {
  if (MaxLength == 1) return false;
  size_t bytes = 0;
  for (const std::string& line : Lines) bytes += line.size();
  return bytes >= static_cast<size_t>(std::max(MaxLength, 0));
}

// ---- Character queries on the caret's line ----

bool TSe_Memo::CharEndsAt(int32_t Pos) const {
  // Column 0 counts as a character boundary without asking the helper.
  return Pos == 0 || big5_chars::CharEndsAt(CurrentLine, Pos);
}
bool TSe_Memo::IsCharStart(int32_t Pos) const {
  return big5_chars::IsCharStart(CurrentLine, Pos);
}
int32_t TSe_Memo::PrevCharSize(int32_t Pos) const {
  return big5_chars::PrevCharSize(CurrentLine, Pos);
}
int32_t TSe_Memo::NextCharSize(int32_t Pos) const {
  return big5_chars::NextCharSize(CurrentLine, Pos);
}

// ---- Wrapping ----

void TSe_Memo::WrapText(const std::string& Source, int Mode) {
  std::string rest = Source;  // Source may be MemoText itself, which Clear empties
  // Modes 0 and 3 load a text and reset the view, and 3 also indents continuation rows. Mode 2
  // rewraps after an edit and leaves the caret to the caller.
  if (Mode == 0 || Mode == 3) {
    Clear(false);
    MemoText = rest;
  }
  Lines.clear();
  const bool endsWithCR = !rest.empty() && rest.back() == kCR;
  // Wrapping switched off: lines end only at paragraph breaks.
  const int32_t width = WrapOn ? LineLength : std::numeric_limits<int32_t>::max() / 2;
  // Each pass takes one row off the front of rest, until nothing is left.
  while (!rest.empty()) {
    // Colour codes do not count toward the width.
    int32_t codeBytes = 0, opened = 0, closed = 0;
    std::string openCode;
    int32_t c = FindColourCode(rest, 1), e = FindEndCode(rest, 1);
    // Every code that begins within the row widens the byte limit by its own size. For
    // "%C1hello%E" at width 10, the colour code adds 3 and the end code at position 9 adds 2, so
    // the limit becomes 15.
    while (c != 0 || e != 0) {
      if (c != 0) {
        if (c > width + codeBytes) break;
        codeBytes += 3;
        openCode = rest.substr(static_cast<size_t>(c - 1), 3);
        ++opened;
        c = FindColourCode(rest, c + 3);
      }
      if (e != 0) {
        if (e > width + codeBytes) break;
        codeBytes += 2;
        ++closed;
        e = FindEndCode(rest, e + 2);
      }
    }
    const size_t crAt = rest.find(kCR);
    const int32_t r = crAt == std::string::npos ? 0 : static_cast<int32_t>(crAt + 1);
    const int32_t limit = width + codeBytes;
    int32_t take = 0;    // bytes of the line
    int32_t remove = 0;  // bytes removed from the front (the line and a CR taken with it)
    // The paragraph's CR lies beyond the limit, so the row is cut on a character boundary.
    if (r > limit) {
      const int32_t k = CutAt(rest, limit);
      const bool endsHere = k >= static_cast<int32_t>(rest.size()) || rest[static_cast<size_t>(k)] == kCR;
      std::string carried;
      // A colour still open at the cut is opened again at the start of the next row, because each
      // row is drawn by a separate call.
      if (opened > closed) carried = openCode;
      if (Mode == 3 && !endsHere)
        carried += std::string(static_cast<size_t>(std::max<int16_t>(HangingIndent, 1)), ' ');
      // The carried text goes into rest, which is a copy, so it reaches Lines but not MemoText.
      rest.insert(static_cast<size_t>(k), carried);
      take = k;
      remove = k;
      // A CR right at the cut goes with the row. At width 5, "abcde", CR, "f" gives two rows;
      // leaving the CR would put an empty row between them.
      if (static_cast<size_t>(k) < rest.size() && rest[static_cast<size_t>(k)] == kCR) ++remove;
    } else if (r != 0) {
      // The row leaves out its CR but removes it from rest. A CR at position 1 gives an empty row,
      // which keeps blank paragraphs.
      take = r - 1;
      remove = r;
    } else if (static_cast<int32_t>(rest.size()) > width) {
      take = CutAt(rest, width);
      remove = take;
    } else {
      take = remove = static_cast<int32_t>(rest.size());
    }
    Lines.push_back(rest.substr(0, static_cast<size_t>(take)));
    rest.erase(0, static_cast<size_t>(remove));
  }
  if (Mode == 2) {
    // Gives the caret a row after a final CR: "ab" and CR become "ab" and an empty row here, but
    // just "ab" in the other modes.
    if (endsWithCR) Lines.emplace_back();
    CurrentLine = LineAt(CaretLineIndex());
  } else {
    CurrentLine = LineAt(0);
  }
  CurrentLength = static_cast<int32_t>(CurrentLine.size());
  const int32_t count = static_cast<int32_t>(Lines.size());
  LineCount = count;
  if (ScrollBar) {
    ScrollBar->SetCount(count);
    // Pulls the view back when the text has shrunk: TopLine 15 with 10 visible rows and 20 left
    // becomes 10.
    if (TopLine + VisibleRows > count) TopLine = std::max(count - VisibleRows, 0);
    ScrollBar->SetScrollPos(TopLine);
  }
}

// ---- Editing ----

std::string TSe_Memo::LineAt(int32_t Index) const {
  // An index outside the rows gives an empty string, so a caret past the end reads as an empty
  // line.
  return Index >= 0 && Index < static_cast<int32_t>(Lines.size()) ? Lines[static_cast<size_t>(Index)]
                                                                  : std::string();
}

// Needed before the column helpers, which measure CurrentLine and not Lines.
void TSe_Memo::TakeCaretLine() {
  CurrentLine = LineAt(CaretLineIndex());
  CurrentLength = static_cast<int32_t>(CurrentLine.size());
}

// Adds up the rows above the caret, plus one for each CR that ended a row; a row broken by
// wrapping has none. For "abc", CR, "def" with the caret on the second row this gives 3 + 1 = 4.
int32_t TSe_Memo::CaretLineStart() const {
  int32_t at = 0;
  const int32_t caretLine = std::min(CaretLineIndex(), static_cast<int32_t>(Lines.size()));
  for (int32_t i = 0; i < caretLine; ++i) {
    at += static_cast<int32_t>(Lines[static_cast<size_t>(i)].size());
    if (static_cast<size_t>(at) < MemoText.size() && MemoText[static_cast<size_t>(at)] == kCR) ++at;
  }
  return std::min(at, static_cast<int32_t>(MemoText.size()));
}

void TSe_Memo::InputChar(char Char) {
  const uint8_t b = static_cast<uint8_t>(Char);
  if (ReadOnly) return;
  // These control bytes are dropped, but not while a lead byte waits, since the next byte then
  // belongs to that character.
  if (!LeadPending && (b == 8 || b == 9 || b == 13 || b == 27)) return;
  if (IsFull()) return;
  if (DigitsOnly && !(b >= '0' && b <= '9')) return;
  // A two-byte character arrives in two calls. The first byte, 0x80 or above, is parked here and
  // the text stays unchanged until the second completes it.
  if (LeadPending) {
    PendingChar += Char;
    LeadPending = false;
  } else {
    PendingChar.assign(1, Char);
    if (b >= 0x80) {
      LeadPending = true;
      return;
    }
  }
  TakeCaretLine();
  const int32_t n = static_cast<int32_t>(PendingChar.size());
  const int32_t p = CaretLineStart() + CaretCol;
  // As in the editor: only bytes in the system code page are converted, and 冬 stays 冬.
  if (platform::TypedTextInSystemCodePage() && IsSimplifiedChineseLocale()) {
    PendingChar = GBToBig5(PendingChar);
    if (PendingChar == B5("鼕")) PendingChar = B5("冬");
  }
  if (p >= static_cast<int32_t>(MemoText.size())) {
    MemoText += PendingChar;
  } else if (InsertMode) {
    // A caret inside a two-byte character inserts behind it, so that the character is not torn
    // apart.
    const int32_t at = CharEndsAt(CaretCol) ? p : p + 1;
    MemoText.insert(static_cast<size_t>(std::min(at, static_cast<int32_t>(MemoText.size()))), PendingChar);
  } else {
    // Overwriting replaces a whole character, so one typed letter can take the place of two bytes.
    const int32_t size = std::max(big5_chars::NextCharSize(MemoText, p), 1);
    MemoText.replace(static_cast<size_t>(p), static_cast<size_t>(size), PendingChar);
  }
  CaretCol += n;
  // With LineLength 29 and the caret at 29, one more byte makes 30, so the caret goes to the next
  // row at column 1. This must precede WrapText, which reloads CurrentLine from the caret's new
  // row.
  if (WrapOn && CaretCol > LineLength) {
    ++CaretRow;
    if (CaretRow >= VisibleRows) {
      CaretRow = std::max(VisibleRows - 1, 0);
      ++TopLine;
    }
    CaretCol = n;
  }
  WrapText(MemoText, 2);
}

void TSe_Memo::Backspace() {
  TakeCaretLine();
  const int32_t p = CaretLineStart() + CaretCol;
  if (p == 0) return;
  int32_t s = PrevCharSize(CaretCol);
  if (s == 0 && MemoText[static_cast<size_t>(p - 1)] == kCR) s = 1;  // joins the paragraphs
  MemoText.erase(static_cast<size_t>(p - s), static_cast<size_t>(s));
  if (CaretCol >= 1) {
    CaretCol -= s;
  } else {
    // Reads the length of the row above before rewrapping. For "ab", CR, "cd" with the caret
    // before c, the CR goes and the caret lands at column 2 of the first row, between b and c.
    if (CaretLineIndex() > 0) CaretCol = static_cast<int32_t>(LineAt(CaretLineIndex() - 1).size());
    if (CaretRow > 0) {
      --CaretRow;
    } else if (TopLine > 0) {
      --TopLine;
    }
  }
  WrapText(MemoText, 2);
}

void TSe_Memo::DeleteAtCaret() {
  if (Lines.empty()) return;
  TakeCaretLine();
  const int32_t p = CaretLineStart() + CaretCol;
  // Measured in MemoText rather than in the row, so at the end of a paragraph the CR is deleted
  // and the next paragraph joins on.
  const int32_t s = big5_chars::NextCharSize(MemoText, p);
  if (s == 0) return;
  MemoText.erase(static_cast<size_t>(p), static_cast<size_t>(s));
  WrapText(MemoText, 2);
}

void TSe_Memo::Enter() {
  if (IsFull()) return;
  TakeCaretLine();
  // In overwrite mode Enter adds no CR and just moves the caret down.
  if (InsertMode) {
    const int32_t p = CaretLineStart() + (CharEndsAt(CaretCol) ? CaretCol : CaretCol + 1);
    MemoText.insert(static_cast<size_t>(std::min(p, static_cast<int32_t>(MemoText.size()))), 1, kCR);
    WrapText(MemoText, 2);
  }
  CaretCol = 0;
  ++CaretRow;
  if (CaretRow >= VisibleRows) {
    CaretRow = std::max(VisibleRows - 1, 0);
    ++TopLine;
  }
  // WrapText took CurrentLine from the old caret row, so it is loaded again after the move.
  TakeCaretLine();
}

void TSe_Memo::KeyDown(uint16_t& Key, uint32_t Shift) {
  using namespace platform;
  const bool editing = Key == VK_BACK || Key == VK_DELETE || Key == VK_SPACE || Key == VK_RETURN;
  // Plain Ctrl+V leaves before the switch, so OnKeyDown does not see it.
  if ((Shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl && (Key == 'V' || Key == 'v')) return;
  if (ReadOnly && editing) return;
  switch (Key) {
    case VK_BACK:
      Backspace();
      break;
    case VK_DELETE:
      DeleteAtCaret();
      break;
    case VK_RETURN:
      Enter();
      break;
    case VK_LEFT:
      TakeCaretLine();
      if (CaretCol > 0) {
        CaretCol -= std::max(PrevCharSize(CaretCol), 1);
      } else if (CaretRow > 0) {
        --CaretRow;
        TakeCaretLine();
        CaretCol = CurrentLength;
      }
      // Left and Right return here and below without reaching FollowBar or OnKeyDown; neither
      // changes TopLine.
      return;
    case VK_RIGHT:
      TakeCaretLine();
      if (CaretCol < CurrentLength) {
        CaretCol += std::max(NextCharSize(CaretCol), 1);
      } else if (CaretLineIndex() + 1 < static_cast<int32_t>(Lines.size()) && CaretRow + 1 < VisibleRows) {
        ++CaretRow;
        CaretCol = 0;
        TakeCaretLine();
      }
      return;
    case VK_UP:
    case VK_DOWN: {
      if (Key == VK_UP) {
        if (--CaretRow < 0) {
          CaretRow = 0;
          TopLine = std::max(TopLine - 1, 0);
        }
      } else {
        const int32_t count = static_cast<int32_t>(Lines.size());
        if (CaretLineIndex() + 1 < count) ++CaretRow;
        if (CaretRow >= VisibleRows) {
          CaretRow = std::max(VisibleRows - 1, 0);
          TopLine = std::min(TopLine + 1, std::max(count - VisibleRows + 1, 0));
        }
      }
      TakeCaretLine();
      // The new row may be shorter or have other character boundaries: column 5 on a row of three
      // two-byte characters lies inside the third and moves on to 6.
      CaretCol = std::min(CaretCol, CurrentLength);
      if (!CharEndsAt(CaretCol)) ++CaretCol;
      break;
    }
    case VK_HOME:
      CaretCol = 0;
      break;
    case VK_END:
      // Relies on CurrentLength as it stands, which is how SetCurrentLine reaches the end of the
      // text it has just set.
      CaretCol = CurrentLength;
      break;
    case VK_INSERT:
      InsertMode = !InsertMode;
      break;
    default:
      break;
  }
  FollowBar();
  if (OnKeyDown) OnKeyDown(Key);
}

// ---- Drawing ----

void TSe_Memo::Paint() {
  const TPoint at = GetAbsolutePos();
  // Must match the row height SetBounds uses for VisibleRows, or rows would not fit the box.
  const int32_t rowHeight = CharHeight + 2;
  if (DrawFont) {
    const uint32_t outline = static_cast<uint32_t>(OutlineColor);
    for (int32_t r = 0; r < VisibleRows && TopLine + r < static_cast<int32_t>(Lines.size()); ++r) {
      if (TopLine + r < 0) continue;
      const std::string& line = Lines[static_cast<size_t>(TopLine + r)];
      const int32_t y = at.Y + r * rowHeight;
      if (FontSize == 0) {
        DrawFont->TextOut12(at.X, y, line, TextColor, outline, TextStyle, ParseCodes);
      } else if (FontSize == 2) {
        DrawFont->TextOut24(at.X, y, line, TextColor, outline, TextStyle);
      } else {
        DrawFont->TextOut16(at.X, y, line, TextColor, outline, TextStyle, ParseCodes);
      }
    }
  }
  if (!Focused) return;
  if (CaretCol * CharWidth > Width) CaretCol = 1;
  if (FrameTime - LastBlink > 300) {
    LastBlink = FrameTime;
    CaretShown = !CaretShown;
  }
  // 301 because the test above needs more than 300 to have passed.
  if (!ReadOnly) frame_change::MarkAt(static_cast<uint32_t>(LastBlink) + 301);  // the next blink
  if (CaretShown && !ReadOnly && Picture >= 0 && Se_CachePicDB) {
    Se_CachePicDB->DrawPart(Picture, at.X + CaretCol * CharWidth - 1, at.Y + CaretRow * rowHeight,
                            TRect{0, 0, 3, CharHeight});
  }
}

void TSe_Memo::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  Paint();
  // With HitTestOn off the memo leaves FStopObject alone, so an element rendered earlier keeps the
  // mouse.
  if (HitTestOn) {
    const TRect r = GetScreenRect();
    if (Input.MouseX >= r.Left && Input.MouseX < r.Right && Input.MouseY >= r.Top && Input.MouseY < r.Bottom)
      Input.FStopObject = this;
  }
  Focused = Input.FFocusedObject == this;
  // Comes after Paint, so a move of the bar shows in the text on the next Render.
  if (ScrollBar && ScrollBar->Position != TopLine) TopLine = ScrollBar->Position;
}
