// Starts the client on the sample program folder through the real window (SDL), hands it the game
// server's two warnings (15/38, 23/124) through the dispatcher, queues an announcement, opens a
// pop-up menu beside a star row and a value bar, shows the skin chooser and grabs what the X server
// shows; then chooses the second skin with synthetic mouse input and grabs again. Meant to run
// under Xvfb (see screenshot.sh).
// Usage: periphery_screenshot <sample folder> <default.png> <second-skin.png>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ScreenHarness.h"
#include "net/FConnect.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "text/PngWriter.h"
#include "widgets/CL_StarLight.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/LH_Prompt.h"
#include "widgets/MR_ExpPanel.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_SkinSelectForm.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

// A plain window holding a star row and a value bar.
struct Showcase {
  Showcase() {
    window.SetupPicture("panel10", 640, 430, 240, 110, true, 0, 0, 50, 50);
    window.SetMargins(7, 7, 7, 7);
    stars = new TCL_StarLight(&window);
    stars->SetupPicture("", 20, 30, 170, 20, false);
    stars->TargetLevel = 7;
    bar = new TMR_ExpPanel(&window);
    bar->SetupPicture("panel10", 20, 60, 200, 30, true, 0, 0, 50, 50);
    bar->SetMargins(7, 7, 7, 7);
    bar->BackdropOn = true;
    bar->Value = 1350;
    bar->MaxValue = 2000;
    bar->LabelX = 110;
    bar->LabelY = 7;
    bar->TextColor = 0x00FFFFFF;
  }
  TSe_Form window;
  TCL_StarLight* stars = nullptr;
  TMR_ExpPanel* bar = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: periphery_screenshot <sample folder> <default.png> <second-skin.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "periphery_screenshot", argv[1]);
  if (!platform) return 1;
  std::vector<uint16_t> first, second;
  {
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    screens::RunTicks(form, *platform, 500);
    if (!PromptWindow || !MarqueeStrip || !SkinChooser || !FConnect) {
      std::cerr << "periphery_screenshot: the periphery windows were not built\n";
      return 1;
    }
    // The server's warnings, through the dispatcher: the second waits behind the first.
    FConnect->RevMsg(23, std::string(1, '\x7C'));
    FConnect->RevMsg(15, std::string(1, '\x26'));
    QueueAnnouncement(*MarqueeStrip, 1, B5("系統公告：今晚八點起於洛陽城舉行攻城戰，請各軍團準時集合！"));

    Showcase showcase;
    showcase.window.Visible = true;
    Se_UIHandler->AddWindow(&showcase.window);
    TSe_PopUpMenu menu;
    menu.SetupPicture("panel10", 430, 470, 120, 0, true, 0, 0, 50, 50);
    menu.SetMargins(7, 7, 7, 7);
    menu.PixelHit = false;
    menu.SetListBounds(8, 8, 104, 0);
    for (const char* item : {"密語", "加為好友", "邀請組隊", "查看裝備"}) menu.AddItem(B5(item), nullptr);
    Se_UIHandler->AddWindow(&menu);
    SkinChooser->Show();
    menu.Show();
    const TPoint items = menu.ItemList->GetAbsolutePos();
    screens::Mouse(form, platform::EventKind::MouseMove, items.X + 30, items.Y + 25);
    screens::RunTicks(form, *platform, 4000);  // the announcement has entered the strip
    first = x.Grab(kW, kH);
    std::cout << "menu " << (menu.Visible ? "open" : "closed") << ", hint window \""
              << (PromptWindow->Visible ? "shown" : "hidden") << "\" with " << PromptWindow->QueuedCount()
              << " waiting, strip " << (MarqueeStrip->Visible ? "shown" : "hidden") << "\n";

    // The second skin, chosen with the mouse.
    const TPoint names = SkinChooser->NameList->GetAbsolutePos();
    const int cx = names.X + 30, cy = names.Y + SkinChooser->NameList->RowHeight + 8;
    screens::Mouse(form, platform::EventKind::MouseMove, cx, cy);
    screens::RunTicks(form, *platform, 100);
    screens::Mouse(form, platform::EventKind::MouseDown, cx, cy);
    screens::RunTicks(form, *platform, 100);
    screens::Mouse(form, platform::EventKind::MouseUp, cx, cy);
    screens::RunTicks(form, *platform, 200);
    menu.CloseOnLeave = false;
    menu.Show();
    screens::RunTicks(form, *platform, 600);
    second = x.Grab(kW, kH);
    std::cout << "skin " << SkinChooser->CurrentSkin << " chosen\n";
    Se_UIHandler->RemoveWindow(&menu);
    Se_UIHandler->RemoveWindow(&showcase.window);
    form.Close();
  }
  if (!fixture::WritePng565(argv[2], first.data(), kW, kH) ||
      !fixture::WritePng565(argv[3], second.data(), kW, kH))
    return 1;
  std::cout << argv[2] << " and " << argv[3] << " written\n";
  return 0;
}
