// The NPC service windows over random server messages: 27/3 into the grocer's sell window, the
// inn's family-31 replies into the question and answer windows, the rest scene and the inn's stored
// generals (31/3..31/6, 31/11, 31/14..31/16, 31/19), and 48/5, 48/11
// and 48/12 into the teacher's and the workbench's windows, 48/22..25 into the gathering window, and
// random bytes as the gathering window's Gather.Dat when it resumes. Any bytes must open a window,
// change its state or be dropped, and never reach past a payload.
// ctest runs: 5000
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "characters/Player.h"
#include "minigames/CL_Gather.h"
#include "net/FConnect.h"
#include "net/ShortReplies.h"
#include "runtime/ClientGlobals.h"
#include "shell/MiniGameFormsWiring.h"
#include "shell/InnWiring.h"
#include "shell/NpcServiceWiring.h"
#include "skills/INNFNpcForm.h"
#include "trade/INNAnsForm.h"
#include "trade/INNAskForm.h"
#include "trade/LH_LifeSkillForm.h"
#include "trade/LH_LifeSkillMakeForm.h"
#include "trade/LH_LifeSkillStudyForm.h"
#include "trade/ThingSaleForm.h"

namespace {

struct Windows {
  Windows() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    ThingSaleForm = std::make_unique<TThingSaleForm>();
    INNAskForm = std::make_unique<TINNAskForm>();
    INNAnsForm = std::make_unique<TINNAnsForm>();
    LH_LifeSkillStudyForm = std::make_unique<TLH_LifeSkillStudyForm>();
    LH_LifeSkillMakeForm = std::make_unique<TLH_LifeSkillMakeForm>();
    FConnect = std::make_unique<TFConnect>();
    TShortReplies::Register(*FConnect);
    WireNpcServices(*FConnect);
    INNFNpcForm = std::make_unique<TINNFNpcForm>();
    WireInnStorage(*FConnect);
    CL_Gather = std::make_unique<TCL_Gather>();
    WireMiniGameForms(*FConnect);
    root = std::filesystem::temp_directory_path() / ("fuzz_gather_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "User" / "p");
    GatherHooks.ProgramFolder = [this] { return root.string() + "/"; };
    GatherHooks.PlayerFolder = [] { return std::string("User\\p"); };
  }
  ~Windows() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Windows windows;
  if (size < 1) return 0;
  Player = std::make_unique<TPlayer>();
  constexpr uint8_t kFamilies[] = {27, 31, 48};
  const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 4 == 3) {
    std::ofstream(windows.root / "User" / "p" / "Gather.Dat", std::ios::binary) << payload;
    CL_Gather->Resume();
  } else {
    FConnect->RevMsg(kFamilies[data[0] % 4], payload);
  }
  INNAnsForm->RestTick();
  ThingSaleForm->RefreshSaleList();
  ThingSaleForm->QuickSale();
  INNAnsForm->EndRest();
  INNFNpcForm->DropEmptySelections();
  Player.reset();
  return 0;
}
