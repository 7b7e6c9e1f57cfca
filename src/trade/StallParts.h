#pragma once
#include <cstdint>

class TSe_Editor;
class TSe_FixedButton;
class TSe_GrBasic;

// The controls the stall windows build alike.
namespace stall_parts {

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H);
// A text box in the stall windows' name colour and outline.
TSe_Editor* Editor(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H);
// A named picture drawn at a screen point, when the cache has it.
void DrawPicture(const char* Name, int32_t X, int32_t Y);

}  // namespace stall_parts
