/*
 * Fills a list with skins and switches between them. LoadSkinList reads groups of three text lines
 * and appends to NameList, Colors and Folders together, so one row index serves all three. A click
 * on a row leads to ChooseSkin, which sets folders and colour through PointAt and then reloads
 * both picture folders if the skin is a different one. ApplySkin does the same without reloading.
 */
#include "widgets/Se_SkinSelectForm.h"

#include <charconv>
#include <filesystem>

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_UIHandler.h"

namespace {

constexpr size_t kMaxListBytes = size_t{1} << 20;

// The number at the start of the line, the rest skipped; false when the line starts with none.
bool ReadColor(const std::string& line, uint16_t& color) {
  const size_t first = line.find_first_not_of(" \t");
  const char* begin = line.data() + (first == std::string::npos ? line.size() : first);
  const char* end = line.data() + line.size();
  // from_chars accepts a minus but no plus sign, so a plus is stepped over here. A line of blanks
  // has begin at its end and fails below.
  if (begin != end && *begin == '+') ++begin;
  long long value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop == begin) return false;
  // Keeps the low 16 bits: -1 becomes 65535 and 65536 becomes 0.
  color = static_cast<uint16_t>(value);
  return true;
}

bool IsFolder(const std::string& root, const std::string& folder) {
  const auto path = platform::ResolveExisting(root, folder);
  std::error_code error;
  // With the error_code overload a failed lookup gives false instead of throwing.
  return path && std::filesystem::is_directory(*path, error);
}

// The handler holds a reference to the window, so the window must live as long as the button; the
// constructor passes each button's own parent.
void HideButton(TSe_FixedButton& button, TSe_Form& window) {
  button.OnLeftUp = [&window] { window.Hide(); };
  button.ReleaseSound = true;
}

}  // namespace

TSe_SkinSelectForm::TSe_SkinSelectForm() {
  Name = "TSe_SkinSelectForm";
  PixelHit = false;
  // Looked up once. Without a picture cache at this point the index stays -1, and Paint draws no
  // icon.
  TitleIcon = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_Skin") : -1;
  Panel = new TSe_panel(this);
  Panel->StateRows = false;
  NameList = new TSe_SelectText(Panel);
  NameList->TextColor = 0x0000FFFF;
  NameList->OnLineClick = [this](int32_t Index) { ChooseSkin(Index); };
  CloseButton = new TSe_FixedButton(this);
  HideButton(*CloseButton, *this);
  BottomButton = new TSe_FixedButton(this);
  HideButton(*BottomButton, *this);
  BottomButton->SetHintText("[ESC]");
}

std::string TSe_SkinSelectForm::SecondFolderOf(const std::string& Folder) {
  static const std::string from = "Skins", to = "Skins2";
  std::string text = Folder;
  // The search goes on behind the inserted text, since "Skins2" itself contains "Skins" and would
  // be found again without end. "Data/Skins/Blue" becomes "Data/Skins2/Blue".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

void TSe_SkinSelectForm::Layout() {
  // The form's own size has to be set first, because the two buttons below are placed from Width
  // and Height: 228 puts the close button at 208.
  SetupPicture("form_module", 100, 30, 228, 250, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  Panel->SetupPicture("panel10", 20, 42, 188, 156, true, 0, 0, 50, 50);
  Panel->SetMargins(7, 7, 7, 7);
  NameList->SetBounds(5, 6, 178, 146);
  CloseButton->SetupPicture("btn_close_s", Width - 20, 0, 20, 20, true, 0, 0, 20, 20);
  BottomButton->SetupPicture("btn_Close", (Width - 70) / 2, Height - 42, 72, 25, true, 0, 0, 72, 25);
}

void TSe_SkinSelectForm::LoadSkinList(const std::string& ProgramFolder, const std::string& Path) {
  const auto path = platform::ResolveExisting(ProgramFolder, Path);
  if (!path) return;
  const platform::FileContents file = platform::ReadWholeFile(*path, kMaxListBytes);
  if (!file.Ok()) {
    Memo1.Add("skin list " + Path + ": unreadable");
    return;
  }
  const std::vector<std::string> lines = rtl::SplitLines(file.Text());
  // An incomplete group at the end is ignored: 7 lines give at most two skins.
  for (size_t i = 0; i + 2 < lines.size(); i += 3) {
    uint16_t color = 0;
    if (!ReadColor(lines[i + 1], color)) {
      Memo1.Add("skin list " + Path + ": colour is no number: " + lines[i + 1]);
      return;
    }
    // The folder is checked before anything is added, so a skipped skin leaves no gap between the
    // three lists.
    if (!IsFolder(ProgramFolder, lines[i + 2])) continue;
    NameList->AddLine(lines[i]);
    Colors.push_back(color);
    Folders.push_back(lines[i + 2]);
  }
}

// Does no range check of its own; both callers test Index first.
void TSe_SkinSelectForm::PointAt(int32_t Index) {
  const std::string& folder = Folders[static_cast<size_t>(Index)];
  if (Se_CachePicDB) Se_CachePicDB->SetSkinFolders(folder, SecondFolderOf(folder));
  if (Se_UIHandler) Se_UIHandler->SetSkinColor(Colors[static_cast<size_t>(Index)]);
}

void TSe_SkinSelectForm::ApplySkin(int32_t Index) {
  if (Index < 0 || Index >= SkinCount()) return;
  PointAt(Index);
  CurrentSkin = Index;
}

void TSe_SkinSelectForm::ChooseSkin(int32_t Index) {
  if (Index < 0 || Index >= SkinCount()) return;
  // Folders and colour are set even for the current skin, and just the reload is saved. They must
  // be set before the reload, so that the cache already looks in the new folders.
  PointAt(Index);
  if (Index == CurrentSkin) return;
  if (Se_CachePicDB) {
    const std::string& folder = Folders[static_cast<size_t>(Index)];
    Se_CachePicDB->ReloadFolder(folder, 0);
    Se_CachePicDB->ReloadFolder(SecondFolderOf(folder), 0);
  }
  CurrentSkin = Index;
}

void TSe_SkinSelectForm::Paint() {
  TSe_panel::Paint();
  if (TitleIcon >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(TitleIcon, X + 10, Y + 7);
}
