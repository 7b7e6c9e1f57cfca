#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_GrBasic.h"

class THuman;
class TLH_RoleImage;
class TCL_StarLight;
class TFollowNpc;
class TSe_GrBasic;
class TSe_HInputDevice;

// One side of the general and combined trade windows as a person sees the offered general: the
// standing figure, the star mark with the star level in digits and the sparkle of that count, the
// star badge, the quality-grade light and, under the mouse, the grade's name.
class TTradeGeneralShow {
 public:
  // Places relative to the window: the figure's feet, the sparkle, the star mark and its digits,
  // the badge, the grade light, the 16 x 16 spot that shows the grade hint and where the hint goes.
  struct TPlaces {
    TPoint Figure, Sparkle, Mark, Digits, Badge, Light, HintSpot, HintAt;
  };

  TTradeGeneralShow(TSe_GrBasic& Window, const TPlaces& Places);
  ~TTradeGeneralShow();
  TTradeGeneralShow(const TTradeGeneralShow&) = delete;
  TTradeGeneralShow& operator=(const TTradeGeneralShow&) = delete;

  // The general shown (its look is copied), or none: the side shows nothing.
  void Set(const THuman* General, uint8_t Stars, uint8_t Grade, uint8_t Badges);
  // The mark, the digits, the badge and the grade light; the figure and sparkle draw as children.
  void Draw();
  // The grade's name while the mouse is over the spot.
  void ShowGradeHint(const TSe_HInputDevice& Input) const;
  bool Shown() const { return shown_; }
  uint8_t Grade() const { return grade_; }
  // "上品", "中品", "下品", "極品" for grades 1..4; null for any other.
  static const char* GradeName(uint8_t Grade);
  // 0..3 from the Strength of the items at equipment positions 1..7, as the equipment window's set
  // frame rates them.
  static uint8_t FrameVariant(const TFollowNpc& General);
  // The frame picture of a job (others count as 0) and variant 1..3; empty for variant 0.
  static std::string FramePicture(uint8_t Job, uint8_t Variant);
  // The frame picture of the general's job (its NPC entry's) and Variant, at the screen place.
  static void DrawFrame(const TFollowNpc& General, uint8_t Variant, int32_t X, int32_t Y);

  TLH_RoleImage* Figure = nullptr;
  TCL_StarLight* Sparkle = nullptr;

 private:
  TSe_GrBasic& window_;
  TPlaces places_;
  bool shown_ = false;
  uint8_t stars_ = 0, grade_ = 0, badges_ = 0;
  // Carries the grade light as a general on the map carries its talent light.
  std::unique_ptr<TFollowNpc> light_;
};
