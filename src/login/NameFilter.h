#pragma once
#include <string_view>

// The local check of a new character's name before the server is asked: no blank or ASCII
// punctuation outside Big5 characters, no NPC's name, no taboo word.
bool IsNameAllowed(std::string_view name);

// Only the byte rule, for callers that check the tables themselves.
bool HasOnlyNameBytes(std::string_view name);
