#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Component.h"

class TStarLightSprite;

// A row of ten stars for a level 0..10: "firebase" bases with a sparkling light on each reached
// star. A change of level can be animated: a gained star pops up growing, a lost one shrinks.
class TCL_StarLight : public TSe_Component {
 public:
  enum : uint8_t { kIdle = 0, kGaining = 1, kLosing = 2 };
  static constexpr int kStars = 10;

  explicit TCL_StarLight(TSe_GrBasic* Parent = nullptr);
  ~TCL_StarLight() override;

  void Step();
  void Paint() override;

  // The light picture of a level.
  static const char* LightPictureOf(uint8_t Level);
  // The scale of the star being gained or lost at Phase, kept within 0.2 .. 2.0.
  static double AnimationScale(uint8_t State, uint8_t Phase);

  uint8_t TargetLevel = 0;
  uint8_t StartedLevel = 0;
  std::array<std::unique_ptr<TStarLightSprite>, kStars> Lights;
  bool DrawBases = true;
  uint8_t DisplayedLevel = 0;
  uint8_t Phase = 0;
  uint8_t State = kIdle;
  int32_t BasePicture = -1;
  bool Animate = false;
  bool InstantDrop = false;
  int32_t LitCount = 10;
  bool FixedCount = false;

 private:
  void StartLights(const std::string& Picture);
  void DrawLight(int Star, int32_t X, int32_t Y, double Scale);
};
