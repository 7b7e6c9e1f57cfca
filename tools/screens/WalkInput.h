#pragma once
// The small steps the walks are made of: what the client sent the game server peer, and synthetic
// clicks, keys and typing on the client window.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Events.h"

class TForm1;
class TSe_GrBasic;
struct TPoint;
namespace platform {
struct Platform;
}
namespace testsupport {
class GameServerPeer;
}

namespace screens {

// Whether the client sent exactly Payload.
bool Sent(const testsupport::GameServerPeer& Peer, const std::string& Payload);
// Whether, and how often, the client sent a request of Family/Sub.
bool Sent(const testsupport::GameServerPeer& Peer, uint8_t Family, uint8_t Sub);
int SentCount(const testsupport::GameServerPeer& Peer, uint8_t Family, uint8_t Sub);
// The newest request of Family/Sub; empty when none.
std::string LastSent(const testsupport::GameServerPeer& Peer, uint8_t Family, uint8_t Sub);

// The middle of Element on the screen.
TPoint Centre(const TSe_GrBasic& Element);
// A click (move, press, release) on the middle of Element.
void ClickOn(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element);
// Clicks Element until Done holds, each click followed by up to a second of ticks; a loaded machine
// can drop a click before the element is hit-tested. Whether Done held within Tries clicks.
bool ClickUntil(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element,
                const std::function<bool()>& Done, int Tries = 4);
// A window's help page that shows the first time it opens (a fresh sample folder has read none),
// closed with its button as a player would. Whether it showed and closed within Ms.
bool CloseFirstTimeHelp(TForm1& Form, platform::Platform& Client, int Ms = 2000);
// A right-button click (move, press, release) at (X, Y).
void RightClick(TForm1& Form, platform::Platform& Client, int X, int Y);
// One left-button event of Kind at At.
void Press(TForm1& Form, platform::EventKind Kind, TPoint At, uint32_t Shift = 0);
void Press(TForm1& Form, platform::EventKind Kind, int X, int Y, uint32_t Shift = 0);
// A double click of the left button at (X, Y): the second press carries the double-click flag.
void DoubleClickAt(TForm1& Form, platform::Platform& Client, int X, int Y);
// Rests the mouse on At, a pixel to and fro, long enough for a hint to show.
void Hover(TForm1& Form, platform::Platform& Client, TPoint At);
// Moves the mouse off every window into the bottom right corner and lets the frames run.
void MouseAway(TForm1& Form, platform::Platform& Client);
// Each byte of Text as one character event.
void Type(TForm1& Form, const std::string& Text);
// Presses and releases the key Code with the modifiers Shift.
void Key(TForm1& Form, uint16_t Code, uint32_t Shift = 0);

}  // namespace screens
