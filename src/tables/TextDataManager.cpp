/*
 * Parses a little-endian file of numbered UTF-8 texts into a vector indexed by id and serves them
 * as Big5. The file is a 4-byte count, then for each entry a 4-byte id, a 2-byte length and the
 * text bytes. When the file ends early, the entries read so far are kept and one message is shown.
 */
#include "tables/TextDataManager.h"

#include "runtime/Big5Text.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {
const std::string kEmpty;
constexpr const char* kShortFile = "Read beyond end of file";
}  // namespace

// One slot more than the highest id lets an id index the vector directly; slot 0 stays empty.
TextDataManager::TextDataManager() : texts_(kMaxId + 1) {}

TextDataManager::TextDataManager(const std::string& programFolder) : TextDataManager() {
  const TTableFile file = ReadTableFile(programFolder, "Data\\TextData_C.dat");
  if (file.status == TTableFile::Status::Failed) {
    ShowTableMessage(file.error + "Read TextData_C.dat Error");
    return;
  }
  if (file.status == TTableFile::Status::Read) LoadFromBytes(file.bytes);
}

void TextDataManager::LoadFromBytes(std::optional<std::string_view> file) {
  if (!file) return;
  const auto* p = reinterpret_cast<const uint8_t*>(file->data());
  const size_t size = file->size();
  size_t at = 0;
  auto read = [&](size_t bytes, uint32_t& value) {
    // The position never passes size, so the subtraction cannot wrap.
    if (size - at < bytes) return false;
    value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(p[at + i]) << (8 * i);
    at += bytes;
    return true;
  };
  uint32_t count = 0;
  bool complete = read(4, count);
  // Each entry takes at least six bytes, so a count beyond the file ends at its end.
  for (uint32_t n = 0; complete && n < count; ++n) {
    uint32_t id = 0, length = 0;
    if (!read(4, id) || !read(2, length) || size - at < length) {
      complete = false;
      break;
    }
    const std::string_view utf8(file->data() + at, length);
    at += length;
    // An entry with an id out of range is dropped after its bytes are stepped over; a repeated id
    // keeps the last text.
    if (IsValidId(id)) texts_[id] = Utf8ToBig5(utf8);
  }
  if (!complete) ShowTableMessage(std::string(kShortFile) + "Read TextData_C.dat Error");
}

const std::string& TextDataManager::GetText(int64_t id) const {
  return IsValidId(id) ? texts_[static_cast<size_t>(id)] : kEmpty;
}

const std::string& GetGameText(int64_t id) {
  return TextData ? TextData->GetText(id) : kEmpty;
}
