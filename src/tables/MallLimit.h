#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One purchase limit of a mall item.
struct rMallLimit {
  uint16_t ItemId = 0;
  uint16_t CounterId = 0;  // role counter that counts the purchases
  uint16_t Limit = 0;
};

// Purchase limits of mall items. Kind 1 is the client's file below the program folder; kinds 2
// and 3 name the server's copies; any other kind has no file.
class TMallLimit {
 public:
  static constexpr uint32_t kRecordSize = 6;

  explicit TMallLimit(int kind);

  void LoadDataFile(const std::string& folder);
  void LoadFromBytes(std::string_view file);

  // Zeros, or for a non-zero id the first record of that item.
  rMallLimit GetRecord(uint16_t itemId) const;

  const std::string& FileName() const { return path_; }
  std::vector<rMallLimit> Records;  // 0-based

 private:
  std::string path_;
  std::string name_;
};

inline std::unique_ptr<TMallLimit> MallLimit;
