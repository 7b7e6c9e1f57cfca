// The activity table (80/6) and the activity window: its lists, its marquee, the family-80
// notices and joining an activity.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "MissionFixture.h"
#include "hud/SM_ActWarning.h"
#include "minigames/SM_Puzzle.h"
#include "missions/ActivityHooks.h"
#include "missions/LH_ActionStringList.h"
#include "missions/LH_ActivitySceneList.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "social/TalkMsgForm.h"
#include "support/RecordingBox.h"
#include "tables/FActionList.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace missions_test {
namespace {

using Info = TFActionList::rActivityInfo;
// Server messages are packed as bytes and handed to the activity window, and the results are read
// from its lists, the notice box, the chat log, the player and the sent requests. Two times are
// under the tests' control: the server date in the fixture's now, which decides what counts as
// today, and the fake clock, which moves the marquee. The table is loaded first in most window
// tests, because notices and joins refer to its records by number, starting at 1. The
// ActivityTable tests use a table alone, without any window.
constexpr double kMonday = 45005.0;  // 20 March 2023

// Low byte first: 400 becomes 0x90 0x01. The braces build the string from two chars, so the zero
// high byte of a small number is kept.
std::string U16s(uint16_t v) {
  return std::string{char(v & 0xFF), char(v >> 8)};
}

// A program folder with text files, removed at the end of the test.
class TextFolder {
 public:
  // The process id in the name keeps test programs that run side by side out of each other's
  // folder. Remains under the same name are removed first.
  TextFolder() : path_(std::filesystem::temp_directory_path() / ("kv9act_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "txt");
  }
  ~TextFolder() { std::filesystem::remove_all(path_); }
  // Binary mode keeps "\r\n" as written on every platform. The stream is a temporary, so the file
  // is closed when the statement ends and can be read at once.
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(path_ / relative, std::ios::binary) << text;
  }
  // The closing slash lets a relative path be appended directly.
  std::string root() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

class ActivityTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    platform::InstallClock(&clock);
    // The hook reads now at each call, so a test can change the day after the window has been
    // built.
    ActivityHooks.ServerNow = [this] { return now; };
    FActionList = std::make_unique<TFActionList>();
    // NoticeBox takes ownership; box is a plain pointer for reading the recorded texts and is
    // valid until TearDown resets NoticeBox.
    auto notices = std::make_unique<testsupport::RecordingBox>();
    box = notices.get();
    NoticeBox = std::move(notices);
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    TalkMsgForm = std::make_unique<TTalkMsgForm>();
    SM_ActWarning = std::make_unique<TSM_ActWarning>();
    window = std::make_unique<TLH_ActivitySceneList>();
  }
  void TearDown() override {
    // The window goes first, then the globals in the reverse of their creation order. The hooks
    // and the clock refer to this fixture, or to locals of a test, and must be cleared before
    // those disappear.
    window.reset();
    SM_ActWarning.reset();
    TalkMsgForm.reset();
    DialogBox.reset();
    NoticeBox.reset();
    FActionList.reset();
    ActivityHooks = {};
    ActWarningHooks = {};
    HelpTextRoot.clear();
    platform::InstallClock(nullptr);
    MissionTest::TearDown();
  }
  // Goes through the packed message instead of filling FActionList directly, so the window also
  // rebuilds its lists.
  void Table(const std::vector<Info>& activities) {
    window->RevActivityTable(TFActionList::PackMessage(activities));
  }
  // The tags are record numbers counted from 1, listed in the order of the rows on screen.
  std::vector<int32_t> Rows() const {
    std::vector<int32_t> tags;
    for (int32_t i = 0; i < window->ActivityList->LineCount(); ++i)
      tags.push_back(window->ActivityList->ItemTag(i));
    return tags;
  }
  // The chat log's lines as "channel:text", without the prefix the log gives system lines.
  std::vector<std::string> ChatLines() const {
    std::vector<std::string> lines;
    for (const auto& m : TalkMsgForm->Messages()) {
      // The prefix ends with "): ", so the text starts 3 characters after the match. A line
      // without it is taken whole.
      const size_t prefix = m.Text.find("): ");
      lines.push_back(std::to_string(m.Channel) + ":" +
                      (prefix == std::string::npos ? m.Text : m.Text.substr(prefix + 3)));
    }
    return lines;
  }

