// The hold-to-walk flag through the started client's tick: it outlives the release while the player
// still walks toward the mouse and ends when he comes to a stand.
#include <gtest/gtest.h>

#include <string>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "platform/Clock.h"
#include "shell/FCtrl.h"
#include "support/OwnRecord.h"
#include "support/ShellFixture.h"
#include "widgets/fMouse.h"
#include "widgets/jo_Cursor.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr int32_t kDefaultSlot = 14;
constexpr int32_t kWalkSlot = 9;

class HoldToWalk : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    RecordSends();
    Player->SetId(kOwnId);
    FConnect->RevMsg(3, testsupport::OwnRecord(kOwnId));
    FConnect->RevMsg(5, std::string(1, '\x04'));  // the scene is ready
  }
};

TEST_F(HoldToWalk, TheFlagEndsWhenThePlayerStandsAfterTheRelease) {
  const struct {
    const char* what;
    bool pressed;
    uint8_t idle;
    bool kept;
  } cases[] = {
      {"released, still walking", false, 0, true},
      {"released, come to a stand", false, 1, false},
      {"held while standing", true, 1, true},
  };
  ASSERT_TRUE(FCtrl->InWorld);
  ASSERT_TRUE(fMouse && jo_Cursor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::HoldToWalk = 1;
    jo_Cursor->SetCursorKind(0);
    ASSERT_EQ(jo_Cursor->CurrentKind, kWalkSlot);
    fMouse->Pressed = c.pressed;
    fMouse->StampTime = platform::Now();  // no repeat of the walk in this tick
    Player->Idle = c.idle;
    form->DXTimer1Timer();
    EXPECT_EQ(::HoldToWalk, c.kept ? 1 : 0);
    if (!c.kept) EXPECT_EQ(jo_Cursor->CurrentKind, kDefaultSlot) << "the walking cursor goes with it";
  }
  fMouse->Pressed = false;
}

}  // namespace
