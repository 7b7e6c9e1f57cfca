#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One field of a decoded request.
struct TDecodedField {
  std::string Name;
  std::string Value;  // numbers in decimal, texts with bytes outside printable ASCII as \xNN
  bool Secret = false;
};

// A game request read back with its layout (MessageLayouts.h).
struct TDecodedRequest {
  bool Known = false;  // a layout exists for its family and second byte (or its family byte alone)
  bool Exact = false;  // every field was there and no byte was left over
  uint8_t Family = 0;
  uint8_t Second = 0;
  std::string Name;
  std::vector<TDecodedField> Fields;
  std::vector<bool> SecretBytes;  // per payload byte
};

// Reads requests with the shared layouts; the test server logs what the client sends with it.
class TRequestDecoder {
 public:
  static TDecodedRequest Decode(std::string_view payload);
  // "F/S name: field=value ... | hex", secrets masked in both the fields and the hex, and so is
  // every byte the layout does not explain (all but the first two of an unknown request). A
  // request of one byte is "F name: | hex"; an empty payload says so.
  static std::string Describe(std::string_view payload);
  static std::string MaskedHex(std::string_view payload, const std::vector<bool>& secretBytes);
};
