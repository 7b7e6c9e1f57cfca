#pragma once
#include <cstdint>
#include <span>

// The layout of every game request the client sends, as data: the test server reads requests with
// it. A layout is a list of "type:name" fields separated by blanks. Types: b byte, o bool, w u16,
// u u32, i i32, d double, s str8, S str16, L text with a u32 count, t tail text, rN n raw bytes.
// A leading '*' marks a secret (never logged in the clear), a leading '?' a field that is there only
// when bytes remain.
struct TMessageLayout {
  static constexpr int kAnySubCode = -1;
  static constexpr int kNoSubCode = -2;
  uint8_t Family;
  int SubCode;  // kAnySubCode: any second byte not listed on its own; kNoSubCode: the family byte alone
  const char* Name;
  const char* Fields;
};

std::span<const TMessageLayout> RequestLayouts();
