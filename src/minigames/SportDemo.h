#pragma once
#include <cstdint>
#include <memory>

#include "characters/Human.h"
#include "minigames/SportManage.h"
#include "render/Rect.h"

// The demo scene's figure: a figure class of its own.
class TDemoHum : public THuman {
 public:
  TDemoHum() : THuman(-1) {}
};

// The demo scene (kind 255): a backdrop with one walking figure and its shadow.
class TSportDemo : public TBaseSport {
 public:
  TSportDemo();

  void Draw();
  void DrawOverlay();
  void Tick();

  int32_t Backdrop = -1;
  int32_t ShadowPic = -1;
  std::unique_ptr<TDemoHum> Figure;
  TRect ShadowRect{0, 0, 23, 11};
};

inline std::unique_ptr<TSportDemo> SportDemo;
