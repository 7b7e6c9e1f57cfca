/*
 * Leads the local player across maps to a point on a target map and, if a tag was given, clicks
 * the map NPC there. StartNavigation checks that the player may move, has a depth-first search
 * turn the scene table into a list of maps with the door to take out of each, and stores it in
 * NavSteps. NavigationStep then advances that list one decision per call: drop a map already left,
 * walk to a door, or finish. StopNavigation clears the shared state on arrival or when the route
 * no longer fits the player's map.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"
#include "map/EventManage.h"
#include "runtime/Big5Text.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WindowKinds.h"

namespace cs = character_seams;
namespace ps = player_seams;

namespace {

using TStep = TPlayer::rNavStep;

constexpr size_t kMaxPathSteps = 50;
constexpr int kExitSlots = 100;
constexpr uint32_t kExitCountAt = 23;
constexpr uint32_t kFirstExitAt = 24;  // slot j at 24 + 15 j
constexpr uint32_t kExitSize = 15;
constexpr uint8_t kDoorLink = 1;
constexpr int32_t kArrivalReach = 20;

void Notice(const char* Utf8) {
  if (MsgFlash) MsgFlash->AddMessage(B5(Utf8), 16, 0xFFFFFF, 0);
}

// The depth-first search over the scene-link table that keeps the route with the fewest maps.
// A map is visited once; the first path to reach it fixes its place, and a later, shorter path
// improves the best route only by a shortcut onto it.
class TRouteSearch {
 public:
  explicit TRouteSearch(const TFSceneTable& Table) : table_(Table) {}

  // True only when Map is the target itself (the path then holds its one step).
  bool FindRoute(uint16_t Map, uint16_t Target) {
    // Record 0 means the table has no such map. It is a dead end, except when it is the target,
    // which needs no exits.
    const uint32_t record = table_.RecordIndex(Map);
    if (Map != Target && record == 0) return false;
    visited_.push_back(Map);
    if (std::none_of(path_.begin(), path_.end(), [Map](const TStep& s) { return s.MapNo == Map; }))
      path_.push_back(TStep{Map, 0, 0, 0});
    const uint8_t exits = record ? table_.Records.Byte(record, kExitCountAt) : 0;
    int used = 0;
    for (int j = 1; j <= kExitSlots && used <= exits && record != 0; ++j) {
      // Bounds the recursion: a path of 50 steps may still grow by one, and at 51 the look at
      // further exits ends.
      if (path_.size() > kMaxPathSteps) break;
      if (path_.back().MapNo == Target) continue;
      // The recursive call pops its own step before returning, so the back of path_ is this map
      // again and its door can be replaced for the next exit.
      path_.back().DoorNo = 0;
      const uint32_t at = kFirstExitAt + kExitSize * uint32_t(j);
      const uint8_t links = std::min<uint8_t>(table_.Records.Byte(record, at + 2), 5);
      if (links == 0) continue;
      uint8_t door = 0;
      for (uint8_t l = 0; l < links && door == 0; ++l)
        if (table_.Records.Byte(record, at + 5 + 2 * l) == kDoorLink)
          door = table_.Records.Byte(record, at + 6 + 2 * l);
      // A slot whose links name no door of this map ends the look at this map.
      if (door == 0) break;
      path_.back().DoorNo = door;
      ++used;
      const uint16_t next = table_.Records.Word(record, at);
      if (next == Target) {
        // Both sizes count the target. A path of 3 maps makes a route of 4 steps, which replaces a
        // best of 5 but not another of 4.
        if (best_.empty() || path_.size() + 1 < best_.size()) {
          best_ = path_;
          best_.push_back(TStep{Target, 0, 0, 0});
        }
      } else if (std::find(visited_.begin(), visited_.end(), next) != visited_.end()) {
        const auto known =
            std::find_if(best_.begin(), best_.end(), [next](const TStep& s) { return s.MapNo == next; });
        // With best A, B, C, D, T and a path A, E whose exit leads to D, D sits at index 3 and the
        // path has 2 steps, so the route becomes A, E, D, T.
        if (known != best_.end() && path_.size() < size_t(known - best_.begin())) {
          std::vector<TStep> shortcut = path_;
          shortcut.insert(shortcut.end(), known, best_.end());
          best_ = std::move(shortcut);
        }
      } else {
        FindRoute(next, Target);
      }
    }
    if (path_.back().MapNo == Target) return true;
    path_.pop_back();
    return false;
  }

  // After FindRoute returns true the answer is in path_. After false it is in best_, which is
  // empty when no route was found.
  std::vector<TStep> path_, best_;

 private:
  const TFSceneTable& table_;
  std::vector<uint16_t> visited_;
};

// The target moved into the instance the player is in when it names the instance's base map.
uint16_t InstanceTarget(uint16_t Scene, uint16_t MapNo, uint16_t SceneNo) {
  if (!FSceneSet) return Scene;
  const uint8_t kind = FSceneSet->SceneKind(Scene);
  if (kind < 2 || kind > 6 || FSceneSet->InstanceBase(SceneNo) != FSceneSet->InstanceBase(Scene))
    return Scene;
  // Keeps the player's own offset from the base scene: on map 1105 of scene 105, target scene 100
  // becomes map 1100.
  return static_cast<uint16_t>(Scene + (MapNo - SceneNo));
}

}  // namespace

bool TPlayer::CanMoveNow() {
  const auto refuse = [](const char* Utf8) {
    cs::Call(cs::HudHooks.MessageBox, B5(Utf8), 1500u);
    return false;
  };
  if (Gathering) return refuse("正在採集");
  // This window and the two checks at the end refuse without a message, unlike the other states.
  if (WindowKinds().Shown("TCL_WainQA")) return false;
  if (ItemStallOpen || GeneralStallOpen) return refuse("擺攤中不可以移動");
  if (BusyState) return refuse("正在挖寶藏");
  if (DialogBox && DialogBox->Visible && DialogBox->ModalShown) return false;
  return !WindowKinds().Shown("TCL_ChangeName");
}

void TPlayer::StartNavigation(uint16_t Scene, int32_t X, int32_t Y, uint16_t Tag) {
  if (ps::FrameHooks.RandomWalkOn && ps::FrameHooks.RandomWalkOn()) {
    Notice("請先將rur中的隨機行走功能取消，再啟動任務導航。");
    return;
  }
  // In a team the leader alone may start. A refusal here leaves a navigation already running as it
  // was.
  if (InFight || (TeamLeaderId != 0 && TeamLeaderId != Id) || !CanMoveNow()) return;
  NavSteps.clear();
  NavStepCount = 0;
  if (!FSceneTable) return;
  const uint16_t target = InstanceTarget(Scene, MapNo, SceneNumber);
  TRouteSearch search(*FSceneTable);
  if (search.FindRoute(MapNo, target)) {
    NavSteps = search.path_;
  } else if (!search.best_.empty()) {
    NavSteps = search.best_;
  } else {
    Notice("導航系統無法從目前地點引導您到達目的地!");
    return;
  }
  NavStepCount = static_cast<uint16_t>(NavSteps.size());
  // The last step has no door to take; it carries the destination point instead.
  NavSteps.back() = TStep{NavSteps.back().MapNo, 0, X, Y};
  Navigating = 1;
  NavNpcTag = Tag;
}

void TPlayer::StopNavigation() {
  if (!Navigating) return;
  Navigating = 0;
  NavByEvent = 0;
  NavSteps.clear();
  NavStepCount = 0;
  SetMoveLock(0);
}

void TPlayer::NavigationStep() {
  if (!Navigating || NavSteps.empty()) return;
  if (EventManage && (EventManage->EventRunning || EventManage->Blocked)) return;
  if (Gathering) {
    Notice("正在採集");
    return;
  }
  // Arrival on the next map is noticed by its number, which makes that map the front step.
  if (NavSteps.size() > 1 && NavSteps[1].MapNo == MapNo) {
    NavSteps.erase(NavSteps.begin());
    NavStepCount = static_cast<uint16_t>(NavSteps.size());
  }
  // Waits until the current walk is used up, so that a new walk order does not cut into it.
  if (!Idle || RouteIndex < RouteLength) return;
  const TStep step = NavSteps.front();
  // The player stands on a map that is neither the front step nor the one after it, so the route
  // no longer applies.
  if (step.MapNo != MapNo) return StopNavigation();
  if (NavSteps.size() == 1) {
    // Both axes must be within 20 of the point; being 5 off in X but 30 off in Y still walks on.
    if (std::abs(MapX - step.X) > kArrivalReach || std::abs(MapY - step.Y) > kArrivalReach)
      return WalkToMapPoint(step.X, step.Y);
    // The navigation is ended before the click, so that whatever the click opens finds no route
    // still running.
    const uint16_t tag = NavNpcTag;
    StopNavigation();
    NavNpcTag = 0;
    TMapNpc* npc = HumManage && tag >= 1 && tag <= THumManage::kMapNpcs ? HumManage->MapNpcs[tag] : nullptr;
    if (npc && (npc->HideMode == 0 || npc->HideMode == 2)) {
      HumManage->SetHoverPick(1800 + tag);
      cs::Call(cs::WorldHooks.ClickNpc, int32_t(tag));
      // No release follows this click: the player's next one must not be swallowed.
      if (EventManage) EventManage->NpcSelected = false;
    }
    return;
  }
  // A door number the map's door list does not hold ends the navigation.
  const TDoor* door = EventManage && step.DoorNo >= 1 && step.DoorNo <= EventManage->Block.DoorCount
                          ? EventManage->Block.Doors[step.DoorNo].get()
                          : nullptr;
  if (!door) return StopNavigation();
  // Aims at the middle of the door, whose size is scaled by 20: a Width of 3 gives a point 30 to
  // the right of Left.
  WalkToMapPoint(door->Left + door->Width * 20 / 2, door->Top + door->Height * 20 / 2);
}
