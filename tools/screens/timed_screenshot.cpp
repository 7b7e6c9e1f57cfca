// Draws the sample folder's value bars, the action time bar half-way, a timed question counting down
// and the number quiz with two digits chosen through the real window (SDL, the streaming 5-6-5
// texture), grabs what the X server shows and writes it as PNG. Meant to run under Xvfb (see
// screenshot.sh). Usage: timed_screenshot <sample folder> <output.png>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "ScreenHarness.h"
#include "hud/CL_WainQA.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "text/PngWriter.h"
#include "widgets/CL_Font.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/EnergyBar.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

// Three value bars of the status panels: value and maximum, percent, and the quiz font beside them.
void DrawValueBars() {
  const struct {
    int64_t value, maximum;
    bool percent;
  } bars[] = {{0, 200, false}, {50, 200, true}, {2, 3, true}};
  int y = 20;
  for (const auto& b : bars) {
    TEnergyBar bar;
    bar.SetPictures("iconTimeBarB", "iconBarLifeMake");
    bar.X = 20;
    bar.Y = y;
    bar.FillOffsetX = 23;
    bar.FillOffsetY = 4;
    bar.Value = b.value;
    bar.Maximum = b.maximum;
    bar.PercentMode = b.percent;
    bar.ShowText = true;
    bar.Draw();
    y += 34;
  }
  StripFont->DrawNumber(400, 40, "12+3=45", 2, 15);
  StripFont->DrawNumber(400, 80, "1234567890", 4, 10);
  StripFont->DrawLetters(400, 120, "Round", 1, 10);
  StripFont->DrawLetters(620, 40, "START", 2, 10);
  StripFont->DrawNumber(620, 80, "888", 7, 20);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: timed_screenshot <sample folder> <output.png>\n";
    return 2;
  }
  const std::string root = std::string(argv[1]) + "/";
  screens::XScreen x;
  screens::BareWindow window;
  if (!x.Ok() || !window.Open("timed_screenshot", root, kW, kH, 0x2104)) return 1;
  std::vector<uint16_t>& backBuffer = window.BackBuffer;
  rSurface16& surface = window.Surface;
  platform::FakeClock clock;
  clock.SetTickCount(1000000);
  platform::InstallClock(&clock);
  CreateDrawFont(root).SetMainTarget(kW, kH, backBuffer.data());
  UITargets.Main = &surface;
  Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
  Se_UIHandler = std::make_unique<TSe_UIHandler>(*Se_HInputDevice);
  MouseInfo = std::make_unique<TMouseInfo>();
  StripFont = std::make_unique<TCL_Font>();

  TLH_TimeBar timeBar;
  TCL_TalkMsgForm question;
  TCL_WainQA quiz;
  for (TSe_Component* w : {static_cast<TSe_Component*>(&quiz), static_cast<TSe_Component*>(&question),
                           static_cast<TSe_Component*>(&timeBar)})
    Se_UIHandler->AddWindow(w);
  timeBar.Start(1, 2000);
  question.ShowTimed(B5("玩家甲 想要與你交易,是否同意?"), 30000, nullptr, nullptr, nullptr);
  quiz.RevQuestion(std::string("\x01\x07", 2));
  quiz.SetPosition(520, 180);
  clock.Advance(1200);
  quiz.ChooseDigit(3);
  quiz.ChooseDigit(4);

  Se_HInputDevice->ClearStopObject();
  Se_UIHandler->PreRenderAll();
  Se_UIHandler->RenderAll();
  question.SetPosition(40, 300);  // drawn once more where the quiz leaves room
  std::fill(backBuffer.begin(), backBuffer.end(), 0x2104);
  DrawValueBars();
  Se_HInputDevice->ClearStopObject();
  Se_UIHandler->PreRenderAll();
  Se_UIHandler->RenderAll();

  window.Show();
  const std::vector<uint16_t> shown = x.Grab(kW, kH);
  Se_UIHandler.reset();
  Se_HInputDevice.reset();
  StripFont.reset();
  Se_CachePicDB.reset();
  platform::InstallClock(nullptr);
  if (!fixture::WritePng565(argv[2], shown.data(), kW, kH)) return 1;
  std::cout << argv[2] << " written\n";
  return 0;
}
