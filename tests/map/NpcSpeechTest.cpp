/*
 * Checks how an NPC's speech is broken into positioned lines, with the speaker's name in front of
 * the first. A table drives the test: each layout result is flattened to one string and compared
 * with the expected one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/NpcSpeechLines.h"
#include "runtime/Big5Text.h"

namespace {

// One string carries position, text, order and number of lines, so a single comparison covers them
// all.
std::string Lines(const std::vector<TNpcSpeechLine>& lines) {
  std::string out;
  for (const TNpcSpeechLine& l : lines)
    out += "(" + std::to_string(l.X) + "," + std::to_string(l.Y) + ")" + l.Text + "|";
  return out;
}

TEST(NpcSpeech, TheSpeechIsCutIntoChunksBesideTheName) {
  // "村長" is four bytes; every Big5 character of the speech is two.
  const std::string elder = B5("村長");
  // The room per line is Width minus the name's bytes: 6 - 2 = 4 gives "abcd", "efgh", "ij". Later
  // lines start 12 pixels right per name byte, 5 + 2 * 12 = 29, and 20 lower.
  const struct {
    const char* Why;
    std::string Name, Text;
    int32_t Width;
    std::string Expected;
  } cases[] = {
      {"fits one line", "Bo", "hello", 10, "(5,21)Bo: hello|"},
      {"plain chunks of width - name", "Bo", "abcdefghij", 6, "(5,21)Bo: abcd|(29,41)efgh|(29,61)ij|"},
      {"a chunk never ends inside a character", elder, B5("一二三"), 9,
       "(5,21)" + elder + ": " + B5("一二") + "|(53,41)" + B5("三") + "|"},
      {"a room that would split the second character", "Bo", "a" + B5("一二"), 4,
       "(5,21)Bo: a|(29,41)" + B5("一") + "|(29,61)" + B5("二") + "|"},
      {"a one-byte room still takes a whole character", "Bo", B5("一") + "x", 3,
       "(5,21)Bo: " + B5("一") + "|(29,41)x|"},
      {"width equal to the name: no room, kept whole", "Bo", "abcdef", 2, "(5,21)Bo: abcdef|"},
      {"width below the name: kept whole", elder, B5("一二"), 1, "(5,21)" + elder + ": " + B5("一二") + "|"},
      {"an empty speech still names the speaker", "Bo", "", 10, "(5,21)Bo: |"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Lines(NpcSpeechLayout(c.Name, c.Text, 20, 5, 20, c.Width)), c.Expected) << c.Why;
}

}  // namespace
