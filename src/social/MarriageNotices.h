#pragma once
#include <cstdint>
#include <string>

// The marriage windows' shared ends: a rising notice in black with a white outline, a message box
// for a while, and the end of the map event's step when a shown window hides.
namespace marriage {

void Notice(const char* Utf8);
void NoticeText(const std::string& Big5Text);
void Box(const char* Utf8, int Ms);
// Ends the event step when the window was shown before it hid.
void StepDone(bool WasShown);
// The local player's money (0 without a player).
int64_t Money();

}  // namespace marriage
