#pragma once
#include <cstdint>

// Whether the next frame out of the world can differ from the one on the screen. Whatever changes
// what the windows show says so here: input, a message, a socket or HTTP event (the main form marks
// those), and each animation while it runs (a caret blink, a scrolling strip, a rising notice, a
// fly-in). The tick draws a frame only when one is marked or due, and keeps drawing while the
// frames it draws still change, so an animation that forgets its mark still runs whenever anything
// else draws; and the tick draws at least every kHeartbeatMs in any case.
namespace frame_change {

inline constexpr uint32_t kHeartbeatMs = 250;

// The next tick draws.
void Mark();
// The first tick at or after multimedia time Time draws (the earliest of those asked wins).
void MarkAt(uint32_t Time);
// Whether a tick at Now must draw; answering yes clears what it answered for.
bool Take(uint32_t Now);
// Whether a tick at Now would draw for a mark or a time asked for; clears nothing.
bool Pending(uint32_t Now);
// Clears every mark (a fresh start).
void Reset();

}  // namespace frame_change
