#pragma once
#include <cstdint>
#include <string>

class TSe_panel;

// Stretches Picture over an element of any size by its nine slices: the whole picture is the
// source, its corners kept and its edges and middle stretched. Margin below 0 keeps the element's.
void SetupNineSlice(TSe_panel& Panel, const std::string& Picture, int32_t X, int32_t Y, int32_t Width,
                    int32_t Height, int32_t Margin = -1);
