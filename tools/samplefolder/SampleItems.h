#pragma once
#include <filesystem>

// Writes the pictures of item icons, ground items, stall signs and the quantity dialog below root.
void WriteSampleItems(const std::filesystem::path& root);
