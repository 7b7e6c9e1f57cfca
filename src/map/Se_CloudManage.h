#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class TMap;

// Faint cloud pictures drifting over an outdoor map, wrapping round at its edges.
class TSe_CloudManage {
 public:
  struct CloudRecord {
    int Picture = -1;
    int32_t X = 0, Y = 0;  // map pixels of the top-left corner
    int32_t Width = 0, Height = 0;
    int32_t Speed = 1;  // pixels per frame
  };

  TSe_CloudManage();
  // One cloud per whole 600-pixel cell of the map.
  void LayoutClouds(const TMap& Map);
  void SetDirection(uint8_t Direction) { DriftDirection = Direction; }
  // Every cloud gets a speed of 1..Max.
  void RandomizeSpeeds(int32_t Max);
  void DriftAndDraw();
  // One frame's move of one cloud, without drawing.
  void Drift(CloudRecord& Cloud) const;

  std::vector<CloudRecord> Clouds;
  uint8_t DriftDirection = 0;  // 256 steps a full turn; 0 drifts down, 64 right
  uint8_t BlendLevel = 0;

 private:
  const TMap* Map_ = nullptr;
  int32_t MapWidth_ = 0, MapHeight_ = 0;
};

inline std::unique_ptr<TSe_CloudManage> Se_CloudManage;
