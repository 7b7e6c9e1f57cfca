/*
 * Edits one line of Big5 text and shows a window of it. Keys and typed bytes change Text,
 * TextLength and CaretPos first; UpdateColumn then moves the caret's cell inside the view, and
 * GetView derives the shown bytes from CaretPos and CaretColumn together. A trail byte can look
 * like a letter, so character boundaries are found by scanning from the start of the text. KeyDown
 * has to run before the InputChar of the same key, because it sets or lifts SwallowNextChar.
 */
#include "widgets/Se_Editor.h"

#include <algorithm>

#include "platform/Clipboard.h"
#include "platform/Events.h"
#include "platform/Keys.h"
#include "platform/Locale.h"
#include "render/Blend16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "text/Big5GB.h"
#include "text/DrawFont.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

bool IsDigit(uint8_t b) {
  return b >= '0' && b <= '9';
}
bool IsAlnum(uint8_t b) {
  return IsDigit(b) || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

}  // namespace

std::string GetClipboardText() {
  return Utf8ToBig5(platform::CurrentClipboard().Text());
}

TSe_Editor::TSe_Editor(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "editor";
  TextColor = 9563124;
  OutlineColor = 1978176;
  CaretPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("inputCursor") : -1;
  SetMargins(4, 4, 4, 4);
  StateRows = false;
  PressSound = 255;
  ReleaseSound = false;
  // No frame picture of its own: the rectangle is what a click hits.
  PixelHit = false;
}

void TSe_Editor::SetupPicture(const std::string& PictureName, int32_t NewX, int32_t NewY, int32_t NewWidth,
                              int32_t NewHeight, bool NewUseSourceRect, int32_t NewSrcX, int32_t NewSrcY,
                              int32_t NewSrcWidth, int32_t NewSrcHeight) {
  TSe_panel::SetupPicture(PictureName, NewX, NewY, NewWidth, NewHeight, NewUseSourceRect, NewSrcX, NewSrcY,
                          NewSrcWidth, NewSrcHeight);
  if (Alignment == 1) {
    // A centred editor takes the left-aligned origin; its caret stays where it is.
    Alignment = 0;
    const int32_t caret = CaretPos, column = CaretColumn;
    // UpdateLayout sets no TextX for alignment 1, so it runs here as left-aligned. That branch
    // zeroes the caret, hence the saved values.
    UpdateLayout();
    Alignment = 1;
    CaretPos = caret;
    CaretColumn = column;
    return;
  }
  UpdateLayout();
}

// The new layout also moves the caret: left alignment puts it at the start, right alignment at the
// end, and centring leaves it alone.
void TSe_Editor::SetAlignment(uint8_t Value) {
  Alignment = Value;
  UpdateLayout();
}

void TSe_Editor::SetLeft(int32_t NewX) {
  X = NewX;
  UpdateLayout();
}

