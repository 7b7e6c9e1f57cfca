/*
 * Paints the text, timer and goal panels of the mission log and works out how far each goal has
 * come. The goal panel needs its calls in order: Load fetches a step's goals and names,
 * UpdateProgress then stores the progress, and Paint draws what was stored without asking the
 * player again. Goals use indexes 1 to 3 throughout.
 */
#include "missions/MissionPanels.h"

#include <cmath>

#include "characters/Player.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"

namespace {

constexpr uint32_t kRed = 0x006666FF;
constexpr uint32_t kGreen = 0x0031FF7A;

}  // namespace

void TSM_ScrollPanel::Paint() {
  TSe_panel::Paint();
  if (Text.empty() || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 8, at.Y + 5, Text, TextColor, OutlineColor, 2, false);
}

std::string TSM_CounterPanel::Line() const {
  // Days become whole seconds, rounded so that a tiny floating-point shortfall does not cost a
  // second; the remainder drops full days. 1.0625 days is 91800 s, which leaves 5400 s, or 1 h 30
  // min 0 s.
  const int64_t seconds = std::llround(TimeLeft * 86400.0) % 86400;
  const char* format =
      CounterKind == 1 ? "計時時間   %d 時 %.2d 分 %.2d 秒" : "限制時間   %d 時 %.2d 分 %.2d 秒";
  return rtl::Format(B5(format), int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
}

void TSM_CounterPanel::Paint() {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 19, at.Y, Line(), TimeLeft != 0 ? 0x00F6F6F6 : 0x000000FF, 0x001E2F40, 2, false);
}

void TSM_RequirePanel::Clear() {
  Goals = {};
  GoalNames = {};
  GoalProgress = {};
  GoalDone = {};
  AllDone = false;
}

void TSM_RequirePanel::Load(uint16_t MissionId, uint8_t Step) {
  // Clearing first keeps progress and done marks of the previous step from showing under the new
  // goals.
  Clear();
  Goals = missions::StepGoals(MissionId, Step);
  for (size_t g = 1; g <= 3; ++g) {
    switch (Goals[g].Kind) {
      case 1:
        GoalNames[g] = missions::NpcName(Goals[g].Id);
        // Owning a general is a yes or no matter, so the target is set to 1 to match the 0 or 1
        // from MissionGoalProgress.
        Goals[g].Count = 1;
        break;
      case 2:
        GoalNames[g] = missions::NpcName(Goals[g].Id);
        break;
      case 3:
        GoalNames[g] = missions::ItemName(Goals[g].Id);
        break;
      default:
        break;
    }
  }
}

int32_t MissionGoalProgress(uint16_t MissionId, size_t Goal, const missions::TGoal& G) {
  if (!Player) return 0;
  switch (G.Kind) {
    case 1:
      return Player->FindGeneralById(G.Id) != 0 ? 1 : 0;
    case 2: {
      const int slot = Player->FindQuestSlot(MissionId);
      return slot ? TPlayer::GoalCounter(Player->QuestSlots[size_t(slot)], int(Goal)) : 0;
    }
    case 3:
      // The range is checked before the cast, which would otherwise fold a larger id onto another
      // item.
      return G.Id > 0 && G.Id <= 65535 ? Player->CarriedCount(uint16_t(G.Id)) : 0;
    default:
      return -1;
  }
}

void TSM_RequirePanel::UpdateProgress(uint16_t MissionId) {
  // Starts true and is lowered by each unmet goal. Goals reporting -1 are skipped and do not hold
  // it back.
  AllDone = true;
  for (size_t g = 1; g <= 3; ++g) {
    const int32_t progress = MissionGoalProgress(MissionId, g, Goals[g]);
    if (progress < 0) continue;
    GoalProgress[g] = uint16_t(progress);
    GoalDone[g] = progress >= Goals[g].Count;
    AllDone = AllDone && GoalDone[g];
  }
}

void TSM_RequirePanel::Paint() {
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  int32_t row = 0;
  // The row advances only for goals that are drawn, so goals 1 and 3 alone sit at -8 and 10 with
  // no gap between them.
  for (size_t g = 1; g <= 3 && row < std::min(3, VisibleRows); ++g) {
    if (Goals[g].Kind == 0) continue;
    const uint32_t colour = GoalProgress[g] < Goals[g].Count ? kRed : kGreen;
    const int32_t y = at.Y - 8 + 18 * row;
    DrawFont->TextOut16(at.X, y, GoalNames[g], colour, 0, 1, false);
    DrawFont->TextOut16(at.X + 128, y, rtl::Format("%3d / %-3d ", int(GoalProgress[g]), int(Goals[g].Count)),
                        colour, 0, 1, false);
    ++row;
  }
}
