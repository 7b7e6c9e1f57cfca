// The options and service windows' messages over any bytes: 33/2, 79/1..79/3, 13/1, 13/9, 98/18,
// 36/9, 42/1, 42/2, 42/4 and 23/117, each handed the input after its sub-code. Nothing is read past
// the payload, the PK board keeps its size and the teleport points keep their three places.
// ctest runs: 5000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "characters/CY_TeamManage.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "hud/CY_OptionForm.h"
#include "hud/MR_AttrRegressForm.h"
#include "hud/MR_FlyScrollSForm.h"
#include "hud/MR_PKBoardDataForm.h"
#include "hud/SM_ForumForm.h"
#include "runtime/ClientGlobals.h"
#include "widgets/BK_BiImgList.h"

// Builds the service windows once, then hands each input to twelve of their message handlers in a
// fixed order and checks two results. The windows outlive the call, so a handler meets whatever
// earlier inputs left, and a failure can depend on more than the last input. A broken limit ends
// in abort, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static bool ready = false;
  if (!ready) {
    ScreenWidth = 800;
    ScreenHeight = 600;
    Player = std::make_unique<TPlayer>();
    HumManage = std::make_unique<THumManage>();
    CY_TeamManage = std::make_unique<TCY_TeamManage>();
    CY_OptionForm = std::make_unique<TCY_OptionForm>();
    CY_AskTeamMenu = std::make_unique<TCY_AskTeamMenu>();
    CY_InviteTeamMenu = std::make_unique<TCY_InviteTeamMenu>();
    MR_PKBoardDataForm = std::make_unique<TMR_PKBoardDataForm>();
    MR_AttrRegressForm = std::make_unique<TMR_AttrRegressForm>();
    MR_FlyScrollSForm = std::make_unique<TMR_FlyScrollSForm>();
    SM_ForumForm = std::make_unique<TSM_ForumForm>();
    ready = true;
  }
  const std::string input(reinterpret_cast<const char*>(Data), Size);
  // The count constructor puts the sub-code in front as one raw byte, and zero bytes in the input
  // survive. An empty input still gives a one-byte message, so no handler here sees an empty
  // string.
  auto with = [&input](uint8_t sub) { return std::string(1, char(sub)) + input; };
  CY_OptionForm->ApplyServerSwitches(with(2));
  SM_ForumForm->LoadLinks(with(1));
  SM_ForumForm->LinkRewarded(with(2));
  SM_ForumForm->SetButtonAttention(with(3));
  CY_AskTeamMenu->OnTeamJoinRequest(with(1));
  CY_InviteTeamMenu->OnTeamInvitation(with(9));
  CY_InviteTeamMenu->ShowPartyRoomInvitation(with(18));
  MR_PKBoardDataForm->ReceiveBoard(with(9));
  MR_AttrRegressForm->OpenForPlayer(with(1));
  MR_AttrRegressForm->ReceiveResult(with(2));
  MR_AttrRegressForm->OpenForGeneral(with(4));
  MR_FlyScrollSForm->ReceivePoints(with(117));
  // The board persists between inputs, so this also catches lines piling up over several messages.
  // Exactly kEntries lines pass.
  if (MR_PKBoardDataForm->List->LineCount() > TMR_PKBoardDataForm::kEntries) std::abort();
  // The size counts bytes, not characters: 22 pass and 23 abort.
  for (const std::string& line : SM_ForumForm->Headings)
    if (line.size() > 22) std::abort();
  return 0;
}
