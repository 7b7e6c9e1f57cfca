// The table games over random server messages: 57/x, 58/1, 59/x, 60/x and 61/x on random payloads
// (61/11..61/13 reach the four-number lottery), with each kind of game running (dice, three dice,
// lottery, draw machine, demo, a chess room) and with none, then a tick and a frame. Any bytes must
// start, end or change a game or be dropped, and never reach past a payload. One input in five is a
// chess hand with random table values instead, which the hand evaluation must judge without reading
// past five pieces.
// ctest runs: 700
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/Player.h"
#include "hud/SM_GameListForm.h"
#include "minigames/LottoForms.h"
#include "minigames/MR_LottoFourMain.h"
#include "minigames/RE_BiDaXiaoForms.h"
#include "minigames/RE_ZMChessBoard.h"
#include "minigames/RE_ZMChessForms.h"
#include "minigames/RE_ZMChessPlayer.h"
#include "minigames/ShiBaDoForms.h"
#include "minigames/SportManage.h"
#include "net/FConnect.h"
#include "net/ShortReplies.h"
#include "runtime/ClientGlobals.h"
#include "shell/TableGameWiring.h"

namespace {

struct Tables {
  Tables() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    RE_BackGround = std::make_unique<TRE_BackGround>();
    RE_BiDaXiaoHelp = std::make_unique<TRE_BiDaXiaoHelp>();
    RE_Bet = std::make_unique<TRE_Bet>();
    MR_ShiBaDouHelp = std::make_unique<TMR_ShiBaDouHelp>();
    StakesMoeny = std::make_unique<TStakesMoeny>();
    ShiBaDoMain = std::make_unique<TShiBaDoMain>();
    MR_LottoHelp = std::make_unique<TMR_LottoHelp>();
    LottoMain = std::make_unique<TLottoMain>();
    LottoMachineMain = std::make_unique<TLottoMachineMain>();
    GameListHooks.ChessSwitchOn = [] { return true; };
    RE_ZMChessBackGrd = std::make_unique<TRE_ZMChessBackGrd>();
    RE_ZMChessResult = std::make_unique<TRE_ZMChessResult>();
    RE_ZMChessWait = std::make_unique<TRE_ZMChessWait>();
    MS_ZMChessManage = std::make_unique<TMS_ZMChessManage>();
    MR_LottoFourMain = std::make_unique<TMR_LottoFourMain>();
    FConnect = std::make_unique<TFConnect>();
    TShortReplies::Register(*FConnect);
    WireTableGames(*FConnect);
    SportManage = std::make_unique<TSportManage>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Tables tables;
  if (size < 2) return 0;
  if (data[1] % 5 == 4) {
    TRE_ZMChessPlayer player;
    auto at = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
    player.Count = at(2);
    player.Action = at(3);
    for (size_t i = 1; i <= 5; ++i) player.Hand[i] = at(3 + i);
    player.WinCodes = {at(9), at(10), at(11)};
    EvaluateHand(player, at(12), at(13), at(14), at(15), at(16), at(17));
    CountPoints(player.WinCodes);
    CountPayers(player.WinCodes);
    return 0;
  }
  constexpr uint8_t kKinds[] = {0, 1, 2, 4, 6, 255, 8, 5};
  constexpr uint8_t kFamilies[] = {57, 58, 59, 61, 60, 60};
  Player = std::make_unique<TPlayer>();
  Player->Gold = 5000;
  SportManage->StartGame(kKinds[data[0] % 8]);
  FConnect->RevMsg(kFamilies[data[1] / 5 % 6], std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
  SportManage->Tick();
  SportManage->Draw();
  SportManage->DrawOverlay();
  SportManage->EndGame();
  Player.reset();
  return 0;
}
