// The standard dialog with its text controls, in the started client through the real window: an
// editor and a password editor typed into with synthetic key input, a memo that wraps with colour
// codes, check and radio boxes and a selectable list. Meant to run under Xvfb (see dialog.sh).
// Usage: dialog_screenshot <sample folder> <out.png>
#include <iostream>
#include <string>

#include "ScreenHarness.h"
#include "runtime/Big5Text.h"
#include "shell/Form1.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_Editor.h"
#include "widgets/LH_Form.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

// Sends the text as one Char event per character, straight to the form without running ticks, so
// the target editor must already have been clicked. A byte from 0x81 up takes the following byte
// with it: the four-character name is eight bytes and goes out as four events, while plain ASCII
// goes one byte at a time.
void Type(TForm1& form, const std::string& big5) {
  for (size_t i = 0; i < big5.size();) {
    // The cast matters where char is signed, since a lead byte would then be negative and never
    // reach 0x81. A lead byte at the very end goes out alone.
    const size_t n = static_cast<unsigned char>(big5[i]) >= 0x81 && i + 1 < big5.size() ? 2 : 1;
    platform::InputEvent event;
    event.kind = platform::EventKind::Char;
    event.text = big5.substr(i, n);
    form.HandleEvent(event);
    i += n;
  }
}

// Aims 10 pixels in from the left edge at half height, then runs ticks so the click takes effect
// before any typing follows.
void ClickOn(TForm1& form, platform::Platform& p, const TSe_GrBasic& element) {
  const TPoint at = element.GetAbsolutePos();
  screens::Click(form, p, at.X + 10, at.Y + element.Height / 2);
  screens::RunTicks(form, p, 100);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: dialog_screenshot <sample folder> <out.png>\n";
    return 2;
  }
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "dialog_screenshot", argv[1]);
  if (!platform) return 1;
  // Declared outside the block because they are checked and saved after the dialog and form are
  // gone.
  std::vector<uint16_t> shot;
  std::string typed, password;
  {
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    screens::RunTicks(form, *platform, 300);

    TLH_Form dialog;
    dialog.SetupPicture("form_module", 0, 0, 460, 330, true, 0, 0, 242, 242);
    dialog.TitleOn = true;
    dialog.Caption = B5("角色設定");
    auto* name = new TLH_Editor(&dialog);
    name->SetupPicture("Editor", 30, 50, 200, 22, false);
    name->SetMaxLength(16);
    auto* secret = new TSe_Editor(&dialog);
    secret->SetupPicture("Editor", 250, 50, 180, 22, false);
    secret->PasswordMode = true;
    secret->SetMaxLength(12);
    auto* memo = new TSe_Memo(&dialog);
    memo->SetBounds(30, 90, 400, 90);
    memo->ReadOnly = true;
    memo->ParseCodes = true;
    memo->SetLineLength(48);
    // Adjacent literals join before B5 sees them, so the % ending one piece and the E starting the
    // next make a single code.
    memo->AddLine(
        B5("    "
           "說明：名稱最多八個中文字，%CR不可使用特殊符號%"
           "E；密碼以星號顯示，長的說明文字依寬度自動換行，色碼不佔寬度。"));
    auto* check = new TLH_CheckBox(&dialog);
    check->SetupPicture("", 30, 195, 16, 16, false);
    check->SetLabel(B5("記住帳號"), 0x00FFFFFF, 0, 1);
    check->Checked = true;
    const char* kinds[] = {"劍士", "術士", "弓手"};
    for (int i = 0; i < 3; ++i) {
      auto* radio = new TLH_RadioBox(&dialog);
      radio->SetupPicture("", 30 + i * 90, 225, 16, 16, false);
      radio->SetLabel(B5(kinds[i]), 0x00FFFFFF, 0, 1);
      // Only the middle box, at x = 30 + 1 * 90 = 120, starts checked.
      radio->Checked = i == 1;
    }
    auto* list = new TLH_SelectText(&dialog);
    list->SetBounds(300, 190, 130, 100);
    for (const char* line : {"洛陽", "長安", "成都", "建業"}) list->AddItem(B5(line), 0, 0x0000FFFF, 0, 1);
    Se_UIHandler->AddWindow(&dialog);
    dialog.Show();
    screens::RunTicks(form, *platform, 200);

    ClickOn(form, *platform, *name);
    Type(form, B5("天下無雙"));
    ClickOn(form, *platform, *secret);
    Type(form, "kv9pass");
    screens::RunTicks(form, *platform, 400);
    shot = x.Grab(kW, kH);
    // Read while the editors still exist; the password is expected back as typed, not as the stars
    // shown.
    typed = name->GetText();
    password = secret->GetText();
    // The handler was given the address of a local, so the dialog is taken out before the block
    // ends and destroys it.
    Se_UIHandler->RemoveWindow(&dialog);
    form.Close();
  }
  const bool ok = typed == B5("天下無雙") && password == "kv9pass";
  std::cout << "editor " << (typed == B5("天下無雙") ? "holds the typed name" : "lost the typed name")
            << ", password " << (password == "kv9pass" ? "typed" : "lost") << "\n";
  // Save stands first so the picture is written even when the text check failed.
  return screens::Save(argv[2], shot, kW, kH) && ok ? 0 : 1;
}