void TSe_Editor::SetFontSize(uint8_t Kind) {
  FontSize = Kind;
  switch (Kind) {
    case 0:
      CharWidth = 6, CharHeight = 12;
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

void TSe_Editor::SetText(const std::string& Value) {
  // Setting the same text again leaves caret and selection untouched.
  if (Value == Text) return;
  Text = Value;
  TextLength = static_cast<int32_t>(Text.size());
  // The End key also unmarks a selected text. A read-only editor ignores the key, which GetView
  // allows for.
  uint16_t key = platform::VK_END;
  KeyDown(key, 0);
}

void TSe_Editor::Clear() {
  AllSelected = false;
  Text.clear();
  TextLength = 0;
  UpdateLayout();
}

void TSe_Editor::SetMaxLength(int32_t N) {
  MaxLength = N;
  if (N > 0) MaxLengthOn = true;
  if (N == 0) MaxLengthOn = false;
}

// CharWidth must not be zero. With Width 100, CharWidth 8 and no caption, captionWidth is 4, room
// is 94 and 11 cells fit. Right-aligned text then ends at X + 100 - 6 - 2 = X + 92, so its 88
// pixels of cells start at X + 4, just where left-aligned text would.
void TSe_Editor::UpdateLayout() {
  const int32_t captionWidth = static_cast<int32_t>(Caption.size()) * CharWidth + 4;
  const int32_t room = Width - captionWidth - 2;
  VisibleChars = std::max(room / CharWidth, 0);
  if (Alignment == 0) {
    TextX = X + captionWidth;
    CaretPos = 0;
    CaretColumn = 0;
  } else if (Alignment == 2) {
    TextX = X + Width - (room % CharWidth) - 2;
    CaretPos = TextLength;
    CaretColumn = VisibleChars;
  }
  TextY = Y + (Height - CharHeight) / 2;
  CaptionX = X + 2;
  CaptionY = TextY;
}

// ---- The character rule ----

uint8_t TSe_Editor::ByteAt(int32_t Pos) const {
  if (Pos < 1 || Pos > TextLength) return 0;
  return static_cast<uint8_t>(Text[static_cast<size_t>(Pos - 1)]);
}

// Walks from byte 1 in whole characters and checks whether it lands on Pos. For the bytes A4 40 41
// the walk goes 1, 3, so byte 2 is no start although 40 alone would be a valid character.
// Positions outside the text count as starts.
bool TSe_Editor::IsCharStart(int32_t Pos) const {
  if (TextLength < 2 || Pos <= 1 || Pos > TextLength) return true;
  int32_t i = 1;
  while (i < Pos) i += ByteAt(i) >= 0x80 ? 2 : 1;
  return i == Pos;
}

// For the bytes A4 40 41 characters end at 2 and 3. A lone lead byte closing the text has no end,
// since its character would reach one byte further.
bool TSe_Editor::CharEndsAt(int32_t Pos) const {
  if (Pos < 1 || Pos > TextLength) return false;
  int32_t i = 1;
  for (;;) {
    const int32_t end = i + (ByteAt(i) >= 0x80 ? 1 : 0);
    if (end >= Pos) return end == Pos;
    i = end + 1;
  }
}

int32_t TSe_Editor::PrevCharSize(int32_t Pos) const {
  if (Pos <= 0 || Pos > TextLength) return 0;
  // Byte Pos is the last one before the caret: if a character starts there it is one byte long,
  // otherwise it is a trail byte and its lead byte goes with it.
  return IsCharStart(Pos) ? 1 : 2;
}

int32_t TSe_Editor::NextCharSize(int32_t Pos) const {
  if (Pos < 0 || Pos >= TextLength) return 0;
  // A lone lead byte at the end of the text reports 2 although one byte is left; callers have to
  // cope with that.
  return CharEndsAt(Pos + 1) ? 1 : 2;
}

// ---- Caret column ----

int32_t TSe_Editor::ScrollBackColumn() const {
  // The last shown byte is CaretPos + VisibleChars - CaretColumn, so column 5 is taken if a
  // character ends at that byte, and otherwise column 4 shows one byte more.
  if (Alignment == 2) return CharEndsAt(CaretPos + VisibleChars - 5) ? 5 : 4;
  // Near the start the column equals the caret position, which makes byte 1 the first one shown.
  if (CaretPos <= 4) return CaretPos;
  return ByteAt(CaretPos - 1) >= 0x7F ? 2 : 1;
}

int32_t TSe_Editor::ScrollForwardColumn() const {
  if (Alignment == 2) {
    // Within four bytes of the end the column is chosen so that the text's last byte sits in the
    // last cell: with 20 cells, 30 bytes and the caret at 28, column 18 shows up to byte 28 + 20 -
    // 18 = 30.
    if (CaretPos >= TextLength - 4) return VisibleChars - TextLength + CaretPos;
    // Otherwise four bytes after the caret come into view, or five if the fourth would cut a
    // character.
    return CharEndsAt(CaretPos + 4) ? VisibleChars - 4 : VisibleChars - 5;
  }
  const int32_t p = static_cast<uint16_t>(TextLength - VisibleChars + 6);
  int32_t i = 1;
  while (i < p && i <= TextLength) i += ByteAt(i) > 0x7E ? 2 : 1;
  const bool trail = p <= TextLength && i != p;
  return trail ? VisibleChars - 4 : VisibleChars - 3;
}

// Call this after Text, TextLength and CaretPos have been updated, since the scroll helpers read
// the new values. Left-aligned, moving column and caret by the same amount keeps the first shown
// byte, CaretPos - CaretColumn + 1, in place; right-aligned, it keeps the last shown byte.
void TSe_Editor::UpdateColumn(TColumnOp Op, int32_t S, int32_t R) {
  const int32_t visible = VisibleChars;
  int32_t& column = CaretColumn;
  if (Alignment == 0) {
    switch (Op) {
      case TColumnOp::Backspace:
      case TColumnOp::Left:
        // A step that would pass the view's left edge scrolls instead.
        column = column >= S && column > 0 ? column - S : ScrollBackColumn();
        break;
      case TColumnOp::Right:
      case TColumnOp::Insert:
      case TColumnOp::Overwrite:
        column = column + S > visible ? ScrollForwardColumn() : column + S;
        break;
      case TColumnOp::Delete:
        if (column + S > visible) column = ScrollForwardColumn();
        break;
      case TColumnOp::Home:
        column = 0;
        break;
      case TColumnOp::End:
        if (TextLength < visible) {
          column = TextLength;
        } else {
          // If the view would open on a trail byte, it starts one byte later. With 10 cells and 25
          // bytes the first shown byte is 16; if that is a trail byte, column 9 makes it 17.
          column = IsCharStart(TextLength - visible + 1) ? visible : visible - 1;
        }
        break;
    }
  } else if (Alignment == 2) {
    switch (Op) {
      case TColumnOp::Backspace:
      case TColumnOp::Insert:
        // The text after the caret is anchored to the right edge, so the column stays put while
        // the part before the caret shifts. It scrolls when the column is smaller than the step.
        if (S > column) column = ScrollBackColumn();
        break;
      case TColumnOp::Left:
        column = S > column ? ScrollBackColumn() : column - S;
        break;
      case TColumnOp::Right:
      case TColumnOp::Delete:
        // For Delete the caret's byte position is unchanged, but the remaining text closes up to
        // the right edge, so the caret's cell moves right by S.
        column = column < visible ? column + S : ScrollForwardColumn();
        break;
      case TColumnOp::Overwrite:
        if (S > column + R) {
          column = ScrollBackColumn();
        } else if (column + R > visible) {
          column = ScrollForwardColumn();
        } else {
          // The caret moves by the size of the replaced character and not of the new one, because
          // the text behind it keeps its place at the right edge.
          column += R;
        }
        break;
      case TColumnOp::Home:
        if (TextLength <= visible) {
          // A short text ends at the right edge: 4 bytes in 10 cells put its start, and so the
          // caret, at column 6.
          column = visible - TextLength;
        } else {
          // At column 0 the view ends at byte VisibleChars; if that would cut a character, column
          // 1 ends it one byte earlier.
          column = CharEndsAt(visible) ? 0 : 1;
        }
        break;
      case TColumnOp::End:
        column = visible;
        break;
    }
  }
}

// ---- Typing ----

bool TSe_Editor::ConvertsTypedBytes() const {
  // Pasted text and text from our own event loop are Big5 already: converting them again would
  // turn them into other characters.
  return !pasting_ && platform::TypedTextInSystemCodePage() && IsSimplifiedChineseLocale();
}

void TSe_Editor::InputChar(char Char) {
  const uint8_t b = static_cast<uint8_t>(Char);
  if (ReadOnly || SwallowNextChar) return;
  if (dropTrail_) {
    // The trail byte of a character the filter refused: on its own it could pass as a letter.
    dropTrail_ = false;
    return;
  }
  // These control codes belong to keys handled as key events. With a lead byte pending, the byte
  // is taken as the second half of a character instead.
  if (!LeadPending && (b == 8 || b == 9 || b == 13 || b == 27)) return;
  if ((InputFilter == 1 && !IsDigit(b)) || (InputFilter == 2 && !IsAlnum(b))) {
    // A dropped trail byte takes its lead byte with it, and a dropped lead byte its trail byte.
    dropTrail_ = !LeadPending && b >= 0x80;
    LeadPending = false;
    return;
  }
  // Comes after filters 1 and 2, so a byte they refuse leaves the marked text standing.
  if (AllSelected) Clear();
  if (LeadPending) {
    PendingChar += Char;
    if (ConvertsTypedBytes()) {
      PendingChar = GBToBig5(PendingChar);
      // Both characters share one simplified form, so a conversion that yields the first is turned
      // into the second.
      if (PendingChar == B5("鼕")) PendingChar = B5("冬");
    }
    LeadPending = false;
  } else {
    PendingChar.assign(1, Char);
    if (b >= 0x80) {
      // A lead byte waits in PendingChar, and Text is not touched until its second byte arrives.
      LeadPending = true;
      return;
    }
  }
  // Filter 3 checks one-byte characters and lets two-byte ones through, so it has to wait until
  // the character is complete.
  if (InputFilter == 3 && PendingChar.size() == 1 && !IsAlnum(static_cast<uint8_t>(PendingChar[0]))) return;
  // Fires once for each character placed; deleting or clearing does not fire it.
  if (PlacePendingChar()) Fire(OnChange);
}

bool TSe_Editor::PlacePendingChar() {
  const int32_t n = static_cast<int32_t>(PendingChar.size());
  const size_t at = static_cast<size_t>(CaretPos);
  // With the caret at the end there is nothing to overwrite, so the character is inserted in
  // either mode.
  if (InsertMode || CaretPos >= TextLength) {
    if (MaxLengthOn && TextLength + n > MaxLength) return false;
    Text.insert(at, PendingChar);
    CaretPos += n;
    TextLength = static_cast<int32_t>(Text.size());
    UpdateColumn(TColumnOp::Insert, n);
    return true;
  }
  const int32_t replaced = CharEndsAt(CaretPos + 1) ? 1 : 2;
  // Replacing a two-byte character cannot lengthen the text, so the limit matters for one-byte
  // ones: at 10 of 10 bytes, a two-byte character over a letter would make 11 and is refused.
  if (replaced == 1 && MaxLengthOn && TextLength + n - 1 > MaxLength) return false;
  Text.replace(at, static_cast<size_t>(replaced), PendingChar);
  TextLength = static_cast<int32_t>(Text.size());
  CaretPos = std::min(CaretPos + n, TextLength);
  UpdateColumn(TColumnOp::Overwrite, n, replaced);
  return true;
}

// ---- Keys ----

void TSe_Editor::DeleteBefore(int32_t S) {
  Text.erase(static_cast<size_t>(CaretPos - S), static_cast<size_t>(S));
  TextLength = static_cast<int32_t>(Text.size());
  CaretPos -= S;
  UpdateColumn(TColumnOp::Backspace, S);
}

void TSe_Editor::DeleteAfter(int32_t S) {
  // The erase stops at the end of the text, so an S of 2 on a lone last byte removes just that
  // byte.
  Text.erase(static_cast<size_t>(CaretPos), static_cast<size_t>(S));
  TextLength = static_cast<int32_t>(Text.size());
  UpdateColumn(TColumnOp::Delete, S);
}

void TSe_Editor::MoveLeft(int32_t S) {
  CaretPos -= S;
  UpdateColumn(TColumnOp::Left, S);
}

void TSe_Editor::MoveRight(int32_t S) {
  // The clamp covers a lone lead byte at the end, for which NextCharSize gives 2.
  CaretPos = std::min(CaretPos + S, TextLength);
  UpdateColumn(TColumnOp::Right, S);
}

void TSe_Editor::Paste() {
  const std::string text = GetClipboardText();
  if (PasswordMode) platform::CurrentClipboard().Clear();
  pasting_ = true;
  // Each byte takes the same path as typing, so the filter and the length limit hold for pasted
  // text as well.
  for (char c : text) InputChar(c);
  pasting_ = false;
  // A text ending in a lone lead byte must not pair it with the next key typed.
  LeadPending = false;
  PendingChar.clear();
  dropTrail_ = false;
}

void TSe_Editor::KeyDown(uint16_t& Key, uint32_t Shift) {
  using namespace platform;
  if (ReadOnly) return;
  SwallowNextChar = false;
  const uint32_t modifiers = Shift & (ssShift | ssAlt | ssCtrl);
  if (modifiers == ssCtrl && Key == 'V') {
    if (PasteAllowed && AllSelected) Clear();
    // Paste has to run before SwallowNextChar is set, because InputChar drops every byte while it
    // is.
    if (PasteAllowed) Paste();
    // The control character the key also types is dropped.
    SwallowNextChar = true;
    return;
  }
  if (AllSelected) {
    // Deleting removes the whole marked text, while a caret key unmarks it and then still does its
    // own move below.
    if (Key == VK_BACK || Key == VK_DELETE) return Clear();
    if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_HOME || Key == VK_END) AllSelected = false;
  }
  int32_t s = 0;
  switch (Key) {
    case VK_BACK:
      if (TextLength > 0 && (s = PrevCharSize(CaretPos)) > 0) DeleteBefore(s);
      break;
    case VK_DELETE:
      if (TextLength > 0 && (s = NextCharSize(CaretPos)) > 0) DeleteAfter(s);
      break;
    case VK_LEFT:
      if ((s = PrevCharSize(CaretPos)) > 0) MoveLeft(s);
      break;
    case VK_RIGHT:
      if ((s = NextCharSize(CaretPos)) > 0) MoveRight(s);
      break;
    case VK_HOME:
      CaretPos = 0;
      UpdateColumn(TColumnOp::Home, 0);
      break;
    case VK_END:
      CaretPos = TextLength;
      UpdateColumn(TColumnOp::End, 0);
      break;
    case VK_INSERT:
      InsertMode = !InsertMode;
      break;
    case VK_RETURN:
      Fire(OnEnter);
      break;
    case VK_UP:
    case VK_PRIOR:
      Fire(OnUpKey);
      break;
    case VK_DOWN:
    case VK_NEXT:
      Fire(OnDownKey);
      break;
    case VK_ESCAPE:
      Clear();
      break;
    default:
      break;
  }
}

void TSe_Editor::KeyUp(uint16_t& Key, uint32_t) {
  if (Key == platform::VK_TAB && RootAndSelfVisible()) Fire(OnTab);
}

void TSe_Editor::LeftMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Component::LeftMouseDown(Shift, PointX, PointY);
  // A click restarts the blink with the caret lit, so it shows at once.
  LastBlink = FrameTime;
  CaretShown = true;
}

