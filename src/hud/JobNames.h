#pragma once
#include <cstdint>
#include <string>

// The name of a job byte 0..4 ("百姓" .. "醫者"); any other byte, taken from a server record, shows
// "?????".
const std::string& JobName(int32_t Job);
