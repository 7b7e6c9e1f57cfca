/*
 * Keeps cloud pictures moving over a map and draws them additively at the map's current view
 * offset. LayoutClouds comes first: it fills the records and stores the map's pointer and size,
 * which DriftAndDraw reads, so that map must outlive the drawing. A new layout resets the speeds
 * to 1, so RandomizeSpeeds has to run after it.
 */
#include "map/Se_CloudManage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "map/Map.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"

namespace {

constexpr int32_t kCell = 600;
constexpr uint8_t kCloudBlend = 11;

// Past the far edge the cloud re-enters from the near one, and the other way round.
void Wrap(int32_t& At, int32_t Delta, int32_t Extent, int32_t Size) {
  if (Delta < 0 && At <= 0)
    At = Extent;
  else if (Delta >= 0 && At >= Extent)
    At = -Size;
}

}  // namespace

TSe_CloudManage::TSe_CloudManage() : DriftDirection(uint8_t(rtl::Random(256))) {}

void TSe_CloudManage::LayoutClouds(const TMap& Map) {
  Map_ = &Map;
  MapWidth_ = Map.MapWidth;
  MapHeight_ = Map.MapHeight;
  const int32_t columns = std::max(0, Map.MapWidth / kCell), rows = std::max(0, Map.MapHeight / kCell);
  Clouds.assign(size_t(columns) * size_t(rows), {});
  BlendLevel = kCloudBlend;
  for (int32_t i = 0; i < columns; ++i)
    for (int32_t j = 0; j < rows; ++j) {
      CloudRecord& c = Clouds[size_t(j + rows * i)];
      // Cells are 600 pixels apart, and a draw of 0..4 shifts a cloud by -125..75 from its cell's
      // corner.
      c.X = rtl::Random(5) * 50 + i * kCell - 125;
      c.Y = rtl::Random(5) * 50 + j * kCell - 125;
      const std::string name = "cloud" + std::to_string(rtl::Random(5) + 1);
      c.Picture = Se_CachePicDB ? Se_CachePicDB->FindPicture(name) : -1;
      if (c.Picture < 0) continue;
      c.Width = Se_CachePicDB->PictureWidth(c.Picture);
      c.Height = Se_CachePicDB->PictureHeight(c.Picture);
    }
}

void TSe_CloudManage::RandomizeSpeeds(int32_t Max) {
  for (auto& c : Clouds) c.Speed = Max - rtl::Random(Max);
}

// A turn has 256 steps, so direction 32 at speed 3 gives 2.12 on both axes and moves the cloud by
// 2 and 2. Wrap gets the rounded step, whose sign picks the edge to test.
void TSe_CloudManage::Drift(CloudRecord& Cloud) const {
  const double theta = DriftDirection * 2 * std::numbers::pi / 256;
  // Halves round to even, as the current rounding mode does.
  const auto dx = int32_t(std::nearbyint(std::sin(theta) * Cloud.Speed));
  const auto dy = int32_t(std::nearbyint(std::cos(theta) * Cloud.Speed));
  Cloud.X += dx;
  Cloud.Y += dy;
  Wrap(Cloud.X, dx, MapWidth_, Cloud.Width);
  Wrap(Cloud.Y, dy, MapHeight_, Cloud.Height);
}

void TSe_CloudManage::DriftAndDraw() {
  for (auto& c : Clouds) {
    Drift(c);
    if (c.Picture >= 0 && Se_CachePicDB && Map_)
      Se_CachePicDB->DrawAdditive(c.Picture, c.X - Map_->ViewX, c.Y - Map_->ViewY, BlendLevel);
  }
}
