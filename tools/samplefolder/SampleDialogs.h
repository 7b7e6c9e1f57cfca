#pragma once
#include <filesystem>

// Writes the pictures of the text editor, the emoticons and the dialog controls below root.
void WriteSampleDialogs(const std::filesystem::path& root);
