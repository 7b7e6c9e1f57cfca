// The army manager: the member table and its sort, the officers, local updates, caps, and the
// family-39 membership, office and economy messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "widgets/HumanLook.h"

using namespace army_test;
using ::testing::HasSubstr;

namespace {

using ArmyManager = ArmyTest;

// Counts the filled slots 2 to 4. With one leader and two vice-leaders it gives 2, so the leader
// does not count here.
int OfficerCount(const TCY_OrganManage& m) {
  int n = 0;
  for (int k = 2; k <= 4; ++k) n += m.OfficerIds[size_t(k)] != 0;
  return n;
}

TEST_F(ArmyManager, TheMemberTableFollowsTheRecordsAndTheOfficers) {
  // The records come out of duty order on purpose (1, 2, 6, 2, 6), so that the checks on entries 1
  // to 3 also prove the sort.
  const std::vector<std::string> members = {MemberRecord(7, "Lead", 1), MemberRecord(8, "ViceA", 2),
                                            MemberRecord(100, "Me", 6), MemberRecord(9, "ViceB", 2),
                                            MemberRecord(10, "Plain", 6)};
  Army().ReceiveArmyInfo(ArmyRecord(members));
  Army().ReceiveArmyInfo(ArmyRecord(members));  // twice: the officers are counted again, not added
  EXPECT_EQ(Army().ViceCount, 2);
  EXPECT_EQ(OfficerCount(Army()), 2);
  EXPECT_EQ(OrgMemberCount, 5);
  // The own duty comes from the record whose id equals Player->Id, 100.
  EXPECT_EQ(Army().OwnDuty, 6);
  EXPECT_EQ(Army().ArmyName, "Army");
  EXPECT_EQ(Player->Title, "Army");
  EXPECT_EQ(Player->ArmyLeaderId, 7);
  // Entries count from 1, which lets MemberIndexOf return 0 for an id that is not in the table.
  EXPECT_EQ(OrgMembers[1].PlayerId, 7);
  EXPECT_EQ(OrgMembers[2].Duty, 2);
  EXPECT_EQ(OrgMembers[3].Duty, 2);

  // A new member record of a known id replaces its entry and welcomes him.
  Army().ReceiveNewMember("\x3C" + MemberRecord(10, "Plain", 6, 500, false));
  EXPECT_EQ(OrgMemberCount, 5);
  EXPECT_EQ(Army().MemberContribution(10), 500);
  EXPECT_THAT(LastLine(), HasSubstr(B5("軍團訊息:歡迎 Plain 加入本軍團")));
  Army().ReceiveNewMember("\x3C" + MemberRecord(11, "New", 6, 0, false));
  EXPECT_EQ(OrgMemberCount, 6);

  // Removing an ordinary member leaves the officers; removing a vice-leader shortens them.
  Army().RemoveMember(10);
  EXPECT_EQ(OrgMemberCount, 5);
  EXPECT_EQ(Army().ViceCount, 2);
  EXPECT_EQ(boxes.back(), B5("玩家 Plain退出團員名單") + ",2000");
  Army().RemoveMember(8);
  EXPECT_EQ(Army().ViceCount, 1);
  // The remaining vice-leader stands in slot 2 and slot 3 is empty: the officer slots are left
  // without a gap.
  EXPECT_EQ(Army().OfficerIds[2], 9);
  EXPECT_EQ(Army().OfficerIds[3], 0);
  EXPECT_EQ(Army().MemberIndexOf(8), 0);
}

TEST_F(ArmyManager, TheArmyRecordStopsAtItsPayloadAndTheTableAt253) {
  std::string cut = ArmyRecord({MemberRecord(7, "Lead", 1), MemberRecord(8, "Cut", 6)});
  // The record ends with the eight bytes of the offline time, so this cut leaves three of them.
  // Member 8 is then dropped whole, although his id and name arrived complete.
  cut.resize(cut.size() - 5);
  Army().ReceiveArmyInfo(cut);
  EXPECT_EQ(Army().MemberIndexOf(7), 1);
  EXPECT_EQ(Army().MemberIndexOf(8), 0);

  std::vector<std::string> many;
  // 255 is the most the count byte can announce. The ids run from 1000 to 1254, so 1254 belongs to
  // the last record, two past the end of the table.
  for (int i = 0; i < 255; ++i) many.push_back(MemberRecord(1000 + i, "m", 6));
  Army().ReceiveArmyInfo(ArmyRecord(many));
  EXPECT_EQ(OrgMemberCount, 253);
  EXPECT_EQ(OrgMembers[253].PlayerId != 0, true);
  EXPECT_EQ(Army().MemberIndexOf(1254), 0);  // a full table drops the rest
}

// The table is filled directly and OrgMemberCount stays 0, so the sort has to go through the
// entries themselves and not rely on the count.
TEST_F(ArmyManager, TheSortReachesTheLastEntryAndPutsDutyZeroLast) {
  for (int i = 1; i <= 253; ++i) {
    OrgMembers[size_t(i)].PlayerId = i;
    OrgMembers[size_t(i)].Duty = uint8_t(6 - (i - 1) % 6);  // 6, 5, .. 1, 6, ...; entry 253 duty 6
  }
  // The two extremes start at the wrong ends: duty 0 must travel from entry 1 to 253, and duty 1
  // must leave 253. A sort that stopped one entry short would leave entry 253 as it is.
  OrgMembers[1].Duty = 0;
  OrgMembers[253].Duty = 1;
  Army().SortMembers();
  EXPECT_EQ(OrgMembers[1].Duty, 1);
  EXPECT_EQ(OrgMembers[253].Duty, 0);
  EXPECT_EQ(OrgMembers[253].PlayerId, 1);
  // Stops at 252 because entry 253 holds duty 0, which is smaller than its predecessor yet belongs
  // last.
  for (int i = 2; i <= 252; ++i) EXPECT_LE(OrgMembers[size_t(i - 1)].Duty, OrgMembers[size_t(i)].Duty) << i;
}

TEST_F(ArmyManager, UpdatesStayWithinTheirCaps) {
  Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(7, "Lead", 1, 1999999999)}));
  // 1999999999 + 5 would be 2000000004 and is held at 2000000000. Taking 2100000000 from that
  // would give -100000000 and is held at 0.
  Army().AddMemberContribution(7, 5);
  EXPECT_EQ(Army().MemberContribution(7), 2000000000);
  Army().AddMemberContribution(7, -2100000000);
  EXPECT_EQ(Army().MemberContribution(7), 0);

  // Kind 1 stops at 100 and kind 6 at 120, while kind 3 takes the full 500. Kinds 0 and 7 lie
  // outside 1 to 6 and must change nothing.
  const struct {
    int Kind;
    uint16_t Expected;
  } attributes[] = {{1, 100}, {6, 120}, {3, 500}, {0, 0}, {7, 0}};
  for (const auto& c : attributes) {
    Army().Attributes.fill(0);
    Army().AdjustAttribute(c.Kind, 500);
    uint16_t expected[7] = {};
    if (c.Kind >= 1 && c.Kind <= 6) expected[c.Kind] = c.Expected;
    // Compares the whole array, so a write to a neighbouring attribute shows up too.
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(Army().Attributes[size_t(k)], expected[k]) << c.Kind << " " << k;
  }

  Army().Facilities[6] = 3;
  EXPECT_EQ(Army().ResourceCap(1), 47000000);
  EXPECT_EQ(Army().ResourceCap(2), 5000000);
  // Resources go up to index 6, so kind 7 has no store and its cap is 0.
  EXPECT_EQ(Army().ResourceCap(7), 0);

  // At scale 2, two facilities at 8 are enough, while 8 and 7 are not. Levels above 8 count as
  // well.
  const struct {
    std::array<uint8_t, 6> Levels;
    bool Up;
  } scales[] = {{{8, 8, 1, 1, 1, 1}, true}, {{8, 7, 1, 1, 1, 1}, false}, {{9, 12, 1, 1, 1, 1}, true}};
  Army().Scale = 2;
  for (const auto& c : scales) {
    // The six levels go to Facilities 1 to 6; entry 0 is left alone.
    std::copy(c.Levels.begin(), c.Levels.end(), Army().Facilities.begin() + 1);
    EXPECT_EQ(Army().CanScaleUp(), c.Up) << int(c.Levels[1]);
  }
  // The levels of the last row stay in place. They were enough at scale 2, yet at scale 6 there is
  // no further step.
  Army().Scale = 6;
  EXPECT_FALSE(Army().CanScaleUp());
  // No relation with army 55 has been received, so both lookups fall back to 1.
  EXPECT_EQ(Army().RelationKindOf(55), 1);
  EXPECT_EQ(Army().ScaleOf(55), 1);
}

