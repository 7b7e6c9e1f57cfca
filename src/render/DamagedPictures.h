#pragma once
#include <string>
#include <vector>

// Picture files found in a folder that are no picture, each kept once (Windows-style paths below
// the program folder, "menu\skins\default\form_Login.bmp") until the shell takes them to tell the
// player. Any thread; no other lock is taken.
void NoteDamagedPicture(const std::string& WindowsPath);
std::vector<std::string> TakeDamagedPictures();
