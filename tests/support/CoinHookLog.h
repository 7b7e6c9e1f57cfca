#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/CC_Slot.h"

namespace testsupport {

// Clears the coin games' hooks and records what they send as "family/sub b ...", their message-box
// lines, rising notices and chat lines.
inline void RecordCoinHooks(std::vector<std::string>& Sent, std::vector<std::string>& Shown,
                            std::vector<std::string>& Notices, std::vector<std::string>& Chat) {
  SlotHooks = {};
  SlotHooks.Send = [&Sent](uint8_t f, uint8_t s, const std::string& body) {
    std::string line = std::to_string(f) + "/" + std::to_string(s);
    for (char c : body) line += " " + std::to_string(uint8_t(c));
    Sent.push_back(line);
  };
  SlotHooks.Message = [&Shown](const std::string& t, uint32_t) { Shown.push_back(t); };
  SlotHooks.RisingNotice = [&Notices](const std::string& t) { Notices.push_back(t); };
  SlotHooks.ChatLine = [&Chat](const std::string& t) { Chat.push_back(t); };
}

}  // namespace testsupport