TEST_F(ArmyManager, InvitationsAreAnsweredOnTheServersTerms) {
  // The inviter needs a figure on the screen: the same message from 43, who has none, is dropped
  // further down.
  HumManage->ShowPlayer(42);
  // With the question switched off the manager answers at once with code 2 and opens no box.
  // Switched on, it answers nothing until the box is settled; a timeout sends code 3.
  army_seams::ShellHooks.AskArmyInvitations = [] { return false; };
  Army().ReceiveInvitation("\x03" + Le32(42));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "\x27\x03" + Le32(42) + "\x02");
  EXPECT_FALSE(TeamQuestionBox->Visible);

  army_seams::ShellHooks.AskArmyInvitations = [] { return true; };
  Army().ReceiveInvitation("\x03" + Le32(42));
  EXPECT_TRUE(TeamQuestionBox->Visible);
  ASSERT_NE(TeamQuestionBox->Figure(), nullptr);  // the inviter's figure beside the question
  EXPECT_EQ(TeamQuestionBox->Figure()->Name, HumManage->Players[size_t(HumManage->FindHumanSlot(42))]->Name);
  ASSERT_TRUE(TeamQuestionBox->OnTimeout);
  // Calls the handler directly in place of waiting for the box to run out.
  TeamQuestionBox->OnTimeout();
  EXPECT_EQ(sent.back(), "\x27\x03" + Le32(42) + "\x03");

  sent.clear();
  Army().ReceiveInvitation("\x03" + Le32(43));  // no figure: nothing
  EXPECT_TRUE(sent.empty());

  // The literal is split before "Bob" because B is a hex digit and would otherwise be read as part
  // of the escape \x05.
  Army().ReceiveInviteResult(std::string("\x04\x05") + "Bob");
  Army().ReceiveInviteResult(std::string("\x04\x01") + "Bob");
  // Comparing the full list shows that one of the two results opened no box and that the
  // invitations above opened none either.
  EXPECT_EQ(boxes, std::vector<std::string>{"Bob" + B5("同意加入軍團") + ",1200"});
}

