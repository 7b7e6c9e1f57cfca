#pragma once
#include <cstdint>

// The visible part of the scene a particle lives in: its scene origin and size.
struct rWeatherView {
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
};

// One falling particle of the weather (or a falling item): it falls from its point toward its
// target, swaying sideways, and animates through the frames stacked in its picture.
class TBaseWeather {
 public:
  virtual ~TBaseWeather() = default;

  // Moves toward the target; arriving sets Landed.
  virtual void Move(uint32_t Now);
  virtual void Update(uint32_t Now) { Move(Now); }
  virtual void Draw(const rWeatherView& View);
  virtual void Spawn(const rWeatherView& View, uint32_t Now) = 0;

  bool Active = false;
  uint8_t Frame = 0;
  uint8_t Frames = 1;
  int32_t Width = 0, FrameHeight = 0;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint32_t FrameTick = 0;
  uint32_t MoveTick = 0;
  uint32_t LandTick = 0;
  uint32_t FrameDelay = 0;
  int32_t SwayAmplitude = 0;
  bool Landed = false;
  uint8_t SwaySide = 1;   // 1 right, 2 left
  uint8_t SwayPhase = 0;  // 0 out, 1 hold, 2 back
  int32_t SwayOffset = 0;
  double Speed = 0;
  int Picture = -1;

 protected:
  // Picks the picture and reads its frame size.
  void SetPicture(const char* Name, uint8_t FrameCount);
  void StartFall(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY, uint32_t Now);
  void StepFrameCyclic(uint32_t Now);
  void Sway(uint32_t StepDelay, uint32_t Hold, uint32_t Now);
  // Leaves, snow and falling items sway down and animate.
  void FallSwaying(uint32_t StepDelay, uint32_t Hold, uint32_t Now);
};

class TLeaf : public TBaseWeather {
 public:
  void Move(uint32_t Now) override { FallSwaying(50, 200, Now); }
  void Spawn(const rWeatherView& View, uint32_t Now) override;
};

class TSnow : public TBaseWeather {
 public:
  void Move(uint32_t Now) override { FallSwaying(0, 0, Now); }
  void Spawn(const rWeatherView& View, uint32_t Now) override;
};

class TRain : public TBaseWeather {
 public:
  void Move(uint32_t Now) override;
  void Spawn(const rWeatherView& View, uint32_t Now) override;

 protected:
  void SpawnSlanted(const rWeatherView& View, uint32_t Now, int32_t Drift, int RareIn100);
};

class TOnlyRain : public TRain {
 public:
  void Spawn(const rWeatherView& View, uint32_t Now) override;
};

class TStar : public TBaseWeather {
 public:
  void Move(uint32_t Now) override;
  void Draw(const rWeatherView& View) override;
  void Spawn(const rWeatherView& View, uint32_t Now) override;
};

// A dropped item falling onto its place on the ground.
class TBribe : public TBaseWeather {
 public:
  void Move(uint32_t Now) override { FallSwaying(50, 200, Now); }
  void Spawn(const rWeatherView& View, uint32_t Now) override;

  int32_t GroundItem = 0;
};
