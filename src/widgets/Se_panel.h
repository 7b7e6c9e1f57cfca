#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_Component.h"

// A component drawn from one picture cut into nine parts: corners keep their size, edges and the
// centre are tiled. The picture may hold up to three state rows (normal, hover, pressed) and an
// icon may be drawn centred on it.
class TSe_panel : public TSe_Component {
 public:
  explicit TSe_panel(TSe_GrBasic* Parent = nullptr);

  void SetMargins(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  virtual void SetIcon(const std::string& PictureName, int32_t SourceX, int32_t SourceY, int32_t SourceWidth,
                       int32_t SourceHeight);
  // Origin: the screen origin of the panel's parent.
  virtual void DrawIcon(TPoint Origin);
  virtual void DrawCenter(TPoint Origin);
  virtual void DrawCorners(TPoint Origin);
  virtual void DrawTopEdge(TPoint Origin);
  virtual void DrawBottomEdge(TPoint Origin);
  virtual void DrawLeftEdge(TPoint Origin);
  virtual void DrawRightEdge(TPoint Origin);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  bool HitTest(int32_t X, int32_t Y) override;

  int32_t IconHeight = 0;
  int32_t IconWidth = 0;
  int32_t IconSrcX = 0;
  int32_t IconSrcY = 0;
  int32_t MarginLeft = 6;
  int32_t MarginTop = 6;
  int32_t MarginRight = 6;
  int32_t MarginBottom = 6;
  uint8_t State = 0;
  bool StateRows = true;
  bool Topmost = false;
  int32_t Icon = -1;

 protected:
  // The picture row drawn: State here, the button state in buttons.
  virtual uint8_t PictureRow() const { return State; }
  // Tile sizes of the picture's middle; false when the margins leave no tile.
  bool TileSize(int32_t& TileWidth, int32_t& TileHeight) const;
  // Draws one piece of the current row: source (sx, sy) relative to the row's top-left corner.
  void Piece(int32_t X, int32_t Y, int32_t SourceX, int32_t SourceY, int32_t Width, int32_t Height);
  void DrawIconRow(TPoint Origin, int32_t Row);
};
