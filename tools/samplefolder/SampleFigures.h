#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "support/FigureArchiveWriter.h"

// Figure sprite archives for the sample folder: plain bodies, faces and hair of both player body
// sets and a creature, with every action a figure can be asked for, and the two glow colour
// pictures.
void WriteSampleFigures(const std::filesystem::path& root);

// Index of a pixel of a W x H frame: 0 outside the shape.
using SampleShape = std::function<uint8_t(int x, int y, int frame)>;

// Every action of a W x H figure, two frames each; the lying action (both facings) lays the figure
// on its side, H x W; the head-portrait action draws the top 18 rows twice as large, so worn pieces
// drawn the same way stay on the head in portraits.
std::vector<std::vector<figure_archive::Frame>> SampleActions(int w, int h, const SampleShape& shape);
