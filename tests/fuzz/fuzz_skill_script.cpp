// Skill scripts from a loose file: any bytes read or are refused, and nothing lands past a slot.
// ctest runs: 2000
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "runtime/MemoLines.h"
#include "tables/FSkillMaker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const std::string f = (std::filesystem::temp_directory_path() / "fuzz_skill_script").string();
    std::filesystem::create_directories(f);
    return f;
  }();
  static auto maker = std::make_unique<TFSkillMaker>(folder);
  Memo1.Clear();
  {
    std::ofstream out(folder + "/s.skl", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  maker->LoadSkillScript("s.skl", false);
  (void)maker->StepSlot(maker->StepCount());
  return 0;
}
