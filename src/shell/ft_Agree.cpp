#include "shell/ft_Agree.h"

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/GameFormTable.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_panel.h"

namespace {

constexpr char kScrambledFile[] = "txt\\Agree1.dat";
constexpr char kPlainFile[] = "txt\\Agree.txt";
// An agreement is a few pages; anything far larger is no agreement.
constexpr size_t kMaxAgreementBytes = size_t{1} << 20;
// The connection controller's movie state while the opening backdrop plays: the server-choice stage.
constexpr uint8_t kServerChoiceStage = 4;

TSe_Button* ModuleButton(TSe_GrBasic* parent, const char* caption, int32_t x) {
  auto* button = new TSe_Button(parent);
  button->SetupPicture("btn_module", x, 265, 60, 25, false);
  button->SetMargins(10, 10, 10, 10);
  button->SetCaption(B5(caption));
  return button;
}

}  // namespace

std::vector<std::string> AgreementLinesOf(std::string bytes, uint8_t key) {
  if (key != 0) {
    for (char& c : bytes) c = static_cast<char>(c ^ key);
  }
  std::vector<std::string> lines;
  for (std::string& line : rtl::SplitLines(bytes)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> LoadAgreementLines(const std::string& programFolder,
                                            const TAgreeSettings& settings) {
  // The scrambled file wins whenever it exists, even when it cannot be read.
  if (const auto path = platform::ResolveExisting(programFolder, kScrambledFile)) {
    const auto file = platform::ReadWholeFile(*path, kMaxAgreementBytes);
    if (!file.Ok()) return {};
    return AgreementLinesOf(std::string(file.Text()), settings.Key);
  }
  if (const auto path = platform::ResolveExisting(programFolder, kPlainFile)) {
    const auto file = platform::ReadWholeFile(*path, kMaxAgreementBytes);
    if (file.Ok()) return AgreementLinesOf(std::string(file.Text()), 0);
  }
  return {};
}

Tft_Agree::Tft_Agree(const std::string& programFolder, const TAgreeSettings& settings) {
  Name = "Tft_Agree";
  // "form_module" is the 242 x 242 frame every dialog cuts into nine parts; read as a 450 x 300
  // cell it would leave the window's right and bottom parts undrawn.
  SetupPicture("form_module", ScreenWidth / 2 - 225, ScreenHeight / 2 - 150, 450, 300, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);

  const std::string title = B5("使用合約");
  TitleMemo = new TSe_Memo(this);
  const int32_t titleWidth = static_cast<int32_t>(title.size()) * 8;
  TitleMemo->SetBounds((Width - titleWidth) / 2, 5, titleWidth, 20);
  TitleMemo->SetLineLength(0);  // exactly as wide as the title: a wrap would cut its last character off
  TitleMemo->SetTextColor(21);
  TitleMemo->ReadOnly = true;
  TitleMemo->AddLine(title);

  BodyMemo = new TSe_Memo(this);
  BodyMemo->SetBounds(18, 45, 405, 205);
  BodyMemo->SetTextColor(1123131);
  BodyMemo->OutlineColor = 7978186;
  BodyMemo->ReadOnly = true;

  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetupPicture("rail_H6", Width - 25, 35, 13, 220, false);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 20);

  CloseButton = new TSe_FixedButton(this);
  CloseButton->SetupPicture("btn_close_s", Width - 21, 5, 15, 15, false);
  CloseButton->OnLeftUp = [this] { Hide(); };

  Panel = new TSe_panel(this);
  Panel->SetupPicture("panel10", 20, 35, 400, 205, false);
  Panel->SetMargins(7, 7, 7, 7);
  Panel->Visible = false;

  AcceptButton = ModuleButton(this, "確定", 150);
  AcceptButton->OnLeftUp = [this] { Accept(); };
  LeaveButton = ModuleButton(this, "離開", 220);
  LeaveButton->OnLeftUp = [this] { Leave(); };

  for (const std::string& line : LoadAgreementLines(programFolder, settings)) BodyMemo->AddLine(line);
  BodyMemo->SetScrollButton(ScrollBar);
}

void Tft_Agree::Accept() {
  if (FCtrl && FCtrl->MovieState == kServerChoiceStage && GameFormSeams.StartServerListDownload)
    GameFormSeams.StartServerListDownload();
  // Kept at once: a crash later in this run must not ask again.
  if (ConfigManage) {
    ConfigManage->ReadAgree = 1;
    ConfigManage->SaveConfig();
  }
  Hide();
}

void Tft_Agree::Leave() {
  Hide();
  if (Form1) Form1->Close();
}