void TSe_Editor::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  if (HitTest(Input.MouseX, Input.MouseY)) Input.FStopObject = this;
  // A read-only editor does not gain focus here, and behind a modal panel Focused keeps its last
  // value.
  if (!IsBlockedByModal(this)) {
    if (Input.FFocusedObject != this) {
      Focused = false;
    } else if (!ReadOnly) {
      Focused = true;
    }
  }
  PaintOnLayer();
  RenderChildren(Input);
}

// ---- Drawing ----

TSe_Editor::TView TSe_Editor::GetView() const {
  // The view's cells hold bytes first..last of the text; originX is where the cell of first is.
  const int32_t visible = VisibleChars;
  int32_t first = 0, last = 0, originX = 0;
  TView v;
  if (Alignment == 2) {
    // A read-only editor's caret never moves from 0, where the window would hold nothing: it shows
    // the end of its text, as the End key that SetText sends would.
    last = ReadOnly ? TextLength : CaretPos + visible - CaretColumn;
    first = last - visible + 1;
    originX = TextX - visible * CharWidth;
    v.CaretX = TextX - (visible - CaretColumn) * CharWidth;
  } else if (Alignment == 1) {
    // Centred on whole characters: the shown bytes are found first, then placed.
    // A text that fits is shown whole: a window around a read-only editor's caret at 0 would cut
    // it after h + 1 bytes.
    const int32_t h = visible / 2;
    const int32_t start = TextLength <= visible ? 1 : CaretPos - h - 1;
    v.First = std::max(start, 1);
    v.Last = std::min(TextLength <= visible ? TextLength : start + 2 * h + 2, TextLength);
    if (!IsCharStart(v.First)) ++v.First;
    if (v.Last >= v.First && !CharEndsAt(v.Last)) --v.Last;
    const int32_t shown = std::max(v.Last - v.First + 1, 0);
    // A 4-byte text in 10 cells starts 3 cells in. The count is taken after half characters are
    // trimmed, so whole characters are centred.
    v.DrawX = TextX + ((visible - shown) / 2) * CharWidth;
    v.CaretX = v.DrawX + (CaretPos - v.First + 1) * CharWidth;
    return v;
  } else {
    // With the caret at 12 in column 5 of 10 cells, bytes 8 to 17 are shown and the caret stands 5
    // cells after TextX.
    first = CaretPos - CaretColumn + 1;
    last = first + visible - 1;
    originX = TextX;
    v.CaretX = TextX + CaretColumn * CharWidth;
  }
  // A cell on half a character stays blank: the font must never pair a trail byte with the next
  // byte, nor a lead byte with nothing. Boundaries come from a scan of the whole text.
  v.First = std::max(first, 1);
  if (!IsCharStart(v.First)) ++v.First;
  v.Last = std::min(last, TextLength);
  if (v.Last >= v.First && !CharEndsAt(v.Last)) --v.Last;
  // Skipped cells stay empty on the left. A right-aligned 4-byte text in 10 cells with the caret
  // at its end has first = -5, so drawing starts 6 cells in.
  v.DrawX = originX + (v.First - first) * CharWidth;
  return v;
}