  platform::FakeClock clock;
  double now = kMonday;
  testsupport::RecordingBox* box = nullptr;
  std::unique_ptr<TLH_ActivitySceneList> window;
};

// The entry time wraps past midnight: 00:03 less 20 minutes is 23:43. Text that is no time counts
// as 00:00 and gives 23:55, and a lone "9" is read as 09:00.
TEST(ActivityTable, EntryTimesOpenFiveMinutesEarlyOrTwentyForKind13) {
  const struct {
    const char* start;
    uint8_t kind;
    const char* entry;
  } cases[] = {{"00:03", 1, "23:58"}, {"00:03", 13, "23:43"}, {"20:00", 13, "19:40"}, {"20:00", 1, "19:55"},
               {"ab:cd", 1, "23:55"}, {"07:30", 13, "07:10"}, {"", 1, "23:55"},       {"9", 1, "08:55"}};
  for (const auto& c : cases)
    EXPECT_EQ(TFActionList::EntryTimeOf(c.start, c.kind), c.entry) << c.start << " " << int(c.kind);
}

TEST(ActivityTable, ASecondTableReplacesTheFirstAndBadBlocksLeaveItEmpty) {
  TFActionList table;
  ASSERT_TRUE(table.LoadTable(TFActionList::PackMessage({{.MapId = 1002,
                                                          .X = 5,
                                                          .Y = 6,
                                                          .MinLevel = 10,
                                                          .WeekDay = 1,
                                                          .StartTime = "20:00",
                                                          .Name = "A",
                                                          .Kind = 7},
                                                         {.Name = "B"},
                                                         {.Name = "C"}})));
  EXPECT_EQ(table.Count, 3);
  EXPECT_EQ(table.Name(1), "A");
  EXPECT_EQ(table.MapId(1), 1002);
  EXPECT_EQ(table.Y(1), 6);
  EXPECT_EQ(table.MinLevel(1), 10);
  EXPECT_EQ(table.Kind(1), 7);
  // The second table has one record, so numbers 2 and 3 must read as empty again instead of
  // keeping B and C.
  ASSERT_TRUE(table.LoadTable(TFActionList::PackMessage({{.Name = "D"}})));
  EXPECT_EQ(table.Count, 1);
  EXPECT_EQ(table.Name(1), "D");
  EXPECT_EQ(table.Name(2), "") << "an activity the second table no longer lists";
  EXPECT_EQ(table.Name(301), "") << "beyond the table";

  std::string good = TFActionList::PackMessage({{.Name = "A"}});
  std::string damaged = good;
  // One altered byte is enough for the whole block to be refused.
  damaged[9] = char(damaged[9] ^ 0x55);
  std::string longer = good;
  longer[3] = char(0xFF);  // the stream length passes the message
  std::string many = good;
  // Bytes 1 and 2 hold the count, low byte first: 45 + 1 * 256 = 301. The records behind it are
  // still those of one activity, whereas tooMany really has 301.
  many[1] = char(45), many[2] = char(1);  // 301 activities
  const std::vector<Info> tooMany(301, Info{.Name = "X"});
  for (const std::string& bad :
       {damaged, longer, many, std::string("\x06\x01", 2), TFActionList::PackMessage(tooMany)}) {
    // The good table is loaded again before each bad one, so a Count of 0 shows that the failed
    // load emptied it.
    ASSERT_TRUE(table.LoadTable(good));
    EXPECT_FALSE(table.LoadTable(bad));
    EXPECT_EQ(table.Count, 0);
    EXPECT_EQ(table.Name(1), "");
  }
}

TEST(ActivityTable, FileNamesThatLeaveTheFolderAreRefused) {
  TFActionList table;
  std::vector<Info> rows;
  // After the plain name come a parent folder, both kinds of slash, a drive colon, a control
  // character and an empty name.
  for (const char* name : {"Quiz", "../Quiz", "a/b", "a\\b", "C:x", "a\tb", ""})
    rows.push_back({.FileName = name});
  table.LoadTable(TFActionList::PackMessage(rows));
  EXPECT_EQ(table.SafeFileName(1), "Quiz");
  // Record 1 is the accepted name, so the loop starts at 2.
  for (uint32_t n = 2; n <= rows.size(); ++n) EXPECT_EQ(table.SafeFileName(n), "") << n;
}

