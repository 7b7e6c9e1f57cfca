// Starts the client on the sample program folder through the real window (SDL), grabs what the X
// server shows while the agreement is up, clicks its accept button with synthetic mouse input and
// grabs again. Meant to run under Xvfb (see screenshot.sh); writes the two frames as PNG and says
// whether the server-list download started.
// Usage: agree_screenshot <sample folder> <shown.png> <accepted.png>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "GlyphCheck.h"
#include "ScreenHarness.h"
#include "platform/Platform.h"
#include "shell/ConfigManage.h"
#include "shell/Form1.h"
#include "shell/GameFormTable.h"
#include "shell/ft_Agree.h"
#include "text/PngWriter.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: agree_screenshot <sample folder> <shown.png> <accepted.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "agree_screenshot", argv[1]);
  if (!platform) return 1;
  bool downloadStarted = false, glyphsCut = false;
  std::vector<uint16_t> shown, accepted;
  {
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    // Without the server list's own download wired, the seam only records that it was reached.
    if (!GameFormSeams.StartServerListDownload)
      GameFormSeams.StartServerListDownload = [&] { downloadStarted = true; };
    screens::RunTicks(form, *platform, 1500);
    if (!ft_Agree || !ft_Agree->Visible) {
      std::cerr << "agree_screenshot: the agreement is not shown\n";
      return 1;
    }
    shown = x.Grab(kW, kH);
    // The title and the first line of the agreement keep every row of their glyphs.
    std::vector<screens::DrawnLabel> labels;
    for (const TSe_Memo* memo : {ft_Agree->TitleMemo, ft_Agree->BodyMemo}) {
      if (memo->Lines.empty()) continue;
      const TPoint at = memo->GetAbsolutePos();
      labels.push_back({at.X, at.Y, memo->FontSize == 0 ? 12 : 16, memo->Lines[0], memo->TextColor});
    }
    if (!screens::LabelsKeepTheirRows(shown, kW, kH, argv[1], labels)) glyphsCut = true;
    const TPoint at = ft_Agree->AcceptButton->GetAbsolutePos();
    const int cx = at.X + ft_Agree->AcceptButton->Width / 2, cy = at.Y + ft_Agree->AcceptButton->Height / 2;
    screens::Mouse(form, platform::EventKind::MouseMove, cx, cy);
    screens::RunTicks(form, *platform, 100);
    screens::Mouse(form, platform::EventKind::MouseDown, cx, cy);
    screens::RunTicks(form, *platform, 100);
    screens::Mouse(form, platform::EventKind::MouseUp, cx, cy);
    screens::RunTicks(form, *platform, 1500);
    accepted = x.Grab(kW, kH);
    std::cout << "agreement " << (ft_Agree->Visible ? "still shown" : "accepted") << ", ReadAgree "
              << (ConfigManage ? ConfigManage->ReadAgree : -1) << "\n";
    form.Close();
  }
  if (downloadStarted) std::cout << "server-list download started\n";
  if (!fixture::WritePng565(argv[2], shown.data(), kW, kH) ||
      !fixture::WritePng565(argv[3], accepted.data(), kW, kH))
    return 1;
  std::cout << argv[2] << " and " << argv[3] << " written\n";
  return glyphsCut ? 1 : 0;
}
