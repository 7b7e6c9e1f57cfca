#pragma once
#include <cstdint>
#include <functional>

class TSe_FixedButton;
class TSe_GrBasic;

// A fixed button of the social windows: its picture at (X, Y) of Parent, W x H, a sound on release
// and Action on click.
TSe_FixedButton* SocialButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W,
                              int32_t H, std::function<void()> Action);
