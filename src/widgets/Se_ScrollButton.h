#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_Component.h"

// The scroll bar: a track (the element's picture, tiled between two end caps) and a thumb (a
// second picture of three state cells, tiled between its own caps). It holds the line count, the
// lines shown at once and the first line shown.
class TSe_ScrollButton : public TSe_Component {
 public:
  explicit TSe_ScrollButton(TSe_GrBasic* Parent = nullptr);

  void SetThumbPicture(const std::string& PictureName, int32_t SourceX, int32_t SourceY, int32_t CellWidth,
                       int32_t CellHeight);
  void SetCapSizes(int32_t ThumbCapLength, int32_t TrackCapLength);
  void SetVertical(bool IsVertical);
  void SetRange(int32_t NewCount, int32_t NewPageSize);
  void SetCount(int32_t NewCount);
  void SetBarHeight(int32_t NewHeight);
  void SetScrollPos(int32_t NewPosition);
  void LineUp();
  void LineDown();
  void PageUp();
  void PageDown();
  void PageDownQuiet();
  void Reset();
  bool IsOnThumb(int32_t X, int32_t Y) const;
  virtual void DrawBar();

  bool HitTest(int32_t X, int32_t Y) override;
  void MouseWheelDown(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint32_t Shift, TPoint MousePos, bool& Handled) override;
  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;

  int32_t TrackLength() const { return Vertical ? Height : Width; }

  int32_t ThumbPicture = -1;
  bool Vertical = true;
  int32_t ThumbOffset = 0;
  int32_t DragStartOffset = 0;
  int32_t Count = 0;
  int32_t PageSize = 0;
  int32_t Position = 0;
  int32_t FreeLength = 0;
  int32_t ThumbLength = 0;
  int32_t TrackCap = 0;
  int32_t ThumbCap = 0;
  int32_t ThumbSrcX = 0;
  int32_t ThumbSrcY = 0;
  int32_t ThumbWidth = 0;
  int32_t ThumbHeight = 0;
  bool ThumbDragging = false;
  int32_t DragStartX = 0;
  int32_t DragStartY = 0;
  bool PageDownHeld = false;
  bool PageUpHeld = false;
  double LastRepeat = 0;
  double RepeatInterval = 100;
  uint8_t ThumbState = 0;
  TNotifyEvent OnPageUp, OnPageDown, OnScroll;

 private:
  void PlaceThumb();
  void SizeThumb();
  bool Fits() const { return Count == PageSize; }
  bool OnThumbRect(int32_t X, int32_t Y) const;
  // The thumb follows the mouse from the drag start, within the track; the position follows it.
  void FollowMouse(int32_t X, int32_t Y);
  void Strip(int32_t Picture, int32_t AtX, int32_t AtY, int32_t SourceX, int32_t SourceY, int32_t PieceWidth,
             int32_t PieceHeight);
};
