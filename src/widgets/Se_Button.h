#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_panel.h"

// Character cells of the caption fonts: 0 = 12 px, 1 = 16 px, 2 = 24 px.
struct TCaptionCell {
  int32_t Width;
  int32_t Height;
};
bool CaptionCellOf(uint8_t FontSize, TCaptionCell& Cell);

// A nine-slice button whose frame picture has three state rows; it clicks (its left-up events) only
// when the left button went down and up on it.
class TSe_Button : public TSe_panel {
 public:
  explicit TSe_Button(TSe_GrBasic* Parent = nullptr);

  void SetCaption(const std::string& Text);
  void LayoutCaption();
  void SetFontSize(uint8_t Kind);
  void SetStateIcon(const std::string& PictureName, int32_t SourceX, int32_t SourceY, int32_t SourceWidth,
                    int32_t SourceHeight, bool FollowsState);

  void LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void Render(TSe_HInputDevice& Input) override;
  void DrawCenter(TPoint Origin) override;
  void DrawIcon(TPoint Origin) override;

  uint8_t ButtonState = 0;
  uint8_t FontSize = 0;
  bool Armed = false;
  bool IconFollowsState = false;
  int32_t CharWidth = 7;
  int32_t CharHeight = 12;
  uint8_t TextStyle = 1;
  bool IconPressed = false;
  bool Latched = false;

 protected:
  uint8_t PictureRow() const override { return ButtonState; }
};