TEST_F(ActivityTest, TodaysRowsComeFirstAndOneNameGivesOneAnnouncement) {
  TextFolder folder;
  // The announcement for FileName "Race" is read from txt/Race_BI.txt below HelpTextRoot.
  folder.Write("txt/Race_BI.txt", "line one\r\nline two\r\n");
  HelpTextRoot = folder.root();
  Table({{.WeekDay = 2, .Name = "Other"},
         {.WeekDay = 1, .Name = "Race", .FileName = "Race"},
         {.WeekDay = 3, .Name = "Late"},
         {.WeekDay = 1, .Name = "Race", .FileName = "Race"},
         {.WeekDay = 1, .Name = "Quiz"}});
  EXPECT_EQ(window->Today, 1);
  // Records 2, 4 and 5 are Monday's and keep their table order; 1 and 3 follow, also in table
  // order.
  EXPECT_EQ(Rows(), (std::vector<int32_t>{2, 4, 5, 1, 3}));
  EXPECT_EQ(window->ActivityList->ItemTextColor(0), 0x91EBF4u);
  EXPECT_EQ(window->ActivityList->ItemTextColor(3), 0x808080u);
  EXPECT_EQ(window->ActivityList->GetLine(0), B5("周一"));
  // Records 2 and 4 share a name, so five records give two marquee names.
  EXPECT_EQ(window->MarqueeNames, (std::vector<std::string>{"[Race]", "[Quiz]"}));
  // The file's "\r\n" line ends arrive as "\r". Quiz names no file, and its block still has a
  // heading.
  EXPECT_EQ(window->Announcements->MemoText,
            "%C6[Race]" + B5("：") + "%E\rline one\rline two\r\r\r%C6[Quiz]" + B5("：") + "%E\r\r\r");
  Table({{.WeekDay = 1, .Name = "Race", .FileName = "Race"}});
  // The first and the last match fall together as long as the line does not occur twice.
  EXPECT_EQ(window->Announcements->MemoText.find("line one"),
            window->Announcements->MemoText.rfind("line one"))
      << "a second table shows each block once";
}

TEST_F(ActivityTest, AnEmptyTableLeavesBothPagesEmpty) {
  Table({});
  EXPECT_EQ(window->ActivityList->LineCount(), 0);
  EXPECT_TRUE(window->MarqueeNames.empty());
  EXPECT_EQ(window->Announcements->MemoText, "");
  // With no record 1, the name is blank and the empty start time counts as 00:00, which gives
  // 23:55.
  window->RevNotice(std::string{1, 4} + U16s(1));
  EXPECT_EQ(box->shown.back(), B5("活動  將於 23:55 開放入場"));
}

TEST_F(ActivityTest, TheMarqueeScrollsOneNameAtATimeAndKeepsItsWidth) {
  Table({{.WeekDay = 1, .Name = "A" + B5("賽")}});
  window->Visible = true;
  ASSERT_EQ(window->MarqueeNames.size(), 1u);
  const std::string name = "[A" + B5("賽") + "]";
  std::vector<size_t> widths;
  // Each round moves the clock on by 201 ms before drawing, which is enough for one step of the
  // marquee.
  for (int step = 0; step < 80; ++step) {
    clock.Advance(201);
    window->DrawMarquee();
    widths.push_back(window->MarqueeText.size());
  }
  // The name "[A賽]" has four characters in five bytes. They enter in steps 0 to 3, so step 4 is
  // the first with nothing left to bring in.
  EXPECT_EQ(widths[0], 67u) << "a blank strip, one blank out and '[' in";
  for (size_t i = 0; i < 60; ++i) EXPECT_LE(widths[i], 67u) << i;
  EXPECT_EQ(widths[2], 67u) << "the double-byte character came in for a blank and one more";
  EXPECT_EQ(widths[4], 66u) << "the name has all come in: the strip shrinks";
  // A double-byte character at the front goes whole.
  window->MarqueeText = B5("賽") + std::string(65, ' ');
  // Back to the start of the name, so that '[' and 'A' are the next to enter. The strip has 2 + 65
  // = 67 bytes; taking a single byte off the front would leave half a character.
  window->MarqueePos = 1;
  clock.Advance(201);
  window->DrawMarquee();
  EXPECT_EQ(window->MarqueeText.substr(0, 65), std::string(65, ' '));
  EXPECT_EQ(window->MarqueeText.size(), 67u) << "two bytes out, '[' and 'A' in";
}

