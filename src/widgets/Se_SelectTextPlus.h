#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "widgets/Se_SelectText.h"

// The longest start of Text of at most Width bytes that does not end inside a two-byte character;
// at least one character when Width is too small for any.
size_t CutToWidth(const std::string& Text, int32_t Width);

// A log of messages re-wrapped to the list's width (Width div 8 bytes per line); at most 100
// messages are kept. Lines sit at the bottom while they do not fill the list, unless TopAligned.
class TSe_SelectTextPlus : public TSe_SelectText {
 public:
  struct rMessageInfo {
    uint8_t LineCount = 0;
    uint16_t Color = 0;
    int32_t Tag = 0;
  };

  explicit TSe_SelectTextPlus(TSe_GrBasic* Parent = nullptr);

  void AddMessage(const std::string& Text, uint16_t Color16, int32_t Tag, bool Indent);
  void AddWrappedLine(const std::string& Text, uint16_t Color16, int32_t Tag);
  void ClearAll();
  // The screen y of display row Row (0 = the first row shown).
  int32_t RowTop(int32_t Row) const;

  void SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) override;
  void Clear() override;
  void DeleteLine(int32_t Index) override;
  void Paint() override;
  bool HitTest(int32_t X, int32_t Y) override;

  int32_t WrapWidth = 0;
  std::vector<std::string> Messages;
  std::vector<rMessageInfo> MessageInfo;
  std::vector<int32_t> LineTags;
  bool TopAligned = true;

 private:
  // Wraps one message into display lines; the number of lines it gave.
  int Wrap(std::string Text, uint16_t Color16, int32_t Tag, bool Indent);
};

// A list with a kept selection bar besides the hover bar.
class TMS_SelectTextPlus : public TSe_SelectText {
 public:
  explicit TMS_SelectTextPlus(TSe_GrBasic* Parent = nullptr);

  void SetSelected(int32_t Index);
  void ClearSelection();
  void SetVisibleRows(int32_t Rows) { VisibleRows = Rows; }

  void Clear() override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  bool OwnHoverBar = true;
  bool SelectionBarOn = true;
  int32_t SelectedRow = -1;
  int32_t SelectedLine = -1;
  int32_t BarWidthCut = 0;
  int32_t BarHeightCut = 0;
  // A window may tint its selection apart from the hover row; unset, both bars share HoverColor.
  std::optional<uint32_t> SelectionColor;
};
