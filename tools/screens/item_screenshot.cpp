// Starts the client on the sample program folder through the real window (SDL), opens a window of
// carried-slot icons filled from the folder's item table, drags a stack to an empty slot and
// Ctrl-drags one onto another with synthetic mouse input, moves the quantity dialog's caret one digit
// left and confirms with Enter, and grabs what the X server shows: the icons, the drag half-way and
// the dialog with its caret. Meant to run under
// Xvfb (see screenshot.sh). Exits with 1 when the move requests sent differ.
// Usage: item_screenshot <sample folder> <icons.png> <drag.png> <dialog.png>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "ScreenHarness.h"
#include "net/FConnect.h"
#include "platform/Platform.h"
#include "text/PngWriter.h"
#include "widgets/ItemScenario.h"
#include "widgets/Se_Editor.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

bool Expect(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
  for (const std::string& call : calls) std::cout << "  " << call << "\n";
  if (calls == expected) return true;
  std::cerr << "item_screenshot: expected " << (expected.empty() ? "no request" : expected.front()) << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: item_screenshot <sample folder> <icons.png> <drag.png> <dialog.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "item_screenshot", argv[1]);
  if (!platform) return 1;
  std::vector<uint16_t> icons, drag, dialog;
  bool ok = true;
  {
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    FCtrl->SetInWorld(true);
    std::vector<std::string> sent;
    SendGate = 1;
    FConnect->SendQueue = [&sent](const std::string& message) {
      if (!message.empty() && uint8_t(message[0]) == 23)
        sent.push_back(item_scenario::SentItemRequest(message));
    };
    item_scenario::FillSampleSlots(*Player);
    item_scenario::BagWindow bag;
    bag.Refill();
    item_scenario::Driver driver{form, [&](int frames) { screens::RunTicks(form, *platform, frames * 40); }};
    screens::RunTicks(form, *platform, 1000);
    icons = x.Grab(kW, kH);

    std::cout << "plain drag from slot 1 to slot 10:\n";
    driver.Drag(bag.CentreX(1), bag.CentreY(1), bag.CentreX(10), bag.CentreY(10), platform::ssLeft,
                [&] { drag = x.Grab(kW, kH); });
    ok = Expect(sent, {"10 1 10 10"}) && ok;

    bag.Refill();
    sent.clear();
    std::cout << "Ctrl-drag from slot 1 onto slot 2, then Enter:\n";
    driver.Drag(bag.CentreX(1), bag.CentreY(1), bag.CentreX(2), bag.CentreY(2),
                platform::ssCtrl | platform::ssLeft);
    bag.Refill();
    screens::RunTicks(form, *platform, 300);
    const bool shown = CY_ThrowThingNumMenu && CY_ThrowThingNumMenu->Visible;
    std::cout << "  dialog " << (shown ? "shown" : "not shown") << "\n";
    ok = shown && ok;
    if (shown) {
      // The caret one digit left of the end, caught in the blink's shown phase.
      const TSe_Editor& editor = *CY_ThrowThingNumMenu->Editor;
      driver.Key(platform::VK_LEFT);
      ok =
          screens::RunTicks(form, *platform, 1000, [&] { return editor.Focused && editor.CaretShown; }) && ok;
      std::cout << "  number \"" << editor.Text << "\", caret after " << editor.CaretPos << " digits\n";
      ok = editor.CaretPos + 1 == editor.TextLength && ok;
    }
    dialog = x.Grab(kW, kH);
    driver.Key(platform::VK_RETURN);
    screens::RunTicks(form, *platform, 200);
    ok = Expect(sent, {"10 1 10 2"}) && ok;
    form.CloseConfirmed = true;  // nobody answers the closing question over the world
    form.Close();
  }
  if (!fixture::WritePng565(argv[2], icons.data(), kW, kH) ||
      !fixture::WritePng565(argv[3], drag.data(), kW, kH) ||
      !fixture::WritePng565(argv[4], dialog.data(), kW, kH))
    return 1;
  std::cout << argv[2] << ", " << argv[3] << " and " << argv[4] << " written\n";
  return ok ? 0 : 1;
}
