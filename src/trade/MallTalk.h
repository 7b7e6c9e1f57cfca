#pragma once
#include <cstdint>
#include <string>

// How the mall windows tell the player something: rising notices of size 16 or 24 (white), the
// self-closing message box and chat system lines. Texts are Big5.
namespace mall_talk {

void Notice(const std::string& Big5, uint8_t Size = 16);
void Box(const std::string& Big5, uint32_t Ms);
void ChatLine(const std::string& Big5);
// A purchase's notice: "購買 %s 成功" with the item's name, "購買成功" without one (size 24).
void BoughtNotice(const std::string& ItemName);
// The free carried slots and the slots a count of units needs (a stack byte of 0 counts as 1).
int FreeCarriedSlots();
int SlotsNeeded(int Units, uint8_t Quantity, uint16_t ItemId);
int32_t OfficialSilver();
int32_t FiveZhu();

}  // namespace mall_talk
