#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One drawn line of an NPC's speech and where it stands.
struct TNpcSpeechLine {
  int32_t X = 0, Y = 0;
  std::string Text;  // Big5
};

// The speech cut into chunks of (Width - name length) bytes, never inside a Big5 character: the
// first line "Name: " + chunk 1 at (Left, Top + 1), each further chunk LineHeight lower, indented by
// the name's length × 12. A width that leaves no room beside the name keeps the speech whole.
std::vector<TNpcSpeechLine> NpcSpeechLayout(const std::string& Name, const std::string& Text, int32_t Top,
                                            int32_t Left, int32_t LineHeight, int32_t Width);

// Draws the lines white in the 16-pixel font, on no background.
void DrawNpcSpeech(const std::string& Name, const std::string& Text, int32_t Top, int32_t Left,
                   int32_t LineHeight, int32_t Width);
