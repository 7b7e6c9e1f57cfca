#pragma once
#include <filesystem>
#include <string>

// Writes the pictures of character creation, its password form and the legal-name form below root.
void WriteSampleCreation(const std::filesystem::path& root, const std::string& fontPath);
