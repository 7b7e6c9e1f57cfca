#pragma once
#include <filesystem>
#include <string>

// Writes the trade code help text txt\TradeSecurityCode.txt (Big5) and, into menu\skins\default\,
// the trade code input dialog "form_TradeCodeInput", the title "Icon_TradeCode" and the buttons
// "btn_TradeCodeOn", "btn_TradeCodeChange" and "btn_TradeCodeOff", labelled with the font at
// fontPath.
void WriteSampleSecurity(const std::filesystem::path& root, const std::string& fontPath);
