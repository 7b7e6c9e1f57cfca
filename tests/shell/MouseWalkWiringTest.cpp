// The rules of a walk by a click on the map, through the started client: who may walk and which
// open windows keep the player standing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "shell/MainInputHooks.h"
#include "support/OwnRecord.h"
#include "support/ShellFixture.h"
#include "trade/MS_BuyFNpcVenderMenu.h"
#include "trade/SM_BuyVenderMenu.h"

namespace {

constexpr int32_t kOwnId = 1001;

class MouseWalkWiring : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    Player->SetId(kOwnId);
    FConnect->RevMsg(3, testsupport::OwnRecord(kOwnId));
    FConnect->RevMsg(5, std::string(1, '\x04'));  // the scene is ready
    ASSERT_TRUE(SM_BuyVenderMenu && MS_BuyFNpcVenderMenu);
  }
};

TEST_F(MouseWalkWiring, AFollowingMemberAndABuyerAtAStallDoNotWalkByTheMouse) {
  const struct {
    const char* what;
    std::function<void()> state;
    bool walks;
  } cases[] = {
      {"a player on his own", [] {}, true},
      {"a party leader", [] { Player->PartyRole = 1; }, true},
      {"a following member", [] { Player->PartyRole = 2; }, false},
      {"the vendor buy window open", [] { SM_BuyVenderMenu->Show(); }, false},
      {"the NPC vendor buy window open", [] { MS_BuyFNpcVenderMenu->Show(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player->PartyRole = 0;
    SM_BuyVenderMenu->Hide();
    MS_BuyFNpcVenderMenu->Hide();
    c.state();
    EXPECT_EQ(MainInputHooks.MayWalkByMouse(), c.walks);
  }
}

}  // namespace
