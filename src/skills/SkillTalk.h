#pragma once
#include <cstdint>
#include <functional>
#include <string>

// How the skill windows tell the player something. Texts are written in UTF-8 and shown in Big5.
namespace skill_talk {

// The rising notice: 16 px, white with a black outline.
void Notice(const char* Utf8);
void NoticeB5(const std::string& Big5);
// The message box that closes itself after Ms.
void Box(const char* Utf8, uint32_t Ms);
void BoxB5(const std::string& Big5, uint32_t Ms);
// The OK/Cancel question; continuation lines indented.
void Confirm(const std::string& Big5, std::function<void()> Ok, std::function<void()> Cancel);

}  // namespace skill_talk
