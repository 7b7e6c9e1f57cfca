// The chat input bar: the channel rules as one table of lines and what they send or refuse, the
// say-channel blocks, whispers, the history and the channel settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "hud/ChatSeams.h"
#include "hud/GC_ComboBox.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "social/TalkMsgForm.h"
#include "widgets/CL_ListBox.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetFixture.h"

namespace {

namespace cs = chat_seams;

// Writes the value least significant byte first, the order in which ids stand in the whisper
// payload: 501 is 0x1F5 and becomes F5 01 00 00. The shift works on the unsigned value, so a
// negative id also yields its plain bit pattern.
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

class InputBarTest : public widgets_test::WidgetTest {
 protected:
  // The bar is built last, after the screen size, player, world table and chat log it is tested
  // against. Id 100, the name "Me" and five horns are the values the tests below compare with.
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    sent.clear();
    boxes.clear();
    ownKind = 0;
    FConnect = std::make_unique<TFConnect>();
    // Captures outgoing payloads in order, so a test can compare the exact bytes and also notice a
    // line that was sent when it should not have been.
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 100;
    Player->Name = "Me";
    Player->Horns = 5;
    WHumManage = std::make_unique<TWHumManage>();
    TalkMsgForm = std::make_unique<TTalkMsgForm>();
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
    // The hook reads ownKind when it is called, so a test can turn the player into a game master
    // after the bar exists.
    character_seams::ShellHooks.GmKindOf = [this](int32_t id) { return id == 100 ? ownKind : uint8_t{0}; };
    bar = std::make_unique<TSe_InputBar>();
  }
  // Destroys the bar while the log, world table, player and connection still exist, in the reverse
  // of the order SetUp made them. The hooks go back to defaults because test lambdas capture the
  // fixture or locals that do not outlive the test.
  void TearDown() override {
    bar.reset();
    cs::ChatLogHooks = cs::ChatLog{};
    cs::ArmyHooks = cs::Army{};
    character_seams::ShellHooks = character_seams::Shell{};
    TalkMsgForm.reset();
    WHumManage.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }
  // Puts a player into the world table, where whispers look up a name or id. A slot already in use
  // is replaced.
  void Online(int slot, int32_t id, const std::string& name) {
    auto& entry = WHumManage->Entries[size_t(slot)];
    entry = std::make_unique<TWorldPlayer>(slot, WHumManage.get());
    entry->SetId(id);
    entry->Name = name;
  }
  void Type(const std::string& text) {
    bar->Editor->SetText(text);
    bar->SendInput();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& l : TalkMsgForm->Messages()) lines.push_back(l.Text);
    return lines;
  }
  // An empty log gives an empty string, since back() on an empty list is undefined.
  std::string LastLine() const {
    return TalkMsgForm->Messages().empty() ? "" : TalkMsgForm->Messages().back().Text;
  }

  std::unique_ptr<TSe_InputBar> bar;
  std::vector<std::string> sent;
  std::vector<std::string> boxes;
  uint8_t ownKind = 0;
};

// One line typed on one channel with the world set up by Setup.
struct SendCase {
  const char* Name;
  int32_t Channel;
  // Runs after the channel has been selected and before the line is typed.
  std::function<void(TSe_InputBar&)> Setup;
  std::string Line;
  std::string Sent;     // the payload, empty when nothing goes out
  const char* Refusal;  // chat-log line or box text (UTF-8), nullptr for none
  bool TextStays;
};