std::string TSe_Editor::ShownText() const {
  const TView v = GetView();
  if (v.Last < v.First) return {};
  const size_t count = static_cast<size_t>(v.Last - v.First + 1);
  // One star per byte keeps the cells and the caret aligned, so a two-byte character shows as two.
  if (PasswordMode) return std::string(count, '*');
  return Text.substr(static_cast<size_t>(v.First - 1), count);
}

void TSe_Editor::MarkSelection(int32_t X, int32_t Y, size_t Bytes) const {
  const rSurface16* t = Layer == 1 ? UITargets.Side : UITargets.Main;
  if (!t || !t->Pixels) return;
  constexpr uint32_t kSelection = 0xA03060C0;  // a translucent blue behind the marked text
  BlendColorRect16(t->Width, t->Height, t->Pixels, t->Pitch, X, Y, int32_t(Bytes) * CharWidth, CharHeight,
                   kSelection, false);
}

void TSe_Editor::PaintText(const std::string& Shown, const TView& View) {
  const TPoint origin = GetParentOrigin();
  if (DrawFont) {
    const auto out = [&](int32_t AtX, int32_t AtY, const std::string& Part) {
      const uint32_t outline = static_cast<uint32_t>(OutlineColor);
      if (FontSize == 0) {
        DrawFont->TextOut12(AtX, AtY, Part, TextColor, outline, TextStyle, false);
      } else if (FontSize == 2) {
        DrawFont->TextOut24(AtX, AtY, Part, TextColor, outline, TextStyle);
      } else {
        DrawFont->TextOut16(AtX, AtY, Part, TextColor, outline, TextStyle, false);
      }
    };
    if (!PasswordMode && !Caption.empty()) out(origin.X + CaptionX, origin.Y + CaptionY, Caption);
    // The mark is blended before the text is drawn, so the letters stay on top of it.
    if (AllSelected && !Shown.empty()) MarkSelection(origin.X + View.DrawX, origin.Y + TextY, Shown.size());
    if (!Shown.empty()) out(origin.X + View.DrawX, origin.Y + TextY, Shown);
  }
  if (!Focused) return;
  if (FrameTime > LastBlink + 300) {
    LastBlink = FrameTime;
    CaretShown = !CaretShown;
  }
  // The test above is strict: after a blink at 1000 it fails at 1300 and passes at 1301, so that
  // is the time to ask for.
  frame_change::MarkAt(static_cast<uint32_t>(LastBlink) + 301);  // the next blink
  if (CaretShown && CaretPicture >= 0 && Se_CachePicDB) {
    Se_CachePicDB->DrawPart(CaretPicture, origin.X + View.CaretX - 1, origin.Y + TextY,
                            TRect{0, 0, 7, CharHeight});
  }
}

void TSe_Editor::Paint() {
  const TView view = GetView();
  const std::string shown = ShownText();
  TSe_panel::Paint();
  PaintText(shown, view);
}
