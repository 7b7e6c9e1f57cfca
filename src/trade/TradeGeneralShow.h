#pragma once
#include <cstdint>
#include <memory>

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
