#pragma once
#include <cstdint>
#include <string>

// A number or word that rises or arcs from a struck fighter to an end point and goes.
class TNumber {
 public:
  static constexpr double kSpeed = 0.24;  // px per ms

  TNumber();
  void Setup(const std::string& NewText, uint8_t NewStyle, int32_t FromX, int32_t FromY, int32_t NewEndX,
             int32_t NewEndY, double NewSpeed, uint8_t NewColour, uint8_t NewLarge);
  void Tick();
  void Draw();
  // The scale of a style-4 number (5 down to 1 as it nears its end; large numbers 6 down to 1).
  int32_t Scale() const;
  // How high the arc lifts the number at its current point.
  int32_t Lift() const;

  int32_t X = 0, Y = 0, EndX = 0, EndY = 0, BaseY = 0;
  int32_t StartY = 0;
  std::string Text;
  double Speed = kSpeed;
  uint32_t LastUpdate = 0;
  uint16_t Delay = 0;
  uint8_t Done = 0;
  uint16_t Distance = 0;
  uint8_t Style = 3;   // 3 rise, 4 arc
  uint8_t Colour = 4;  // 3 SP, 4 HP, 5 max HP
  uint8_t Large = 0;
  int32_t BurstPicture = -1;
};
