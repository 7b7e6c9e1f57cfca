/*
 * Reads the list of skins and applies a chosen one. The list is plain text in groups of three
 * lines: name, colour, folder. LoadSkinList keeps the groups whose folder exists, and ApplySkin
 * hands one to the picture cache and the window handler, skipping whichever is absent.
 */
#include "shell/SkinList.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "widgets/Se_UIHandler.h"

namespace {

// 1 MiB, the size limit passed to the file reader.
constexpr size_t kMaxListBytes = size_t{1} << 20;

// The number at the start of the line; the rest of the line is skipped.
uint16_t ReadColor(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  long value = 0;
  // A blank line starts at its end, so the parse finds no digits and throws.
  const char* begin = line.data() + (first == std::string::npos ? line.size() : first);
  const auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
  if (error != std::errc() || end == begin)
    throw std::runtime_error("skin list: colour is no number: " + line);
  return static_cast<uint16_t>(value);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text; "Skins2" contains "Skins", so it would otherwise
  // match forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::vector<TSkin> LoadSkinList(const std::string& programFolder, const std::string& listPath) {
  std::vector<TSkin> skins;
  const auto path = platform::ResolveExisting(programFolder, listPath);
  if (!path) return skins;
  const platform::FileContents file = platform::ReadWholeFile(*path, kMaxListBytes);
  if (!file.Ok()) return skins;
  const std::vector<std::string> lines = rtl::SplitLines(file.Text());
  // An incomplete last group is ignored: 7 lines give 2 groups.
  for (size_t i = 0; i + 2 < lines.size(); i += 3) {
    // The colour is read before the folder is checked, so a bad one ends the whole load even for a
    // skin that would be skipped.
    TSkin skin{lines[i], ReadColor(lines[i + 1]), lines[i + 2]};
    const auto folder = platform::ResolveExisting(programFolder, skin.Folder);
    std::error_code error;
    if (folder && std::filesystem::is_directory(*folder, error)) skins.push_back(std::move(skin));
  }
  return skins;
}

void ApplySkin(const TSkin& skin) {
  if (Se_CachePicDB) Se_CachePicDB->SetSkinFolders(skin.Folder, ReplaceAll(skin.Folder, "Skins", "Skins2"));
  if (Se_UIHandler) Se_UIHandler->SetSkinColor(skin.Color);
}
