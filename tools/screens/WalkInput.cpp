/*
 * Drives the client window with synthetic input and searches what the client sent to the peer.
 * Clicks, keys and characters become InputEvent values handed to Form.HandleEvent, and most
 * pointer helpers then run ticks so the form can react before the next event. Press, Type and Key
 * run no ticks, so the caller must do so before checking their effect. The query functions scan
 * the peer's payload list afresh on each call, which lets them serve as polling conditions for
 * RunTicks and ClickUntil.
 */
#include "WalkInput.h"

#include "ScreenHarness.h"
#include "missions/SM_OnLineTip.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_GrBasic.h"

namespace screens {

namespace {

// The size test comes first because a payload may be shorter than two bytes. The casts keep byte
// values above 127 from comparing as negative where char is signed.
bool IsRequest(const std::string& Payload, uint8_t Family, uint8_t Sub) {
  return Payload.size() >= 2 && uint8_t(Payload[0]) == Family && uint8_t(Payload[1]) == Sub;
}

}  // namespace

bool Sent(const testsupport::GameServerPeer& Peer, const std::string& Payload) {
  for (const std::string& p : Peer.Payloads())
    if (p == Payload) return true;
  return false;
}

bool Sent(const testsupport::GameServerPeer& Peer, uint8_t Family, uint8_t Sub) {
  return SentCount(Peer, Family, Sub) > 0;
}

int SentCount(const testsupport::GameServerPeer& Peer, uint8_t Family, uint8_t Sub) {
  int n = 0;
  for (const std::string& p : Peer.Payloads()) n += IsRequest(p, Family, Sub);
  return n;
}

// Later matches overwrite earlier ones, so the scan must reach the end. An empty result is
// unambiguous, as a match has at least two bytes.
std::string LastSent(const testsupport::GameServerPeer& Peer, uint8_t Family, uint8_t Sub) {
  std::string last;
  for (const std::string& p : Peer.Payloads())
    if (IsRequest(p, Family, Sub)) last = p;
  return last;
}

TPoint Centre(const TSe_GrBasic& Element) {
  const TPoint at = Element.GetAbsolutePos();
  return {at.X + Element.Width / 2, at.Y + Element.Height / 2};
}

void ClickOn(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element) {
  const TPoint at = Centre(Element);
  Click(Form, Client, at.X, at.Y);
}

bool ClickUntil(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element,
                const std::function<bool()>& Done, int Tries) {
  // Done is tested before each click, so a condition that already holds costs no click; this
  // matters for buttons that toggle or send.
  for (int k = 0; k < Tries; ++k) {
    if (Done()) return true;
    ClickOn(Form, Client, Element);
    if (RunTicks(Form, Client, 1000, Done)) return true;
  }
  return Done();
}

// Ms bounds only the wait for the page to appear; closing it then has ClickUntil's own four tries.
bool CloseFirstTimeHelp(TForm1& Form, platform::Platform& Client, int Ms) {
  const auto shown = [] { return SM_OnLineTip && SM_OnLineTip->Visible && SM_OnLineTip->CloseButton; };
  if (!RunTicks(Form, Client, Ms, shown)) return false;
  return ClickUntil(Form, Client, *SM_OnLineTip->CloseButton, [] { return !SM_OnLineTip->Visible; });
}

void RightClick(TForm1& Form, platform::Platform& Client, int X, int Y) {
  Mouse(Form, platform::EventKind::MouseMove, X, Y);
  RunTicks(Form, Client, 60);
  platform::InputEvent e;
  e.x = X;
  e.y = Y;
  e.button = platform::MouseButton::Right;
  for (platform::EventKind kind : {platform::EventKind::MouseDown, platform::EventKind::MouseUp}) {
    e.kind = kind;
    Form.HandleEvent(e);
    RunTicks(Form, Client, 20);
  }
  RunTicks(Form, Client, 100);
}

// Shift carries the held-button state, so a drag passes ssLeft with its MouseMove events.
void Press(TForm1& Form, platform::EventKind Kind, TPoint At, uint32_t Shift) {
  platform::InputEvent e;
  e.kind = Kind;
  e.x = At.X;
  e.y = At.Y;
  e.button = platform::MouseButton::Left;
  e.shift = Shift;
  Form.HandleEvent(e);
}

void Press(TForm1& Form, platform::EventKind Kind, int X, int Y, uint32_t Shift) {
  Press(Form, Kind, TPoint{X, Y}, Shift);
}

void DoubleClickAt(TForm1& Form, platform::Platform& Client, int X, int Y) {
  Mouse(Form, platform::EventKind::MouseMove, X, Y);
  RunTicks(Form, Client, 100);
  for (int i = 0; i < 2; ++i) {
    Press(Form, platform::EventKind::MouseDown, X, Y, i == 1 ? uint32_t{platform::ssDouble} : 0u);
    RunTicks(Form, Client, 20);
    Press(Form, platform::EventKind::MouseUp, X, Y, 0);
    RunTicks(Form, Client, 20);
  }
}

void Hover(TForm1& Form, platform::Platform& Client, TPoint At) {
  for (int i = 0; i < 6; ++i) {
    // X alternates between At.X and At.X + 1, so each move differs from the one before; the sixth
    // leaves the mouse at At.X + 1.
    Mouse(Form, platform::EventKind::MouseMove, At.X + i % 2, At.Y);
    RunTicks(Form, Client, 40);
  }
}

void MouseAway(TForm1& Form, platform::Platform& Client) {
  Mouse(Form, platform::EventKind::MouseMove, 1000, 740);
  RunTicks(Form, Client, 300);
}

void Type(TForm1& Form, const std::string& Text) {
  for (char c : Text) {
    platform::InputEvent e;
    e.kind = platform::EventKind::Char;
    e.text = std::string(1, c);
    Form.HandleEvent(e);
  }
}

void Key(TForm1& Form, uint16_t Code, uint32_t Shift) {
  platform::InputEvent e;
  e.kind = platform::EventKind::KeyDown;
  e.key = Code;
  e.shift = Shift;
  Form.HandleEvent(e);
  // The release reuses the event, so it carries the same key and modifiers as the press.
  e.kind = platform::EventKind::KeyUp;
  Form.HandleEvent(e);
}

}  // namespace screens
