/*
 * Wires the world's routes to a local connection and dispatches raw payloads by family, then reads
 * the player's fields to see that each message arrived. Sub-codes and flags are tried both ways,
 * so a handler that ignores them is noticed.
 */
#include "CharacterFixtures.h"
#include "characters/PlayerSeams.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "shell/MainInputHooks.h"
#include "shell/WorldWiring.h"

using characters_test::CharacterTest;

// The server's messages reach the local player's timed effects through the route table.
TEST_F(CharacterTest, TimedEffectMessagesReachTheLocalPlayer) {
  TFConnect connect;
  WireWorld(connect);
  const auto send = [&](uint8_t family, std::string payload) { connect.Routes().Dispatch(family, payload); };
  ticks = 7000;
  send(41, std::string("\x32\x05", 2));
  EXPECT_EQ(Player->CountdownSeconds, 5);
  EXPECT_EQ(Player->CountdownTick, 7000u);
  send(23, std::string("\x29\x01", 2));
  EXPECT_EQ(Player->HeadMarkOn, 1);
  send(23, std::string("\x29\x02", 2));
  EXPECT_EQ(Player->HeadMarkOn, 0);
  send(11, std::string("\x07\x02\x09", 3));
  EXPECT_EQ(Player->AutoPillKind, 2);
  EXPECT_EQ(Player->AutoPillCount, 9);
  send(23, std::string("\x26", 1));
  send(23, std::string("\x26", 1));
  // Two glow messages at one minute each add up to 120000 ms.
  EXPECT_EQ(Player->GlowDuration, 120000);
  // The value comes low byte first: 04 03 02 01 reads as 0x01020304.
  send(38, std::string("\x01\x04\x03\x02\x01", 5));
  EXPECT_EQ(Player->ArmyDutyValue, 0x01020304u);
  send(38, std::string("\x02\x09\x09\x09\x09", 5));  // another sub-code leaves it
  EXPECT_EQ(Player->ArmyDutyValue, 0x01020304u);
  // These hooks are global and outlive the local connect, so they are cleared before the test
  // ends.
  reply_seams::ResetAll();
  MainInputHooks = {};
  player_seams::FrameHooks = {};
}
