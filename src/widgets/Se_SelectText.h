#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/Surface16.h"
#include "widgets/Se_Component.h"

class TSe_ScrollButton;

using TLineEvent = std::function<void(int32_t)>;

// The list box: lines with one colour each, VisibleRows of them shown from TopLine on. The row
// under the mouse (or moved with the arrow keys) is the hover row and gives the selected index.
// An attached scroll bar is the master of the top line.
class TSe_SelectText : public TSe_Component {
 public:
  explicit TSe_SelectText(TSe_GrBasic* Parent = nullptr);

  virtual void SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight);
  virtual void AddLine(const std::string& Text);
  virtual void AddLineWordColor(const std::string& Text, uint16_t Color);
  virtual void AddColoredLine(const std::string& Text, uint32_t Color);
  virtual void DeleteLine(int32_t Index);
  virtual void InsertLine(const std::string& Text, int32_t Index);
  virtual void Clear();
  virtual void ScrollUp();
  virtual void ScrollDown();
  virtual void SetRowHeight(int32_t NewHeight);

  void SetTextStyle(uint8_t Style);
  void SetHeight(int32_t NewHeight);
  void SetScrollButton(TSe_ScrollButton* Bar);
  void SetTopLine(int32_t Line);
  void ScrollToEnd();
  void ScrollToTop();
  void SetSelectedIndex(int32_t Index);
  int32_t GetSelectedIndex();
  std::string GetSelectedText();
  std::string GetLine(int32_t Index) const;
  int32_t LineCount() const { return static_cast<int32_t>(Lines.size()); }
  int32_t IndexOfLine(const std::string& Text) const;
  std::string GetText() const;
  void SetText(const std::string& Text);

  void Click() override;
  void DblClick() override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void RightMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  std::vector<std::string> Lines;
  int32_t SelectedIndex = -1;  // scratch, from SetSelectedIndex
  int32_t LastReported = -1;
  int32_t HoverRow = -1;
  int32_t TopLine = 0;
  TLineEvent OnLineChoose, OnLineRightUp, OnLineDblClick, OnLineClick, OnLineHover, OnTopLineChange,
      OnLineSelect;
  int32_t VisibleRows = 0;
  int32_t MinRowHeight = 20;
  int32_t RowHeight = 20;
  TSe_ScrollButton* ScrollBar = nullptr;
  uint32_t FrameColor = 0xFFFF;
  uint32_t HoverColor = 0xFFFF;
  std::vector<uint32_t> LineColors;
  bool FrameOn = true;
  bool HoverBarOn = true;
  uint8_t LineStyle = 1;
  std::string RowHintText;

 protected:
  // Fires a line event when the list is not blocked and something is selected.
  void FireLine(const TLineEvent& Event);
  void CountChanged();
  void TopLineChanged();
  // The surface the list draws on (the side window's for layer 1), null when there is none.
  const rSurface16* Target() const;
  void DrawLine(const std::string& Text, uint32_t Color, int32_t AtX, int32_t AtY);
  // The 50 % bar over a row, Width less WidthCut wide and RowHeight less HeightCut high.
  void DrawRowBar(int32_t Row, int32_t WidthCut, int32_t HeightCut, uint32_t Color);
  bool IsStop() const;
};
