#pragma once
#include <cstdint>

class TSe_Button;
class TSe_GrBasic;

// A picture button of the item windows with an optional hint (UTF-8, shown in Big5).
TSe_Button* ItemButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                       const char* HintUtf8 = nullptr);
