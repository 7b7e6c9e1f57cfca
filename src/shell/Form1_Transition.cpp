#include <algorithm>

#include "characters/Player.h"
#include "render/Blend16.h"
#include "render/CosTable.h"
#include "render/Pixel16.h"
#include "runtime/RunTime.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/MainInputHooks.h"
#include "shell/ResetToLogin.h"

// Fourteen screen transitions, one step per tick. Their distances are fixed for an 800 x 600
// screen; on a larger one the line kinds leave a band and the tile kinds a black margin.

namespace {

constexpr int kDarkenSteps = 15;
constexpr int kSlideSteps = 20;
constexpr int kDarkenLevelPerStep = 12;
// On this map the darkening kinds draw nothing (they still freeze and end as usual).
constexpr uint16_t kUndarkenedMap = 10993;

// Stands for any kind outside 1..14 while it waits for its first step.
constexpr uint8_t kUnknownKind = 255;

constexpr int kGridColumns = 20;
constexpr int kGridRows = 15;
constexpr int kTile = 40;
constexpr int kTilePixels = kTile * kTile;
constexpr int kTilePitch = kTile * 2;

bool CountsDown(uint8_t kind) {
  return kind == 2 || (kind >= 4 && kind <= 14 && kind % 2 == 0);
}

int LastStep(uint8_t kind) {
  return kind <= 2 ? kDarkenSteps : kSlideSteps;
}

// The eased distance of a step: the sine of step/20 of a quarter turn times step times factor.
double Eased(int step) {
  return Sin256(step * 64 / kSlideSteps);
}

int32_t RoundEven(double value) {
  return static_cast<int32_t>(rtl::Round(value));
}

}  // namespace

void TForm1::StartTransition(int Kind) {
  if (OnTransitionDone) {
    auto done = std::move(OnTransitionDone);
    OnTransitionDone = nullptr;
    done();
  }
  // A tile transition replaced before its end leaves its tiles to us.
  freeGridBuf();
  // Kind 0 would read as "none running" and never reach its first step.
  TransitionKind = Kind >= 1 && Kind <= 14 ? static_cast<uint8_t>(Kind) : kUnknownKind;
  StillShown = false;
  TransitionStep = 1;
  if (Kind == 2) TransitionStep = kDarkenSteps;
  if (Kind >= 4 && Kind <= 14 && Kind % 2 == 0) TransitionStep = kSlideSteps;
}

namespace {

// Runs and clears the completion action; it may start the next transition.
void RunDone(std::function<void()>& onDone) {
  if (!onDone) return;
  auto done = std::move(onDone);
  onDone = nullptr;
  done();
}

void DrawTile(const rSurface16& back, const uint16_t* tile, int32_t x, int32_t y, const TRect& src) {
  CopyRectClipped16(back.Width, back.Height, back.Pixels, tile, back.Pitch, kTilePitch, x, y, src);
}

}  // namespace

void TForm1::Transition() {
  const uint8_t kind = TransitionKind;
  if (kind < 1 || kind > 14 || !BackBuffer.Pixels) {
    // A kind nothing can draw ends at once, so its completion runs and map clicks are not blocked.
    TransitionKind = 0;
    TransitionStep = 0;
    RunDone(OnTransitionDone);
    return;
  }
  const rSurface16& back = BackBuffer;
  const int step = TransitionStep;
  const bool down = CountsDown(kind);
  const bool first = down ? step == LastStep(kind) : step == 1;

  if (kind <= 2) {
    const bool onUndarkenedMap = Player && Player->MapNo == kUndarkenedMap;
    if (!onUndarkenedMap) {
      const uint32_t argb = MakeARGB(static_cast<uint32_t>(step * kDarkenLevelPerStep), 0, 0, 0);
      BlendColorRect16(back.Width, back.Height, back.Pixels, back.Pitch, 0, 0, back.Width, back.Height, argb,
                       false);
    }
  } else {
    if (first) {
      if (kind <= 6) {
        CopyBufToStillBuf();
      } else {
        CopyBufToGridBuf();
        if (kind == 13 || kind == 14) GiveTileSpeeds(kind);
      }
      std::fill_n(back.Pixels, static_cast<size_t>(back.Width) * back.Height, uint16_t{0});
      StillShown = true;
    }
    DrawTransitionStep(kind, step);
  }

  const bool last = down ? step == 1 : step == LastStep(kind);
  if (!last) {
    TransitionStep = down ? step - 1 : step + 1;
    return;
  }
  switch (kind) {
    case 1:
      RunDone(OnTransitionDone);
      CopyBufToStillBuf();
      StillShown = true;
      TransitionKind = 0;
      TransitionStep = 0;
      break;
    case 2:
      StillShown = false;
      TransitionKind = 0;
      TransitionStep = 0;
      RunDone(OnTransitionDone);
      break;
    default:
      TransitionKind = 0;
      TransitionStep = 0;
      StillShown = false;
      freeGridBuf();
      RunDone(OnTransitionDone);
      break;
  }
}

