// ctest runs: 5000
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/IniFile.h"

// Settings files come from the program and player folders: any bytes must parse and round-trip
// without a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::IniFile ini;
  ini.LoadFromText(std::string(reinterpret_cast<const char*>(data), size));
  const std::string text = ini.ToText();
  platform::IniFile again;
  again.LoadFromText(text);
  for (const auto& key : again.ReadSection("System")) (void)again.ReadInteger("System", key, 0);
  again.WriteString("System", "LightAddress", "127.0.0.1");
  (void)again.ReadBool("Login", "Agree", false);
  return 0;
}
