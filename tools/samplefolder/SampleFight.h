#pragma once
#include <filesystem>

// The fight field's pictures: fields 101 and 109 with the light of 101, field 111 as a JPEG under
// "pic\", the acting indicator and the thinking marks.
void WriteSampleFight(const std::filesystem::path& root);