// A payload is the byte 02, a channel code and the text. The code is not always the channel
// number: army channel 3 sends 06 and alliance channel 4 sends 07, while 1, 2, 8 and 9 send their
// own number.
TEST_F(InputBarTest, SendingFollowsEachChannelsRules) {
  auto none = [](TSe_InputBar&) {};
  // Toggling closes the channel only because a new bar listens on it, so these rows depend on the
  // fresh fixture made for each case.
  auto listenOff = [](int32_t n) { return [n](TSe_InputBar& b) { b.ToggleListen(n); }; };
  auto flood = [](TSe_InputBar&) { cs::ChatLogHooks.FloodBlock = [] { return true; }; };
  // The fixture's five horns satisfy both horn channels. One horn is still enough for channel 1
  // but not for channel 8, which asks for two; zero horns refuses channel 1 as well.
  auto horns = [](uint16_t n) { return [n](TSe_InputBar&) { Player->Horns = n; }; };
  auto army = [](TSe_InputBar&) { cs::ArmyHooks.HasArmy = [] { return true; }; };
  auto camp = [](TSe_InputBar&) { cs::ArmyHooks.HasCamp = [] { return true; }; };
  // Where the text begins with a hex digit the literal is split in two, because "\x01a" would be
  // read as a single escape. "hello" needs no split, as h is not a hex digit.
  const std::vector<SendCase> cases = {
      {"empty", 2, none, "", "", nullptr, false},
      {"all blank", 2, none, "   ", "", nullptr, false},
      {"say", 2, none, "hello", "\x02\x02hello", nullptr, false},
      {"all", 1, none, "hi all", "\x02\x01hi all", nullptr, false},
      {"/a discards the rest", 2, none, "/a more text", "", nullptr, false},
      {"channel 7 keeps the text", 7, none, "hello", "", nullptr, true},
      {"closed army channel", 3, listenOff(3), "x", "", "關閉團頻無法發話", false},
      {"no army", 3, none, "x", "", "您尚未加入軍團", true},
      {"army", 3, army, "x", "\x02\x06x", nullptr, false},
      {"closed alliance says the army text", 4, listenOff(4), "x", "", "關閉團頻無法發話", false},
      {"alliance", 4, none, "x", "\x02\x07x", nullptr, false},
      {"not in a party", 5, none, "x", "", "您不在隊伍中", false},
      {"world", 8, none, "w", "\x02\x08w", nullptr, false},
      {"world with one horn", 8, horns(1), "w", "", "號角次數不足，需要次數2", false},
      {"all with one horn", 1, horns(1), "a",
       "\x02\x01"
       "a",
       nullptr, false},
      {"all without horns", 1, horns(0), "a", "", "號角次數不足，需要次數1", false},
      {"closed world", 8, listenOff(8), "w", "", "關閉世頻無法發話", false},
      {"flood on all", 1, flood, "a", "", "發話過度,請休息一下", true},
      {"flood on world", 8, flood, "a", "", "發話過度,請休息一下", true},
      {"flood on camp", 9, [&](TSe_InputBar& b) { camp(b), flood(b); }, "a", "", "發話過度,請休息一下", true},
      {"flood leaves say alone", 2, flood, "a",
       "\x02\x02"
       "a",
       nullptr, false},
      {"no camp", 9, none, "c", "", "您尚未加入軍團", true},
      {"camp", 9, camp, "c",
       "\x02\x09"
       "c",
       nullptr, false},
      {"muted say", 2, [](TSe_InputBar&) { cs::ChatLogHooks.Muted = [] { return true; }; }, "x", "",
       "被禁言中,無法輸入", false},
      {"chat log closed", 2, [](TSe_InputBar&) { cs::ChatLogHooks.DisplayMode = [] { return uint8_t{2}; }; },
       "x", "", "聊天畫面關閉中，無法輸入", true},
      {"may not speak", 1, [](TSe_InputBar&) { cs::ChatLogHooks.MaySpeak = [] { return false; }; }, "x", "",
       "被禁言無法發話", false},
      {"city-war guest", 2, [](TSe_InputBar&) { Player->CityWarOut = 1; }, "x", "", "禁止使用該功能", false},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Rebuilds the fixture by hand so that hooks, horns and log lines from one row cannot reach
    // the next. The calls stay paired: the framework's own SetUp comes before the first row and
    // its TearDown after the last.
    TearDown();
    SetUp();
    bar->SelectChannel(c.Channel);
    c.Setup(*bar);
    Type(c.Line);
    // An empty Sent expects no payload at all, not one payload that is empty.
    EXPECT_EQ(sent, c.Sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Sent});
    if (c.Refusal) {
      const std::string refusal = B5(c.Refusal);
      // A refusal may arrive as a log line or as a message box. Box entries end in a comma and the
      // duration, so the prefix compared includes the comma and a longer text with the same
      // beginning does not match.
      const bool seen =
          LastLine() == refusal || (!boxes.empty() && boxes.back().rfind(refusal + ",", 0) == 0);
      EXPECT_TRUE(seen) << "line " << LastLine();
    } else {
      // A row without a refusal must be silent, so a line dropped with an unexpected message fails
      // here.
      EXPECT_TRUE(TalkMsgForm->Messages().empty());
      EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(bar->Editor->GetText(), c.TextStays ? c.Line : "");
    // A line enters the history when it was sent; refused lines, blank lines and a bare channel
    // switch leave it empty.
    EXPECT_EQ(bar->History().Count(), c.Sent.empty() ? 0 : 1);
  }
}

