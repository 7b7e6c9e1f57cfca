#pragma once
#include <filesystem>

// Figure sprite archives for the sample folder: plain bodies, faces and hair of both player body
// sets and a creature, with every action a figure can be asked for, and the two glow colour
// pictures.
void WriteSampleFigures(const std::filesystem::path& root);
