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
  // Puts the figure at its scene point less the view, in the action and direction given, and
  // draws it with the shake offset of the last frame.
  static void Draw(TMovieHuman& Figure, int32_t SceneX, int32_t SceneY, int32_t ViewX, int32_t ViewY,
                   uint8_t Action, uint8_t Direction, bool Idle, int32_t ShakeX, int32_t ShakeY);

 private:
  void PreparePartyLooks();
  std::array<std::unique_ptr<TMovieHuman>, kParty + 1> party_;
  std::array<std::unique_ptr<TMovieHuman>, kScripted + 1> scripted_;
};

inline std::unique_ptr<TMovieActors> MovieActors;
