#pragma once
#include <cstdint>
#include <functional>
#include <string>

// How the item managers tell the player something: the rising notice (size 16, white on black), the
// self-closing message box, the OK/Cancel question, a chat line and the pick-up sound. Texts are
// written in UTF-8 and shown in Big5.
namespace item_talk {

void Notice(const char* Utf8);
void NoticeB5(const std::string& Big5);
// The rising notice in yellow: items gained.
void GainNotice(const std::string& Big5);
void Box(const char* Utf8, uint32_t Ms);
void BoxB5(const std::string& Big5, uint32_t Ms);
void Confirm(const std::string& Big5, std::function<void()> Ok, std::function<void()> Cancel);
void ChatLine(const std::string& Big5, int Channel = 0);
void PickUpSound();
std::string B5Text(const char* Utf8);
// Replaces the first %s with Big5 and the first %d with a number.
std::string Format(const char* Utf8, const std::string& S);
std::string FormatNumber(const char* Utf8, int64_t N);
// Both at once: the text is converted before the Big5 name goes in, so the name is never converted
// a second time.
std::string FormatNumberName(const char* Utf8, int64_t N, const std::string& Big5);
// The item table's name, empty for an unknown item.
std::string ItemName(uint16_t ItemId);

}  // namespace item_talk
