/*
 * Feeds two raw messages through TFConnect::RevMsg after WireProtocol has joined it to the shell's
 * global objects, then reads the results from those objects. The clock answer is eight raw bytes
 * of a double; the constants record travels compressed behind a length.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "net/FConnect.h"
#include "shell/ProtocolWiring.h"
#include "platform/Clock.h"
#include "shell/ConstIniMge.h"
#include "shell/FCtrl.h"
#include "shell/TimeManage.h"
#include "support/Zlib.h"

namespace {

using testsupport::Deflate;

// The clock answer and the constants record reach their owners through the dispatcher.
TEST(FConnectRoutes, ClockAnswerAndConstantsRecordReachTheirOwners) {
  platform::FakeClock clock;
  platform::InstallClock(&clock);
  FCtrl = std::make_unique<TFCtrl>();
  TimeManage = std::make_unique<TTimeManage>();
  ConstIniMge = std::make_unique<TConstIniMge>();
  TFConnect connect;
  WireProtocol(connect);

  double server = 47000.25;
  std::string answer(8, '\0');
  std::memcpy(answer.data(), &server, 8);
  connect.RevMsg(17, answer);
  EXPECT_EQ(TimeManage->State, TTimeManage::Synchronised);
  EXPECT_NEAR(TimeManage->ServerNow(), server, 1e-6);

  std::string record(64, '\0');
  record[0] = 0x2C;
  record[1] = 0x01;  // minimum level 300
  const std::string zdata = Deflate(record);
  const uint32_t length = static_cast<uint32_t>(zdata.size());
  // The sub-code 0x93 is followed by the compressed size in four bytes, low byte first, and then
  // the data.
  std::string message = "\x93";
  for (int i = 0; i < 4; ++i) message += static_cast<char>(length >> (8 * i));
  connect.RevMsg(23, message + zdata);
  EXPECT_EQ(ConstIniMge->AuctionMinLevel, 300);

  // The fake clock is local, so it is uninstalled before it goes out of scope.
  ConstIniMge.reset();
  TimeManage.reset();
  FCtrl.reset();
  platform::InstallClock(nullptr);
}

}  // namespace
