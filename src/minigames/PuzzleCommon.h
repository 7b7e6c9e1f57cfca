#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>

// What the timed puzzle windows share: their top-ten lists, the award line, the scoreboard texts
// at the screen centre and their requests.
namespace puzzle {

struct TTopEntry {
  std::string Name;  // at most 14 bytes
  uint16_t Score = 0;
};
using TTopTen = std::array<TTopEntry, 10>;

constexpr size_t kNameBytes = 14;
std::string CutName(std::string_view Name);

// Entries {u16 score, u8 length, name} from offset 1 of the payload (the sub-code byte first) to
// its end, at most ten, each replacing the entry of its place; an entry cut by the end ends the
// list. Returns the number read.
int ReadScoreFirst(std::string_view Payload, TTopTen& Into);

// "獲得經驗值 %d ,獲得武點 %d" in the chat log without a prefix.
void AwardLine(int64_t Experience, int64_t Points);
// A line in the chat log on a channel (0 carries the system prefix, 10 none).
void ChatLine(const std::string& Text, int Channel);
// The message box for a while.
void ShortMessage(const std::string& Text, int32_t Ms);
// The message box asking yes or no.
void Confirm(const std::string& Text, std::function<void()> OnOk);
// A request with the puzzle record it carries (empty for none).
void Send(uint8_t Family, uint8_t Sub, const std::string& Record = {});
// The memo line of a dropped message.
void Dropped(const char* What, const char* Why);

// The scoreboard font at the screen centre, scale 10: a number in font 6 or letters in font 1;
// OffsetX moves the centre.
void BigNumber(int64_t Value, int32_t OffsetX = 0);
void BigLetters(std::string_view Text, int32_t OffsetX = 0, int32_t OffsetY = 0);

// The large centre text of the puzzle events: 1..3 the count, 4 "START", 5, 8 and 9 "END", 6
// "Perfect", 7 and 10 the banner ("Bonus Stage", or "Round" and the round). Every 1000 ms from Stamp
// the code steps 10 → 7 → 3 → 2 → 1 → 0 and 9 → 8 → 5 → 0 (anything else → 0); Step restamps when
// it moves.
void StepBigText(int32_t& Code, uint32_t& Stamp, uint32_t Now);
void DrawBigText(int32_t Code, int32_t Round, bool Bonus);

// The i64 pair of a result message from offset 1.
void ReadAward(std::string_view Payload, int64_t& Experience, int64_t& Points);

}  // namespace puzzle
