// The online tips window over its eight help files of any bytes (the input cut at zero bytes, one
// part a file): every tab, chapter, section and page shows inside the files and the window.
// ctest runs: 1000
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "driver/FuzzScreen.h"
#include "missions/SM_OnLineTip.h"

namespace {

constexpr const char* kNames[] = {"NewBie_A.txt", "NewBie_B.txt", "NewBie_C.txt", "System_A.txt",
                                  "System_B.txt", "System_C.txt", "KV_A.txt",     "KV_B.txt"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Screen screen;
  static const std::string folder = [] {
    std::filesystem::create_directories(fuzz::ScratchProgramFolder() + "txt/Help");
    return fuzz::ScratchProgramFolder();
  }();
  static const auto window = [] {
    auto w = std::make_unique<TSM_OnLineTip>(folder);
    w->FillPrompts = [&w = *w] { w.AddPromptTitle("prompt"); };
    w->ShowPrompt = [](int32_t) {};
    w->HelpOnceDone = [](int32_t topic) { return topic == 2; };
    w->MarkHelpOnce = [](int32_t) {};
    return w;
  }();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (const char* name : kNames) {
    const size_t cut = rest.find('\0');
    const std::string_view part = rest.substr(0, cut);
    std::ofstream(folder + "txt/Help/" + name, std::ios::binary | std::ios::trunc)
        .write(part.data(), static_cast<std::streamsize>(part.size()));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  window->Show();
  for (int32_t tab = 0; tab <= 4; ++tab) {
    window->SelectTab(tab);
    for (int32_t chapter = -1; chapter <= 4; ++chapter) {
      window->SelectChapter(chapter);
      for (int32_t section = -1; section <= 2; ++section) window->ShowSection(section);
      window->Back();
    }
    window->ShowPage(tab, 1 + size % 5, 1 + size % 3);
    window->Paint();
  }
  window->ShowHelpOnce(static_cast<int32_t>(size % 3));
  window->Hide();
  return 0;
}
