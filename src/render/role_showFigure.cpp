/*
 * Draws one layer of a figure from the requested action to the reported hover. The action is first
 * mapped to a row of the set, then the figure steps its frame and the frame header is loaded.
 * DrawFrame takes its position, mirror flag and pick index from the figure itself, so DrawFigure
 * changes them around the call and puts them back afterwards. The two DrawPhase calls bracket that
 * work and must stay paired. A hit is passed on through whichever hover callback is set.
 */
#include "platform/Clock.h"
#include "render/role_show.h"

namespace {

bool OneOf(int v, std::initializer_list<int> values) {
  for (int x : values)
    if (v == x) return true;
  return false;
}

// Figures of the "001" set whose actions map onto a few rows of their own.
int OverriddenAction(int32_t id, int action, int code) {
  // Listed codes use the row after their own number and other codes fall to row 17: for 1756, code
  // 30 gives 31 and code 5 gives 17.
  switch (id) {
    case 1756:
      return OneOf(code, {26, 28, 30, 34, 42, 44}) ? code + 1 : 17;
    case 2311:
      return OneOf(code, {16, 26, 28, 30, 32, 34, 42, 44}) ? code + 1 : 17;
    case 2478:
    case 2480:
    case 2481:
    case 2482:
      return code == 0 ? action : 17;
    case 2539:
    case 2540:
      return OneOf(code, {26, 28, 30, 34, 42}) ? code + 1 : 17;
    default:
      return action;
  }
}

struct Shift {
  int32_t X = 0, Y = 0;
};

// Screen pixels, Y downwards. The first group applies everywhere, the second only in a fight.
Shift FixedOffset(int32_t id, bool inFight) {
  switch (id) {
    case 1756:
      return {123, 367};
    case 2311:
      return {25, 180};
    case 2539:
    case 2540:
      return {117, 330};
    default:
      break;
  }
  if (!inFight) return {};
  switch (id) {
    case 2478:
      return {-40, 80};
    case 2480:
      return {-60, 120};
    case 2481:
      return {-120, 60};
    case 2482:
      return {-180, 90};
    default:
      return {};
  }
}

// States 4 and 5 show the figure once the counter reaches 20 or 3; states 6 and 7 show it only
// when forced.
bool Visible(const TSpriteFigure& f) {
  switch (f.AppearanceState) {
    case 4:
      return f.AppearanceCounter >= 20 || f.AppearanceForced;
    case 5:
      return f.AppearanceCounter >= 3 || f.AppearanceForced;
    case 6:
    case 7:
      return f.AppearanceForced;
    default:
      return true;
  }
}

constexpr uint16_t kReflectingScene = 59841;

}  // namespace

bool Trole_show::DrawFigure(int32_t Id, int Action, uint8_t& FrameCountOut, uint8_t& FrameVar,
                            TSpriteFigure& Figure, uint8_t ForceFrame, int Mode, uint8_t Alpha,
                            uint32_t Colour, int Layer) {
  // The figure's palette memo for this set is read after the frame is found: fetch it meanwhile.
  const rFigurePaletteMemo* memo =
      &Figure.PaletteMemo[static_cast<uint32_t>(kind_) % Figure.PaletteMemo.size()];
  __builtin_prefetch(memo);
  __builtin_prefetch(reinterpret_cast<const char*>(memo) + sizeof *memo - 1);
  const uint32_t now = platform::GetTickCount();
  list_.Sweep(now);
  const figure_services::WorldState world = figure_services::CurrentWorld();
  int action = Action;
  if (kind_ == 1) action = OverriddenAction(Id, action, Figure.ActionCode);
  const bool posing = Figure.ActionCode == 59 && (Figure.Kind == 1 || Figure.Kind == 2);
  // Pose 20 gives row 7; a Pose below 13 turns negative and is rejected by the check below.
  if (posing) action = int(Figure.Pose) - 13;
  // One index look-up serves the action count, the frame count and the frame header.
  const rJmpInfo* info = list_.InfoOf(Id);
  // Info[79] holds the number of actions. Leaving here comes before DrawPhase(true), so no closing
  // call is owed.
  if (info == nullptr || action < 0 || action >= info->Info[79]) return false;

  // Entries 0 to 78 are the frame counts; a higher action must not read the action count as one.
  FrameCountOut = action <= 78 ? info->Info[action] : 0;
  bool loaded = false;
  if (FrameCountOut != 0) {
    const uint8_t frame = Figure.StepFrame(FrameVar, ForceFrame);
    loaded = LoadFrameHeader(Id, info, frame, action, now);
  }

  // BodyHeight is only raised here, so a lower frame does not make the figure shrink.
  if (loaded && kind_ != 3 && Layer != 6 && Figure.BodyHeight < Height) {
    const bool raise =
        world.InFight ? Figure.ActionCode == 16 && Figure.FightState == 255 && !(action >= 18 && action <= 25)
                      : Figure.Kind != 6 || Figure.BodyHeight == 0;
    if (raise) Figure.BodyHeight = static_cast<uint16_t>(Height);
  }

  Figure.DrawPhase(true);
  if (Figure.ExtraOffsetFlags[0] != 0 && Figure.ExtraOffsetFlags[1] != 0) {
    Figure.ScreenX += Figure.ExtraOffsetX;
    Figure.ScreenY -= Figure.ExtraOffsetY;
  }
  int32_t lift = 0;
  // On LocalMapKind 0 the mount's height is halved.
  if (Figure.Riding != 0 && Figure.Dismounted == 0 && Figure.PickIndex != -2 && Figure.HasMount)
    lift += world.LocalMapKind == 0 ? Figure.MountHeight / 2 : Figure.MountHeight;
  if (posing) lift += 40;
  const Shift fixed = kind_ == 1 ? FixedOffset(Id, world.InFight) : Shift{};
  Figure.ScreenX += fixed.X;
  Figure.ScreenY += fixed.Y - lift;

  bool result = false;
  if (Visible(Figure) && FrameCountOut != 0) {
    result = DrawFrame(Id, Figure, Mode, Alpha, Colour);
    // The reflection is a second, mirrored draw one body height lower. Pick index -2 keeps the
    // highlight off it, and its return value is dropped, so it cannot count as a hit.
    if (world.LocalScene == kReflectingScene && !world.InFight) {
      const int32_t y = Figure.ScreenY, pick = Figure.PickIndex;
      Figure.Mirror = true;
      Figure.ScreenY += Figure.BodyHeight;
      Figure.PickIndex = -2;
      DrawFrame(Id, Figure, 2, 128, Colour);
      Figure.Mirror = false;
      Figure.ScreenY = y;
      Figure.PickIndex = pick;
    }
  }

  // Takes back exactly what was added, so fixed and lift must not change in between.
  Figure.ScreenX -= fixed.X;
  Figure.ScreenY -= fixed.Y - lift;
  Figure.DrawPhase(false);

  if (result) {
    if (world.InFight) {
      if (figure_services::SetHoverFighter) figure_services::SetHoverFighter(Figure.PickIndex);
    } else if (figure_services::SetHoverPick) {
      figure_services::SetHoverPick(Figure.PickIndex);
    }
  }
  Figure.GroupHoverMark = GroupHovered ? 1 : 0;
  return result;
}
