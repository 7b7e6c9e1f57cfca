#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whole table files, read in one call.
struct TTableFile {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  std::string bytes;
  std::string error;  // what went wrong when Failed
};

// Reads a data file named by a Windows path below the program folder, whatever the current
// directory is. Files that are no regular file or above the size limit count as failed.
TTableFile ReadTableFile(const std::string& programFolder, std::string_view windowsPath);

// Reads a table's file and hands load its bytes, or nothing when the file is missing (the loader
// shows its own missing-file message). A file that could not be read shows its error followed by
// the table's suffix (UTF-8) and returns false without calling load.
bool LoadTableFile(const std::string& programFolder, std::string_view windowsPath,
                   std::string_view readSuffix,
                   const std::function<void(std::optional<std::string_view>)>& load);
// The same handing load the file's own bytes to change in place (nullptr for a missing file).
bool LoadTableFileInPlace(const std::string& programFolder, std::string_view windowsPath,
                          std::string_view readSuffix, const std::function<void(std::string*)>& load);

// Inflates a zlib stream. At most limit bytes are kept; overflow tells whether the stream held more.
// False when the stream is damaged (out is then empty).
bool InflateTable(std::string_view stream, size_t limit, std::vector<uint8_t>& out, bool& overflow);
// Inflates a zlib stream straight into out, at most room bytes; produced tells how many were
// written, overflow whether the stream held more. False when the stream is damaged (what was written
// is then garbage).
bool InflateInto(std::string_view stream, uint8_t* out, size_t room, size_t& produced, bool& overflow);
