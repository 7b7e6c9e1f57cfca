#pragma once
#include <memory>
#include <string>

#include "TradeFixture.h"
#include "characters/FollowNpc.h"
#include "hud/CY_MoneyMenu.h"
#include "platform/Clock.h"
#include "shell/StallWiring.h"
#include "trade/CY_VendeCardMenu.h"
#include "trade/CY_VenderMenu.h"
#include "trade/FNpcVenderManage.h"
#include "trade/MS_BuyFNpcVenderMenu.h"
#include "trade/MS_FNpcVenderMenu.h"
#include "trade/SM_BuyVenderMenu.h"

namespace stall_test {

using items_test::U16;
using items_test::U32;

// The trade fixture with the stall routes wired and every stall window built; the platform clock
// is a fake one (local time 46000.0, the server time the item fixture's "now").
class StallTest : public trade_test::TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    platform::InstallClock(&clock);
    clock.SetNow(46000.0);
    WireStalls(*FConnect);
    CY_VenderMenu = std::make_unique<TCY_VenderMenu>();
    SM_BuyVenderMenu = std::make_unique<TSM_BuyVenderMenu>();
    CY_VendeCardMenu = std::make_unique<TCY_VendeCardMenu>();
    MS_FNpcVenderMenu = std::make_unique<TMS_FNpcVenderMenu>();
    MS_BuyFNpcVenderMenu = std::make_unique<TMS_BuyFNpcVenderMenu>();
    Player->Skills[1].Id = 11006;
    Player->Gold = 100000;
  }
  void TearDown() override {
    FreeStallWindows();
    MoneyMenuHooks.ToggleService = nullptr;
    platform::InstallClock(nullptr);
    TradeTest::TearDown();
  }
  void General15(const std::string& payload) { FConnect->RevMsg(15, payload); }
  // A general of another player (its figure in the world table) with a number and an id.
  TFollowNpc& OwnerGeneral(TPlayers& owner, int32_t number, int32_t id) {
    TFollowNpc& g = *owner.General(number);
    g.Present = 1;
    g.SetId(id);
    g.NpcNo = uint16_t(100 + number);
    return g;
  }
  static std::string Title(const std::string& t) { return std::string(1, char(t.size())) + t; }

  platform::FakeClock clock;
};

}  // namespace stall_test
