#pragma once
#include <filesystem>

// Writes Data\Eve.Emg: the event blocks of the sample maps 1001 and 1002 and the fallback 12003.
void WriteSampleEvents(const std::filesystem::path& root);
