/*
 * Signals the map event engine by setting flags on EventManage, and does nothing while there is no
 * engine.
 */
#include "trade/NpcServiceTalk.h"

#include "map/EventManage.h"

namespace npc_service_talk {

namespace {
constexpr uint8_t kShopClosed = 40;
}

void EndShopTalk() {
  if (!EventManage) return;
  EventManage->ChoiceAnswer = kShopClosed;
  EventManage->ServiceOpen = false;
}

void EndConversation() {
  if (EventManage) EventManage->EndRequest = true;
}

}  // namespace npc_service_talk
