#pragma once
#include <array>
#include <cstdint>
#include <span>

// One value a handler receives besides (or instead of) the payload.
struct TRouteValue {
  enum Kind : uint8_t { Unused, Byte, U16, I32, Fixed, SubCode };
  Kind kind = Unused;
  uint8_t at = 0;     // offset in the payload (byte 0 is the sub-code)
  int32_t fixed = 0;  // the value of a Fixed argument
};

// What part of the message a handler receives as its text argument.
enum class TRouteText : uint8_t {
  None,     // no text argument
  Payload,  // the message without its family byte
  From,     // the payload from an offset to the end
  Message,  // the whole message, family byte included
  Pairs,    // the payload as 2-byte pairs, one call per pair with the two bytes as values
};

// One incoming route: which message reaches which operation in which argument form.
struct TRoute {
  static constexpr int16_t kNoSubCode = -1;   // families whose byte 0 is data
  static constexpr int16_t kAnySubCode = -2;  // every sub-code alike

  uint8_t Family = 0;
  int16_t SubCode = kNoSubCode;
  const char* Handler = nullptr;  // the name the dispatch table gives; none: dropped on purpose
  const char* OwnName = nullptr;  // the name the handler's own owner gives, when it differs
  TRouteText Text = TRouteText::Payload;
  uint8_t From = 0;
  std::array<TRouteValue, 3> Values{};
  bool Inline = false;                // handled by inline code registered as "inline F/S"
  std::array<const char*, 2> Then{};  // called after the handler, with the payload
  uint8_t Pause = 0;                  // receive-pause value set after a handled message
};

// Family-wide steps: run before the sub-code switch, or after every sub-code, listed or not.
struct TFamilyStep {
  uint8_t Family = 0;
  const char* Before = nullptr;
  const char* After = nullptr;
};

class TRouteTable {
 public:
  static std::span<const TRoute> Routes();
  static std::span<const TFamilyStep> FamilySteps();
  // A message a server sends before it has accepted a login: the connection's end, the login and
  // creation replies, the switches and notices of the login screens, the presence query, the
  // account-security and picture codes, the clock, the server loads and the play-time protection.
  // Own records and every message about a player in the world are not.
  static bool OnLoginRoad(uint8_t family, uint8_t subCode);
};
