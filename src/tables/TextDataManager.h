#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The numbered interface texts (ids 1..20000) of "Data\TextData_C.dat", held in Big5.
class TextDataManager {
 public:
  static constexpr uint32_t kMaxId = 20000;

  TextDataManager();
  // Loads from the program folder; a missing file leaves every text empty without a message.
  explicit TextDataManager(const std::string& programFolder);

  // The file's contents; nullopt stands for a missing file.
  void LoadFromBytes(std::optional<std::string_view> file);

  static bool IsValidId(int64_t id) { return id >= 1 && id <= kMaxId; }
  // Empty for ids outside 1..20000 and for ids without an entry.
  const std::string& GetText(int64_t id) const;

 private:
  std::vector<std::string> texts_;
};

inline std::unique_ptr<TextDataManager> TextData;

// The text of the global instance; empty before it exists.
const std::string& GetGameText(int64_t id);