// The same bar is used throughout, so each command starts from the channel the previous one left.
// Commands are accepted in either case: "/A" here and "/a" in the table above both lead to channel
// 1.
TEST_F(InputBarTest, SlashCommandsSwitchChannels) {
  Type("/A");
  EXPECT_EQ(bar->CurrentChannel, 1);
  Type("/w");
  EXPECT_EQ(bar->CurrentChannel, 8);
  Type("/x hello");  // no command: sent on the world channel as it is
  EXPECT_EQ(sent, std::vector<std::string>{"\x02\x08/x hello"});
  // Nobody has been whispered to yet, so the reply has no partner. The refusal clears the text but
  // leaves the world channel selected.
  Type("/r hi");
  EXPECT_EQ(LastLine(), B5("沒有密語對象"));
  EXPECT_EQ(bar->CurrentChannel, 8);
  EXPECT_EQ(bar->Editor->GetText(), "");
}

TEST_F(InputBarTest, SayBlocksLastEightSecondsExceptForGameMasters) {
  bar->SelectChannel(2);
  bar->StartGmShoutBlock();
  // Tests both sides of the limit: at 7999 ms the line is refused, and one millisecond later, at
  // 8000, it goes out and the block flag is down.
  clock.Advance(7999);
  Type("one");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(boxes, std::vector<std::string>{B5("GM發言,八秒內暫時停止使用輕頻") + ",2000"});
  clock.Advance(1);
  Type("two");
  EXPECT_EQ(sent, std::vector<std::string>{"\x02\x02two"});
  EXPECT_FALSE(bar->GmShoutBlock);

  bar->StartNoticeBlock();
  Type("three");
  EXPECT_EQ(boxes.back(), B5("系統公告,八秒內暫時停止使用輕頻") + ",2000");

  for (uint8_t kind : {2, 3, 4, 6}) {
    ownKind = kind;
    // The notice block started above is still set, so both flags are cleared first. After that, a
    // flag found true can only come from the Start calls under test.
    bar->NoticeBlock = bar->GmShoutBlock = false;
    bar->StartGmShoutBlock();
    bar->StartNoticeBlock();
    EXPECT_FALSE(bar->GmShoutBlock || bar->NoticeBlock) << int(kind);
  }
}