void TForm1::DrawTransitionStep(uint8_t kind, int step) {
  const rSurface16& back = BackBuffer;
  const int32_t W = back.Width;
  const int32_t H = back.Height;
  const double s = Eased(step);
  const uint16_t* still = StillBuffer.data();
  const TRect whole{0, 0, W, H};

  if (kind == 3 || kind == 4) {
    const int32_t d = RoundEven(s * step * 15);
    // Closes onto a horizontal line; the rectangle never leaves the screen.
    const TRect dst{0, std::clamp(d, 0, H), W, std::clamp(H - d + 1, 0, H)};
    if (StillHolds(W, H)) StretchRect16(back.Pixels, still, back.Pitch, W * 2, dst, whole);
    return;
  }
  if (kind == 5 || kind == 6) {
    const double e = s * step * 20;
    const TRect dst{std::clamp(RoundEven(e), 0, W), 0, std::clamp(W - RoundEven(e + 1), 0, W), H};
    if (StillHolds(W, H)) StretchRect16(back.Pixels, still, back.Pitch, W * 2, dst, whole);
    return;
  }
  if (!GridAllocated()) return;
  const TRect tileRect{0, 0, kTile, kTile};
  for (int c = 0; c < kGridColumns; ++c) {
    for (int r = 0; r < kGridRows; ++r) {
      const int index = c * kGridRows + r;
      const uint16_t* tile = GridTiles.data() + static_cast<size_t>(index) * kTilePixels;
      const int32_t x = kTile * c;
      const int32_t y = kTile * r;
      switch (kind) {
        case 7:
        case 8:
          DrawTile(back, tile, x + step, y + step, TRect{step, step, 41 - step, 41 - step});
          break;
        case 9:
        case 10: {
          const int32_t dx = RoundEven(s * step * 40);
          const bool right = (r % 2 == 0) == (kind == 9);
          DrawTile(back, tile, right ? x + dx : x - dx, y, tileRect);
          break;
        }
        case 11:
        case 12: {
          const int32_t dy = RoundEven(s * (step - 1) * 30);
          const bool downward = (c % 2 == 0) == (kind == 11);
          DrawTile(back, tile, x, downward ? y + dy : y - dy, tileRect);
          break;
        }
        case 13:
          DrawTile(back, tile, x, y + (step - 1) * GridSpeeds[index], tileRect);
          break;
        case 14:
          DrawTile(back, tile, x, y - step * GridSpeeds[index], tileRect);
          break;
        default:
          break;
      }
    }
  }
}

void TForm1::GiveTileSpeeds(uint8_t kind) {
  // Column by column, row by row: the order the random numbers are drawn in.
  for (int c = 0; c < kGridColumns; ++c) {
    for (int r = 0; r < kGridRows; ++r) {
      const int32_t base = rtl::Random(4) * 10;
      GridSpeeds[c * kGridRows + r] = kind == 13 ? base + 30 - 2 * r : base + 2 * r;
    }
  }
}

void TForm1::WireTransitionHooks() {
  const auto start = [this](int kind) { StartTransition(kind); };
  if (FCtrl) FCtrl->Hooks.StartTransition = start;
  GameLink.Hooks.StartTransition = start;
  // The Print Screen key and Alt+P.
  MainInputHooks.TakeScreenshot = [this] { GetPicAndSave2(); };
  // Cleared without being called: the reset's world is not the one it was to finish.
  HandleResetStep(TResetStep::ClearTransitionDone, "TForm1", [this] { OnTransitionDone = nullptr; });
}
