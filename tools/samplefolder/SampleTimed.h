#pragma once
#include <filesystem>

// The strip fonts, the value and time bars, the question box and the number quiz pictures.
void WriteSampleTimed(const std::filesystem::path& root);
