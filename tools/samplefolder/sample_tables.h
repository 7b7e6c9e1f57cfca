#pragma once
#include <filesystem>

// Writes small item, NPC, memoir, weapon-look and scene tables below root's Data folder.
void WriteSampleTables(const std::filesystem::path& root);
