#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/BK_BiImgList.h"

// The army board's post list: a two-column image list with a third text column (the poster line)
// drawn at the top of each row.
class TMR_BoardList : public TBK_BiImgList {
 public:
  explicit TMR_BoardList(TSe_GrBasic* Parent = nullptr);

  virtual void AddBoardLine(const std::string& Text, const std::string& PictureName);
  void Paint() override;
  // Also drops the line's second and third columns and keeps the mark on its line.
  void DeleteLine(int32_t Index) override;
  void Clear() override;

  std::vector<std::string> ThirdColumn;
  uint16_t ThirdColumnOffset = 0;
  int16_t Spare = 0;
  uint32_t ThirdColumnColor = 0;  // 0: the list's text colour
};
