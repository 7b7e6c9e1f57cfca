#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_panel.h"

// The clipboard's text in Big5; empty when it holds none.
std::string GetClipboardText();

// The one-line text input: Big5 text edited without ever splitting a two-byte character, a view
// of VisibleChars cells scrolled over a longer text, password masking, paste and five events.
// Typed bytes arrive one at a time through InputChar, already in Big5.
//
// Positions follow the text's own convention: CaretPos counts the bytes before the caret, and the
// character queries take 1-based byte numbers.
class TSe_Editor : public TSe_panel {
 public:
  explicit TSe_Editor(TSe_GrBasic* Parent = nullptr);

  void SetupPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0, int32_t SrcWidth = 0,
                    int32_t SrcHeight = 0) override;
  void SetAlignment(uint8_t Value);
  void SetLeft(int32_t NewX);
  void SetFontSize(uint8_t Kind);
  // Puts the caret at the end of a new text; fires no event.
  void SetText(const std::string& Value);
  const std::string& GetText() const { return Text; }
  void Clear();
  // Marks the whole text: the next typed character or deletion replaces it, a caret key unmarks it.
  void SelectAll() { AllSelected = TextLength > 0; }
  // N > 0 sets and switches on the limit, 0 switches it off, a negative N keeps the switch.
  void SetMaxLength(int32_t N);
  void SetInputFilter(uint8_t Kind) { InputFilter = Kind; }
  void UpdateLayout();

  virtual void InputChar(char B);
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  void KeyUp(uint16_t& Key, uint32_t Shift) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  bool IsCharStart(int32_t Pos) const;
  bool CharEndsAt(int32_t Pos) const;
  int32_t PrevCharSize(int32_t Pos) const;
  int32_t NextCharSize(int32_t Pos) const;
  int32_t ScrollBackColumn() const;
  int32_t ScrollForwardColumn() const;

  // The bytes the view shows (1-based, First..Last, clamped to the text) and where they are drawn.
  struct TView {
    int32_t First = 1;
    int32_t Last = 0;
    int32_t DrawX = 0;   // relative to the parent
    int32_t CaretX = 0;  // relative to the parent
  };
  TView GetView() const;
  // The bytes the view shows, masked in password mode.
  std::string ShownText() const;

  double LastBlink = 0;
  bool CaretShown = false;
  uint8_t Alignment = 0;  // 0 left, 1 centred, 2 right
  uint8_t FontSize = 1;
  std::string Text;
  int32_t TextLength = 0;
  int32_t CaretPos = 0;
  int32_t CaretColumn = 0;
  int32_t TextX = 0;
  int32_t TextY = 0;
  int32_t MaxLength = 0;
  bool MaxLengthOn = false;
  int32_t VisibleChars = 0;
  bool LeadPending = false;
  std::string PendingChar;
  uint8_t InputFilter = 0;  // 0 any, 1 digits, 2 letters and digits, 3 one-byte characters alphanumeric
  int32_t CaretPicture = -1;
  TNotifyEvent OnEnter, OnTab, OnChange, OnUpKey, OnDownKey;
  bool PasswordMode = false;
  int32_t CharWidth = 8;
  int32_t CharHeight = 16;
  bool SwallowNextChar = false;
  bool PasteAllowed = false;
  bool InsertMode = true;
  bool ReadOnly = false;
  bool AllSelected = false;
  uint8_t TextStyle = 2;

 protected:
  enum class TColumnOp { Backspace, Left, Right, Delete, Insert, Overwrite, Home, End };
  // Moves the caret column after an operation of S bytes (R bytes replaced by an overwrite).
  void UpdateColumn(TColumnOp Op, int32_t S, int32_t R = 0);
  // Deletes S bytes before or after the caret.
  void DeleteBefore(int32_t S);
  void DeleteAfter(int32_t S);
  void MoveLeft(int32_t S);
  void MoveRight(int32_t S);
  void Paste();
  uint8_t ByteAt(int32_t Pos) const;  // 1-based, 0 outside the text
  // Draws Shown at the view's place and the caret; the emoticon editor draws its pictures first.
  void PaintText(const std::string& Shown, const TView& View);
  void MarkSelection(int32_t X, int32_t Y, size_t Bytes) const;

 private:
  bool ConvertsTypedBytes() const;
  // Steps 5..7 of a typed character: the character in PendingChar goes into the text.
  bool PlacePendingChar();
  bool pasting_ = false;
  bool dropTrail_ = false;
};
