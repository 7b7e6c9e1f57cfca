#pragma once
#include <filesystem>

// Writes the formula table, the role counters, the store-value offers, the mall limits and the
// fight souls below root's Data folder, and lucky-bag pages below root's Server folder for the
// test server to send.
void WriteSampleFormula(const std::filesystem::path& root);
