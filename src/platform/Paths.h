#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder of the running executable, ending in '/'.
std::string ExecutableFolder();

// Resolves a data path relative to root ("Data\Ground.MMG"): '\' becomes '/', every component is
// matched without regard to case, because data files and tables name files in any case. Absolute paths,
// drive letters, ".." and empty components are refused (nullopt), so outside input never leaves
// root; "." components and one trailing separator are allowed.
// ResolveExisting finds an existing file or folder; ResolveForWrite resolves the existing folders
// of the path and keeps the missing tail as written, for creating files and folders.
std::optional<std::string> ResolveExisting(const std::string& root, std::string_view windowsPath);
std::optional<std::string> ResolveForWrite(const std::string& root, std::string_view windowsPath);

// Forgets cached folder listings below root (call after creating or deleting entries).
void InvalidatePathCache(const std::string& root);

// Folder listings read so far, by every root (for tests and measures).
uint64_t FolderListingsRead();

// Writes a whole file under a temporary name and renames it into place; false on any failure.
bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes);

}  // namespace platform
