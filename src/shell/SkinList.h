#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One skin of "menu\skins2\Skins.Flst": a display name, the windows' text colour and its picture
// folder.
struct TSkin {
  std::string Name;
  uint16_t Color = 0;
  std::string Folder;
};

// The skins of the list whose folder exists below the program folder, in file order. A missing
// file gives none; a colour line that is no number throws std::runtime_error.
std::vector<TSkin> LoadSkinList(const std::string& programFolder, const std::string& listPath);

// Points the picture cache at the skin's folders ("Skins" becomes "Skins2" in the second) and gives
// every window the skin's text colour.
void ApplySkin(const TSkin& skin);