TEST_F(InputBarTest, WhispersFindTheirTarget) {
  const std::string format = B5("密語輸入格式為：/t 發送對象 發送內容");
  Online(3, 501, "Bob");
  // The command alone switches to whisper channel 6 even though the line is refused; a name
  // without any text is refused in the same way.
  Type("/t");
  EXPECT_EQ(LastLine(), format);
  EXPECT_EQ(bar->CurrentChannel, 6);
  Type("/t Bob");
  EXPECT_EQ(LastLine(), format);
  EXPECT_TRUE(sent.empty());

  Type("/t bob hi there");  // names fold ASCII case in the world table
  // The payload is 02 03, the id in four bytes, the length of the name, the name and the text. The
  // name goes out as typed, "bob", although the id was found under "Bob".
  EXPECT_EQ(sent.back(), "\x02\x03" + Le32(501) +
                             "\x03"
                             "bob"
                             "hi there");
  // The history holds the line as typed, command and name included, so recalling it repeats the
  // whole whisper.
  EXPECT_EQ(bar->History()[bar->History().Count() - 1], "/t bob hi there");

  // Ann is a friend with id 777 but has no entry in the world table, so the payload carries id 0
  // and her name identifies her.
  cs::ChatLogHooks.FriendIdByName = [](const std::string& n) { return n == "Ann" ? 777 : 0; };
  bar->TargetBox->SetText("");
  Type("/t Ann hello");
  EXPECT_EQ(sent.back(), "\x02\x03" + Le32(0) +
                             "\x03"
                             "Ann"
                             "hello")
      << "an offline friend goes by name";

  // The blacklist is asked about the friend id 777, so it also stops a whisper to someone offline
  // whose payload would carry id 0.
  cs::ChatLogHooks.BlacklistedId = [](int32_t id) { return id == 777; };
  Type("/t Ann again");
  EXPECT_EQ(LastLine(), "Ann" + B5("已在你的黑名單內，請解除再發送訊息"));

  bar->TargetBox->SetText("");
  Type("/t Me hi");
  EXPECT_EQ(LastLine(), B5("密語對象不能為自己！"));
}

TEST_F(InputBarTest, ReplyGoesToTheLastPartner) {
  Online(3, 501, "Bob");
  bar->WhisperToHuman(501);
  EXPECT_EQ(bar->CurrentChannel, 6);
  EXPECT_EQ(LastLine(), B5("密語對象<<") + "Bob>>");
  EXPECT_EQ(bar->TargetBox->GetText(), "Bob");
  // Leaving the whisper channel and emptying the box means that "/r" has to rely on the remembered
  // partner. The single payload expected below also shows that choosing the partner sent nothing.
  bar->SelectChannel(2);
  bar->TargetBox->SetText("");
  Type("/r see you");
  EXPECT_EQ(sent, std::vector<std::string>{"\x02\x03" + Le32(501) +
                                           "\x03"
                                           "Bob"
                                           "see you"});

  bar->WhisperToHuman(100);  // oneself
  EXPECT_EQ(bar->WhisperTargetId, 0);
  character_seams::ShellHooks.GmKindOf = [](int32_t id) { return id == 502 ? uint8_t{3} : uint8_t{0}; };
  Online(4, 502, "GM");
  // A game master as target selects channel 7 instead of 6.
  bar->WhisperToHuman(502);
  EXPECT_EQ(bar->CurrentChannel, 7);
}

// Entering the world resets the bar, except the whisper target and channel of a player who moves
// to another line.
TEST_F(InputBarTest, ALineSwitchKeepsTheChatTarget) {
  // Both passes run on the same bar, so the whisper is set up again before each reset. The
  // half-typed line is dropped either way; the target and channel 6 survive only with the flag
  // set, otherwise the bar returns to channel 2.
  for (const uint8_t relog : {0, 1}) {
    SCOPED_TRACE(int(relog));
    Online(3, 501, "Bob");
    bar->WhisperToHuman(501);
    bar->Editor->SetText("half a line");
    Player->RelogFlag = relog;
    bar->ResetInput();
    EXPECT_EQ(bar->Editor->GetText(), "");
    EXPECT_EQ(bar->TargetBox->GetText(), relog ? "Bob" : "");
    EXPECT_EQ(bar->CurrentChannel, relog ? 6 : 2);
  }
}

TEST_F(InputBarTest, HistoryKeepsTenLinesAndWraps) {
  // Eleven lines go into ten places, so "line1" falls out and index 0 becomes "line2", the oldest.
  for (int i = 1; i <= 11; ++i) Type("line" + std::to_string(i));
  ASSERT_EQ(bar->History().Count(), 10);
  EXPECT_EQ(bar->History()[0], "line2");
  bar->HistoryBack();
  EXPECT_EQ(bar->Editor->GetText(), "line11");
  bar->HistoryBack();
  EXPECT_EQ(bar->Editor->GetText(), "line10");
  // Changing direction costs one step: from "line10" it takes two forward calls to reach "line11",
  // and further down two back calls lead from "line2" to "line11".
  bar->HistoryForward();
  bar->HistoryForward();
  EXPECT_EQ(bar->Editor->GetText(), "line11");
  bar->HistoryForward();
  EXPECT_EQ(bar->Editor->GetText(), "line2") << "forward wraps to the oldest";
  bar->HistoryBack();
  bar->HistoryBack();
  EXPECT_EQ(bar->Editor->GetText(), "line11") << "back wraps to the newest";
}

