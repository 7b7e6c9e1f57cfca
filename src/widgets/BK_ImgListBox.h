#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/Pixel16.h"
#include "widgets/Se_SelectText.h"

// A line's picture: drawn at its offsets inside the line's row, with the indent and row height
// that were current when the line was added.
struct TImgLineEntry {
  int32_t Picture = -1;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  uint8_t TextIndent = 0;
  uint8_t RowHeight = 20;
};

// A selectable list with taller rows, a small picture beside each line, a pulsing hover bar and an
// optional marked line (friend, army, board and invitation lists).
class TBK_ImgListBox : public TSe_SelectText {
 public:
  explicit TBK_ImgListBox(TSe_GrBasic* Parent = nullptr);

  virtual void AddImageLine(const std::string& Text, const std::string& PictureName);
  void Clear() override;
  void DeleteLine(int32_t Index) override;
  void SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) override;
  void SetPulse(uint8_t MaxLevel, int8_t Step, uint8_t Level);
  void SetMarkedLine(int32_t Index);
  void ClearMark();

  void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  // The text's distance below its row's top for the alignment and heights.
  int32_t TextOffset() const;

  uint8_t PulseMax = 0;
  int8_t PulseStep = 0;
  uint8_t PulseLevel = 0;
  int32_t MarkedRow = -1;
  bool WheelOn = true;
  int32_t MarkedLine = -1;
  uint8_t TextAlign = 2;
  bool MouseInside = false;
  uint8_t TextIndent = 0;
  uint8_t ImageRowHeight = 20;
  bool HidePictures = false;
  std::vector<TImgLineEntry> PictureEntries;
  TColor MarkColor = 0;

 protected:
  // Row Row's band from 3 px inside the left edge to 2 px inside the right one, tinted 50 %.
  void TintRow(int32_t Row, TColor Color, int32_t LeftInset, int32_t RightInset);
  void DrawMarkAndHover();
  const TImgLineEntry* EntryOf(int32_t Line) const;
};
