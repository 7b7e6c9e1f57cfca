#pragma once
#include <cstdint>
#include <string>

class TSe_GrBasic;

// A value against a maximum, drawn by its owner from the owner's Paint: a frame, a rail, the fill
// cut to value / maximum of its width, and optionally a centred text. Not an element itself.
class TEnergyBar {
 public:
  TEnergyBar() = default;
  // Points relative to the owner's screen position.
  explicit TEnergyBar(TSe_GrBasic* Owner) : Owner(Owner) {}
  static TEnergyBar CreateWithOwner(TSe_GrBasic* Owner) { return TEnergyBar(Owner); }

  void SetPictures(const std::string& RailName, const std::string& FillName);
  void Draw();
  // The text the bar shows (empty when none can be built).
  std::string Text() const;
  // The width of the fill drawn for the current value.
  int32_t FillDrawWidth() const;

  int32_t FramePicture = -1;
  int32_t RailOffsetX = 0;
  int32_t RailWidth = 0;
  int32_t RailHeight = 0;
  int32_t FillWidth = 0;
  int32_t FillHeight = 0;
  int32_t RailPicture = -1;
  int32_t FillPicture = -1;
  int64_t Value = 0;
  int64_t Maximum = 0;
  int32_t Y = 0;
  int32_t X = 0;
  bool ShowText = false;
  bool DrawEnabled = true;
  int32_t FillOffsetX = 0;
  int32_t FillOffsetY = 0;
  bool PercentMode = false;
  TSe_GrBasic* Owner = nullptr;
  std::string OwnFormat;
};
