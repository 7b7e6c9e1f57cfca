// The army list and alliances: family 43 and the alliance switch 39/28.
#include <gtest/gtest.h>

#include "ArmyFixture.h"

using namespace army_test;

namespace {

using ArmyAlliances = ArmyTest;

// An army-list entry of 43/4.
std::string Entry(uint32_t alliance, uint32_t army, int32_t leader, const std::string& leaderName,
                  const std::string& name, uint8_t rank) {
  // The fields follow the wire order: alliance, army, leader, two strings from Str8, then one rank
  // byte.
  return Le32(int32_t(alliance)) + Le32(int32_t(army)) + Le32(leader) + Str8(leaderName) + Str8(name) +
         char(rank);
}

std::vector<uint32_t> ArmyIds(const TCY_OrganManage& m) {
  std::vector<uint32_t> ids;
  for (const TSe_OrgData& a : m.Armies) ids.push_back(a.ArmyId);
  return ids;
}

// Alliance 9 is the own one, because entry 1, led by officer 500, becomes OwnOrgData and is
// missing from Armies.
TEST_F(ArmyAlliances, TheListKeepsTheOwnArmyApartAndSortsTheOwnAllianceFirst) {
  Army().OfficerIds[1] = 500;
  Known(3, 601, "Lu");
  Army().ReceiveArmyList("\x04" + Entry(9, 1, 500, "Me", "Mine", 3) + Entry(0, 2, 600, "Cao", "Wei", 5) +
                         Entry(9, 3, 601, "", "AVeryLongArmyName", 1) + Entry(0, 4, 602, "Sun", "Wu", 7) +
                         std::string("\x01\x02", 2));  // a cut entry at the end
  EXPECT_EQ(Army().OwnOrgData.ArmyId, 1u);
  // Army 3 leads through its alliance despite rank 1; the others follow by falling rank, 4 with 7
  // before 2 with 5.
  EXPECT_EQ(ArmyIds(Army()), (std::vector<uint32_t>{3, 4, 2}));
  const TSe_OrgData* ally = Army().ArmyById(3);
  ASSERT_NE(ally, nullptr);
  EXPECT_EQ(ally->LeaderName, "Lu");  // an empty leader name from the world table
  // The 17-byte name is cut to 14 bytes.
  EXPECT_EQ(ally->ArmyName, "AVeryLongArmyN");

  Army().ReceiveArmyLeftAlliance("\x05" + Le32(3));
  // Out of the alliance, army 3 is sorted by its rank 1 alone and drops to the end.
  EXPECT_EQ(ArmyIds(Army()), (std::vector<uint32_t>{4, 2, 3}));
}

// When the own army leaves, a single partner would be an alliance of one, so its id is cleared
// too. Two partners still have each other and keep 9.
TEST_F(ArmyAlliances, ADissolvedAllianceClearsOnlyALonePartner) {
  const struct {
    std::vector<uint32_t> Alliances;  // of the other armies; the own alliance is 9
    std::vector<uint32_t> After;
  } cases[] = {{{9, 0}, {0, 0}}, {{9, 9, 0}, {9, 9, 0}}};
  for (const auto& c : cases) {
    Army().Armies.clear();
    // Ranks fall from 9 in list order, so the expected ids can be compared by position.
    for (size_t i = 0; i < c.Alliances.size(); ++i)
      Army().Armies.push_back({c.Alliances[i], uint32_t(10 + i), 0, "", "", uint8_t(9 - i)});
    Army().OwnOrgData.AllianceId = 9;
    // The explicit length keeps the zero result byte, which would otherwise end the literal.
    Army().ReceiveAllianceBreak(std::string("\x03\x00", 2));
    EXPECT_EQ(Army().OwnOrgData.AllianceId, 0u);
    std::vector<uint32_t> after;
    for (const TSe_OrgData& a : Army().Armies) after.push_back(a.AllianceId);
    EXPECT_EQ(after, c.After) << c.Alliances.size();
  }
  boxes.clear();
  Army().ReceiveAllianceBreak("\x03\x07");
  Army().ReceiveAllianceBreak("\x03\x02");
  // Comparing the whole vector shows that the two failing codes together raise exactly one box.
  EXPECT_EQ(boxes, std::vector<std::string>{B5("團長以外的無法使用此功能") + ",5000"});
}

// The first army number in an answer decides which entries change: the own army's answer touches
// only the own entry, while another army's answer sets both sides to the new alliance.
TEST_F(ArmyAlliances, AnswersSetTheAllianceOfTheAnsweringArmy) {
  Army().OwnOrgData = {0, 1, 500, "Me", "Mine", 3};
  Army().Armies = {{0, 2, 600, "Cao", "Wei", 5}};
  Known(2, 600, "Cao");
  Army().ReceiveAllianceAnswer("\x02\x01" + Le32(1) + Le32(7));  // the own army: only the own entry
  EXPECT_EQ(Army().OwnOrgData.AllianceId, 7u);
  EXPECT_EQ(Army().Armies[0].AllianceId, 0u);
  Army().ReceiveAllianceAnswer("\x02\x01" + Le32(2) + Le32(8));
  EXPECT_EQ(Army().OwnOrgData.AllianceId, 8u);
  EXPECT_EQ(Army().Armies[0].AllianceId, 8u);
  // Code 5 carries no alliance id; the box is built from the army's name and its leader's.
  Army().ReceiveAllianceAnswer("\x02\x05" + Le32(2));
  EXPECT_EQ(boxes.back(), "Wei Cao " + B5("對方關閉同盟開關") + ",6000");

  Army().ReceiveAllianceSwitch(std::string("\x1c\x00", 2));
  EXPECT_EQ(boxes.back(), B5("同盟開關 已開啟") + ",4000");
  Army().ReceiveAllianceSwitch("\x1c\x03");
  EXPECT_EQ(boxes.back(), B5("同盟開關 已關閉") + ",4000");
  // The switch byte is kept as received: 0 is reported as open, 3 as closed.
  EXPECT_EQ(Army().AllianceSwitch, 3);
}

// The question is remembered in PendingAllyArmy until it is answered. OK looks the leader up
// again, since he may have gone offline while the box was open.
TEST_F(ArmyAlliances, TheQuestionIsAnsweredOnlyWhileTheAskingLeaderIsOnline) {
  Army().Armies = {{0, 2, 600, "Cao", "Wei", 5}};
  Army().ReceiveAllianceQuestion("\x01" + Le32(2));
  EXPECT_EQ(Army().PendingAllyArmy, 2u);
  ASSERT_TRUE(DialogBox->OnOk);
  DialogBox->OnOk();  // the leader is not in the world table
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(boxes.back(), B5("對方團長已離線") + ",0");
  EXPECT_EQ(Army().PendingAllyArmy, 0u);

  Known(2, 600, "Cao");
  Army().ReceiveAllianceQuestion("\x01" + Le32(2));
  ASSERT_TRUE(DialogBox->OnHide);
  // Closing the box counts as an answer too: 43/2 goes out with the army and code 3, and ReplyCode
  // returns to 0 for the next question.
  DialogBox->OnHide();  // closed without an answer
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "\x2b\x02" + Le32(2) + "\x03");
  EXPECT_EQ(Army().ReplyCode, 0);

  sent.clear();
  // With no list entry there is no leader to find, so OK sends nothing.
  Army().ReceiveAllianceQuestion("\x01" + Le32(77));  // an army not in the list
  DialogBox->OnOk();
  EXPECT_TRUE(sent.empty());
}

}  // namespace
