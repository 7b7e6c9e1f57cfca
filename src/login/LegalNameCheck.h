#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "net/SendSources.h"

// What the legal-name form checks before it sends 71/1, and the play-time notices of 71/4.
struct TLegalNameInput {
  std::string Name;
  std::string Year;
  std::string Month;
  std::string Day;
  std::string IdNumber;
};

// The notice of the first failing check (UTF-8), or empty when every check passes.
std::string_view CheckLegalName(const TLegalNameInput& input);

// The fields as 71/1 sends them; only meaningful after CheckLegalName passed.
TLegalNameData LegalNameData(const TLegalNameInput& input);

// The Big5 text of a play-time notice; empty for a kind without one.
std::string OnlineTimeText(uint8_t kind, uint16_t hours);

// Whole decimal number, 0 when the text is not one.
int ParseNumberOrZero(std::string_view text);
