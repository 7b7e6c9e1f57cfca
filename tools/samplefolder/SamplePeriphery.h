#pragma once
#include <filesystem>

// Writes the pictures of the hint window, the marquee's neighbours, the star row and the skin
// chooser, in the default skin and in the second sample skin "jade".
void WriteSamplePeriphery(const std::filesystem::path& root);
