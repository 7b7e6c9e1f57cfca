#pragma once
#include <cstdint>

// How the NPC service windows hand the conversation back to the map event engine when they close.
namespace npc_service_talk {

// The shops: the engine's answer becomes 40 and its service window counts as closed.
void EndShopTalk();
// The sell, inn and rest windows, and the life-skill windows: the next frame ends the event.
void EndConversation();

}  // namespace npc_service_talk
