#pragma once
#include <filesystem>

// Writes the cursor files below root.
void WriteSampleCursors(const std::filesystem::path& root);
