#pragma once
#include <filesystem>

// Writes the skin list below root.
void WriteSampleSkins(const std::filesystem::path& root);
