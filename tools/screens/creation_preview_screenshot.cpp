// Character creation's preview figure, drawn and dyed: starts the client on a sample program folder
// through the real window, lets the server's 1/3 open character creation, grabs the screen, then
// steps the skin's red and the hair's blue, grabbing after each. Checks that the preview draws a
// figure (its rectangle is not one colour) and that each colour step changed it (the dye reaches
// the drawing), then writes the dyed screen. Meant to run under Xvfb (see creation-preview.sh).
// Usage: creation_preview_screenshot <sample folder> <out.png>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "login/LH_NewRole.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "shell/Form1.h"
#include "widgets/LH_RoleImage.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

// The preview's pixels, row by row.
std::vector<uint16_t> PreviewPixels(const std::vector<uint16_t>& screen, const TLH_RoleImage& preview) {
  const TPoint at = preview.GetAbsolutePos();
  std::vector<uint16_t> out;
  for (int y = at.Y; y < at.Y + preview.Height && y < kH; ++y)
    for (int x = at.X; x < at.X + preview.Width && x < kW; ++x)
      if (x >= 0 && y >= 0) out.push_back(screen[size_t(y) * kW + size_t(x)]);
  return out;
}

bool Check(bool ok, const std::string& what) {
  std::cout << what << ": " << (ok ? "yes" : "NO") << "\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: creation_preview_screenshot <sample folder> <out.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "creation_preview_screenshot", argv[1]);
  if (!platform) return 1;
  bool ok = true;
  {
    TForm1 form(*platform);
    form.FormCreate();
    while (LoadingActive.load(std::memory_order_acquire)) screens::RunTicks(form, *platform, 20);
    form.WaitForLoadingThread();
    screens::RunTicks(form, *platform, 500);
    if (!FConnect || !LH_NewRole || !LH_NewRole->Preview) {
      std::cerr << "creation_preview_screenshot: no connection or creation window\n";
      return 1;
    }
    FConnect->RevMsg(1, std::string("\x03", 1));  // an account without a character
    screens::RunTicks(form, *platform, 1500);
    const TLH_RoleImage& preview = *LH_NewRole->Preview;
    const std::vector<uint16_t> plain = PreviewPixels(x.Grab(kW, kH), preview);
    const std::set<uint16_t> colours(plain.begin(), plain.end());
    ok &= Check(colours.size() > 8,
                "the preview draws a figure (" + std::to_string(colours.size()) + " colours)");

    // Redder skin, then bluer hair: each step must show on the figure.
    LH_NewRole->ChooseColourPart(1);
    for (int i = 0; i < 3; ++i) LH_NewRole->StepColour(0, true);
    screens::RunTicks(form, *platform, 300);
    const std::vector<uint16_t> skin = PreviewPixels(x.Grab(kW, kH), preview);
    ok &= Check(skin != plain, "a step of the skin's red dyes it");
    LH_NewRole->ChooseColourPart(2);
    for (int i = 0; i < 4; ++i) LH_NewRole->StepColour(2, true);
    screens::RunTicks(form, *platform, 300);
    const std::vector<uint16_t> shot = x.Grab(kW, kH);
    ok &= Check(PreviewPixels(shot, preview) != skin, "a step of the hair's blue dyes it");
    ok = screens::Save(argv[2], shot, kW, kH) && ok;
    form.Close();
  }
  return ok ? 0 : 1;
}
