#pragma once
#include <optional>
#include <string>
#include <string_view>

// The per-user folder "User\<group>\<player>" under the program folder, where a character's own
// settings, block list and mail live. Both names come from outside (the downloaded server list and
// the game server), so they are filtered strictly and the folder is made without following links.
namespace user_folder {

// The group name without the nine characters Windows refuses in a file name; a Big5 character
// keeps its trail byte even when that byte is a backslash or a vertical bar.
std::string RemoveReservedChars(std::string_view Group);

// One folder name: Big5-aware, no separators, no control bytes, no "..", no lone lead byte.
bool IsSafeName(std::string_view Name);

// Makes (or finds) the folder below ProgramFolder (ending in '/') and gives its Windows-style path
// relative to the program folder; nullopt with the reason in Why when a name is refused, a link
// or a file is in the way, or the result would not lie strictly inside "User".
std::optional<std::string> Make(const std::string& ProgramFolder, std::string_view Group,
                                std::string_view Player, std::string& Why);

// Makes (or finds) folder Sub (one safe name) below the accepted user folder UserFolder (a path
// Make gave) and gives its native path; nullopt with the reason in Why when a link or a file is in
// the way or a name is refused.
std::optional<std::string> MakeBelow(const std::string& ProgramFolder, const std::string& UserFolder,
                                     std::string_view Sub, std::string& Why);

// Moves the accepted user folder UserFolder (a path Make gave) to the same group with the player's
// new name and gives the new path; nullopt with the reason in Why, the folder left where it is,
// when the name is refused, either end is a link, the new folder exists already or would not lie
// strictly inside "User".
std::optional<std::string> Move(const std::string& ProgramFolder, const std::string& UserFolder,
                                std::string_view NewName, std::string& Why);

}  // namespace user_folder
