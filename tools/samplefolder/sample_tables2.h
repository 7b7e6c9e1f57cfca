#pragma once
#include <filesystem>

// Writes small skill, script, text, filter, mission, achievement, title, set and collection tables
// below root's Data folder, and the skill-script pack "Data\Skill.MMG".
void WriteSampleTables2(const std::filesystem::path& root);
