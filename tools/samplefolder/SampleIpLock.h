#pragma once
#include <filesystem>

// Writes the IP lock window's help text txt\IPLockDetal.txt (Big5) and the pictures of the IP lock
// and line switch windows into menu\skins\default\: the frames "form_TradeCode" and
// "form_CarbonReset" and the line switch's "icon_Branch".
void WriteSampleIpLock(const std::filesystem::path& root);
