/*
 * Plays the short marker animation at the point a walk leads to. StartClickMarker stores the map
 * point and rewinds the frame; MouseArrowPlay, called repeatedly, both steps the animation and
 * draws it until the marker goes inactive.
 */
#include <string>

#include "map/Map.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "shell/Form1.h"
#include "shell/SharedUtils.h"

namespace {

constexpr uint32_t kMarkerFrameMs = 120;
constexpr uint8_t kMarkerLastFrame = 4;
constexpr int32_t kMarkerSize = 64;

}  // namespace

void TForm1::StartClickMarker(int32_t X, int32_t Y) {
  ClickMarker.Active = true;
  ClickMarker.X = X;
  ClickMarker.Y = Y;
  ClickMarker.Frame = 1;
}

void TForm1::MouseArrowPlay() {
  TClickMarker& marker = ClickMarker;
  if (!marker.Active) return;
  if (TickElapsedAtLeast(kMarkerFrameMs, marker.Stamp)) {
    // Frame 4 is the last: the step that finds it ends the marker without drawing.
    if (marker.Frame >= kMarkerLastFrame) {
      marker.Frame = 1;
      marker.Active = false;
      return;
    }
    ++marker.Frame;
    marker.Picture = Se_CachePicDB ? Se_CachePicDB->FindPicture("Arrow" + std::to_string(marker.Frame)) : -1;
    marker.Stamp = platform::GetTickCount();
  }
  if (!Se_CachePicDB || marker.Picture < 0) return;
  // Subtracting the view origin turns map into screen coordinates.
  const int32_t viewX = Map ? Map->ViewX : 0;
  const int32_t viewY = Map ? Map->ViewY : 0;
  // Centred on the clicked point.
  Se_CachePicDB->DrawPartMasked(marker.Picture, marker.X - viewX - kMarkerSize / 2,
                                marker.Y - viewY - kMarkerSize / 2, TRect{0, 0, kMarkerSize, kMarkerSize});
}
