// The screenshot check file: the sums of a picture of any size and content, an address and a time
// stamp of any bytes and any number of players go into the one fixed record, which is written whole.
// Input: width, height, padding, then the address and time texts (each a length byte and bytes),
// a player count, then the pixels (repeated to fill the picture).
// ctest runs: 500
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/FuzzSupport.h"
#include "shell/ft_CheckBmp.h"

namespace {

std::string Text(const uint8_t* data, size_t size, size_t& at) {
  if (at >= size) return {};
  const size_t stated = data[at++];
  const size_t length = std::min(stated, size - at);
  std::string text(reinterpret_cast<const char*>(data) + at, length);
  at += length;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static Tft_CheckBmp check;  // reused for every screenshot of a run, as in the client
  const int32_t width = data[0], height = data[1] + (data[2] & 0x80 ? 256 : 0);
  const int32_t rowBytes = width * 3 + (data[2] & 7);
  size_t at = 3;
  const std::string address = Text(data, size, at);
  const std::string stamp = Text(data, size, at);
  const int players = at < size ? data[at++] * 8 : 0;
  std::vector<uint8_t> bgr(static_cast<size_t>(rowBytes) * height);
  const size_t left = size - at;
  for (size_t i = 0; i < bgr.size() && left != 0; ++i) bgr[i] = data[at + i % left];
  check.SetPlace(static_cast<int32_t>(size), data[0], width, height);
  check.SetAddress(address);
  check.SetTimeStamp(stamp);
  check.SetSums(SumPicture(bgr.data(), width, height, rowBytes, check.Settings));
  check.ClearPlayers();
  for (int i = 0; i < players; ++i) {
    if (!check.AddPlayer({i, i * 3, -i}) && i < Tft_CheckBmp::kMaxPlayers) std::abort();
  }
  const std::string path = fuzz::ScratchProgramFolder() + "check.bft";
  if (!check.WriteCheckFile(path)) std::abort();
  if (std::filesystem::file_size(path) != Tft_CheckBmp::kRecordSize) std::abort();
  return 0;
}
