#pragma once
#include <filesystem>

// What player figures show over the map: a horse in the one-piece set ("001_001", body 1040 with
// front rows from 59), the speech-bubble frame, the waiting sign, the party marks and the title
// ends.
void WriteSamplePlayerFigures(const std::filesystem::path& root);
