/*
 * Prepares and draws the screen shown while the game loads. PrepareLoadingScreen comes first: it
 * loads the pictures and picks the backdrop, animation and tip at random, keeping their indexes in
 * the form. DrawLoadingScreen then draws a frame from these on each due call, sizing the bar from
 * LoadStep and LoadStepCount, which the building of the windows moves on.
 */
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "shell/Form1.h"
#include "shell/SharedUtils.h"
#include "text/DrawFont.h"

namespace {

constexpr int kRailWidth = 650;
constexpr int kBarInset = 36;
constexpr int kBarWidth = 577;
constexpr int kBarHeight = 19;
constexpr uint32_t kDrawInterval = 100;  // ms between two loading frames

// The tips file is small; a larger one is damage and gives no tip line.
constexpr size_t kMaxTipsBytes = size_t{1} << 20;

std::vector<std::string> ReadLines(const std::string& path) {
  const platform::FileContents file = platform::ReadWholeFile(path, kMaxTipsBytes);
  if (file.Unreadable()) Memo1.Add("Tips file could not be read: " + path);
  return rtl::SplitLines(file.Text());
}

}  // namespace

void TForm1::PrepareLoadingScreen() {
  if (Se_CachePicDB) {
    TSe_CachePicDB& cache = *Se_CachePicDB;
    for (int i = 1; i <= 3; ++i) cache.LoadBmpFile("pic\\", "LogPic" + std::to_string(i));
    // Random(3) gives 0 to 2, so the 1 added selects LogPic1 to LogPic3.
    LoadBackPicture = cache.FindPicture("LogPic" + std::to_string(1 + rtl::Random(3)));
    const std::string animation = "Anim_load" + std::to_string(rtl::Random(7));
    cache.LoadBmpFile("pic\\", animation);
    LoadAnimPicture = cache.FindPicture(animation);
    LoadIconPicture = cache.FindPicture("icon_Loading");
    LoadBarPicture = cache.FindPicture("Bar_Loading");
    LoadRailPicture = cache.FindPicture("Rail_Loading");
  }
  LoadTips.clear();
  if (const auto path = platform::ResolveExisting(ProgramFolder(), "txt\\help\\Tips.txt"))
    LoadTips = ReadLines(*path);
  // An index of -1 means no tip, and DrawLoadingScreen then leaves the line out.
  LoadTipIndex = LoadTips.empty() ? -1 : rtl::Random(static_cast<int32_t>(LoadTips.size()));
}

void TForm1::DrawLoadingScreen() {
  const uint32_t now = platform::GetTickCount();
  // The unsigned difference stays right when the tick counter wraps past its maximum.
  if (now - LoadingScreenStamp < kDrawInterval) return;
  const int32_t count = LoadStepCount;
  int32_t step = LoadStep;
  if (step > count) {
    step = count;
    LoadStep = count;
  }
  const int w = ScreenWidth, h = ScreenHeight;
  const int rail = (w - kRailWidth) / 2;
  const int left = rail + kBarInset;
  // One equal share per step; full at the last step (and with no steps at all).
  const int end = step < count && count > 0 ? left + (kBarWidth / count) * step : left + kBarWidth;
  TSe_CachePicDB* cache = Se_CachePicDB.get();
  if (cache) {
    cache->StretchDraw(LoadBackPicture, TRect{0, 0, w, h}, TRect{0, 0, 1024, 768}, nullptr, 255);
    cache->Draw(LoadRailPicture, rail, h - 134, true);
    if (end > left) {
      cache->StretchDraw(LoadBarPicture, TRect{left, h - 114, end, h - 95},
                         TRect{0, 0, kBarWidth, kBarHeight}, nullptr, 255);
    }
    const int frameWidth = cache->PictureWidth(LoadAnimPicture);
    // The sheet is divided into four rows, of which k, running from 0 to 2, draws the first three.
    const int frameHeight = cache->PictureHeight(LoadAnimPicture) / 4;
    const int k = LoadAnimFrame % 3;
    cache->DrawPart(LoadAnimPicture, end - 50, h - frameHeight - 135,
                    TRect{0, k * frameHeight, frameWidth, k * frameHeight + frameHeight}, true);
  }
  LoadAnimFrame = LoadAnimFrame >= 6 ? 0 : LoadAnimFrame + 1;
  LoadingScreenStamp = now;
  if (cache) {
    // LoadAnimFrame has just moved on within 0 to 6, which gives rows 0, 1, 1, 2, 2, 3, 3, each 20
    // pixels high.
    const int row = (LoadAnimFrame + 1) / 2;
    cache->DrawPart(LoadIconPicture, w / 2 - 82, h - 60, TRect{0, 20 * row, 165, 20 * row + 20}, true);
  }
  if (LoadTipIndex >= 0 && LoadTipIndex < static_cast<int>(LoadTips.size()) && DrawFont) {
    const std::string text = B5("小提示：") + LoadTips[LoadTipIndex];
    // Centring counts 8 pixels per byte, so a two-byte Big5 character takes 16. A text of 40 bytes
    // is 320 pixels wide and starts at 352 on a screen of 1024.
    const int n = static_cast<int>(text.size());
    DrawFont->TextOut16((w - 8 * n) / 2, h - 30, text, 0x91E8F4, 0x1E2F40, 2, false);
  }
  PresentBackBuffer();
  FlipSurface();
}
