#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the map needs of the subsystems above it. The shell wires these at start-up; an empty seam
// behaves as if that part did not exist.
namespace map_seams {

// Client shell and main loop.
struct ShellServices {
  // The platform's modal message box; the text is Big5.
  std::function<void(const std::string& text)> ShowMessage;
  // The same box under its own caption (Big5).
  std::function<void(const std::string& text, const std::string& caption)> ShowCaptionedMessage;
  // The developer colour bars as 0x00RRGGBB; 0 while all three are at 0.
  std::function<uint32_t()> DeveloperColour;
  // TOgg.StopMusic.
  std::function<void()> StopMusic;
};

// Mini-games and challenge rooms.
struct MiniGameServices {
  // TSportManage.IsPlaying: a table game owns the screen, so the map is not drawn.
  std::function<bool()> SportIsPlaying;
};

inline ShellServices Shell;
inline MiniGameServices MiniGames;

}  // namespace map_seams
