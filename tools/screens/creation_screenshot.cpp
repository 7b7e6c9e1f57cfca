// Starts the client on a sample program folder through the real window, lets the server's 1/3 open
// character creation, makes a few choices with synthetic clicks and typing, grabs the window, then
// lets the server accept the name (1/4) and grabs the password form that follows; then a help page
// with an inline picture, the legal-name request's help page and the legal-name form that follows
// it. Meant to run under Xvfb (see creation.sh).
// Usage: creation_screenshot <sample folder> <output folder>
#include <iostream>
#include <string>

#include "GlyphCheck.h"
#include "ScreenHarness.h"
#include "login/LH_NewRole.h"
#include "login/LH_PassWordForm.h"
#include "login/Se_Undeviating.h"
#include "missions/SM_OnLineTip.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "shell/Form1.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: creation_screenshot <sample folder> <output folder>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "creation_screenshot", argv[1]);
  if (!platform) return 1;
  const std::string out = std::string(argv[2]) + "/";
  bool ok = true;
  {
    TForm1 form(*platform);
    form.FormCreate();
    while (LoadingActive.load(std::memory_order_acquire)) screens::RunTicks(form, *platform, 20);
    form.WaitForLoadingThread();
    screens::RunTicks(form, *platform, 500);
    if (!FConnect || !LH_NewRole) {
      std::cerr << "creation_screenshot: no connection or creation window\n";
      return 1;
    }
    FConnect->RevMsg(1, std::string("\x03", 1));  // an account without a character
    screens::RunTicks(form, *platform, 1500);
    const int left = LH_NewRole->X, top = LH_NewRole->Y;
    const auto click = [&](int cx, int cy) { screens::Click(form, *platform, left + cx, top + cy); };
    click(62 + 39 * 2 + 16, 103 + 16);                    // fire
    click(200 + 7, 196 + 7);                              // female
    click(200 + 7, 219 + 7);                              // born in the south
    for (int i = 0; i < 3; ++i) click(579 + 7, 297 + 7);  // strength
    for (int i = 0; i < 2; ++i) click(680 + 7, 297 + 7);  // intelligence
    LH_NewRole->NameField->SetText("Hero");
    screens::Mouse(form, platform::EventKind::MouseMove, left + 20, top + 420);  // no hint over the window
    screens::RunTicks(form, *platform, 400);
    std::cout << "creation: element " << int(LH_NewRole->Choices.Element) << ", free points "
              << int(LH_NewRole->Choices.FreePoints) << "\n";
    const std::vector<uint16_t> creation = x.Grab(kW, kH);
    ok = screens::Save(out + "creation.png", creation, kW, kH) && ok;
    // The choice labels, white in the 12-pixel font at (134, row y - 2).
    const char* labels[4] = {"女性", "江南", "造型1", "髮型1"};
    std::vector<screens::DrawnLabel> drawn;
    for (int row = 0; row < 4; ++row)
      drawn.push_back({left + 134, top + 196 + 23 * row - 2, 12, B5(labels[row]), 0xFFFFFF});
    ok = screens::LabelsKeepTheirRows(creation, kW, kH, argv[1], drawn) && ok;

    LH_NewRole->Next();
    FConnect->RevMsg(1, std::string("\x04\x00", 2));  // the name is free
    screens::RunTicks(form, *platform, 1500);
    ok = ok && LH_PassWordForm && LH_PassWordForm->Visible;
    ok = screens::Save(out + "creation-password.png", x.Grab(kW, kH), kW, kH) && ok;

    // The server asks for the legal name: its help page comes first, the form when the help closes.
    LH_PassWordForm->Hide();
    if (!SM_OnLineTip || !event_seams::Windows.ShowUndeviatingHelp) {
      std::cerr << "creation_screenshot: no help window\n";
      return 1;
    }
    SM_OnLineTip->ShowHelpPage(2, 2, 2);  // a page with an inline picture
    screens::RunTicks(form, *platform, 300);
    ok = screens::Save(out + "creation-help-page.png", x.Grab(kW, kH), kW, kH) && ok;
    event_seams::Windows.ShowUndeviatingHelp();
    screens::RunTicks(form, *platform, 300);
    ok = ok && SM_OnLineTip->Visible;
    ok = screens::Save(out + "creation-legal-help.png", x.Grab(kW, kH), kW, kH) && ok;
    screens::Click(form, *platform, SM_OnLineTip->X + 200 + 36, SM_OnLineTip->Y + 343 + 12);  // close
    screens::RunTicks(form, *platform, 300);
    ok = ok && Se_Undeviating && Se_Undeviating->Visible;
    ok = screens::Save(out + "creation-legal-name.png", x.Grab(kW, kH), kW, kH) && ok;
    form.Close();
  }
  return ok ? 0 : 1;
}
