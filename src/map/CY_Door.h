#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One animated glow at a door: frames one below the other in a picture, drawn additively with its
// anchor at the horizontal centre, a quarter of a frame above the band's bottom.
class TCY_DoorLight {
 public:
  std::string Name;
  int32_t X = 0, Y = 0;  // the anchor, in the figure frame of the map
  uint32_t LastChange = 0;
  int Picture = -1;
  uint8_t Level = 0;
  uint8_t Frame = 0;
  int32_t FrameDelay = 0;
  uint8_t FrameCount = 1;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;

  // Draws the current frame with the view origin (ViewX, ViewY), then steps it when its time
  // has come.
  void Draw(int32_t ViewX, int32_t ViewY);
};

// The door lights of the current map, added by the event engine at map entry.
class TCY_Door {
 public:
  static constexpr int kMaxLights = 30;

  // Ignored once 30 lights are held.
  void AddLight(const std::string& Name, int32_t X, int32_t Y, uint8_t Level, int32_t Delay, uint8_t Frames);
  void ClearLights();
  // The "SmallDoorLight" lights whose anchor lies on the screen; nothing while a table game runs.
  void Draw();

  std::array<std::unique_ptr<TCY_DoorLight>, kMaxLights + 1> Lights;  // 1..30
  uint8_t Count = 0;
};

inline std::unique_ptr<TCY_Door> CY_Door;
