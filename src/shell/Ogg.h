#pragma once
#include <memory>
#include <string>

// The sound manager: music, fight music and positional sound effects.
class TOgg {
 public:
  // Refills the playing streams; once per tick on every path.
  void Pump();
  void PlayMusic(const std::string& fileName);
  void PauseMusic();
  void ResumeMusic(int which);
};

extern std::unique_ptr<TOgg> Ogg;
