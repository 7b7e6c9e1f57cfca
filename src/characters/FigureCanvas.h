#pragma once
#include <cstdint>
#include <string>

class THuman;

// Where figures draw: the hooks of character_seams::DrawHooks when set, else the sprite archives,
// the picture cache and the font on the back buffer.
namespace figure_canvas {

void Layer(const char* Set, int32_t Id, uint8_t Row, THuman& Figure, uint8_t Force, int Mode, uint8_t Alpha,
           uint32_t Colour, int LayerKind = 0);
void Picture(int32_t Picture, int32_t X, int32_t Y, int Blend = 0);
// A horizontal band of a picture: rows SrcY .. SrcY + Height, Width columns from the left.
void PictureBand(int32_t Picture, int32_t X, int32_t Y, int Blend, int32_t SrcY, int32_t Height,
                 int32_t Width);
// The rectangle (SrcLeft, SrcTop, Width, Height) of a picture, colour-keyed.
void Piece(int32_t Picture, int32_t X, int32_t Y, int32_t SrcLeft, int32_t SrcTop, int32_t Width,
           int32_t Height);
void Text(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour);
// Text with its own outline colour and style (1 outlined, 2 shadowed).
void StyledText(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour, uint32_t Outline, int Style);
// Text centred on X the way names are: X - 4 per byte.
void CentredText(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour);
// Chat text with emoticon codes: its display columns, and its line height (20, or an emoticon's).
int32_t ChatColumns(const std::string& Text);
int32_t ChatLineHeight(const std::string& Text);
int32_t ScreenWidth();
int32_t ScreenHeight();

}  // namespace figure_canvas
