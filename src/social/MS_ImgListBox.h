#pragma once
#include <cstdint>
#include <string>

#include "widgets/BK_ImgListBox.h"

// The room list's rows: a kept selection bar and a hover bar, both a 50 % tint of one colour, the
// row text in one of six font styles and each row's picture at the offsets current when it was
// added.
class TMS_ImgListBox : public TBK_ImgListBox {
 public:
  explicit TMS_ImgListBox(TSe_GrBasic* Parent = nullptr);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void Clear() override;
  void AddImageLine(const std::string& Text, const std::string& PictureName) override;

  // Only 0 <= Index < line count changes the selection.
  void SetSelected(int32_t Index);
  void ResetRows();

  int32_t SelectedRow = -1;      // the selected line
  int32_t SelectedViewRow = -1;  // its place in the view, -1 when scrolled out
  bool SelectionBarOn = true;
  bool HoverBarOn = true;
  uint32_t BarColor = 0;
  int32_t BarInsetRight = 0;
  int32_t BarInsetBottom = 0;
  int32_t PictureX = 0;
  int32_t PictureY = 0;
  uint8_t TextStyle = 1;

 private:
  void DrawBar(int32_t ViewRow);
  void DrawRowText(const std::string& Text, uint32_t Color, int32_t AtX, int32_t AtY);
};
