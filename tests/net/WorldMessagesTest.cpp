/*
 * Checks the bytes of outgoing world requests and the conditions that hold a request back. A test
 * fills connect.State, asks for a message by main and sub number, and compares the hex text of
 * what comes out; an empty list means nothing was sent. Two pieces of state outlive a request and
 * steer later behaviour: the last reported position, which drops repeats, and the waiting flag
 * that some map events raise.
 */
#include "CatalogueFixture.h"

namespace {

using V = std::vector<std::string>;

// Gives the movement messages a check byte that is easy to work out: the id modulo 97 plus the
// level, 30 + 50 = 80, which appears as 50 in the hex text. A caller that wants another value
// overwrites Id and Level afterwards.
void Moving(TFConnect& c, uint16_t x, uint16_t y) {
  c.State.Player.Id = 1000;  // 1000 mod 97 = 30
  c.State.Player.Level = 50;
  c.State.Player.Report = {x, y};
  c.State.Player.ReportFacing = 3;
}

// A row holds a label, an optional setup, the main and sub number and the expected messages. Rows
// count on fresh state: the GM row for 20/4 expects index 00 00 although the row before it sets
// ZoneIndex 2. Values wider than a byte go low byte first, so 0x1234 reads 34 12.
TEST_F(Catalogue, WorldRequestsComeOutInTheirLayout) {
  RunCases({
      {"3 answers with the state byte", [](TFConnect& c) { c.State.Player.StateByte = 1; }, 3, 9, V{"03 01"}},
      {"5/1", [](TFConnect& c) { c.State.Hud.BodyValue1 = 0x1234, c.State.Hud.BodyValue2 = 2; }, 5, 1,
       V{"05 01 34 12 02 00"}},
      {"5/2 has no case", nullptr, 5, 2, V{}},
      {"6/1 walk", [](TFConnect& c) { Moving(c, 0x0102, 0x0304); }, 6, 1, V{"06 01 03 02 01 04 03 50 80"}},
      {"6/2 stop", [](TFConnect& c) { Moving(c, 7, 8); }, 6, 2, V{"06 02 03 07 00 08 00 50 80"}},
      {"6/3 has no case", [](TFConnect& c) { Moving(c, 7, 8); }, 6, 3, V{}},
      {"check byte wraps at 256",
       [](TFConnect& c) {
         Moving(c, 1, 1);
         // 96 is the largest remainder modulo 97, so it enters the sum unchanged; 346 - 256 leaves
         // 90, or 5A.
         c.State.Player.Id = 96;
         c.State.Player.Level = 250;  // 96 + 250 = 346
       },
       6, 1, V{"06 01 03 01 00 01 00 5A 80"}},
      {"8/3", [](TFConnect& c) { c.State.Hud.PlayerAttributes = {1, 2, 3, 4, 5, 0x106}; }, 8, 3,
       V{"08 03 01 00 02 00 03 00 04 00 05 00 06 01"}},
      {"8/4 roster slot as two bytes",
       [](TFConnect& c) {
         c.State.Hud.GeneralSlot = 3;
         c.State.Hud.GeneralAttributes = {9, 9, 9, 9, 9, 9};
       },
       8, 4, V{"08 04 03 00 09 00 09 00 09 00 09 00 09 00 09 00"}},
      {"8/5 appends the prepared arguments", [](TFConnect& c) { c.ExtraArgs = "\x02\x07"; }, 8, 5,
       V{"08 05 02 07"}},
      {"13/1", [](TFConnect& c) { c.State.Team.ClickedId = 0x01020304; }, 13, 1, V{"0D 01 04 03 02 01"}},
      {"13/3", [](TFConnect& c) { c.State.Team.JoinAnswer = 2, c.State.Team.AskingId = 5; }, 13, 3,
       V{"0D 03 02 05 00 00 00"}},
      {"13/4", [](TFConnect& c) { c.State.Player.PartyFirstValue = -2; }, 13, 4, V{"0D 04 FE FF FF FF"}},
      {"13/6", [](TFConnect& c) { c.State.Team.ChosenGeneralId = 7; }, 13, 6, V{"0D 06 07 00 00 00"}},
      {"13/8", [](TFConnect& c) { c.State.Team.InviteAnswer = 3, c.State.Team.InvitingId = 8; }, 13, 8,
       V{"0D 08 03 08 00 00 00"}},
      {"13/10", [](TFConnect& c) { c.State.Team.SecondGeneralId = 9; }, 13, 10, V{"0D 0A 09 00 00 00"}},
      {"13/2 has no case", nullptr, 13, 2, V{}},
      {"20/1 ordinary account",
       [](TFConnect& c) { c.State.Event.RequestKind = 1, c.State.Event.EventRoleIndex = 0x0105; }, 20, 1,
       V{"14 01 05 01"}},
      {"20/1 GM kind 3", [](TFConnect& c) { c.State.Event.RequestKind = 1, c.State.Player.GmKind = 3; }, 20,
       1, V{}},
      {"20/3 GM kind 6", [](TFConnect& c) { c.State.Event.RequestKind = 3, c.State.Player.GmKind = 6; }, 20,
       3, V{}},
      {"20/3 GM kind 5 is not kept out",
       [](TFConnect& c) { c.State.Event.RequestKind = 3, c.State.Player.GmKind = 5; }, 20, 3,
       V{"14 03 00 00"}},
      {"20/4 first zone list", [](TFConnect& c) { c.State.Event.ZoneIndex = 2; }, 20, 4, V{"14 04 02 00"}},
      {"20/4 second zone list", [](TFConnect& c) { c.State.Event.ZoneKind = 8, c.State.Event.ZoneIndex = 2; },
       20, 4, V{"14 08 02 00"}},
      {"20/4 for a GM", [](TFConnect& c) { c.State.Player.GmKind = 3; }, 20, 4, V{"14 04 00 00"}},
      {"20/6", nullptr, 20, 6, V{"14 06"}},
      {"20/9", [](TFConnect& c) { c.State.Event.DialogueOption = 21; }, 20, 9, V{"14 09 15"}},
      {"21/2", [](TFConnect& c) { c.State.Player.PromptAnswer = 2; }, 21, 2, V{"15 02 02"}},
      {"32/1", [](TFConnect& c) { c.State.Hud.EmoteNumber = 12; }, 32, 1, V{"20 01 0C"}},
      {"32/2", [](TFConnect& c) { c.State.Player.Facing = 5; }, 32, 2, V{"20 02 05"}},
      {"32/3", nullptr, 32, 3, V{"20 03"}},
      {"40/1",
       [](TFConnect& c) {
         // The message orders these differently: kind 01, then the content as 01 02, then slot 04.
         c.State.Hud.HotKeySlot = 4;
         c.State.Hud.HotKeyContent = 0x0201;
         c.State.Hud.HotKeyContentKind = 1;
       },
       40, 1, V{"28 01 01 01 02 04"}},
      {"49/1", [](TFConnect& c) { c.State.Hud.PickedFigureId = 77; }, 49, 1, V{"31 01 4D 00 00 00"}},
      {"86/1", nullptr, 86, 1, V{"56 01"}},
  });
}

// Walk (6/1) and stop (6/2) share one remembered position, so a stop at the point last reported
// sends nothing. It is the latest position and not a history: 10,20 goes out again once 11,20 has
// been reported.
TEST_F(Catalogue, MovementIsReportedOncePerPosition) {
  Moving(connect, 10, 20);
  EXPECT_EQ(Send(6, 1).size(), 1u);
  EXPECT_TRUE(Send(6, 1).empty()) << "same reported position";
  connect.State.Player.Report = {11, 20};
  EXPECT_EQ(Send(6, 1).size(), 1u);
  EXPECT_TRUE(Send(6, 2).empty()) << "the route ended where it was just reported";
  connect.State.Player.Report = {10, 20};
  EXPECT_EQ(Send(6, 2), V{"06 02 03 0A 00 14 00 50 80"}) << "back to an older position";
  ASSERT_TRUE(connect.State.Player.LastReported.has_value());
  EXPECT_EQ(*connect.State.Player.LastReported, (TMapPoint{10, 20}));
}

TEST_F(Catalogue, MapEventsRaiseTheWaitingFlagAndWaitForABusyPlayer) {
  // The bool tells whether the request raises the flag. 20/9 is held back while the player is busy
  // like the others, but leaves the flag down when sent.
  const std::pair<uint8_t, bool> requests[] = {{1, true}, {3, true}, {4, true}, {6, true}, {9, false}};
  for (auto [sub, waits] : requests) {
    // Clears the flag raised in the previous round, which would otherwise fail the check made
    // while busy.
    connect.State = TSendState{};
    connect.State.Event.RequestKind = sub;
    connect.State.Player.StateByte = 2;
    EXPECT_TRUE(Send(20, sub).empty()) << "20/" << int(sub) << " while busy";
    EXPECT_FALSE(connect.State.Event.Waiting);
    connect.State.Player.StateByte = 1;
    EXPECT_EQ(Send(20, sub).size(), 1u) << "20/" << int(sub);
    EXPECT_EQ(connect.State.Event.Waiting, waits) << "20/" << int(sub);
  }
  connect.State = TSendState{};
  connect.State.Player.GmKind = 2;
  connect.State.Event.RequestKind = 1;
  Send(20, 1);
  EXPECT_FALSE(connect.State.Event.Waiting) << "nothing queued, nothing to wait for";
}

TEST_F(Catalogue, NpcFiguresGoOutOneMessageEach) {
  auto& event = connect.State.Event;
  event.Figures.resize(12);
  // Slots count from 1 and the vector from 0. The ids become 20002, 20005 and 20009, inside the
  // accepted range, while 19999 and 21000 below fall just outside it.
  for (int slot : {2, 5, 9}) event.Figures[slot - 1] = {true, 20000 + slot, 1};
  event.Figures[2] = {true, 20999, 2};   // slot 3: state byte not 1
  event.Figures[3] = {false, 20500, 1};  // slot 4: no figure
  event.Figures[5] = {true, 21000, 1};   // slot 6: id out of range
  event.Figures[6] = {true, 19999, 1};   // slot 7: id out of range
  event.Figures[11] = {true, 20012, 1};  // slot 12: beyond the figure count
  event.FigureCount = 11;
  EXPECT_EQ(Send(22, 1), (V{"16 01 02 00 00", "16 01 05 00 00", "16 01 09 00 00"}));
  // Slot 12 now lies within the count and joins 2, 5 and 9, which makes four messages.
  event.FigureCount = 40;  // more than the records held: only those held are walked
  EXPECT_EQ(Send(22, 1).size(), 4u);
}

}  // namespace
