#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "characters/Human.h"

// A cut-scene actor: a figure whose screen point is its scene point less the cut-scene's view.
class TMovieHuman : public THuman {
 public:
  TMovieHuman();
  // The source's look, never riding.
  void AssignLook(const THuman& Source) override;
};

// The figures of the playing cut-scene: party actors 1..6 with the looks of the local player and
// its party, and scripted actors 1..100 with the looks of their NPC numbers.
class TMovieActors {
 public:
  static constexpr int kParty = 6;
  static constexpr int kScripted = 100;

  // NpcIds[1..ActorCount] name the scripted actors' looks.
  void Prepare(const uint16_t* NpcIds, int ActorCount);
  void Clear();
  TMovieHuman* Party(int Slot) const;
  TMovieHuman* Scripted(int Slot) const;
  // Where and how an actor stands this frame.
  struct TPose {
    int32_t SceneX = 0, SceneY = 0;
    int32_t TargetX = 0, TargetY = 0;
    uint8_t Action = 8;
    uint8_t Direction = 4;
    bool Idle = true;
    bool Jumping = false;
    uint16_t JumpLength = 0;
    uint8_t ShowWeapon = 0;
    bool Sequence = false;  // SpriteRow and HoldFrame come from a frame sequence
    uint8_t SpriteRow = 0;
    uint8_t HoldFrame = 255;
  };
  // Puts the figure at its scene point less the view, in its pose, and draws it with the shake
  // offset of the last frame.
  static void Draw(TMovieHuman& Figure, const TPose& Pose, int32_t ViewX, int32_t ViewY, int32_t ShakeX,
                   int32_t ShakeY);

 private:
  void PreparePartyLooks();
  std::array<std::unique_ptr<TMovieHuman>, kParty + 1> party_;
  std::array<std::unique_ptr<TMovieHuman>, kScripted + 1> scripted_;
};

inline std::unique_ptr<TMovieActors> MovieActors;
