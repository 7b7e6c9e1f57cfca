// The generals roster: the rows of each general class, the level rule of the fight button, the
// rename checks and 15/6, the rest button in the own command phase, the party rows of a member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CY_TeamManage.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/Se_InputBar.h"
#include "hud/Se_TeamForm.h"
#include "net/CatalogueFixture.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "tables/FNameTaboo.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetFixture.h"

namespace {

// The two levels sit on either side of the fight limit for the level 30 player made in SetUp: 30 +
// 10 = 40 still passes, 41 does not. The kinds matter to the rename test, where a name from a kind
// 1 record is refused and one from a kind 30 record is accepted.
constexpr uint16_t kOwnNpc = 3001;    // the general's own record: "關羽", level 40
constexpr uint16_t kHighNpc = 3002;   // level 41
constexpr uint16_t kOtherNpc = 3003;  // "張飛", kind 1
constexpr uint16_t kPlainNpc = 3004;  // "小兵", kind 30

// The offsets follow the NPC record layout: name at 0, kind at byte 15, level at byte 45. If that
// layout moves, these numbers must move with it, or the table loads other values without
// complaint.
std::string Npc(uint16_t number, const char* name, uint8_t kind, uint8_t level) {
  std::string r = tables_test::Record(table_rows::kNpc, number);
  tables_test::PutText(r, 0, B5(name));
  tables_test::PutU8(r, 15, kind);
  tables_test::PutU8(r, 45, level);
  return r;
}

// A taboo row is 31 zero bytes with the word at the front, and unlike an NPC record it takes no
// number.
std::string Word(const std::string& big5) {
  std::string r(31, '\0');
  tables_test::PutText(r, 0, big5);
  return r;
}

// Each test fills Player first and then calls Show, so that the roster is built from the generals
// already added. Outgoing packets end up in `sent` as hex text and short messages in `said` as
// "text,milliseconds", which lets a test compare whole lists and so notice an extra packet or
// message too.
class TeamFormTest : public widgets_test::WidgetTest {
 protected:
  // The tables are loaded once for the suite, so tests must treat them as read-only.
  static void SetUpTestSuite() {
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(
        table_rows::kNpc, {Npc(kOwnNpc, "關羽", 1, 40), Npc(kHighNpc, "呂布", 1, 41),
                           Npc(kOtherNpc, "張飛", 1, 30), Npc(kPlainNpc, "小兵", 30, 1)}));
    FNameTaboo = std::make_unique<TFNameTaboo>();
    // The first word is part of the name of kOwnNpc and the second part of a name no NPC here has.
    // That separates the taboo check from the check against NPC names.
    FNameTaboo->LoadFromBytes(
        tables_test::WriteFile(table_rows::kNameTaboo, {Word(B5("關")), Word(B5("壞"))}));
  }
  static void TearDownTestSuite() {
    FNpc.reset();
    FNameTaboo.reset();
  }
  void SetUp() override {
    WidgetTest::SetUp();
    FConnect = std::make_unique<TFConnect>();
    // This hook and the message hook below capture the fixture, so neither may outlive it.
    FConnect->SendQueue = [this](const std::string& p) { sent.push_back(HexOf(p)); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 100;
    Player->Level = 30;
    Player->GeneralCarryLimit = 4;
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      said.push_back(text + "," + std::to_string(ms));
    };
    form = std::make_unique<TSe_TeamForm>();
  }
  // The form goes before the Player it was showing. FightField is reset here although just one
  // test creates it, so a failed assertion there cannot leave it to the next test.
  void TearDown() override {
    form.reset();
    Player.reset();
    FightField.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetHooks.ShowShortMessage = nullptr;
    WidgetTest::TearDown();
  }
  // `slot` is where the general is stored and `order` decides its row. GeneralCount goes up on
  // every call, so filling one slot twice would count two generals. The returned reference points
  // into Player and ends with it.
  TFollowNpc& AddGeneral(int slot, uint8_t order, uint16_t npc, uint8_t cls) {
    TFollowNpc& g = *Player->General(slot);
    g.Id = npc;
    g.Kind = kKindGeneral;
    g.Order = order;
    g.Present = 1;
    g.GeneralState = cls;
    g.Level = 1;
    // The given name differs from the NPC names in the table, so a rename back to the NPC name
    // counts as a change.
    g.Name = B5("雲長");
    ++Player->GeneralCount;
    return g;
  }
  // Runs one whole rename and returns its outcome: the last packet if one went out, otherwise the
  // last message, otherwise an empty string. Both logs are cleared first, so the answer belongs to
  // this call alone.
  std::string Rename(int row, const std::string& text) {
    sent.clear();
    said.clear();
    form->StartRename(row);
    // Rename rows count from 0 while the editors of the generals start at 1, so row 0 is edited in
    // NameEditors[1].
    form->NameEditors[size_t(row + 1)]->SetText(text);
    form->CommitRename();
    return sent.empty() ? (said.empty() ? "" : said.back()) : sent.back();
  }

