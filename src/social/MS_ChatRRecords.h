#pragma once
#include <array>
#include <cstdint>
#include <string>

// One chat-room member; Id 0 is an empty slot.
struct rChatRPlayer {
  int32_t Id = 0;
  std::string Name;
};

// One chat room: a room-list entry (Locked, Category, Created, Creator) or the room the player is
// in (TopSlot, Members, OwnerId). A list entry of 0 members is a free entry.
struct rChatR {
  static constexpr int32_t kMaxMembers = 30;
  std::string Name;
  int32_t RoomNumber = 0;
  int32_t MemberCount = 0;
  int32_t TopSlot = 0;
  std::array<rChatRPlayer, kMaxMembers + 1> Members{};  // slots 1..30
  std::string Spare;
  uint8_t Locked = 0;
  int32_t Category = 0;
  double Created = 0;
  int32_t OwnerId = 0;
  std::string Creator;
};

inline constexpr int32_t kChatRoomCategories = 8;

// The Big5 name of category 1..8; empty for any other number.
const std::string& ChatRoomCategoryName(int32_t Category);
