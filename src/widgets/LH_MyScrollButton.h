#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_ScrollButton.h"

// A horizontal slider with a gauge filled up to its position; its input is off until the owner
// switches it on, but it is always drawn.
class TLH_MyScrollButton : public TSe_ScrollButton {
 public:
  explicit TLH_MyScrollButton(TSe_GrBasic* Parent = nullptr) : TSe_ScrollButton(Parent) {
    Name = "TLH_MyScrollButton";
  }

  void SetFillPicture(const std::string& PictureName);
  // The gauge's width in pixels (0 while the range is empty).
  int32_t FillWidth() const;

  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  void KeyUp(uint16_t& Key, uint32_t Shift) override;
  void Paint() override;

  bool InputEnabled = false;
  int32_t FillPicture = -1;

 private:
  void Piece(int32_t AtX, int32_t AtY, int32_t SourceX, int32_t SourceY, int32_t PieceWidth,
             int32_t PieceHeight);
};
