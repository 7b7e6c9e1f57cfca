#pragma once
#include <filesystem>

// Writes Data\Movie.MMG: the opening backdrop "10000.ctn" and the two-step story scene
// "1000104.ctn" with its end "1000105.ctn".
void WriteSampleMovies(const std::filesystem::path& root);
