#pragma once
#include <filesystem>

// Writes the agreement texts and the pictures of the agreement and challenge windows below root.
void WriteSampleAgree(const std::filesystem::path& root);
