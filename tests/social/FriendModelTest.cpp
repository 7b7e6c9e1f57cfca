// The relationship model: the friend table, friendship levels, invitations, sworn siblings, the
// blacklist with its file, and the chat permission flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ChatFixture.h"
#include "social/SocialKeys.h"
#include "widgets/CL_TalkMsgForm.h"

using namespace social_test;

namespace {

using FriendModel = ChatTest;

// Leaves points, channel and the remaining fields at their defaults, for tests that need no more
// than an id and a name.
rMR_FriendNumber Friend(int32_t id, const std::string& name) {
  rMR_FriendNumber f;
  f.Id = id;
  f.Name = name;
  return f;
}

// One friend as 14/4 carries it: id, length byte and name, a 16-bit level of 30, three single
// bytes, three 32-bit values with the points last, and a closing 16-bit value. "Ann" takes
// 4+1+3+2+3+12+2 = 27 bytes.
std::string FriendRecord(int32_t id, const std::string& name, int32_t points) {
  return Le32(id) + char(name.size()) + name + Le16(30) + "\x01\x02\x03" + Le32(5) + Le32(6) + Le32(points) +
         Le16(1);
}

TEST_F(FriendModel, RemovingAFriendClosesTheGap) {
  TMR_FriendForm& m = *MR_FriendForm;
  for (int32_t id : {11, 12, 13}) m.AddFriendRecord(Friend(id, "f" + std::to_string(id)));
  m.AddFriendRecord(Friend(12, "again"));
  EXPECT_EQ(m.Friends[2].Name, "f12");  // a listed friend is not replaced
  // Slots count from 1. Dropping 11 from slot 1 moves 12 and 13 down to slots 1 and 2, and slot 3
  // must be emptied or 13 would be listed twice.
  m.RemoveFriend(11);
  EXPECT_EQ(m.FriendTop, 2);
  EXPECT_EQ(m.FriendCount, 2);
  EXPECT_EQ(m.Friends[1].Id, 12);
  EXPECT_EQ(m.Friends[3].Id, 0);
}

TEST_F(FriendModel, FriendshipLevelsByPoints) {
  // The values sit on both sides of a limit: 49 and 50 get different names, as do 799 and 800.
  // 5000 shows that the highest level has no upper end.
  const struct {
    int32_t Points;
    const char* Level;
  } cases[] = {{49, "點頭之交"}, {50, "泛泛之交"}, {799, "莫逆之交"}, {800, "生死之交"}, {5000, "生死之交"}};
  for (const auto& c : cases) EXPECT_EQ(TMR_FriendForm::FriendshipLevel(c.Points), B5(c.Level)) << c.Points;
}

TEST_F(FriendModel, TheFriendListStopsAtARecordThatDoesNotFit) {
  // The third record is cut after 10 of its 26 bytes, in the middle of the three single bytes. The
  // two whole records before it are kept and the fragment adds no friend.
  const std::string payload = "\x04" + FriendRecord(21, "Ann", 40) + FriendRecord(22, "Bo", 900) +
                              FriendRecord(23, "Cy", 1).substr(0, 10);
  MR_FriendForm->RevFriendList(payload);
  EXPECT_EQ(MR_FriendForm->FriendCount, 2);
  EXPECT_EQ(MR_FriendForm->Friends[2].Points, 900);
  EXPECT_EQ(MR_FriendForm->Friends[1].Level, 30);
}

TEST_F(FriendModel, SwornSiblingsKeepTheFirstFour) {
  // The header names the group's first member and then announces six siblings, more than the table
  // keeps.
  std::string payload = "\x07" + Le32(1) + "\x01G" + "\x06";
  // Ids 31 to 36 arrive in order, so slot 4 ends up with 34, and 35 and 36 are dropped.
  for (int k = 1; k <= 6; ++k) payload += Le32(30 + k) + "\x01" + char('a' + k) + Le32(0) + Le16(2);
  MR_FriendForm->RevSwornList(payload);
  EXPECT_EQ(MR_FriendForm->Sworn[4].Id, 34);
  // Three siblings are announced but one is sent. Slot 2 held 32 from the previous list and reads
  // 0 now, so a new list replaces the old one even when it is short.
  MR_FriendForm->RevSwornList("\x07" + Le32(1) + "\x01G" + "\x03" + Le32(40) + "\x01x" + Le32(0) + Le16(2));
  EXPECT_EQ(MR_FriendForm->Sworn[1].Id, 40);  // fewer than said: the ones read stay
  EXPECT_EQ(MR_FriendForm->Sworn[2].Id, 0);
}

TEST_F(FriendModel, RelativeChannelsGoToTheFirstRelationWithThatId) {
  // The master link's partner 2001 is also the former master: the link takes the channel.
  const struct {
    int32_t Id;
    uint16_t MasterLink, FormerMaster, Apprentice, Sibling;
  } cases[] = {{2001, 6, 0, 0, 0}, {52, 0, 0, 6, 0}, {33, 0, 0, 0, 6}, {77, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    // The message under test writes into these records, so each case sets them up afresh. The
    // link's partner id lies low byte first in bytes 9 and 10: 2001 is 0x07D1, stored as D1 07.
    Player->MentorBlock = {};
    Player->MentorBlock[0] = 1;
    Player->MentorBlock[9] = 2001 & 0xFF;
    Player->MentorBlock[10] = 2001 >> 8;
    Player->MentorStatus = 0;
    Player->MasterRecord = {2001, "OldMaster", 0};
    Player->ApprenticeRecords[2] = {52, "Pupil", 0};
    MR_FriendForm->Sworn[3] = {33, "Sis", 0, 0};
    // The channel is 6 in each case, so a 6 in the table marks the relation that must receive it.
    // Id 77 belongs to nobody and changes none of the four.
    MR_FriendForm->RevRelativeChannel("\x09" + Le32(c.Id) + Le16(6));
    EXPECT_EQ(Player->MentorStatus, c.MasterLink) << c.Id;
    EXPECT_EQ(Player->MasterRecord.Line, c.FormerMaster) << c.Id;
    EXPECT_EQ(Player->ApprenticeRecords[2].Line, c.Apprentice) << c.Id;
    EXPECT_EQ(MR_FriendForm->Sworn[3].Channel, c.Sibling) << c.Id;
  }
}

TEST_F(FriendModel, InvitationsAreAnsweredByTheBoxOrAtOnce) {
  // With this hook answering false, the player is not asked: the reply goes out at once and ends
  // in 2.
  social_seams::NeighbourHooks.AskFriendInvitations = [] { return false; };
  MR_FriendForm->RevInvitation("\x02\x02" + Le32(2001) + "\x07Walker2");
  EXPECT_EQ(sent.back(), std::string("\x0E\x03", 2) + Le32(2001) + "\x02");
  social_seams::NeighbourHooks.AskFriendInvitations = nullptr;
  TeamQuestionBox = std::make_unique<TCL_TalkMsgForm>();
  MR_FriendForm->RevInvitation("\x02\x02" + Le32(2001) + "\x07Walker2");
  // Calling an empty function would throw, so the handler is checked first. Letting the question
  // run out answers 3, which differs from the 2 of the automatic refusal.
  ASSERT_TRUE(TeamQuestionBox->OnTimeout);
  TeamQuestionBox->OnTimeout();
  EXPECT_EQ(sent.back(), std::string("\x0E\x03", 2) + Le32(2001) + "\x03");
  TeamQuestionBox.reset();
}

TEST_F(FriendModel, TheBlacklistRefusesGameMastersDuplicatesAndAFullTable) {
  TMR_FriendForm& m = *MR_FriendForm;
  // Id 150 counts as a game master and is refused with a notice.
  m.AddToBlacklist(150, "god");
  // The empty name is looked up by id, which is why the notice and the table say Walker2.
  m.AddToBlacklist(2001, "");
  m.AddToBlacklist(2001, "");
  EXPECT_EQ(Texts(*TalkMsgForm), (std::vector<std::string>{B5("(系統訊息): 不可拒聽天神"),
                                                           B5("(系統訊息): 已將玩家[Walker2]加入禁聽黑名單"),
                                                           B5("(系統訊息): 此人已在名單裡")}));
  // Slot 1 already holds 2001, so the rest is filled directly from slot 2. The count has to be set
  // by hand because AddToBlacklist is bypassed.
  for (int i = 2; i <= TMR_FriendForm::kBlacklist; ++i) m.Blacklist[size_t(i)] = {5000 + i, "x"};
  m.BlacklistCount = TMR_FriendForm::kBlacklist;
  TalkMsgForm->ClearLog();
  // A full table turns the name away without a word, unlike the game master and the duplicate
  // above.
  m.AddToBlacklist(9999, "late");
  EXPECT_FALSE(m.IsBlacklisted(9999));
  EXPECT_TRUE(TalkMsgForm->Messages().empty());
}

TEST_F(FriendModel, TheBlacklistFileReadsAHandMadeFileAndRoundTrips) {
  // Each line is masked on its own and the line break is added unmasked, so the file can be split
  // into lines before decoding.
  const auto line = [](const std::string& text) {
    return XorText(text, social_keys::kBlacklistLine) + "\r\n";
  };
  // Three lines are dropped: an id of 0, a line without an equals sign, and an id with a letter
  // behind it. Ann and Di close up into slots 1 and 2.
  MR_FriendForm->ReadBlacklistText(line("Bob=0") + line("Ann=12") + line("junk") + line("Cy=7x") +
                                   line("Di=13"));
  ASSERT_EQ(MR_FriendForm->BlacklistCount, 2);
  EXPECT_EQ(MR_FriendForm->Blacklist[1].Name, "Ann");
  EXPECT_EQ(MR_FriendForm->Blacklist[2].Id, 13);
  EXPECT_EQ(MR_FriendForm->BlacklistFileText(), line("Ann=12") + line("Di=13"));

  // Sends the file into the test's temporary folder. The subfolder is created first, since opening
  // a file for writing does not create its directories.
  social_seams::ShellHooks.PlayerSubfolder = [this](const std::string& sub) {
    std::filesystem::create_directories(folder.path() / sub);
    return (folder.path() / sub).string();
  };
  MR_FriendForm->SaveBlacklist();
  const auto file = folder.path() / "Server0" / TMR_FriendForm::BlacklistFileName(100);
  EXPECT_TRUE(std::filesystem::exists(file));
  // Emptying the table in memory means that id 12 can come back only through the file.
  MR_FriendForm->DropBlacklist();
  EXPECT_FALSE(MR_FriendForm->IsBlacklisted(12));
  MR_FriendForm->LoadBlacklist();
  EXPECT_TRUE(MR_FriendForm->IsBlacklisted(12));
  // The own id is XORed with 0x6B for the name: 100 gives 15, so the file is BlkLst15.dat.
  EXPECT_EQ(TMR_FriendForm::BlacklistFileName(100), "BlkLst" + std::to_string(100 ^ 0x6B) + ".dat");
}

TEST_F(FriendModel, TheResetKeepsOnlyTheGmChannelBlock) {
  // Three bans are applied together, so one reset shows which flags it clears and which it leaves.
  for (uint8_t kind : {1, 3, 4}) Se_SendMailForm->ApplyChatBan(kind);
  Se_SendMailForm->Reset();
  EXPECT_FALSE(Se_SendMailForm->Muted);
  EXPECT_FALSE(Se_SendMailForm->SpeakTooOften);
  EXPECT_TRUE(Se_SendMailForm->GmChannelBlocked);
  EXPECT_TRUE(Se_SendMailForm->CanSpeak);
}

TEST_F(FriendModel, PlayerNamesComeFromTheOwnRecordOrTheWorldTable) {
  EXPECT_EQ(GetPlayerNameById(0), "");
  EXPECT_EQ(GetPlayerNameById(100), "Me");
  EXPECT_EQ(GetPlayerNameById(2001), "Walker2");
  EXPECT_EQ(GetPlayerNameById(7), "");
  EXPECT_EQ(XorText("", 9), "");
  EXPECT_EQ(XorText("ab", 0), "ab");
}

}  // namespace
