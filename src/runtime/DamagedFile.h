#pragma once
#include <string>

// What the player is told of a program file that is there but cannot be read (Big5), naming it as
// the program folder holds it ("Data\Ground.MMG"), as a damaged table names its file.
std::string DamagedFileText(const std::string& windowsPath);
