#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A list of lines, each with a 32-bit colour. Lines are added only through AddColored or AddDefault,
// so the texts and the colours stay parallel.
class TLH_StringList {
 public:
  int AddColored(const std::string& Text, uint32_t Color);
  int AddDefault(const std::string& Text) { return AddColored(Text, 0xFFFF); }
  void Clear();
  // An index outside the list changes nothing and returns false.
  bool Delete(int Index);

  int Count() const { return static_cast<int>(Lines.size()); }
  const std::string& operator[](int Index) const { return Lines[static_cast<size_t>(Index)]; }

  std::vector<std::string> Lines;
  std::vector<uint32_t> Colors;
};
