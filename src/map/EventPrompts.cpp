// The quest prompts: whether an event of an NPC could start now, shown as a light over its head.
#include <cstdlib>

#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "platform/Clock.h"
#include "runtime/ClientGlobals.h"

namespace es = event_engine_seams;

namespace {

constexpr uint32_t kPromptPaceMs = 1000;

}  // namespace

// Looks through the role's events for a condition group that is met in full and lights the prompt
// that group names. The early returns before lights(0) leave the present light and stamp as they
// are.
void TEventManage::EvaluatePrompt(int Slot) {
  if (Slot < 1 || Slot > TEventBlock::kSlots || !es::Figures.Npc || !es::Figures.Condition) return;
  const TRole* role = Block.Role(Slot);
  const es::TNpcView npc = es::Figures.Npc(Slot);
  if (!role || role->Events.empty() || !npc.Exists || !npc.ShowName) return;
  // Until FirstPassDone is set, distance does not count. After that the limit is five sixths of
  // the screen: 266 + 400 = 666 pixels across at a width of 800.
  if (FirstPassDone && es::Figures.Player) {
    const es::TPlayerView player = es::Figures.Player();
    const int32_t w = ScreenWidth, h = ScreenHeight;
    if (std::abs(npc.X - player.X) >= w / 3 + w / 2 || std::abs(npc.Y - player.Y) >= h / 3 + h / 2) return;
  }
  const uint32_t now = platform::GetTickCount();
  if (es::Figures.PromptTick && now - es::Figures.PromptTick(Slot) < kPromptPaceMs) return;
  const auto lights = [Slot](uint8_t kind) {
    if (es::Figures.SetPromptLights) es::Figures.SetPromptLights(Slot, kind);
  };
  // The 1-based place in role->Events of the first event with a group met in full, not the event's
  // number; 0 if there is none.
  uint8_t fulfilled = 0;
  const auto stamp = [Slot, &fulfilled] {
    if (es::Figures.StampPrompt) es::Figures.StampPrompt(Slot, fulfilled);
  };
  lights(0);
  for (size_t j = 1; j <= role->Events.size(); ++j) {
    const uint8_t number = role->Events[j - 1];
    const TEvent* event = number <= TEventBlock::kSlots ? Block.Events[number].get() : nullptr;
    if (!event) continue;
    const auto& conditions = event->Conditions;
    const int count = static_cast<int>(conditions.size());
    // n counts the tested conditions of the current group; skipTo is the first condition after a
    // failed group.
    int n = 0, skipTo = 0;
    for (int k = 1; k <= count; ++k) {
      if (k < skipTo) continue;
      ++n;
      const TCondition& c = conditions[size_t(k - 1)];
      const uint8_t outcome = es::Figures.Condition(c);
      // An error ends the whole evaluation, while kConditionEndsEvent ends just this event and the
      // next one is tried.
      if (outcome == es::kConditionError) return stamp();
      if (outcome == es::kConditionEndsEvent) break;
      // The group size is read on the condition the group head names (1-based in the event).
      const int head = c.GroupHead >= 1 && c.GroupHead <= count ? c.GroupHead : k;
      const int size = conditions[size_t(head - 1)].GroupSize;
      if (outcome != es::kConditionMet) {
        // Jumps past the rest of the group: in a group of 3 at conditions 1 to 3, failing at k 2
        // with n 2 gives 2 + 3 - 2 + 1 = 4.
        skipTo = k + size - n + 1;
        n = 0;
        continue;
      }
      if (n < size) continue;
      if (fulfilled == 0) fulfilled = static_cast<uint8_t>(j);
      // A met group without a prompt is remembered in fulfilled, but the search goes on, so the
      // light may come from a later event than the one stamped.
      if (c.PromptKind == 0) {
        n = 0;
        continue;
      }
      lights(c.PromptKind == 1 || c.PromptKind == 2 ? c.PromptKind : 0);
      return stamp();
    }
  }
  stamp();
}
