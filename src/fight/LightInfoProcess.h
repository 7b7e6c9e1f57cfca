#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "fight/FightGeometry.h"

class TPictureS;

// One light record of a skill script (54 bytes in the script): which picture it plays in which of
// ten slots, from where to where, how fast and in what colours.
struct TLightRecord {
  static constexpr size_t kSize = 54;
  struct TSpot {
    uint8_t Anchor = 0;          // anchor kind 0..6
    int32_t X = 2000, Y = 2000;  // offset by 2000
  };
  uint8_t SideFilter = 0;  // 0 any side, else only for an actor on that side
  uint8_t PictureSlot = 0;
  uint16_t Picture = 0;  // 0 empty record
  uint16_t Time = 0;     // frame-delay factor × 1000
  uint8_t First = 0, Last = 0;
  uint8_t Motion = 0;
  uint8_t Level = 255;
  uint8_t Order = 0;
  uint16_t Speed = 0;  // px per ms × 1000
  uint8_t DrawMode = 0;
  uint16_t Angle = 0;
  uint8_t Adjust1 = 100, Adjust2 = 100;  // stored + 100
  uint8_t ColourKind = 0;
  uint8_t PerTarget = 0;
  TSpot From, To;
  std::array<uint8_t, 5> SetupBytes{};  // bytes 1..5 of the picture's set-up
  uint16_t SetupValue = 0;
  std::array<uint16_t, 4> Spreads{};  // start x, start y, target x, target y
  uint16_t TimeSpread = 0, SpeedSpread = 0;
  uint8_t Follow = 0;  // 1 follow the anchor fighter (points relative to it), 2 fixed

  // The record at P (kSize bytes).
  static TLightRecord Read(const uint8_t* P);
  // The record as a script holds it (the spare bytes 0, the first one 1); for script writers.
  std::string Bytes() const;
  // What every new process starts from.
  static TLightRecord Default();
  // The flash over a fighter whose status the server marked (picture 12006).
  static TLightRecord Flash();
  // Why a record cannot be played (a slot or anchor kind out of range), null when it can.
  const char* Fault() const;
};

// Turns one light record into a running picture placed relative to the fighters: ten picture slots,
// each optionally following its fighter.
class TLightInfoProcess {
 public:
  static constexpr int kPictures = 10;

  TLightInfoProcess();
  ~TLightInfoProcess();
  TLightInfoProcess(const TLightInfoProcess&) = delete;
  TLightInfoProcess& operator=(const TLightInfoProcess&) = delete;

  void SetActors(int ActorSlot, int TargetSlot, uint8_t Side);
  // Plays Record (the owner copied it in) in its picture slot.
  void Start();
  void DrawPicture(int Slot);
  void FreePictures();
  // The picture of a slot, null when none or out of range.
  TPictureS* Picture(int Slot) const;
  // The slot's picture has played to its end (or there is none).
  bool Stopped(int Slot) const;

  TLightRecord Record = TLightRecord::Default();
  int Actor = 0, Target = 0;
  uint8_t Side = 0;
  fight_geometry::TPoint StartPoint, TargetPoint;
  struct TFollow {
    uint8_t Mode = 0;  // 1 follow, 2 fixed
    uint8_t Slot = 0;
    fight_geometry::TPoint At;  // where the fighter stood when the picture last moved
  };
  std::array<TFollow, kPictures> Follows{};
  std::array<std::unique_ptr<TPictureS>, kPictures> Pictures;
  // A cut-scene's lights stand in scene points, drawn less the effect view; a fight's on the screen.
  bool ScenePoints = false;
};
