// The rules of a walk by a click or a held button on the map, through the started client: who may
// walk, which open windows keep the player standing and when walking by the held mouse ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "platform/NullPlatform.h"
#include "shell/MainInputHooks.h"
#include "support/OwnRecord.h"
#include "support/ShellFixture.h"
#include "trade/MS_BuyFNpcVenderMenu.h"
#include "trade/SM_BuyVenderMenu.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/fMouse.h"
#include "widgets/jo_Cursor.h"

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

// The arrow keys follow the same rules as the click: a following member pressing Left stays put.
TEST_F(MouseWalkWiring, AFollowingMemberAndABuyerAtAStallDoNotWalkByTheMouseOrTheKeys) {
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
  Se_HInputDevice->SetFocus(nullptr);  // a focused chat line keeps the arrows
  platform::NullEventsOf(*platform).SetKeyDown(platform::VK_LEFT, true);
  int keyWalks = 0;
  const auto walk = MainInputHooks.WalkToward;
  MainInputHooks.WalkToward = [&](int x, int y) {
    ++keyWalks;
    walk(x, y);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player->PartyRole = 0;
    SM_BuyVenderMenu->Hide();
    MS_BuyFNpcVenderMenu->Hide();
    c.state();
    EXPECT_EQ(MainInputHooks.MayWalkByMouse(), c.walks);
    EXPECT_EQ(MainInputHooks.MayWalkByKeys(), c.walks);
    keyWalks = 0;
    platform::FakeClockOf(*platform).Advance(400);
    form->KeyboardWalk();
    EXPECT_EQ(keyWalks, c.walks ? 1 : 0) << "walked by the arrow keys";
  }
  MainInputHooks.WalkToward = walk;
  platform::NullEventsOf(*platform).SetKeyDown(platform::VK_LEFT, false);
}

// Walking by the held mouse outlives the release while the player still walks toward the mouse and
// ends, with its cursor, when he comes to a stand.
TEST_F(MouseWalkWiring, HoldToWalkEndsWhenThePlayerStandsAfterTheRelease) {
  constexpr int32_t kDefaultSlot = 14, kWalkSlot = 9;
  const struct {
    const char* what;
    bool pressed;
    uint8_t idle;
    int32_t routeIndex, routeLength;
    bool kept;
  } cases[] = {
      {"released, still walking", false, 0, 0, 0, true},
      {"released, come to a stand", false, 1, 0, 0, false},
      {"held while standing", true, 1, 0, 0, true},
      {"released, at a turn of the route", false, 1, 2, 3, true},
  };
  ASSERT_TRUE(fMouse && jo_Cursor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::HoldToWalk = 1;
    jo_Cursor->SetCursorKind(0);
    ASSERT_EQ(jo_Cursor->CurrentKind, kWalkSlot);
    fMouse->Pressed = c.pressed;
    fMouse->StampTime = platform::Now();  // no repeat of the walk in this tick
    Player->Idle = c.idle;
    Player->RouteIndex = c.routeIndex;
    Player->RouteLength = c.routeLength;
    Player->RoutePoints[3] = {Player->MapX, Player->MapY};
    form->DXTimer1Timer();
    EXPECT_EQ(::HoldToWalk, c.kept ? 1 : 0);
    if (!c.kept) {
      EXPECT_EQ(jo_Cursor->CurrentKind, kDefaultSlot) << "the walking cursor goes with it";
    }
  }
  fMouse->Pressed = false;
  Player->RouteIndex = Player->RouteLength = 0;
}

}  // namespace
