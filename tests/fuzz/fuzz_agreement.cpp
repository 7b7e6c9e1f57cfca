// The agreement text: "txt\Agree1.dat" (scrambled) or "txt\Agree.txt" of any bytes becomes the
// window's lines, which are laid out, scrolled through and painted inside the window. The window is
// built once (over the first input's file) and takes each later file's lines as its constructor
// does. The first byte picks the file; the rest is its content.
// ctest runs: 5000
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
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
  static const auto window = std::make_unique<Tft_Agree>(folder);
  TSe_Memo& body = *window->BodyMemo;
  body.Clear();
  for (const std::string& line : LoadAgreementLines(folder, {})) body.AddLine(line);
  window->Show();
  for (int i = 0; i < 16 && i <= body.LineCount; ++i) {
    body.Paint();
    body.ScrollDown();
  }
  body.ScrollUp();
  window->Paint();
  window->Hide();
  return 0;
}
