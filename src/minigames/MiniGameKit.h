#pragma once
// What the timed event windows draw with: their colours, texts, pictures and buttons.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TSe_Button;
class TSe_GrBasic;

namespace minigame_kit {

// The countdown lines, the labels and top-ten texts, and the outline all of them share.
inline constexpr uint32_t kCountdown = 0x00FFFF, kLabel = 9563124, kOutline = 1978176;

uint32_t Now();
// A 16-pixel line in Colour with the shared outline.
void Text16(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour);
// The cached picture of that name at (X, Y); nothing when there is none.
void Draw(const std::string& Picture, int32_t X, int32_t Y);
// Frame 1..Frames of a vertical strip picture, centred on X with its bottom at Y, as a light draws
// its frames; nothing for frame 0 or a missing picture.
void DrawStripFrame(const std::string& Picture, int32_t Frames, int32_t Frame, int32_t X, int32_t Y);
// A 72 x 25 picture button.
TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y);
// A W x H picture button that runs OnUp when released over it.
TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                       std::function<void()> OnUp);
// The rules button at (X, Y): it shows the rules of event Type.
TSe_Button* RulesButton(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t Type);
// The lines of a text file below the program folder (the help texts' root while set); false,
// with Lines untouched, when there is no such file.
bool ReadTextLines(const std::string& WindowsPath, std::vector<std::string>& Lines);

}  // namespace minigame_kit
