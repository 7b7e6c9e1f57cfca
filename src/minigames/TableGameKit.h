#pragma once
#include <cstdint>
#include <string>

// What the table games share: the message box, the player's money, requests, money booking through
// the incoming-message handler, pictures looked up with their archive fallback and the tick clock.
namespace table_game {

// The message box (timed; modal boxes hold the game loop until they close).
void Say(const std::string& Utf8, int32_t Ms, bool Modal = false);
// True while the message box shows no text.
bool BoxIdle();
int64_t Money();
void Send(uint8_t Family, uint8_t Sub);
// Books money on the local player as a server message would: 26/1 with Amount when won, else 26/2.
void BookMoney(bool Won, int32_t Amount);
// A bmp picture, loaded from the bmp archives when the folders do not hold it; -1 when none.
int Picture(const std::string& Name);
// A JPEG picture, loaded from the JPEG archives when missing; -1 when none.
int Jpeg(const std::string& Name);
void DrawJpeg(int Index);
uint32_t Ticks();
bool Elapsed(uint32_t Ms, uint32_t Since);

}  // namespace table_game
