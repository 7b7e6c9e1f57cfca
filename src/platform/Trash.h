#pragma once
#include <string>

namespace platform {

// Moves a file or folder (with everything in it) to the desktop's trash, from where the user can
// restore it: the home trash when the entry lies on the home trash's file system, otherwise the
// volume's own ".Trash-<uid>" folder at the top of the entry's file system. The entry is renamed
// into the trash whole, so nothing below it is followed or touched; a link is moved as the link.
// Returns an empty string on success, otherwise why it failed (the entry then stays in place).
std::string MoveToTrash(const std::string& nativePath);

}  // namespace platform