TEST_F(InputBarTest, ChannelSettingsAndLayout) {
  // Channel 9 starts with colour 10, the last one, so a single step shows the cycle wrapping to 1
  // and not to 0.
  EXPECT_EQ(bar->ColorIndex(9), 10);
  bar->CycleChannelColor(9);
  EXPECT_EQ(bar->ColorIndex(9), 1);
  // Both arrays are indexed by channel number. Everything except channel 2 is left false or 0,
  // which closes channel 1 and lets channel 5 fall back to its own colour.
  std::array<bool, 10> listen{};
  std::array<int32_t, 10> colors{};
  listen[2] = true;
  colors[2] = 7;
  bar->LoadChannelSettings(listen, colors);
  EXPECT_TRUE(bar->Listening(2));
  EXPECT_FALSE(bar->Listening(1));
  EXPECT_EQ(bar->ColorIndex(2), 7);
  EXPECT_EQ(bar->ColorIndex(5), 5) << "a saved 0 takes the channel's own colour";
  // The shared palette (0x00BBGGRR); index 5 is the party's colour.
  const uint32_t palette[] = {0x6666FF, 0x55ADFF, 0x55EDFF, 0x55FF95, 0xE5FF55,
                              0xFFE4AB, 0xFFB2DB, 0xFF7BFF, 0xEAEAEA, 0x4040FF};
  for (int32_t index = 1; index <= 10; ++index)
    EXPECT_EQ(TSe_InputBar::ChannelColor(index), palette[index - 1]) << index;
  // Valid indexes run from 1 to 10; the neighbours on both sides give 0 instead of reading outside
  // the palette.
  EXPECT_EQ(TSe_InputBar::ChannelColor(0), 0u);
  EXPECT_EQ(TSe_InputBar::ChannelColor(11), 0u);

  EXPECT_EQ(bar->Y, 600 - 56);
  // At a width of 800 the panel is 318 wide. In whisper mode the target box takes space, so the
  // editor starts at 168 and is 110 wide; without the box it is 288.
  EXPECT_EQ(bar->InputPanel->Width, 800 - 482);
  bar->SelectChannel(6);
  EXPECT_TRUE(bar->TargetBox->Visible);
  EXPECT_EQ(bar->Editor->X, 168);
  EXPECT_EQ(bar->Editor->Width, 800 - 482 - 208);
  bar->SelectChannel(2);
  EXPECT_FALSE(bar->TargetBox->Visible);
  EXPECT_EQ(bar->Editor->Width, 800 - 482 - 30);

  // Every channel row lies inside the panel, and the panel ends above the bar's own buttons.
  const TSe_panel& panel = *bar->ChannelPanel;
  for (int32_t n = 1; n <= TSe_InputBar::kChannels; ++n) {
    const TSe_FixedButton* row = bar->ChannelButtons[size_t(n)];
    // Channel numbers without a button hold a null pointer and are skipped.
    if (!row) continue;
    EXPECT_GE(row->Y, 0) << "channel " << n;
    EXPECT_LE(row->Y + row->Height, panel.Height) << "channel " << n;
  }
  EXPECT_LE(panel.Y + panel.Height, bar->DisplayModeButton->Y);
}

TEST_F(InputBarTest, ComboListOpensAboveTheBox) {
  bar->TargetBox->AddItem("Bob");
  // The bar sits at 544 on a screen 600 high, so the list has to open upwards: its bottom edge
  // must meet the top of the drop button.
  bar->TargetBox->DropUp();
  EXPECT_TRUE(bar->TargetBox->DropList->Visible);
  EXPECT_EQ(bar->TargetBox->DropList->Y + bar->TargetBox->DropList->Height, bar->TargetBox->DropButton->Y);
}

}  // namespace
