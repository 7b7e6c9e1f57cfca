#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/Se_Component.h"

class TSe_ScrollButton;

// The multi-line text element: the whole text (paragraphs separated by CR) wrapped into display
// lines at LineLength characters without splitting a Big5 character; "%C"/"%E" colour codes do
// not count toward the width and an open colour goes on across a wrap. Read-only memos show long
// texts; editing memos take typed bytes and keys like the editor.
class TSe_Memo : public TSe_Component {
 public:
  explicit TSe_Memo(TSe_GrBasic* Parent = nullptr);

  void SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight);
  void SetFontSize(uint8_t Kind);
  // N > 0 switches wrapping on, 0 off, a negative N keeps the switch.
  void SetLineLength(int32_t N);
  void AddLine(const std::string& Text);
  void Clear(bool KeepPosition = false);
  void ResetLines();
  void ScrollToEnd();
  void SetScrollButton(TSe_ScrollButton* Bar);
  void ScrollDown();
  void ScrollUp();
  void SetCurrentLine(const std::string& Text);
  // Modes: 0 a new text, 2 again after an edit, 3 a new text with a hanging indent.
  void WrapText(const std::string& Text, int Mode);
  // MaxLength is set and the display lines hold that many bytes.
  bool IsFull() const;

  virtual void InputChar(char B);
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  // The editor's character queries on CurrentLine (Pos 1-based, caret positions 0-based).
  bool CharEndsAt(int32_t Pos) const;
  bool IsCharStart(int32_t Pos) const;
  int32_t PrevCharSize(int32_t Pos) const;
  int32_t NextCharSize(int32_t Pos) const;

  double LastBlink = 0;
  bool CaretShown = false;
  bool InsertMode = true;
  uint8_t FontSize = 1;
  std::string CurrentLine;
  int32_t CurrentLength = 0;
  int32_t MaxLength = 1;  // 1: no limit
  int32_t LineCount = 1;
  int32_t CaretCol = 0;
  int32_t CaretRow = 0;
  int32_t VisibleRows = 0;
  int32_t LineLength = 0;
  bool WrapOn = false;
  bool LeadPending = false;
  std::string PendingChar;
  bool DigitsOnly = false;
  std::function<void(uint16_t)> OnKeyDown;
  TNotifyEvent OnScrollPastEnd;
  int32_t CharWidth = 8;
  int32_t CharHeight = 16;
  TSe_ScrollButton* ScrollBar = nullptr;
  uint8_t TextStyle = 1;
  std::vector<std::string> Lines;
  bool ReadOnly = false;
  bool HitTestOn = true;
  int32_t TopLine = 0;
  std::string MemoText;
  int16_t HangingIndent = 0;
  bool ParseCodes = false;

 private:
  // Where the caret's line starts in MemoText.
  int32_t CaretLineStart() const;
  int32_t CaretLineIndex() const { return TopLine + CaretRow; }
  std::string LineAt(int32_t Index) const;
  void TakeCaretLine();
  void Backspace();
  void DeleteAtCaret();
  void Enter();
  void FollowBar();
};
