/*
 * Sends a table of requests over a real socket to a test server and compares the server's log with
 * the expected lines. Each row stages its values on the protocol object, and SedMsg turns them
 * into a frame in the link's queue. The test then advances its own clock and pumps the queue until
 * it is empty. Log lines are matched to rows by position, so each row must give exactly one frame
 * and the order must hold.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "NetFixture.h"
#include "support/GameServerPeer.h"
#include "support/RequestLog.h"

namespace {

using testsupport::GameServerPeer;
using testsupport::RequestLog;

// One request of every family, asked for through the protocol object and sent over the game
// connection; the server's log names each with the hex the builder tables give.
struct Request {
  uint8_t family;
  uint8_t subCode;
  // Fills in what the request needs; null when the default state will do.
  std::function<void(TFConnect&)> stage;
  // Either the whole log line, or just its end when it starts with "| ". The short form checks the
  // bytes and leaves the server's wording open.
  const char* line;
};

// The subcode asked for is not always the one sent: 20/4 with ZoneKind 8 goes out as 20/8, and
// 58/1 with DiceChoice 3 as 58/3. Strings that hold zero bytes are built with an explicit length,
// since a plain literal would end at the first zero.
const Request kRequests[] = {
    {3, 1, [](TFConnect& c) { c.State.Player.StateByte = 1; }, "3/1 state answer: | 03 01"},
    {5, 1, [](TFConnect& c) { c.State.Hud.BodyValue1 = 0x1234; },
     "5/1 change body: value1=4660 value2=0 | 05 01 34 12 00 00"},
    {6, 1,
     [](TFConnect& c) {
       // 0x102 and 0x304 are the 258 and 772 of the log and go out low byte first. The last byte,
       // 0x80, is the random value 128, which is why the test installs its own random source.
       c.State.Player.Id = 1000, c.State.Player.Level = 50, c.State.Player.Report = {0x102, 0x304};
       c.State.Player.ReportFacing = 3;
     },
     "6/1 walk: facing=3 x=258 y=772 check=80 random=128 | 06 01 03 02 01 04 03 50 80"},
    {8, 4, [](TFConnect& c) { c.State.Hud.GeneralSlot = 3; },
     "| 08 04 03 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {13, 1, [](TFConnect& c) { c.State.Team.ClickedId = 0x01020304; },
     "13/1 ask to join party: player=16909060 | 0D 01 04 03 02 01"},
    {20, 4, [](TFConnect& c) { c.State.Event.ZoneKind = 8, c.State.Event.ZoneIndex = 2; },
     "20/8 zone reached (second list): zone=2 | 14 08 02 00"},
    {21, 2, [](TFConnect& c) { c.State.Player.PromptAnswer = 2; },
     "21/2 prompt answer 2: answer=2 | 15 02 02"},
    {22, 1,
     [](TFConnect& c) {
       // Two figures are staged and the second is the one marked, so the slot sent is 2.
       c.State.Event.Figures = {{}, {true, 20002, 1}}, c.State.Event.FigureCount = 2;
     },
     "22/1 npc figure: slot=2 zero=0 | 16 01 02 00 00"},
    {32, 3, nullptr, "32/3 pose end: | 20 03"},
    {40, 1, [](TFConnect& c) { c.State.Hud.HotKeySlot = 4; }, "| 28 01 00 00 00 04"},
    {49, 1, [](TFConnect& c) { c.State.Hud.PickedFigureId = 77; },
     "49/1 view equipment: figure=77 | 31 01 4D 00 00 00"},
    {86, 1, nullptr, "86/1 player request: | 56 01"},
    {11, 8, [](TFConnect& c) { c.State.Fight.RequestKind = 9, c.State.Fight.TargetId = 5; },
     "11/8 join fight: kind=9 target=5 index=0 | 0B 08 09 05 00 00 00 00"},
    {15, 6, [](TFConnect& c) { c.State.Team.RosterPlace = 2, c.State.Team.NewName = "AB"; },
     "15/6 rename general: place=2 name=AB | 0F 06 02 41 42"},
    {19, 2, nullptr, "19/2 recall general: | 13 02"},
    {28, 1, [](TFConnect& c) { c.State.Skill.Skill = 300; }, "28/1 raise skill: skill=300 | 1C 01 2C 01"},
    {31, 1, nullptr, "31/1 rest at inn: | 1F 01"},
    {42, 2, [](TFConnect& c) { c.State.Skill.ForgetTab = 1; }, "| 2A 02 01 00 00"},
    {44, 1, [](TFConnect& c) { c.State.General.RebirthGeneral = 3; },
     "44/1 general rebirth: general=3 | 2C 01 03"},
    {48, 12, nullptr, "48/12 stop making: | 30 0C"},
    {50, 4,
     [](TFConnect& c) {
       // Actor and target go out as two bytes each, in the order 1 2 3 4, with the command byte
       // after them.
       c.State.Fight.Actor = {1, 2}, c.State.Fight.Target = {3, 4}, c.State.Fight.CommandByte = 7;
     },
     "| 32 04 01 02 03 04 07 00 40 80"},
    {65, 4, nullptr, "65/4 auto-play window: | 41 04"},
    {91, 2, [](TFConnect& c) { c.State.General.ExpSlotGeneral = 4; },
     "91/2 experience slot pull: general=4 | 5B 02 04"},
    {23, 20,
     [](TFConnect& c) {
       // Each field has a different value, so swapped fields would show. The number 0x0203 is 515
       // in the log and 03 02 on the wire; the target id takes four bytes.
       auto& h = c.State.Hud;
       h.UseKind = 1, h.UseNumber = 0x0203, h.UseTargetKind = 4, h.UseTargetIndex = 5, h.UseTargetId = 6;
     },
     "23/20 hot-key use: kind=1 number=515 targetKind=4 targetIndex=5 targetId=6 | 17 14 01 03 02 04 05 06 "
     "00 00 00"},
    {25, 3, [](TFConnect& c) { c.State.Trade.Answer = 1; }, "25/3 trade answer: answer=1 | 19 03 01"},
    {26, 1, [](TFConnect& c) { c.State.Gm.MoneyAmount = 10; },
     "26/1 gm add money: amount=10 | 1A 01 0A 00 00 00"},
    {27, 4, nullptr, "27/4 portable grocer: | 1B 04"},
    {30, 7, [](TFConnect& c) { c.State.Trade.RentalLength = 2; }, "30/7 rent bank: length=2 | 1E 07 02"},
    {47, 9, [](TFConnect& c) { c.State.Item.IconSlot1 = 5; }, "47/9 equipment icon: slot=5 | 2F 09 05"},
    {66, 4, nullptr, "66/4 mall 4: | 42 04"},
    {67, 3, [](TFConnect& c) { c.State.Item.CostumeDisplay = 1; },
     "67/3 costume display: display=1 | 43 03 01"},
    {83, 1, nullptr, "83/1 wardrobe opened: | 53 01"},
    {84, 4, [](TFConnect& c) { c.State.Trade.CoinPackage = 3; }, "84/4 buy slot coins: package=3 | 54 04 03"},
    {90, 4, [](TFConnect& c) { c.State.Trade.BidRecord[15] = 0xFF; },
     "| 5A 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF"},
    {2, 3,
     [](TFConnect& c) {
       // The name has a length byte before it, while the line has none and runs to the end of the
       // frame.
       c.State.Social.WhisperId = 0x01020304, c.State.Social.WhisperName = "abc", c.State.Social.Line = "hi";
     },
     "2/3 whisper: target=16909060 name=abc line=hi | 02 03 04 03 02 01 03 61 62 63 68 69"},
    {14, 2, [](TFConnect& c) { c.State.Social.FriendId = 5; },
     "14/2 add friend: player=5 | 0E 02 05 00 00 00"},
    {18, 1, [](TFConnect& c) { c.State.Social.MailRecipient = "ab", c.State.Social.MailBody = "xyz"; },
     "18/1 send mail: recipient=ab title= body=xyz kind=0 | 12 01 02 61 62 00 03 00 78 79 7A 00"},
    {36, 2, [](TFConnect& c) { c.State.Social.LeaveWordEntry = 3; },
     "36/2 remove word: entry=3 | 24 02 03 00"},
    {45, 4, nullptr, "45/4 couple list: | 2D 04"},
    {68, 11, [](TFConnect& c) { c.State.Social.SwornTitle = "T"; }, "68/11 sworn title: title=T | 44 0B 54"},
    {82, 4, nullptr, "82/4 room list: | 52 04"},
    {39, 17, [](TFConnect& c) { c.State.Army.Action = 1; }, "39/17 army toggle: action=1 | 27 11 01"},
    {41, 1, [](TFConnect& c) { c.State.Army.CityPick = 9; }, "41/1 city war 1: pick=9 | 29 01 09"},
    {43, 3, nullptr, "43/3 alliance prompt: | 2B 03"},
    {92, 2, [](TFConnect& c) { c.State.Army.RoomValue = 1, c.State.Army.RoomText = "ab"; },
     "92/2 create war room: room=1 text=ab | 5C 02 01 00 00 00 02 00 00 00 61 62"},
    {24, 3, [](TFConnect& c) { c.State.Mission.Mission = 5, c.State.Mission.MissionStep = 1; },
     "24/3 delete mission: mission=5 step=1 | 18 03 05 00 01"},
    {57, 1, nullptr, "57/1 table game: | 39 01"},
    {58, 1, [](TFConnect& c) { c.State.Game.DiceChoice = 3, c.State.Game.DiceAmount = 100; },
     "58/3 dice: amount=100 | 3A 03 64 00 00 00"},
    {59, 1, [](TFConnect& c) { c.State.Game.TableValue = 2; },
     "59/1 table game value: value=2 | 3B 01 02 00 00 00"},
    {60, 2, nullptr, "60/2 chess continue: | 3C 02"},
    {61, 11, [](TFConnect& c) { c.State.Game.LottoTicket = "\x01\x02\x03\x04\x01"; },
     "| 3D 0B 01 02 03 04 01"},
    {62, 3, [](TFConnect&) { FightSoulArgs = std::string("\x01\x00\x02\x00", 4); },
     "62/3 fight soul move: value1=1 value2=2 | 3E 03 01 00 02 00"},
    {63, 1, [](TFConnect&) { AwardArgs.clear(); }, "63/1 claim award: | 3F 01"},
    {72, 4, nullptr, "72/4 train start: | 48 04"},
    {74, 2, nullptr, "74/2 activity: | 4A 02"},
    {75, 1, [](TFConnect& c) { c.State.Game.QuizAnswer = 2, c.State.Player.Id = 0x12345607; },
     "75/1 quiz answer: answer=5 | 4B 01 05"},
    {76, 3, nullptr, "76/3 food match end: | 4C 03"},
    {79, 2, [](TFConnect& c) { c.State.Mission.ForumLink = 1; }, "79/2 forum reward: link=1 | 4F 02 01"},
    {80, 2, nullptr, "80/2 close food match: | 50 02"},
    {81, 1, nullptr, "81/1 ladder: | 51 01"},
    {85, 1, [](TFConnect& c) { c.State.Game.WishCard = 4; }, "85/1 write wish: card=4 wish= | 55 01 04 00"},
    {88, 3, [](TFConnect& c) { c.State.Game.FingerPackage = 2; }, "88/3 buy fingers: package=2 | 58 03 02"},
    {89, 3, nullptr, "89/3 achievements: | 59 03"},
    {95, 4, [](TFConnect&) { PassArgs = "\x07"; }, "95/4 season value: value=7 | 5F 04 07"},
    {98, 17, [](TFConnect& c) { c.ExtraArgs = std::string("\x02\x01\x00\x00\x00\x02\x00\x00\x00", 9); },
     "| 62 11 02 01 00 00 00 02 00 00 00"},
};

// Adds the server, its log and a fixed random source to the network fixture.
class CatalogueEndToEnd : public NetFixture {
 protected:
  // The random source is a member of this fixture, so it is uninstalled before it is destroyed.
  // The three argument strings live outside State, so the reset between rows does not reach them,
  // and they are emptied here for the next test.
  void TearDown() override {
    rtl::InstallRandomSource(nullptr);
    AwardArgs.clear();
    FightSoulArgs.clear();
    PassArgs.clear();
    NetFixture::TearDown();
  }

  GameServerPeer peer;
  // The log is built on the peer, so the peer has to be declared before it and is destroyed after
  // it.
  RequestLog log{peer};
  HalfRandom random;
};

TEST_F(CatalogueEndToEnd, EveryFamilyReachesTheServerAsTheTablesGiveIt) {
  rtl::InstallRandomSource(&random);
  link->Open("127.0.0.1", peer.Port());
  // The connection is completed by pumping. Without it the frames could not be delivered, so the
  // test stops here if it fails.
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
  for (const Request& r : kRequests) {
    // Each row starts from a clean state; otherwise a value staged for one request could turn up
    // in a later one.
    FConnect->State = TSendState{};
    FConnect->ExtraArgs.clear();
    // Calling an empty std::function throws, so rows without staging are skipped here.
    if (r.stage) r.stage(*FConnect);
    FConnect->SedMsg(r.family, r.subCode);
  }
  const size_t count = std::size(kRequests);
  // Checked before anything is sent: a request with no frame, or with two, would shift each later
  // line against its row.
  ASSERT_EQ(link->SedQueue.size(), count) << "one frame per request, queued until the pacing lets it go";
  // The limit is real time, while the pacing follows the fixture's clock. It ends the loop if the
  // queue stops draining.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!link->SedQueue.empty() && std::chrono::steady_clock::now() < end) {
    // Moving the clock on by one send interval makes the next frame due without waiting for it.
    // CY_DelSedQueue then works on the queue and PollAll serves the sockets.
    clock.Advance(TGameLink::kSendIntervalMs);
    link->CY_DelSedQueue();
    platform::TcpSocket::PollAll();
  }
  // The server may still be reading after the queue is empty. This wait also guards the indexing
  // of lines below.
  ASSERT_TRUE(log.WaitForLines(count));
  const auto lines = log.Lines();
  for (size_t i = 0; i < count; ++i) {
    const std::string expected = kRequests[i].line;
    const std::string& line = lines[i];
    // rfind with position 0 can match just at the start, so this asks whether the row gives the
    // short form.
    if (expected.rfind("| ", 0) == 0) {
      // The "| " before the hex is part of the match, so an extra byte at the front of the frame
      // fails as well as a wrong one.
      EXPECT_TRUE(line.size() >= expected.size() && line.ends_with(expected)) << line;
      // The bytes may agree while the server still could not read them as that request, so its
      // remark must be absent too.
      EXPECT_EQ(line.find("does not fit"), std::string::npos) << line;
    } else {
      EXPECT_EQ(line, expected);
    }
  }
}

}  // namespace
