#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "characters/Light.h"
#include "map/BaseWeather.h"
#include "map/FireLight.h"

class TPictureS;

// What the effects need of their neighbours.
struct TEffectHooks {
  std::function<void(int32_t GroundItem)> ItemLanded;  // the ground item shows once its fall ends
};
inline TEffectHooks EffectHooks;

// A water ball in flight and the splash it makes where it lands.
struct rWaterBall {
  TWaterBallLight Ball;
  TLight Splash;
  uint8_t State = 0;  // 1 flying, 2 landed, 3 splashing
  int32_t LandX = 0, LandY = 0;
  int32_t ThrowerX = 0, ThrowerY = 0;
  int32_t TargetId = 0, ThrowerId = 0;
  uint8_t ThrowerAction = 0, TargetAction = 0;
};

// The scene's weather and the effects the server sends over the map: falling leaves, snow, rain
// with darkening and lightning, rain alone, twinkling stars (chosen by the weather bits), dropped
// items falling onto their place, fireworks, water balls, the countdown and the New-Year
// celebration.
class TFT_EffectManage {
 public:
  static constexpr int kFallingSlots = 255;
  static constexpr int kThrownSlots = 150;
  static constexpr int kWaterBallSlots = 150;

  enum : uint8_t { kLeaves = 0x01, kSnow = 0x02, kRain = 0x04, kStars = 0x10, kOnlyRain = 0x20 };

  TFT_EffectManage();
  ~TFT_EffectManage();

  // The weather passes, in the map's view (the world) or the cut-scene's view.
  void DrawWeatherFirst();
  void DrawWeatherSecond();
  void DrawWeatherFirst(const rWeatherView& View);
  void DrawWeatherSecond(const rWeatherView& View);
  void SetSceneWeather(uint16_t Scene);
  // The passes split into their moves and their drawing, for weather that can stand still between
  // ticks (leaves and snow only), so a backdrop can move every tick and draw only what changed.
  static bool CanHoldStill(uint8_t Bits);
  void StepStillWeatherFirst(const rWeatherView& View, uint32_t Now);
  void StepStillWeatherSecond(const rWeatherView& View, uint32_t Now);
  void PaintStillWeatherFirst(const rWeatherView& View);
  void PaintStillWeatherSecond(const rWeatherView& View);
  // What the two paints depend on: the place, picture and frame of each particle that reaches the
  // part of the screen Seen (screen pixels) that nothing drawn later covers.
  void AppendStillWeatherLooks(const rWeatherView& View, const rWeatherView& Seen, std::vector<int32_t>& Out) const;
  // Particles of one weather bit's pool now falling or splashing.
  int32_t ActiveParticles(uint8_t Bit) const;

  void AddFallingItem(int32_t GroundItem, int32_t X, int32_t Y);
  void RunFallingItems();
  void ClearFallingItems();

  void RevEffect(std::string_view Payload);     // 23/120
  void RevThrowItem(std::string_view Payload);  // 23/141
  void RunThrownEffects(int = 0);
  void RunWaterBalls();
  void ResetThrownCount();

  void StartCountdown(int32_t Number);
  void StartCelebration(int32_t Kind);
  void ClearCountdown();
  bool CountdownRunning() const { return Countdown > 0; }
  void RunCountdownAndCelebration();

  // The light of the title congratulation (picture 14065): played once from Frame to its last
  // frame, centred on the screen.
  void StartTitleEffect(uint8_t Frame);
  void DrawTitleEffect();
  bool TitleEffectPlaying() const;

  // Clears what a scene change leaves behind: the falling items and the fireworks.
  void StopAll();

  uint8_t WeatherBits = 0;

  // Countdown and celebration.
  int8_t Countdown = 0;
  int32_t CountdownSize = 0;
  uint8_t CelebrationKind = 0;
  bool CelebrationOn = false;
  int32_t CelebrationHeight = 0;
  int32_t CelebrationFrames = 0;
  int32_t CelebrationLoops = 0;
  double StepTime = 0;  // date-time clock, shared by the countdown and celebration steps

  int32_t ThrownCount = 0;
  int32_t WaterBallCount = 0;
  int32_t FallingCount = 0;
  std::array<rThrownEffect, kThrownSlots> Thrown{};
  std::array<std::unique_ptr<rWaterBall>, kWaterBallSlots> WaterBalls{};
  std::array<std::unique_ptr<TBribe>, kFallingSlots> Falling{};

 private:
  template <typename T>
  void RunPool(std::vector<T>& pool, uint32_t interval, int perSpawn, uint32_t& spawnTime,
               const rWeatherView& view, uint32_t now, uint32_t landedLife);
  template <typename T>
  void StepPool(std::vector<T>& pool, uint32_t interval, int perSpawn, uint32_t& spawnTime,
                const rWeatherView& view, uint32_t now, uint32_t landedLife);
  template <typename T>
  void DrawPool(std::vector<T>& pool, const rWeatherView& view);
  void Darken(uint32_t argb);
  rWeatherView MapView() const;
  void StartFireworks(int32_t X, int32_t Y, int32_t Count);
  void FirstFireworkStep(rThrownEffect& e);
  void StepWaterBall(rWaterBall& w);
  void DrawCelebration(bool Fighting);

  std::vector<TLeaf> leaves_;
  std::vector<TSnow> snow_;
  std::vector<TRain> rain_;
  std::vector<TOnlyRain> onlyRain_;
  std::vector<TStar> stars_;
  uint32_t leafTime_ = 0, snowTime_ = 0, rainTime_ = 0, onlyRainTime_ = 0, starTime_ = 0;
  std::unique_ptr<TPictureS> celebration_[2];
  std::unique_ptr<TPictureS> title_;
};

inline std::unique_ptr<TFT_EffectManage> FT_EffectManage;
