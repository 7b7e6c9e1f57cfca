// The agreement text: "txt\Agree1.dat" (scrambled) or "txt\Agree.txt" of any bytes becomes the
// window's lines, which are laid out, scrolled through and painted inside the window.
// The first byte picks the file; the rest is its content.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver/FuzzScreen.h"
#include "shell/ft_Agree.h"
#include "widgets/Se_Memo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Screen screen;
  if (size == 0) return 0;
  const std::string folder = fuzz::ScratchProgramFolder();
  std::filesystem::create_directories(folder + "txt");
  std::filesystem::remove(folder + "txt/Agree1.dat");
  std::filesystem::remove(folder + "txt/Agree.txt");
  const std::string name = (data[0] & 1) ? "txt/Agree1.dat" : "txt/Agree.txt";
  std::ofstream(folder + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  Tft_Agree window(folder);
  window.Show();
  for (int i = 0; i < 64 && i <= window.BodyMemo->LineCount; ++i) {
    window.BodyMemo->Paint();
    window.BodyMemo->ScrollDown();
  }
  window.BodyMemo->ScrollUp();
  window.Paint();
  window.Hide();
  return 0;
}
