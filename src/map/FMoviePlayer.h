#pragma once
#include <memory>
#include <string>

// The cut-scene player.
class TFMoviePlayer {
 public:
  void PlayMovie(const std::string&) {}
  void StopMovie() {}
  void Step() {}
  void DrawFrame() {}
  // The opening backdrop's per-tick update (movie state 4); a step that changes the picture marks
  // frame_change, or the unchanged frames out of the world are not drawn.
  void UpdateBackdrop() {}
};

inline std::unique_ptr<TFMoviePlayer> FMoviePlayer;
