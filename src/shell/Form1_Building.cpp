// The loading thread's building of the game windows, and the end of loading.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "map/FMoviePlayer.h"
#include "platform/AnsiText.h"
#include "platform/Paths.h"
#include "render/FigureSets.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/GameFormTable.h"
#include "shell/SharedUtils.h"
#include "shell/TickTrace.h"
#include "text/PictureNumbers.h"

namespace {

constexpr char kLoadFailed[] = "遊戲無法載入，請重新安裝或檢查程式資料夾。\n原因：";

// With threeDigits the number is padded with zeros: "pic\\Item" and 7 give pic\Item007.BZp, while
// "pic\\Npc" without it gives pic\Npc7.BZp.
std::string Numbered(const char* prefix, int number, const char* extension, bool threeDigits) {
  char digits[16];
  std::snprintf(digits, sizeof digits, threeDigits ? "%.3d" : "%d", number);
  return std::string(prefix) + digits + extension;
}

}  // namespace

std::vector<std::string> PicturePackFamily(int family) {
  struct Family {
    const char* prefix;
    const char* extension;
    bool threeDigits;
  };
  static constexpr Family kFamilies[] = {{"pic\\Images", ".BZp", true},
                                         {"pic\\Item", ".BZp", true},
                                         {"pic\\Npc", ".BZp", false},
                                         {"pic\\Map", ".Jmg", true},
                                         {"pic\\Menu", ".BZp", true}};
  std::vector<std::string> names;
  // The 5 here and in RegisterPicturePacks must follow the number of rows in kFamilies; an index
  // outside the table gives an empty list.
  if (family < 0 || family >= 5) return names;
  const Family& f = kFamilies[family];
  for (int n = 1; n <= 100; ++n) names.push_back(Numbered(f.prefix, n, f.extension, f.threeDigits));
  return names;
}

// Counts LoadStep up and hands the new value to LoadStepReached, if one is set, on the calling
// thread.
void TForm1::AdvanceLoadStep() {
  const int32_t step = ++LoadStep;
  if (LoadStepReached) LoadStepReached(step);
}

void TForm1::RegisterPicturePacks() {
  AdvanceLoadStep();
  for (int family = 0; family < 5; ++family) {
    // Gaps are skipped: every number is looked for.
    for (const std::string& name : PicturePackFamily(family)) {
      if (Se_CachePicDB && platform::ResolveExisting(ProgramFolder(), name))
        Se_CachePicDB->RegisterArchive(name);
    }
    AdvanceLoadStep();
  }
}

void TForm1::CreateGameForms() {
  try {
    ticktrace::Step("TForm1.CreateGameForms");
    // The count must match the steps taken below: LoadStep starts at 1, RegisterPicturePacks adds
    // six (one before the families, one after each) and the eight form groups bring it to 15,
    // where the loading bar is full.
    LoadStepCount = 15;
    LoadStep = 1;
    RegisterPicturePacks();
    BuildFormRow(*this, 1, "TSe_SkinSelectForm");
    for (uint8_t group = 1; group <= 8; ++group) {
      BuildFormGroup(*this, group);
      AdvanceLoadStep();
    }
    LoadNumberPictures();
    LoadWordPictures();
    BuildFormRow(*this, 9, "Tjo_Cursor");
    CreateFigureSets(ProgramFolder(), LoadStep);
    // Before the player starts, so that a backdrop that fails to load brings the server list back.
    if (FCtrl) FCtrl->MovieState = 4;
    BuildFormRow(*this, 9, "TFMoviePlayer");
    if (FMoviePlayer) FMoviePlayer->PlayMovie("10000.ctn");
    BuildFormRow(*this, 9, "TFuncsManage");
  } catch (const std::exception& e) {
    // Returning here leaves LoadingActive set, so the mouse handlers that test it stay shut after
    // a failure.
    FailLoading(e.what());
    return;
  } catch (...) {
    FailLoading("unknown error");
    return;
  }
  // Everything above is published to the main thread by this store.
  LoadingActive.store(false, std::memory_order_release);
  Platform.display->SetCloseEnabled(true);
}

// The reason is stored before the flag is raised, and the release store pairs with the acquire
// load in EndFailedLoading, so a thread that sees the flag also finds the text.
void TForm1::FailLoading(const std::string& reason) {
  {
    std::lock_guard<std::mutex> lock(loadFailureMutex_);
    loadFailure_ = reason;
  }
  LoadFailed.store(true, std::memory_order_release);
}

bool TForm1::EndFailedLoading() {
  if (!LoadFailed.load(std::memory_order_acquire)) return false;
  std::string reason;
  {
    // The lock covers only the copy, so it isn't held while the dialog waits for the player.
    std::lock_guard<std::mutex> lock(loadFailureMutex_);
    reason = loadFailure_;
  }
  // The game's message box may not exist yet: the platform's dialog tells the player.
  Memo1.Add("Loading failed: " + reason);
  Platform.dialogs->ShowMessage(B5(kLoadFailed) + platform::Utf8ToAnsi(reason), "KV9Online");
  ExitStatus = 1;
  // With the flag lowered, a later call returns false at the top and doesn't report the same
  // failure again.
  LoadFailed = false;
  Close();
  return true;
}
