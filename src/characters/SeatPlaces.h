#pragma once
#include <cstdint>

class TBasePlayer;

// Where figures sit around a seated leader or owner, for drawing and for the depth list
// (EngineSeats.cpp).
namespace seat_places {

// The seated leader a player is drawn on, null when none; Which 1 the local player, 2 another
// player (whose unknown leader means the local player); Members: party members only.
TBasePlayer* SeatedLeader(TBasePlayer& Figure, int Which, bool Members);
// A general (owner 0 the local player, else the owner's player slot) around its seated owner's
// engine (Mode 1) and back (Mode 2); its general slot is its place.
void PlaceGeneral(int16_t Owner, int32_t Slot, int Mode);
// Screen y for the depth list: a figure on a high post or around one is measured where its seat
// puts it, a kind-11 post 180 px higher; a general around its owner's engine.
int32_t PlayerSortY(TBasePlayer& Figure, int Which);
int32_t GeneralSortY(int16_t Owner, int32_t Slot);

}  // namespace seat_places