TEST_F(ActivityTest, NoticesShowTheirTextsWhereTheyBelong) {
  // The empty records are padding that puts Slide at number 6 and Seven at number 7.
  Table({{.WeekDay = 1, .StartTime = "20:00", .Name = "Race", .Kind = 1},
         {},
         {},
         {},
         {},
         {.Name = "Slide"},
         {.Name = "Seven", .Kind = 7}});
  // An empty chat field means that the notice must not reach the log. Code 4 writes to channel 10,
  // codes 7 and 9 to channel 0. Number 400 lies beyond the table: the notice is still shown, with
  // a blank where the name would be.
  const struct {
    // Braces matter here: std::string{1, 4} is the two bytes 1 and 4, while parentheses would give
    // one character of value 4.
    std::string payload;
    std::string shown;
    std::string chat;
  } cases[] = {
      {std::string{1, 1, 3}, B5("請至第 3 分流參加活動。"), ""},
      {std::string{1, 2}, B5("活動正在進行中"), ""},
      {std::string{1, 3}, B5("活動尚未開始"), ""},
      {std::string{1, 4} + U16s(1), B5("活動 Race 將於 19:55 開放入場"),
       "10:" + B5("活動 Race 將於 19:55 開放入場")},
      {std::string{1, 6} + U16s(7) + std::string{5}, B5("活動於 5 分鐘後開始"), ""},
      {std::string{1, 7} + U16s(1) + std::string{3},
       B5("活動 Race再過3分鐘即將結束，活動時間結束時將強制傳出活動場地！"),
       "0:" + B5("活動 Race再過3分鐘即將結束，活動時間結束時將強制傳出活動場地！")},
      {std::string{1, 9} + U16s(400) + std::string{3},
       B5("活動  再過 3 分鐘即將結束，請還在戰場中的玩家加緊腳步！"),
       "0:" + B5("活動  再過 3 分鐘即將結束，請還在戰場中的玩家加緊腳步！")},
  };
  for (const auto& c : cases) {
    box->shown.clear();
    // The log is not cleared between cases, so its earlier length tells whether this notice added
    // a line.
    const size_t before = TalkMsgForm->Messages().size();
    window->RevNotice(c.payload);
    ASSERT_EQ(box->shown.size(), 1u) << int(c.payload[1]);
    EXPECT_EQ(box->shown[0], c.shown);
    EXPECT_EQ(box->durations.back(), 10000);
    const auto lines = ChatLines();
    EXPECT_EQ(lines.size() > before ? lines.back() : "", c.chat) << int(c.payload[1]);
  }
  box->shown.clear();
  // Code 4 needs a record number after it.
  window->RevNotice(std::string{1, 4});
  EXPECT_TRUE(box->shown.empty()) << "a short notice is dropped";
}

TEST_F(ActivityTest, TheOpeningNoticeShowsTheEntryWindow) {
  Table({{.WeekDay = 1, .StartTime = "20:00", .Name = "Race", .Kind = 1}});
  // The day changes after the table was loaded, so Today can become 2 only if the notice reads the
  // date again.
  now = kMonday + 1;
  window->RevNotice(std::string{1, 5} + U16s(1));
  EXPECT_EQ(box->shown.back(), B5("活動 Race 開放入場"));
  EXPECT_EQ(ChatLines().back(), "10:" + B5("活動 Race 開放入場"));
  EXPECT_EQ(window->Today, 2) << "the day is read again";
  EXPECT_TRUE(SM_ActWarning->Visible);
  EXPECT_EQ(SM_ActWarning->Record, 1);
}

TEST_F(ActivityTest, EnteringAndLeavingSetTheActivityAndTheGameWindow) {
  // Without its game window the start notice is still announced.
  window->RevNotice(std::string{1, 6} + U16s(6) + std::string{4});
  EXPECT_EQ(box->shown.back(), B5("活動於 4 分鐘後開始"));
  // Created after the first notice, which therefore had to manage without it. The second one sets
  // the phase and 4 * 60 = 240 seconds.
  SM_Puzzle = std::make_unique<TSM_Puzzle>();
  window->RevNotice(std::string{1, 6} + U16s(6) + std::string{4});
  EXPECT_EQ(SM_Puzzle->Phase, 4);
  EXPECT_EQ(SM_Puzzle->Seconds, 240);
  window->Visible = true;
  // Entering closes the activity window, opens the game window and takes its phase from 4 back to
  // 0.
  window->RevEnter(std::string{2} + U16s(6));
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(Player->ActivityType, 6);
  EXPECT_TRUE(SM_Puzzle->Visible);
  EXPECT_EQ(SM_Puzzle->Phase, 0);
  window->RevEnter(std::string{2} + U16s(3));
  EXPECT_EQ(Player->ActivityType, 3);
  // The player's type is 3 by now, yet leaving 6 clears it to 0 and hides the puzzle window.
  window->RevLeave(std::string{4} + U16s(6));
  EXPECT_EQ(Player->ActivityType, 0);
  EXPECT_FALSE(SM_Puzzle->Visible);
  // TearDown does not release this global.
  SM_Puzzle.reset();
}

