/*
 * Lays an NPC's speech out as lines cut to a byte width and draws them. NpcSpeechLayout collects
 * chunks from ChunkLength and gives each a position; DrawNpcSpeech only passes the finished lines
 * to the text output.
 */
#include "map/NpcSpeechLines.h"

#include "runtime/RunTime.h"
#include "text/wb_Chinese.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The byte count of the next chunk from At: at most Room bytes of whole characters, but at least
// one character, so a one-byte room still moves on.
size_t ChunkLength(const std::string& Text, size_t At, size_t Room) {
  size_t end = At;
  while (end < Text.size()) {
    // A lead byte that ends the text counts as one byte, so end never runs past the text.
    const size_t length =
        rtl::IsBig5Lead(static_cast<unsigned char>(Text[end])) && end + 1 < Text.size() ? 2 : 1;
    if (end + length - At > Room) {
      if (end == At) end += length;
      break;
    }
    end += length;
  }
  return end - At;
}

}  // namespace

std::vector<TNpcSpeechLine> NpcSpeechLayout(const std::string& Name, const std::string& Text, int32_t Top,
                                            int32_t Left, int32_t LineHeight, int32_t Width) {
  const int32_t nameLength = static_cast<int32_t>(Name.size());
  // Room is counted in bytes: a name of 4 and a Width of 30 leave 26 for each chunk, and later
  // lines start 48 pixels right of Left.
  const int32_t room = Width - nameLength;
  std::vector<std::string> chunks;
  if (room <= 0 || Text.empty()) {
    // An empty text still gives one chunk, so chunks[0] exists and the name is shown alone.
    chunks.push_back(Text);
  } else {
    for (size_t at = 0; at < Text.size();) {
      const size_t length = ChunkLength(Text, at, static_cast<size_t>(room));
      chunks.push_back(Text.substr(at, length));
      at += length;
    }
  }
  std::vector<TNpcSpeechLine> lines;
  for (size_t i = 0; i < chunks.size(); ++i) {
    if (i == 0) {
      lines.push_back({Left, Top + 1, Name + ": " + chunks[0]});
    } else {
      lines.push_back({Left + nameLength * 12, Top + LineHeight * static_cast<int32_t>(i) + 1, chunks[i]});
    }
  }
  return lines;
}

void DrawNpcSpeech(const std::string& Name, const std::string& Text, int32_t Top, int32_t Left,
                   int32_t LineHeight, int32_t Width) {
  for (const TNpcSpeechLine& line : NpcSpeechLayout(Name, Text, Top, Left, LineHeight, Width))
    Twb_Chinese::TextOut(line.X, line.Y, 0, kWhite, 0, 0, LineHeight, line.Text, nullptr, 0);
}
