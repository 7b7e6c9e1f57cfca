#pragma once
#include <filesystem>

// The light strips figures wear and launch: the fifteen auras ("L10002" .. "L10031", twelve frames
// of a glowing ring under the feet and, from aura 4 on, sparks in front; aura 14 wears the fight's
// "L10028") and the firework rocket ("L10248", six frames); and the worn items of the sample item
// table in both player sets.
void WriteSampleLooks(const std::filesystem::path& root);
