#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_panel.h"

// The size of the surface a window of this layer is drawn on (the side window's for layer 1).
void WindowSurfaceSize(uint8_t Layer, int32_t& Width, int32_t& Height);

// A nine-slice window: dragged with the left button, kept on its surface, rolled toward the bottom
// with the right button, with an optional title picture. Created hidden and without parent.
class TSe_Form : public TSe_panel {
 public:
  TSe_Form();

  void Show() override;
  void Hide() override;
  void SetActive(bool Active) override;
  void ToggleVisible() override;
  void DrawHint() override;
  void SetTitlePicture(const std::string& PictureName);
  void SetTitleOffset(int32_t OffsetX, int32_t OffsetY);
  virtual void DrawTitle();

  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void MouseMove(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void RightMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void Render(TSe_HInputDevice& Input) override;

  int32_t GrabX = 0;
  int32_t GrabY = 0;
  bool Draggable = true;
  bool Minimised = false;
  bool CanMinimise = true;
  int32_t TitlePicture = -1;
  int32_t TitleOffsetX = 0;
  int32_t TitleOffsetY = 0;
};

// True while the mouse is in a window's title strip (its top 24 px): a window's hint belongs there.
bool MouseInTitleStrip(const TSe_GrBasic& Window);
