#pragma once
#include <filesystem>

// The online help window's pictures and its help files (txt\Help, Big5).
void WriteSampleHelp(const std::filesystem::path& root);
