#pragma once
#include <filesystem>

// Writes the skin list and the message box frame below root.
void WriteSampleSkins(const std::filesystem::path& root);
