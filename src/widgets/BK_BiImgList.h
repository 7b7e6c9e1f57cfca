#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/BK_ImgListBox.h"

// An image list with a second text column (friend, army, board and invitation lists); the owner
// fills ColumnStrings, one per line.
class TBK_BiImgList : public TBK_ImgListBox {
 public:
  explicit TBK_BiImgList(TSe_GrBasic* Parent = nullptr);

  // Empties the second column, then the list.
  void ClearAll();
  // The second column's distance below a row's top for the vertical alignment.
  int32_t ColumnOffset() const;
  void Paint() override;

  std::vector<std::string> ColumnStrings;
  uint16_t ColumnX = 0;
  int16_t ColumnWidthAdjust = 0;  // kept for owners; not used for drawing
  uint32_t ColumnColor = 0;       // 0: the list's text colour
  uint8_t VerticalAlign = 1;      // 1 top, 2 centre, 3 bottom
};
