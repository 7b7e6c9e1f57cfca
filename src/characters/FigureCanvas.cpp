/*
 * Draws figures, pictures and text for the character code, and answers text and screen size
 * questions. Drawing calls go to a DrawHooks function when one is set, which then replaces the
 * normal path entirely; otherwise they use the picture cache, figure sets or font, and draw
 * nothing if these are absent. Picture goes through PictureBand and CentredText through Text, so
 * they follow the same rule.
 */
#include "characters/FigureCanvas.h"

#include "characters/CharacterSeams.h"
#include "characters/Human.h"
#include "render/FigureServices.h"
#include "render/FigureSets.h"
#include "render/Se_CachePicDB.h"
#include "text/DrawFont.h"
#include "widgets/LH_StrToExpression.h"

namespace cs = character_seams;

namespace figure_canvas {

void Layer(const char* Set, int32_t Id, uint8_t Row, THuman& Figure, uint8_t Force, int Mode, uint8_t Alpha,
           uint32_t Colour, int LayerKind) {
  if (cs::DrawHooks.Layer)
    return cs::DrawHooks.Layer(Set, Id, Row, Figure, Force, Mode, Alpha, Colour, LayerKind);
  Trole_show* set = FigureSet(Set);
  if (!set || !figure_services::BackBuffer) return;
  set->DrawFigure(Id, Row, Figure.FrameCount, Figure.Frame, Figure, Force, Mode, Alpha, Colour, LayerKind);
}

void PictureBand(int32_t Index, int32_t X, int32_t Y, int Blend, int32_t SrcY, int32_t Height,
                 int32_t Width) {
  if (cs::DrawHooks.Picture) return cs::DrawHooks.Picture(Index, X, Y, Blend, SrcY, Height, Width);
  if (Index < 0 || !Se_CachePicDB) return;
  // A height of 0 or less means the whole picture, and SrcY and Width are then ignored. Blend 1 is
  // half blend; other values draw plainly.
  if (Height <= 0) {
    if (Blend == 1)
      Se_CachePicDB->DrawHalfBlend(Index, X, Y);
    else
      Se_CachePicDB->Draw(Index, X, Y);
    return;
  }
  // A width of 0 or less takes the picture's full width. SrcY 10 with Height 5 gives rows 10 to
  // 15.
  const TRect src{0, SrcY, Width > 0 ? Width : Se_CachePicDB->PictureWidth(Index), SrcY + Height};
  if (Blend == 1)
    Se_CachePicDB->DrawPartHalfBlend(Index, X, Y, src);
  else
    Se_CachePicDB->DrawPart(Index, X, Y, src);
}

void Picture(int32_t Index, int32_t X, int32_t Y, int Blend) {
  PictureBand(Index, X, Y, Blend, 0, 0, 0);
}

void Piece(int32_t Index, int32_t X, int32_t Y, int32_t SrcLeft, int32_t SrcTop, int32_t Width,
           int32_t Height) {
  if (cs::DrawHooks.Piece) return cs::DrawHooks.Piece(Index, X, Y, SrcLeft, SrcTop, Width, Height);
  if (Index < 0 || !Se_CachePicDB || Width <= 0 || Height <= 0) return;
  Se_CachePicDB->DrawPart(Index, X, Y, TRect{SrcLeft, SrcTop, SrcLeft + Width, SrcTop + Height});
}

// Without the expression parser this falls back to the byte count, so a two-byte Big5 character
// counts as two columns.
int32_t ChatColumns(const std::string& S) {
  return LH_StrToExpression ? LH_StrToExpression->DisplayLength(S) : static_cast<int32_t>(S.size());
}

int32_t ChatLineHeight(const std::string& S) {
  return LH_StrToExpression ? LH_StrToExpression->LineHeight(S, 20) : 20;
}

void StyledText(int32_t X, int32_t Y, const std::string& S, uint32_t Colour, uint32_t Outline, int Style) {
  // The hook receives neither outline nor style, and it does get empty strings, which the font
  // path skips.
  if (cs::DrawHooks.Text) return cs::DrawHooks.Text(X, Y, S, Colour);
  if (DrawFont && !S.empty()) DrawFont->TextOut16(X, Y, S, Colour, Outline, Style, false);
}

void Text(int32_t X, int32_t Y, const std::string& S, uint32_t Colour) {
  if (cs::DrawHooks.Text) return cs::DrawHooks.Text(X, Y, S, Colour);
  if (DrawFont && !S.empty()) DrawFont->TextOut16(X, Y, S, Colour, 0, 2, false);
}

void CentredText(int32_t X, int32_t Y, const std::string& S, uint32_t Colour) {
  // Half of 8 pixels per byte: a 4-byte string starts 16 pixels left of X.
  Text(X - 4 * static_cast<int32_t>(S.size()), Y, S, Colour);
}

namespace {
void Size(int32_t& w, int32_t& h) {
  // Set first, so both values are defined even without a back buffer or if the hook leaves them
  // alone.
  w = 1024, h = 768;
  if (cs::DrawHooks.ScreenSize) return cs::DrawHooks.ScreenSize(w, h);
  if (figure_services::BackBuffer) {
    w = figure_services::BackBuffer->Width;
    h = figure_services::BackBuffer->Height;
  }
}
}  // namespace

int32_t ScreenWidth() {
  int32_t w, h;
  Size(w, h);
  return w;
}
int32_t ScreenHeight() {
  int32_t w, h;
  Size(w, h);
  return h;
}

}  // namespace figure_canvas
