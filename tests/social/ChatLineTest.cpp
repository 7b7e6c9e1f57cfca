// The chat-line formatter: channel formats, masking, the blacklist, the lock, announcements,
// broadcasts, saving the log, the name menu and the family-2 messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChatFixture.h"
#include "hud/GC_ComboBox.h"
#include "tables/FTaboo.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "widgets/Se_PopUpMenu.h"

using namespace social_test;

namespace {

using ChatLine = ChatTest;

struct FormatCase {
  const char* Name;
  int32_t Id;
  uint8_t Channel;
  std::string Arg;       // the Name argument
  int ListenOff;         // input channel switched off first, 0 none
  const char* Expected;  // UTF-8 line; nullptr: nothing stored
  int Stored;            // stored channel
};

// Sender kind alone does not settle the format: 80 and 200 are both kind 6, yet one whispers as
// the system and the other as a numbered god. Id 3000 is not in the world table, so its name can
// come from Arg alone. Channels 20 and 21 drop the prefix and are stored as 2 and 1.
TEST_F(ChatLine, EachChannelHasItsFormatAndStoredChannel) {
  const std::vector<FormatCase> cases = {
      {"god shout", 150, 1, "", 0, "(神)天神150號吶喊: hi", 13},
      {"gm above 400 shouts by name", 450, 1, "", 0, "(全)Hero: hi", 13},
      {"player shout", 2001, 1, "", 0, "(全)Walker2: hi", 1},
      {"local", 2001, 2, "", 0, "(輕)Walker2: hi", 2},
      {"system whisper", 80, 6, "", 0, "系統: hi", 13},
      {"gm whisper", 200, 6, "", 0, "(GM)天神200號悄悄話:hi", 13},
      {"whisper", 2001, 6, "", 0, "(密)Walker2對你說: hi", 6},
      {"whisper out", 2001, 8, "", 0, "(密)你對Walker2說: hi", 8},
      {"world by given name", 3000, 9, "Far", 0, "(世)Far: hi", 9},
      {"world while listen 8 is off", 3000, 9, "Far", 8, nullptr, 0},
      {"local while listen 2 is off", 2001, 2, "", 2, nullptr, 0},
      {"channel 7", 2001, 7, "", 0, nullptr, 0},
      {"plain", 0, 10, "", 0, "hi", 10},
      {"announcement", 0, 0, "", 0, "(系統公告): hi", 0},
      {"plain local", 2001, 20, "", 0, "hi", 2},
      {"plain all", 2001, 21, "", 0, "hi", 1},
      {"camp", 2001, 22, "", 0, "(陣)Walker2: hi", 22},
      {"npc talk", 0, 14, "Elder", 0, "Elder: hi", 14},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts on a fresh fixture, since a switched-off listen channel or an earlier line
    // would otherwise carry over and upset the count of one message.
    TearDown();
    SetUp();
    if (c.ListenOff) Se_InputBar->ToggleListen(c.ListenOff);
    TalkMsgForm->AddChatLine(c.Id, "hi", c.Channel, c.Arg);
    if (!c.Expected) {
      EXPECT_TRUE(TalkMsgForm->Messages().empty());
      continue;
    }
    ASSERT_EQ(TalkMsgForm->Messages().size(), 1u);
    EXPECT_EQ(LastText(*TalkMsgForm), B5(c.Expected));
    EXPECT_EQ(TalkMsgForm->Messages().back().Channel, c.Stored);
  }
}

TEST_F(ChatLine, GodShoutsPauseTheLocalChannelAndPlainLinesMakeNoBubble) {
  TalkMsgForm->AddChatLine(150, "hi", 1);
  EXPECT_TRUE(Se_InputBar->GmShoutBlock);
  // Channel 20 is stored as 2 like a local line, but only the real channel 2 fills the bubble of
  // the own player.
  TalkMsgForm->AddChatLine(100, "mine", 20);
  EXPECT_TRUE(Player->ChatBubbleLines[1].empty());
  TalkMsgForm->AddChatLine(100, "mine", 2);
  EXPECT_EQ(Player->ChatBubbleLines[1], "mine");
}

TEST_F(ChatLine, MaskingSkipsAnnouncementsBroadcastsUnfilteredLinesAndGameMasters) {
  std::string word(31, '\0');
  tables_test::PutText(word, 0, "dog");
  FTaboo = std::make_unique<TFTaboo>();
  FTaboo->LoadFromBytes(tables_test::WriteFile(table_rows::kTaboo, {word}));
  // The first case is the masked baseline. The others change the channel, the filter argument, the
  // sender's kind or the reader's own kind, and each of these is enough to keep the word.
  const struct {
    int32_t Id;
    uint8_t Channel;
    bool Filter;
    uint8_t OwnKind;
    bool Masked;
  } cases[] = {{2001, 10, true, 0, true},   {0, 0, true, 0, false},    {0, 11, true, 0, false},
               {2001, 10, false, 0, false}, {150, 10, true, 0, false}, {2001, 10, true, 6, false}};
  for (const auto& c : cases) {
    ownKind = c.OwnKind;
    TalkMsgForm->ClearLog();
    TalkMsgForm->AddChatLine(c.Id, "a dog", c.Channel, {}, 0, c.Filter);
    EXPECT_EQ(LastText(*TalkMsgForm).find("***") != std::string::npos, c.Masked) << LastText(*TalkMsgForm);
  }
  // The base TearDown does not reset this table, so it is dropped here to keep later tests
  // unmasked.
  FTaboo.reset();
}

TEST_F(ChatLine, BlacklistedSendersLeaveNoLineButIdZeroIsNeverBlacklisted) {
  MR_FriendForm->Blacklist[1] = {2001, "Walker2"};
  // An entry with id 0 would silence system lines, which also carry id 0, if the lookup did not
  // exclude it.
  MR_FriendForm->Blacklist[2] = {0, "broken"};
  MR_FriendForm->BlacklistCount = 2;
  for (uint8_t channel : {1, 2, 6, 9, 10}) TalkMsgForm->AddChatLine(2001, "x", channel);
  EXPECT_TRUE(TalkMsgForm->Messages().empty());
  TalkMsgForm->AddChatLine(0, "x", 10);
  EXPECT_EQ(TalkMsgForm->Messages().size(), 1u);
}

TEST_F(ChatLine, TheLockHoldsLinesExceptAnnouncementsAndGameMasters) {
  TalkMsgForm->ToggleLock();
  EXPECT_EQ(boxes.back(), B5("若對話記錄已達上限，解開鎖定後\r將會清除原有對話記錄") + ",2000");
  // Only the shell hook changes; the message list's own copy still returns 46000.5. The two clocks
  // differ, so the time checked below shows which one stamped the line.
  social_seams::ShellHooks.ServerNow = [] { return 46000.25; };
  TalkMsgForm->AddChatLine(0, "held", 10);
  TalkMsgForm->AddChatLine(0, "news", 0);
  TalkMsgForm->AddChatLine(150, "god", 10);
  EXPECT_EQ(Texts(*TalkMsgForm), (std::vector<std::string>{B5("(系統公告): news"), "god"}));
  // Unlocking moves the held line behind the two that passed the lock, although it arrived before
  // them, and empties the hold list.
  TalkMsgForm->ToggleLock();
  ASSERT_EQ(TalkMsgForm->Messages().size(), 3u);
  EXPECT_EQ(LastText(*TalkMsgForm), "held");
  EXPECT_DOUBLE_EQ(TalkMsgForm->Messages().back().Time, 46000.25);  // its arrival, kept for saving
  EXPECT_TRUE(TalkMsgForm->HoldList->Store.empty());
}

TEST_F(ChatLine, AnnouncementsFeedTheMarqueeAndBroadcastsCarryThePrefixOnce) {
  TalkMsgForm->AddChatLine(0, "news", 0);
  ASSERT_EQ(MarqueeStrip->EntryCount(), 1);
  // The marquee gets the bare text; the prefix belongs to the chat line.
  EXPECT_EQ(MarqueeStrip->Entries[0].Text, "news");
  EXPECT_EQ(MarqueeStrip->Entries[0].Color, 0xFFF551u);
  TalkMsgForm->AddChatLine(0, "one", 11);
  TalkMsgForm->AddChatLine(0, "two#endrest", 11);
  const auto texts = Texts(*TalkMsgForm);
  EXPECT_EQ(texts[1], B5("(系統公告): one"));
  // The second broadcast line gets no prefix, and the text from #end onward is cut away.
  EXPECT_EQ(texts[2], "two");
}

class SavedLog : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    // Files really go into the test's temporary folder, while PlayerFolder supplies just the path
    // shown in the success box.
    social_seams::ShellHooks.PlayerSubfolder = [this](const std::string& sub) {
      std::filesystem::create_directories(folder.path() / sub);
      return (folder.path() / sub).string();
    };
    social_seams::ShellHooks.PlayerFolder = [] { return std::string("User\\Wolf"); };
  }
  // Binary mode keeps the \r\n pairs as written, so the comparison covers line ends. A missing
  // file reads as an empty string.
  std::string File() const {
    std::ifstream in(folder.path() / "Talk" / "User_20251209.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(SavedLog, FightLinesAloneAreNotSavedAndASecondSaveAppends) {
  TalkMsgForm->AddChatLine(0, "won", 15);
  TalkMsgForm->SaveLog();
  EXPECT_EQ(boxes.back(), B5("尚無記錄可以儲存檔案(戰鬥訊息不列入存檔)") + ",2000");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Talk" / "User_20251209.txt"));
  // The fight line is still in the log when this one is saved, yet the file below holds hello
  // alone.
  TalkMsgForm->AddChatLine(0, "hello", 10);
  TalkMsgForm->SaveLog();
  const std::string header = B5("儲存時間：") + "20251209 12:00:00\r\n";
  const std::string once = header + "12:00:00 hello\r\n";
  EXPECT_EQ(File(), once);
  EXPECT_EQ(boxes.back(), B5("儲存檔案成功\r檔案路徑：") + "User\\Wolf\\Talk\\User_20251209.txt,4000");
  TalkMsgForm->SaveLog();
  // A second save writes the whole log again under a new header, with a blank line between the
  // blocks; it does not look for lines already saved.
  EXPECT_EQ(File(), once + "\r\n" + once);
}

TEST_F(SavedLog, NoPlayerFolderGivesTheErrorBox) {
  social_seams::ShellHooks.PlayerSubfolder = nullptr;
  // A line worth saving is needed, or the box could be the one for an empty log instead of the
  // folder error.
  TalkMsgForm->AddChatLine(0, "hello", 10);
  TalkMsgForm->SaveLog();
  EXPECT_EQ(boxes.back(), B5("無法儲存檔案") + ",2000");
}

TEST_F(ChatLine, TheNameMenuAndItsActions) {
  TalkMsgForm->AddChatLine(100, "mine", 2);
  const int32_t last = TalkMsgForm->MainList->LineCount() - 1;
  // The own line opens no menu and leaves ClickedId at 0, so no action has a target.
  TalkMsgForm->ShowNameMenu(last);
  EXPECT_FALSE(TalkMsgForm->Menu->Visible);
  EXPECT_EQ(TalkMsgForm->ClickedId, 0);

  TalkMsgForm->AddChatLine(2001, "yo", 2);
  TalkMsgForm->ShowNameMenu(TalkMsgForm->MainList->LineCount() - 1);
  EXPECT_TRUE(TalkMsgForm->Menu->Visible);
  EXPECT_EQ(TalkMsgForm->Menu->ItemList->LineCount(), 4);  // whisper, mail, friend, blacklist
  // The menu actions take their target from ClickedId, which ShowNameMenu set to 2001 from the
  // clicked line.
  TalkMsgForm->MenuAddFriend();
  EXPECT_EQ(sent.back(), std::string("\x0E\x02", 2) + Le32(2001));

  // Setting the id directly skips the menu. Id 150 has kind 6 and is refused with a box.
  TalkMsgForm->ClickedId = 150;
  TalkMsgForm->MenuAddFriend();
  EXPECT_EQ(boxes.back(), B5("你不可以把祂加入好友名單") + ",1500");

  TalkMsgForm->ClickedRoom = {7, 1, 2, 3};
  TalkMsgForm->MenuJoinPartyRoom();
  EXPECT_EQ(boxes.back(), B5("不同伺服器無法加入異象討伐隊伍") + ",3000");
}

TEST_F(ChatLine, WhispersFromTheServer) {
  // After the first byte come the sender id, a name length, the name and the text. Id 0 means the
  // named player is offline, and the text is replaced by a notice. The length stands in a literal
  // of its own, because "\x03Bob" would read B as a further hex digit.
  TalkMsgForm->RevWhisper("\x03" + Le32(0) + "\x03" + "Bob" + "hi");
  EXPECT_EQ(LastText(*TalkMsgForm), B5("玩家Bob已不在線上"));
  EXPECT_EQ(TalkMsgForm->Messages().back().Channel, 10);
  Se_InputBar->WhisperTargetId = 2001;
  // The own id as sender marks the echo of an outgoing whisper, stored as channel 8; the next one,
  // from 2001, is incoming and stored as 6.
  TalkMsgForm->RevWhisper("\x03" + Le32(100) + "\x07" + "Walker2" + "yo");
  EXPECT_EQ(TalkMsgForm->Messages().back().Channel, 8);
  TalkMsgForm->RevWhisper("\x03" + Le32(2001) + "\x07" + "Walker2" + "hey");
  EXPECT_EQ(TalkMsgForm->Messages().back().Channel, 6);
  EXPECT_EQ(TalkMsgForm->ClickedId, 2001);
  EXPECT_EQ(Se_InputBar->TargetBox->ItemCount(), 1);  // the name once
  // Id 3000 is not in the world table and this message brings no name, so no line is added and the
  // count stays at three.
  TalkMsgForm->RevTeam("\x05" + Le32(3000) + "who");  // an unknown sender
  EXPECT_EQ(TalkMsgForm->Messages().size(), 3u);
}

TEST_F(ChatLine, NamesThatRunPastTheEndDropTheMessage) {
  // The lengths 9 and FF exceed the bytes that follow. Four bytes of FF are -1 when read as a
  // signed integer and 255 when just one is read, so both readings must be caught. The last
  // payload ends before its id is complete. Each goes through all three handlers, whatever its
  // first byte.
  for (const std::string& p : {std::string("\x03") + Le32(2001) + "\x09" + "abc",
                               std::string("\x09") + Le32(2001) + Le32(-1) + "abc",
                               std::string("\x0D") + Le32(2001) + "\xFF" + "ab", std::string("\x02\x01")}) {
    TalkMsgForm->RevWhisper(p);
    TalkMsgForm->RevCamp(p);
    TalkMsgForm->RevWorld(p);
  }
  TalkMsgForm->RevLocal("\x02\x01");
  EXPECT_TRUE(TalkMsgForm->Messages().empty());
  // The system log is checked as well, because world lines go there and a bad one would not show
  // in the talk log.
  EXPECT_TRUE(SysMsgForm->Messages().empty());
}

TEST_F(ChatLine, AnnouncementsShoutsAndWorldLinesGoToTheSystemLog) {
  // The leading zero byte needs the counting constructor; a literal "\0" would convert to an empty
  // string.
  TalkMsgForm->RevAnnounce(std::string(1, '\0') + Le32(0) + "\x01" + "news");
  TalkMsgForm->RevShout("\x01" + Le32(2001) + "loud");
  // The name in the message wins over the world table, where 2001 is Walker2.
  TalkMsgForm->RevWorld("\x0D" + Le32(2001) + "\x03" + "Far" + "wide");
  TalkMsgForm->RevLocal("\x02" + Le32(2001) + "near");
  EXPECT_EQ(Texts(*SysMsgForm),
            (std::vector<std::string>{B5("(系統公告): news"), B5("(全)Walker2: loud"), B5("(世)Far: wide")}));
  EXPECT_EQ(Texts(*TalkMsgForm), (std::vector<std::string>{B5("(輕)Walker2: near")}));
}

}  // namespace