TEST_F(ActivityTest, StartAndEndLinesFollowTheActivitysKind) {
  Table({{.Name = "Tower", .Kind = 7}, {.Name = "Plain", .Kind = 1}});
  // Of the three messages, the last one alone gives a chat line: Tower, of kind 7, with closing
  // byte 3. Byte 2 for Tower and byte 1 for Plain stay silent.
  window->RevStartEnd(std::string{5} + U16s(1) + std::string{2});
  window->RevStartEnd(std::string{5} + U16s(2) + std::string{1});
  window->RevStartEnd(std::string{5} + U16s(1) + std::string{3});
  EXPECT_EQ(
      ChatLines(),
      (std::vector<std::string>{
          "0:" + B5("活動 Tower 已經結束了，請儘快離開活動場地，第七層完成獎勵請於10分鐘內向劉焉領取。")}));
}

TEST_F(ActivityTest, TheGuideMessageWalksOnlyToAListedActivity) {
  Table({{.MapId = 1002, .X = 40, .Y = 50, .Name = "Race"}});
  window->Visible = true;
  // The table has one record, so number 2 must not start a walk.
  window->RevGuide(std::string{3} + U16s(2));
  EXPECT_FALSE(window->Visible) << "a number above Count only hides the window";
  EXPECT_TRUE(Player->NavSteps.empty());
}

TEST_F(ActivityTest, JoiningChecksTheDayTheLevelAndAsks) {
  Table({{.MinLevel = 30, .WeekDay = 1, .Name = "Race"}, {.WeekDay = 2, .Name = "Tuesday"}});
  Player->Level = 20;
  // JoinRow takes a row counted from 0, so this is Tuesday's record 2 while the server date is a
  // Monday.
  window->JoinRow(1);
  EXPECT_TRUE(Notices().empty()) << "another day's row does nothing";
  window->JoinRow(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{B5("須等級30以上方可進入")});
  std::vector<std::string> order;
  // The hooks write down when they are asked. The first two answer false so that the check goes
  // on, and the third answers true and ends it with its own notice.
  ActWarningHooks.TableGameActive = [&] {
    order.push_back("table");
    return false;
  };
  ActWarningHooks.WarFieldShown = [&] {
    order.push_back("war");
    return false;
  };
  ActWarningHooks.PartyRoomShown = [&] {
    order.push_back("party");
    return true;
  };
  // Exactly the required level is enough.
  Player->Level = 30;
  window->JoinRow(0);
  EXPECT_EQ(order, (std::vector<std::string>{"table", "war", "party"}));
  EXPECT_EQ(Notices().back(), B5("異象討伐中 不可參加"));
  // With the hooks empty nothing stands in the way, and the player is asked.
  ActWarningHooks = {};
  window->JoinRow(0);
  EXPECT_EQ(window->ChosenId, 1);
  std::string question;
  // The dialog keeps its text as separate lines, so they are joined before the search; the
  // question could be split between two.
  for (int i = 0; i < DialogBox->Lines.Count(); ++i) question += DialogBox->Lines[i];
  EXPECT_NE(question.find(B5("確定要參加 Race?")), std::string::npos) << question;
  window->CancelJoin();
  EXPECT_EQ(window->ChosenId, 0);
  EXPECT_TRUE(sent.empty());
  // CancelJoin has cleared the choice, so it is set by hand. The request carries the id as two
  // bytes, low byte first: 1 0.
  window->ChosenId = 1;
  window->SendJoin();
  EXPECT_EQ(sent, std::vector<std::string>{"80/1 1 0"});
}

}  // namespace
}  // namespace missions_test
