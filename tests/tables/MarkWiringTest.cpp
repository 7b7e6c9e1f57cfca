/*
 * Sends mark notices through a wired connection and counts how often the scene weather is
 * refreshed, which depends on the global mark table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/FConnect.h"
#include "shell/ProtocolWiring.h"
#include "tables/FMark.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"

using namespace tables_test;

namespace {

using MarkWiring = TablesTest;

// A mark notice (24/18) for a mark the mission table lacks ends before the weather step.
TEST_F(MarkWiring, TheMarkNoticeAsksTheMissionTable) {
  FMark = std::make_unique<TFMark>();
  FMark->LoadFromBytes(WriteFile(table_rows::kMark, {Record(table_rows::kMark, 0x0102)}));
  TFConnect connect;
  WireProtocol(connect);
  connect.Game.LocalSceneNumber = [] { return uint16_t{5}; };
  int refreshed = 0;
  connect.Routes().Register("TFT_EffectManage.SetSceneWeather", [&](const TRouteCall&) { ++refreshed; });
  // The payload is 0x12, which is 18, then the mark id low byte first: 0x0102, the one mark
  // loaded.
  connect.RevMsg(24, "\x12\x02\x01");
  EXPECT_EQ(refreshed, 1);
  connect.RevMsg(24, "\x12\x03\x01");
  EXPECT_EQ(refreshed, 1);
  // Without a table the same notice must be harmless.
  FMark.reset();
  connect.RevMsg(24, "\x12\x02\x01");
  EXPECT_EQ(refreshed, 1);
}

}  // namespace
