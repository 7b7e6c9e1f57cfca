#pragma once
#include <filesystem>
#include <string>

// Writes the pictures of the server list, the login window, the on-screen keyboards and the combo
// box into menu\skins\default\, labels drawn with the font at fontPath.
void WriteSampleLogin(const std::filesystem::path& root, const std::string& fontPath);
