// The update left beside the program: any bytes as "KV9Update" are installed or refused, and the
// program file is there afterwards and the staging file never stays behind.
// ctest runs: 3000
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver/FuzzSupport.h"
#include "shell/SelfUpdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzz::ScratchProgramFolder();
  const TSelfUpdateNames names;
  {
    std::ofstream program(folder + names.Program, std::ios::binary | std::ios::trunc);
    program << "\x7f"
               "ELF the running program";
  }
  {
    std::ofstream update(folder + names.Update, std::ios::binary | std::ios::trunc);
    update.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ::chmod((folder + names.Update).c_str(), 0755);
  ApplySelfUpdate(folder, names);
  if (!std::filesystem::is_regular_file(folder + names.Program)) std::abort();
  if (std::filesystem::exists(folder + names.Staging)) std::abort();
  std::filesystem::remove(folder + names.Update);
  return 0;
}
