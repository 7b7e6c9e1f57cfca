/*
 * Loads a fixed-column text list of number pairs into memory. LoadList finds and reads the file,
 * ParseList cuts its lines into fields, and FieldNumber turns a field into a number, with 0
 * marking a bad one. Real entries start at index 1.
 */
#include "shell/SteamManager.h"

#include <charconv>

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"

namespace {

constexpr char kListFile[] = "ImportData\\SteamVIPList.Txt";

// A decimal field as the list writes it: leading blanks, an optional sign, digits to its end.
// Anything else, and a number beyond 32 bits, counts as 0.
int32_t FieldNumber(std::string_view line, size_t from, size_t count) {
  // substr throws when the start lies beyond the end, so short lines are caught here.
  if (from >= line.size()) return 0;
  std::string_view field = line.substr(from, count);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  // from_chars accepts a minus sign but no plus sign.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be used up: "12a" and "12 " both give 0.
  if (field.empty() || error != std::errc{} || end != field.data() + field.size()) return 0;
  return value;
}

}  // namespace

TSteamVIPManager::TSteamVIPManager(const std::string& ProgramFolder) {
  LoadList(ProgramFolder);
}

std::vector<TSteamVIPManager::TEntry> TSteamVIPManager::ParseList(std::string_view Text) {
  std::vector<TEntry> entries;
  for (std::string& line : rtl::SplitLines(Text)) {
    // A carriage return left inside a short second field would turn its number into 0.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const int32_t first = FieldNumber(line, 0, 8);
    // Column 8 is skipped: "00001234 05" gives 1234 and 5.
    const int32_t second = FieldNumber(line, 9, 2);
    if (first != 0 && second != 0) entries.emplace_back(first, second);
  }
  return entries;
}

// Clearing comes first, so any early return leaves an empty list and not the previous one.
void TSteamVIPManager::LoadList(const std::string& ProgramFolder) {
  Entries.clear();
  Count = 0;
  const auto path = platform::ResolveExisting(ProgramFolder, kListFile);
  if (!path) return;
  const platform::FileContents file = platform::ReadWholeFile(*path);
  if (!file.Ok()) {
    Memo1.Add(std::string(kListFile) + " could not be read");
    return;
  }
  const std::vector<TEntry> entries = ParseList(file.Text());
  if (entries.empty()) return;
  Entries.reserve(entries.size() + 1);
  // The filler pair moves the first real entry to index 1. Count leaves it out, so the last valid
  // index equals Count.
  Entries.emplace_back(0, 0);
  Entries.insert(Entries.end(), entries.begin(), entries.end());
  Count = static_cast<int32_t>(entries.size());
}