TEST_F(ArmyManager, TheDissolutionDateWarnsOnlyWhenSet) {
  // Before a date message has arrived there is nothing to say. A received 0 means that no
  // dissolution is due and gets a line of its own; any real date is written out.
  Army().ShowDissolveWarning();
  EXPECT_TRUE(Lines().empty());
  Army().ReceiveDissolveDate("\x10" + Le64(0));
  EXPECT_THAT(LastLine(), HasSubstr(B5("您的軍團團員人數滿十人將不會自動解散")));
  Army().ReceiveDissolveDate("\x10" + Le64(46023.0));  // 2026-01-01
  EXPECT_THAT(LastLine(), HasSubstr("2026/1/1"));
  const size_t lines = Lines().size();
  Army().ShowDissolveWarning();
  EXPECT_EQ(Lines().size(), lines + 1);
}

TEST_F(ArmyManager, TheEconomyMessagesStoreWhatTheyCarry) {
  // The explicit length keeps the zero byte, at which a plain literal would end. The byte after
  // the message number is the count, here no entries.
  Army().ReceiveResources(std::string("\x15\x00", 2));
  for (int32_t r : Army().Resources) EXPECT_EQ(r, 0);
  // Two pairs of kind and amount follow the count: kind 1 gets 500 and kind 6 gets 7, each stored
  // at the index of its kind.
  Army().ReceiveResources(std::string("\x15\x02\x01", 3) + Le32(500) + "\x06" + Le32(7));
  EXPECT_EQ(Army().Resources, (std::array<int32_t, 7>{0, 500, 0, 0, 0, 0, 7}));

  Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(100, "Me", 1), MemberRecord(8, "Other", 6)}));
  boxes.clear();
  Army().ReceiveCommandDuty("\x18\x02" + Le32(100) + "\x01");  // the leader: no notice
  // Member 100 has duty 1 in this army, so the sort has put him in entry 1.
  EXPECT_EQ(OrgMembers[1].Commands[2], 1);
  EXPECT_TRUE(boxes.empty());

  const size_t lines = Lines().size();
  Army().ReceivePolicy(std::string("\x44\x03\x05", 3));  // first value: no line
  EXPECT_EQ(Lines().size(), lines);
  // Now a value is known, so the change from 5 to 7 is written to the chat.
  Army().ReceivePolicy(std::string("\x44\x03\x07", 3));
  EXPECT_THAT(LastLine(), HasSubstr(B5("內政 修理裝備 調整為 7 ")));

  // Army 555 is in no received relation, so its name stays empty and its scale takes the fallback
  // of 1.
  Army().ReceiveWarDeclaration(std::string("\x51\x01\x01", 3) + Le16(2) + Le32(555));
  EXPECT_EQ(Army().WarDeclaration.RivalArmyName, "");
  EXPECT_EQ(Army().WarDeclaration.RivalScale, 1);
  EXPECT_EQ(Army().WarDeclaration.WarLine, 2);
}

