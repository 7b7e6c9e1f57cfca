#pragma once
#include <filesystem>

// Writes Data\Ground.MMG with the sample maps and pic\Map001.Jmg with their layer pictures.
void WriteSampleMaps(const std::filesystem::path& root);
