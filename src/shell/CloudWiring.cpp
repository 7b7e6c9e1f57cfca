/*
 * Installs one function in both the reply seam and the character seam, so either caller lays out
 * the clouds of the current map the same way.
 */
#include "shell/CloudWiring.h"

#include "characters/CharacterSeams.h"
#include "map/Map.h"
#include "map/Se_CloudManage.h"
#include "net/ReplySeams.h"

namespace {

constexpr uint8_t kDriftDownRight = 32;
constexpr int32_t kMaxCloudSpeed = 3;

void LayOutForCurrentMap() {
  // Either caller may come before the clouds or the map exist; the call is then simply dropped.
  if (!Se_CloudManage || !Map) return;
  Se_CloudManage->LayoutClouds(*Map);
  Se_CloudManage->SetDirection(kDriftDownRight);
  Se_CloudManage->RandomizeSpeeds(kMaxCloudSpeed);
}

}  // namespace

void WireClouds() {
  reply_seams::Map.LayoutClouds = LayOutForCurrentMap;
  character_seams::RecordHooks.LayOutClouds = LayOutForCurrentMap;
}
