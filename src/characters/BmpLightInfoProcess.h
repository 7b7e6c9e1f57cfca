#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TLight;

// Turns one bitmap light record of a cut-scene into a light sprite in one of ten slots.
class TBmpLightInfoProcess {
 public:
  static constexpr int kLights = 10;
  struct TRecord {
    std::string Name;  // up to 14 characters; empty starts nothing
    uint32_t DelayMs = 100;
    uint8_t First = 1, Last = 1, PerRow = 1, Motion = 1;
    int32_t X = 301, Y = 300;
    uint8_t Level = 255;
    uint8_t Loop = 0;
    uint16_t OffsetY = 0;
    int32_t TargetX = 1, TargetY = 0;
    double Speed = 0.36;
    uint8_t ArcDirection = 1;
    double Scale = 1.0;
    uint8_t Slot = 2;     // 0..9
    uint8_t EndStep = 0;  // the cut-scene step after which a looping light ends

    static constexpr size_t kSize = 63;
    // The record as a cut-scene stores it (kSize bytes at P).
    static TRecord Read(const uint8_t* P);
  };

  TBmpLightInfoProcess();
  ~TBmpLightInfoProcess();
  TBmpLightInfoProcess(const TBmpLightInfoProcess&) = delete;
  TBmpLightInfoProcess& operator=(const TBmpLightInfoProcess&) = delete;

  // Plays Record (the owner copied it in) in its slot; a slot out of range starts nothing.
  void Start();
  void StepAndDraw(int Slot);
  void FreeLights();
  TLight* Light(int Slot) const;
  // The slot's light has played or flown to its end (or there is none).
  bool Ended(int Slot) const;

  TRecord Record;
  std::array<std::unique_ptr<TLight>, kLights> Lights;
};