  std::vector<std::string> sent, said;
  std::unique_ptr<TSe_TeamForm> form;
};

TEST_F(TeamFormTest, EachGeneralClassGetsItsRow) {
  AddGeneral(1, 1, kPlainNpc, 0);
  AddGeneral(2, 2, kOwnNpc, 1);
  AddGeneral(3, 3, kOtherNpc, 2);
  form->Show();
  struct Case {
    int Row;
    bool Fight;
    uint32_t Colour;
  };
  // The fight buttons of rows 1 to 3 are RowButtons 1 to 3, and the dismiss button of a row lies 8
  // further on, so row 1 has button 9.
  for (const Case& c : {Case{1, false, 0x6666FF}, Case{2, true, 0x00FFE0}, Case{3, true, 0xFF7BFF}}) {
    EXPECT_EQ(form->RowButtons[size_t(c.Row)]->Visible, c.Fight) << "row " << c.Row;
    EXPECT_EQ(form->NameEditors[size_t(c.Row)]->TextColor, c.Colour) << "row " << c.Row;
    EXPECT_TRUE(form->RowButtons[size_t(c.Row + 8)]->Visible) << "every general may be dismissed";
  }
  // Zero-based again: 0 is the class 0 general of order 1, and 2 is the class 2 general of order
  // 3.
  form->StartRename(0);
  EXPECT_EQ(form->RenameRow, TSe_TeamForm::kNoRename) << "class 0 is never renamed";
  form->StartRename(2);
  EXPECT_EQ(form->RenameRow, TSe_TeamForm::kNoRename) << "nor class 2";
}

TEST_F(TeamFormTest, NamesAreWrittenInsideTheirEditors) {
  AddGeneral(1, 1, kOwnNpc, 1);
  Player->Name = "Tester";
  form->Show();
  // The text origin must lie in the editor's rectangle, whose right and bottom edges no longer
  // belong to it.
  for (const TSe_Editor* e : {form->PlayerName, form->NameEditors[1]}) {
    EXPECT_GE(e->TextX, e->X);
    EXPECT_LT(e->TextX, e->X + e->Width);
    EXPECT_GE(e->TextY, e->Y);
    EXPECT_LT(e->TextY, e->Y + e->Height);
  }
}

TEST_F(TeamFormTest, AGeneralFightsUpToTenLevelsAboveThePlayer) {
  AddGeneral(1, 1, kOwnNpc, 1);   // NPC level 40
  AddGeneral(2, 2, kHighNpc, 1);  // NPC level 41
  form->Show();
  // Both generals have Level 1 themselves, so the limit must come from the NPC record. Level 41
  // asks for a player of 41 - 10 = 31, the number in the message.
  form->ToggleFighting(2);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(said, std::vector<std::string>{B5("你必需等級 31 級才可以出戰該武將") + ",1200"});
  form->ToggleFighting(1);
  // The id follows the two command bytes as four bytes, low byte first: 3001 is 0x0BB9, hence B9
  // 0B 00 00.
  EXPECT_EQ(sent, std::vector<std::string>{"13 01 B9 0B 00 00"});
}

TEST_F(TeamFormTest, RenamesAreCheckedAgainstNpcNamesAndTheTabooList) {
  AddGeneral(1, 1, kOwnNpc, 1);
  form->Show();
  EXPECT_EQ(Rename(0, B5("張飛")), B5("請勿取三國人物相同之名稱") + ",1000");
  EXPECT_EQ(form->NameEditors[1]->Text, B5("雲長")) << "the old name comes back";
  EXPECT_EQ(Rename(0, B5("壞人")), B5("名字不合法，請重新取名！") + ",1000");
  EXPECT_EQ(Rename(0, B5("雲長")), "") << "an unchanged name sends nothing";
  // Its own NPC name holds a taboo word, which is not looked at.
  EXPECT_EQ(Rename(0, B5("關羽")), "0F 06 01 " + HexOf(B5("關羽")));
  EXPECT_EQ(Rename(0, B5("小兵")), "0F 06 01 " + HexOf(B5("小兵"))) << "NPCs of other kinds are free";
}

