/*
 * Holds the glowing lights of a map and draws those on screen. AddLight looks up the picture and
 * its frame size once; Draw then passes the view origin to each light, which paints its frame and
 * moves its own animation on.
 */
#include "map/CY_Door.h"

#include "map/Map.h"
#include "map/MapSeams.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"

void TCY_DoorLight::Draw(int32_t ViewX, int32_t ViewY) {
  if (!Se_CachePicDB || Picture < 0 || FrameHeight <= 0) return;
  const int32_t top = Frame * FrameHeight;
  const TRect band{0, top, FrameWidth, top + FrameHeight};
  // A frame 80 high starts 60 above the anchor and ends 20 below it.
  Se_CachePicDB->DrawPartAdditive(Picture, X - ViewX - FrameWidth / 2,
                                  Y - ViewY - FrameHeight + FrameHeight / 4, band, Level);
  const uint32_t now = platform::GetTickCount();
  // The step happens only in a draw, so a light off screen keeps its frame.
  if (now - LastChange < static_cast<uint32_t>(FrameDelay)) return;
  Frame = Frame + 1 >= FrameCount ? 0 : static_cast<uint8_t>(Frame + 1);
  LastChange = now;
}

void TCY_Door::AddLight(const std::string& Name, int32_t X, int32_t Y, uint8_t Level, int32_t Delay,
                        uint8_t Frames) {
  if (Count >= kMaxLights) return;
  auto light = std::make_unique<TCY_DoorLight>();
  light->Name = Name;
  light->X = X;
  light->Y = Y;
  light->Level = Level;
  light->FrameDelay = Delay;
  // At least 1, because the picture height is divided by it below.
  light->FrameCount = Frames == 0 ? 1 : Frames;
  if (Se_CachePicDB) {
    light->Picture = Se_CachePicDB->FindPicture(Name);
    if (light->Picture >= 0) {
      light->FrameWidth = Se_CachePicDB->PictureWidth(light->Picture);
      light->FrameHeight = Se_CachePicDB->PictureHeight(light->Picture) / light->FrameCount;
    }
  }
  // Slots start at 1 to match the loop in Draw, and slot 0 stays empty. A light whose picture
  // wasn't found takes a slot too but draws nothing.
  Lights[++Count] = std::move(light);
}

void TCY_Door::ClearLights() {
  for (auto& l : Lights) l.reset();
  Count = 0;
}

void TCY_Door::Draw() {
  if (map_seams::MiniGames.SportIsPlaying && map_seams::MiniGames.SportIsPlaying()) return;
  const int32_t vx = Map ? Map->ViewX : 0, vy = Map ? Map->ViewY : 0;
  for (int i = 1; i <= Count; ++i) {
    TCY_DoorLight* l = Lights[size_t(i)].get();
    if (!l || l->Name != "SmallDoorLight") continue;
    if (l->X < vx || l->X > vx + ScreenWidth || l->Y < vy || l->Y > vy + ScreenHeight) continue;
    l->Draw(vx, vy);
  }
}
