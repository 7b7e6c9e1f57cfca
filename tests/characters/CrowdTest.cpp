// Other players arrive, walk and leave through the connection's real routes and wirings.
#include "CharacterFixtures.h"
#include "characters/WHumManage.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "net/ReplySeams.h"
#include "shell/MainInputHooks.h"
#include "shell/WorldPlayersWiring.h"
#include "shell/WorldWiring.h"
#include "support/PeerReplies.h"

using characters_test::CharacterTest;
using C = TPayloadCodec;

namespace {

// Another player's record of family 3, nothing worn.
std::string Record(int32_t id, uint16_t x, uint16_t y, const std::string& name) {
  // The first byte is the message number, which Receive splits off. The name comes last without a
  // length, so it runs to the end of the message.
  std::string r = "\x03" + C::WriteI32(id) + std::string("\x01\x00\x00", 3) + C::WriteU16(10) + '\0';
  r += C::WriteU16(1002) + C::WriteU16(x) + C::WriteU16(y) + std::string("\x01\x02\x01", 3);
  r += C::WriteU32(0) + C::WriteU32(0) + '\0' + std::string(9, '\0') + name;
  return r;
}

}  // namespace

class CrowdTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    WHumManage = std::make_unique<TWHumManage>();
    WireWorld(connect);
    WireWorldPlayers(connect);
    Player->Id = 1001;
  }
  void TearDown() override {
    // The wiring works through global hooks, so they are emptied before this fixture's connection
    // goes away.
    reply_seams::ResetAll();
    MainInputHooks = {};
    character_seams::RecordHooks = {};
    WHumManage.reset();
    CharacterTest::TearDown();
  }
  void Receive(const std::string& message) { connect.RevMsg(uint8_t(message[0]), message.substr(1)); }
  TPlayers* Figure(int32_t id) {
    // Slot 0 means not found. The registry owns the figure, so the pointer must not be used once
    // that player has left.
    const int32_t slot = HumManage->FindHumanSlot(id);
    return slot ? HumManage->Players[size_t(slot)].get() : nullptr;
  }

  TFConnect connect;
};

TEST_F(CrowdTest, PlayersAppearFromTheirRecordsWalkOnTheServersWordAndLeave) {
  // The three players stand at x 100, 140 and 180, so 2002 starts at 140.
  for (int i = 0; i < 3; ++i) {
    const int32_t id = 2001 + i;
    Receive(Record(id, uint16_t(100 + 40 * i), 200, "P" + std::to_string(id)));
    EXPECT_EQ(Figure(id), nullptr);  // known to the world, not yet in view
    Receive(testsupport::FigurePosition(id, 1002, uint16_t(100 + 40 * i), 200));
  }
  TPlayers* p = Figure(2002);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Name, "P2002");
  EXPECT_EQ(p->BodyId, 1);
  EXPECT_EQ(std::make_pair(p->MapX, p->MapY), std::make_pair(140, 200));
  Receive(testsupport::WalkOrder(2002, 4, 200, 200));
  ASSERT_GT(p->RouteLength, 0);
  // At 50 ms a step this allows 20 seconds of walking. A walk that never finishes ends the loop
  // and fails the cell check instead of hanging.
  for (int t = 0; t < 400 && !(p->RouteIndex == p->RouteLength && p->Idle); ++t) {
    ticks += 50;
    HumManage->TickAll();
  }
  // Routes end on the walking point of the target's cell.
  EXPECT_EQ(TBasePlayer::CellOf(p->MapX, p->MapY), TBasePlayer::CellOf(200, 200));
  Receive(testsupport::PlayerLeft(2002));
  EXPECT_EQ(Figure(2002), nullptr);
  // The player must be gone from both registries, the figures and the world list, while the
  // neighbours on either side stay.
  EXPECT_EQ(WHumManage->FindWorldSlot(2002), 0);
  EXPECT_NE(Figure(2001), nullptr);
  EXPECT_NE(Figure(2003), nullptr);
}
