#pragma once
#include <vector>

#include "MapPackWriter.h"

// The sample fights' skill scripts, packed with the other scripts into "Data\Skill.MMG".
std::vector<mappack::Entry> SampleFightScripts();