TEST_F(TeamFormTest, TheRestButtonInTheOwnCommandPhaseEndsThePlayersCommand) {
  TFollowNpc& g = AddGeneral(1, 1, kOwnNpc, 1);
  Player->FightingGeneralId = g.Id;
  form->Show();
  // The latch shows that row 1 is the fighting general, which makes the next press a rest and not
  // a call to fight.
  ASSERT_EQ(form->RowLatches[1], 1);
  FightField = std::make_unique<TFightField>(0, 0);
  Player->InFight = 1;
  FightField->ActingIndex = 0;
  form->ToggleFighting(1);
  EXPECT_EQ(sent, std::vector<std::string>{"13 02"});
  EXPECT_EQ(FightField->ActingIndex, -1) << "nobody acts for the player any more";
  // In a city war the acting fighter stays and the player's own command is marked sent.
  form->RefreshRoster();
  Player->WarCityNo = 3;
  Player->DispatchedTroopItem = 1;
  FightField->ActingIndex = 0;
  form->ToggleFighting(1);
  // The log was not cleared, so 2 means that the second press sent a packet as well.
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(FightField->Fighter(0).CommandSent, 1);
}

TEST_F(TeamFormTest, AMemberSeesTheLeaderFirstAndCannotPressAnyPartyRow) {
  Player->TeamLeaderId = 200;
  // The player's own id, 100, stands between the others. The form has to skip it, which leaves 200
  // and 300 for the party rows 5 and 6.
  Player->TeamMembers[1].first = 200;
  Player->TeamMembers[2].first = 100;
  Player->TeamMembers[3].first = 300;
  Player->MarkedMemberId = 300;
  form->Show();
  EXPECT_EQ(form->ShownMembers[0], 200);
  EXPECT_EQ(form->ShownMembers[1], 300);
  EXPECT_EQ(form->RowLatches[6], 1) << "the strategist's row";
  for (int r = 5; r <= 6; ++r) EXPECT_EQ(form->RowButtons[size_t(r)]->InputEnabled, 0);
  form->SelectMember(5);
  EXPECT_EQ(form->SelectedMember, 0);
}

}  // namespace

namespace {

// Writes the value low byte first, so 200 becomes C8 00 00 00. The cast to unsigned keeps the
// shift well defined for negative ids.
std::string I32(int32_t v) {
  std::string r(4, '\0');
  for (int i = 0; i < 4; ++i) r[size_t(i)] = char(uint32_t(v) >> (8 * i));
  return r;
}

// A party of the leader and its members as 13/6 gives it (the payload starts with the sub-code).
void Party(int32_t leader, const std::vector<int32_t>& members) {
  // For leader 100 with members 200 and 201 this gives 06, 64 00 00 00, 02, C8 00 00 00, C9 00 00
  // 00. The count is a single byte and does not include the leader.
  std::string m = "\x06" + I32(leader) + char(members.size());
  for (const int32_t id : members) m += I32(id);
  CY_TeamManage->ApplyTeamList(m);
}

TEST_F(TeamFormTest, TheLeadersDissolveLetsThePartyGoAtOnceAMembersLeaveWaitsForTheServer) {
  HumManage = std::make_unique<THumManage>();
  CY_TeamManage = std::make_unique<TCY_TeamManage>();
  DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
  Se_InputBar = std::make_unique<TSe_InputBar>();
  TPlayers& a = *HumManage->ShowPlayer(200);
  TPlayers& b = *HumManage->ShowPlayer(201);
  const struct {
    const char* name;
    int32_t leader;
    std::vector<int32_t> members;
    uint8_t roleAfter;  // the local player's
    int32_t channelAfter;
  } cases[] = {{"the leader dissolves", 100, {200, 201}, 0, 2}, {"a member leaves", 200, {100, 201}, 2, 5}};
  for (const auto& c : cases) {
    Party(c.leader, c.members);
    // Starting on channel 5 makes the move to channel 2 visible when the party is dissolved, and
    // shows that nothing moves when a member leaves.
    Se_InputBar->SelectChannel(5);
    sent.clear();
    form->LeaveParty();
    // Leaving is confirmed in the dialog, so the packet is checked after its OK.
    DialogBox->OkClick();
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0].substr(0, 5), "0D 04") << c.name;
    EXPECT_EQ(Player->PartyRole, c.roleAfter) << c.name;
    // For the other two players only membership is compared, not which role they hold.
    EXPECT_EQ(a.PartyRole != 0, c.roleAfter != 0) << c.name;
    EXPECT_EQ(b.PartyRole != 0, c.roleAfter != 0) << c.name;
    EXPECT_EQ(Se_InputBar->CurrentChannel, c.channelAfter) << c.name;
    // Without this the second case would start with the roles left by the first.
    for (int32_t slot : {0, HumManage->FindHumanSlot(200), HumManage->FindHumanSlot(201)})
      CY_TeamManage->ClearTeam(slot);
  }
  Se_InputBar.reset();
  DialogBox.reset();
  CY_TeamManage.reset();
  HumManage.reset();
}

}  // namespace
