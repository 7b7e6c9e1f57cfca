#pragma once
#include <cstdint>
#include <string>

class TSe_Editor;
class TSe_GrBasic;

// A right-aligned, read-only number box of the item windows (yellow on black outline).
TSe_Editor* ReadOnlyBox(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H);
// Puts a new text into a read-only box: it keeps its caret, so the layout puts the text back
// against the right edge.
void ShowInBox(TSe_Editor& Box, const std::string& Text);
