#pragma once
#include <filesystem>

// The city war's looks: a siege cart (body 1484, driven), an arrow post (1480) and a gate (1482)
// in the one-piece set, each with its front layer from row 59 and a wreck pose from row 26.
void WriteSampleSiege(const std::filesystem::path& root);
