#pragma once
#include <filesystem>

// The light pack "Light\BC900.bcm" with the emotes of the timed actions (codes 114, 115, 116).
void WriteSampleEmotes(const std::filesystem::path& root);
