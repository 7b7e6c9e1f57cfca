#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/SeamCall.h"

// What the chat input bar and the emote window ask of windows that are not built yet. Each is
// empty until its owner wires it; an empty seam answers as the fresh owner would (the chat log:
// display mode 0, may speak, no mute or flood block, empty friend and black lists).
namespace chat_seams {

// The chat log, the chat rooms, the friend list and the black list.
struct ChatLog {
  std::function<uint8_t()> DisplayMode;  // 0..2 on the main screen, 3 in the side window
  std::function<void()> CycleDisplayMode;
  std::function<void()> ToggleSystemLog;
  // The chat-restriction state: may speak, muted, flood block.
  std::function<bool()> MaySpeak;
  std::function<bool()> Muted;
  std::function<bool()> FloodBlock;
  // Chat rooms: the player sits in one; open its window, else the room list.
  std::function<bool()> InChatRoom;
  std::function<void()> OpenChatRoomWindow;
  std::function<void()> ShowChatRoomList;
  // The friend list's id for a name (0 none) and the black list.
  std::function<int32_t(const std::string& Name)> FriendIdByName;
  std::function<bool(int32_t Id)> BlacklistedId;
  std::function<bool(const std::string& Name)> BlacklistedName;
};

// The army and the camp of the local player.
struct Army {
  std::function<bool()> HasArmy;
  std::function<bool()> HasCamp;
};

// The system bar's attention flag of its chat-window button (button 7).
struct SystemBar {
  std::function<void()> ClearEmoteAttention;
};

// The hot-key bar as a drop target of emotes and actions: true when Element is one of its slots
// and took the tag.
struct HotKeyBar {
  std::function<bool(const void* Element, int32_t Tag)> DropEmote;
  std::function<bool(const void* Element, int32_t Tag)> DropAction;
};

inline ChatLog ChatLogHooks;
inline Army ArmyHooks;
inline SystemBar SystemBarHooks;
inline HotKeyBar HotKeyBarHooks;

// Runs a seam: Fallback when it is empty.
using seam_call::Ask;
using seam_call::Run;

}  // namespace chat_seams