TEST_F(ArmyManager, TheBoardKeepsTwentyPostsInSlotOrder) {
  // A post carries the id of its poster but not his name; the name is looked up in the member
  // table, so he has to be a member first.
  Army().ReceiveArmyInfo(ArmyRecord({MemberRecord(8, "Poster", 6)}));
  const auto post = [&](double when, const std::string& text) {
    Army().ReceiveBoardPost("\x47" + Le32(8) + Le64(when) + text);
  };
  post(45000.0, "first");
  post(45000.0, "first");  // the same poster, name and time: kept once
  EXPECT_EQ(Army().Board[2].PosterId, 0);
  // With "first" in slot 1 these nineteen fill slots 2 to 20, post i in slot i + 1. The next one
  // is dropped although it is the newest: a full board does not push out old posts.
  for (int i = 1; i < 20; ++i) post(45000.0 + i, "post" + std::to_string(i));
  post(46000.0, "dropped");
  EXPECT_EQ(Army().Board[20].Text, "post19");
  // BoardByTime lists the newest first, and post19 has the latest time, 45019.
  EXPECT_EQ(Army().BoardByTime[1].Text, "post19");
  EXPECT_EQ(Army().Board[1].PosterName, "Poster");

  // Deleting slot 1 moves the later posts up by one and renumbers them: post1 goes from slot 2 to
  // 1, post19 from 20 to 19, and slot 20 becomes free.
  Army().ReceiveBoardDelete(std::string("\x48\x01", 2));
  EXPECT_EQ(Army().Board[1].Text, "post1");
  EXPECT_EQ(Army().Board[1].Index, 1);
  EXPECT_EQ(Army().Board[19].Text, "post19");
  EXPECT_EQ(Army().Board[19].Index, 19);
  EXPECT_EQ(Army().Board[20].PosterId, 0);
  Army().ReceiveBoardDelete(std::string("\x48\x15", 2));  // slot 21: skipped
  EXPECT_EQ(Army().Board[19].Text, "post19");
}

TEST_F(ArmyManager, ClickInvitesRefuseGameMastersAndLowLevels) {
  TPlayers* f = HumManage->ShowPlayer(150);
  // Level 30 would pass the level check, so the refusal can come only from the game master kind.
  f->Level = 30;
  f->Name = "Gm";
  character_seams::ShellHooks.GmKindOf = [](int32_t id) { return id == 150 ? uint8_t{6} : uint8_t{0}; };
  // ClickPick holds a figure slot, not a player id, hence the lookup.
  HumManage->ClickPick = HumManage->FindHumanSlot(150);
  Army().InviteClickedPlayer();
  EXPECT_EQ(boxes.back(), B5("你不能邀請天神加入") + ",1500");
  TPlayers* low = HumManage->ShowPlayer(60);
  low->Level = 9;
  low->Name = "Kid";
  HumManage->ClickPick = HumManage->FindHumanSlot(60);
  Army().InviteClickedPlayer();
  EXPECT_EQ(boxes.back(), "Kid" + B5("等級不足無法邀請") + ",1500");
  // Level 10 is the lowest that may be invited; 9 was refused just above.
  low->Level = 10;
  Army().InviteClickedPlayer();
  // A single request in the list also proves that the two refusals sent nothing.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "\x27\x02" + Le32(60));

  Army().RequestRemoveMember(61);
  EXPECT_EQ(sent.back(), "\x27\x07" + Le32(61));
  EXPECT_EQ(Army().TargetId, 0);
}

}  // namespace
