#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class THuman;

// What the world-player table and its notices reach in subsystems built elsewhere: chat, the
// fight field, the party room, item colours and the dye digits, sounds and scene effects. An empty
// hook behaves as if that part did not exist.
namespace character_seams {

struct WorldPlayers {
  // A chat line and a line of the system message window, both by channel (0: a system notice;
  // 10: the bare text; 21: in the colour of the all channel).
  std::function<void(int32_t SpeakerId, const std::string& Text, uint8_t Channel)> AddChatLine;
  std::function<void(const std::string& Text, uint8_t Channel)> SystemLine;
  std::function<void(const std::string& File)> PlaySound;
  // The fighter standing for a player id while the local player fights (the local player's own
  // is fighter 0); null otherwise.
  std::function<THuman*(int32_t Id)> FindFighter;
  std::function<void(int32_t Id)> RefreshPartyMember;
  std::function<void(THuman& Figure)> RecalcDyeDigits;
  // One 32-bit colour code into dye group Group (1..5) of 45 digits, for an equipment slot kind.
  std::function<void(uint8_t* Digits, uint32_t Code, int SlotKind, int Group)> UnpackDyeCode;
  // The item's colour code of group Group (1..5) for body set 1 or 2.
  std::function<uint32_t(uint16_t Item, uint8_t Set, int Group)> ItemColourCode;
  std::function<std::string(uint16_t Item)> ItemName;
  // The attribute-name table: empty for an attribute without a name.
  std::function<std::string(int Code)> AttrName;
  // The local player's stats recomputed, and the notice of what a worn change did to them.
  std::function<void()> RecalcOwnStats;
  std::function<void(uint16_t Item, int Mode)> ShowEquipStatChanges;
  std::function<void()> RefreshEquipWindow;
  std::function<void(std::string_view Payload)> ShowExpCouponNotice;  // 23/57 number 8, whole
  std::function<void(int Kind)> StartCelebration;
  std::function<void()> ClearCountdown;
  std::function<void(THuman& Figure, int32_t Effect, int32_t X, int32_t Y, double Scale)> StartEffectPicture;
  std::function<void()> RefreshDailyCounts;
  // Every friend-list record of the player takes the new level.
  std::function<void(int32_t PlayerId, uint16_t Level)> FriendLevel;
  // The map window's army-member marker of a player shown on the army battle's scene.
  std::function<void(THuman& Figure)> AddArmyMember;
  std::function<void(int32_t PlayerId)> RemoveArmyMember;
};

inline WorldPlayers WorldPlayerHooks;

}  // namespace character_seams
