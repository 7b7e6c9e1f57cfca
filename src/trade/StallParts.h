#pragma once
#include <cstdint>
#include <string>

class TSe_Editor;
class TSe_FixedButton;
class TSe_GrBasic;

// The controls the stall windows build alike.
namespace stall_parts {

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H);
// A text box in the stall windows' name colour and outline; Alignment 0 left, 2 right.
TSe_Editor* Editor(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H, uint8_t Alignment = 0);
// Puts a text into a box and lays it out again, so a right-aligned box shows it at its right edge.
void SetText(TSe_Editor& Box, const std::string& Text);
// A named picture drawn at a screen point, when the cache has it.
void DrawPicture(const char* Name, int32_t X, int32_t Y);

}  // namespace stall_parts
