// The stage challenge: the stage tables, the party-room manager's family 98, its window, room
// list, room page and dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MissionFixture.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/CY_InviteTeamMenu.h"
#include "items/ThingManage.h"
#include "login/Se_SelectServer.h"
#include "minigames/PartyRoomDialogs.h"
#include "minigames/PartyRoomForm.h"
#include "minigames/PartyRoomManager.h"
#include "missions/ActivityHooks.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/StageDataManager.h"
#include "tables/StageTableWriter.h"
#include "tables/TableWriter2.h"
#include "tables/TextDataManager.h"
#include "widgets/HumanLook.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace missions_test {
namespace {

using C = TPayloadCodec;
using stage_tables::TActSource;
using stage_tables::TGroupSource;
using stage_tables::TStageSource;

// The member records below are compared against this id: the slot that carries it belongs to the
// player.
constexpr int32_t kOwnId = 1008;
constexpr uint16_t kTicket = 700;
// Noon on 16 December 2026, the server time for every test here. The half is half a day, since a
// date is counted in whole days.
const double kToday = rtl::EncodeDate(2026, 12, 16) + 0.5;

// Builds one activity. Running only picks the last day: both kinds start on 1 December 2026, but
// one ends on the 31st and the other on the 10th, so with kToday on the 16th the first is open and
// the second is over. Moving kToday past either end changes what the flag means.
TActSource Act(uint16_t Id, uint8_t Tab, bool Running, const std::string& Name = "act") {
  TActSource a{
      Id, Tab, Name, 11, 12, {2026, 12, 1, 0, 0}, {2026, 12, Running ? uint8_t(31) : uint8_t(10), 23, 59}};
  return a;
}

// Builds a stage with just enough set to be playable from level 100. Fields not named here keep
// the defaults of TStageSource, so a test that needs a ticket, a counter or a prerequisite sets it
// on the returned copy.
TStageSource Stage(uint16_t Act, uint16_t No, const std::string& Name = "s") {
  TStageSource s;
  s.ActId = Act;
  s.StageNo = No;
  s.Kind = 1;
  s.Name = Name;
  s.MinLevel = 100;
  s.RoundLimit = 20;
  return s;
}

// Game text N reads "<N>" and "<N>%s" for the texts with a placeholder.
std::string Texts() {
  std::vector<std::pair<uint32_t, std::string>> t;
  // Only these numbers get a placeholder, so a test can see the argument that was filled in: 4629
  // with "你" comes out as "<4629>你". A text that the tested code fills but that is absent here
  // would lose its argument without any error.
  const std::vector<uint32_t> filled = {4612, 4625, 4626, 4627, 4628, 4629, 4643, 4654, 4661, 4664, 4677};
  for (uint32_t n = 4518; n <= 4688; ++n) {
    const bool fill = std::find(filled.begin(), filled.end(), n) != filled.end();
    t.push_back({n, "<" + std::to_string(n) + ">" + (fill ? "%s" : "")});
  }
  return table_writer::WriteTextData(t);
}

// One member as the server sends it, 12 bytes: slot, id, level, job and two more 16-bit values,
// which are the same for everyone. Slot counts from 1, while PartyRoomManager->Slots counts from
// 0.
std::string Member(uint8_t Slot, int32_t Id, uint16_t Level = 120, uint8_t Job = 1) {
  return char(Slot) + C::WriteI32(Id) + C::WriteU16(Level) + char(Job) + C::WriteU16(5) + C::WriteU16(30);
}

std::string RoomRecord(uint32_t Room, int32_t Leader, uint16_t Act, uint16_t Stage,
                       const std::string& Password) {
  // The room name and the password each follow a 16-bit length, so an empty password is just two
  // zero bytes. The literal 4 has to match the length of "room", or everything after it is read
  // from the wrong place.
  return std::string("\x18") + C::WriteU32(Room) + C::WriteI32(Leader) + C::WriteU16(4) + "room" +
         C::WriteU16(Act) + C::WriteU16(Stage) + C::WriteU16(uint32_t(Password.size())) + Password +
         C::WriteDouble(kToday);
}

class PartyRoomTest : public MissionTest {
 protected:
  // The text table, the hooks and the input device are set up before Load, which builds the
  // manager and the windows. The default data is one running activity with stages 101 and 102.
  void SetUp() override {
    MissionTest::SetUp();
    TextData = std::make_unique<TextDataManager>();
    TextData->LoadFromBytes(Texts());
    ActivityHooks.ServerNow = [] { return kToday; };
    // Keeps the text of each message box in boxes and drops the number that comes with it. The
    // lambda holds this fixture's address, so TearDown has to empty the hook.
    PartyRoomHooks.MessageBox = [this](const std::string& text, int32_t) { boxes.push_back(text); };
    Player->Id = kOwnId;
    Player->Level = 120;
    ThingManage = std::make_unique<TThingManage>();
    Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
    Load({Act(1, 1, true, "one")}, {CountedStage(), TicketStage()}, {{3, "group", {}}});
  }
  // Releases the globals in the reverse order of their creation: dialogs and window first, then
  // the manager, then the tables they read.
  void TearDown() override {
    EnterRoomAskForm.reset();
    RoomAskForm.reset();
    CreateRoomAskForm.reset();
    PartyRoomForm.reset();
    PartyRoomManager.reset();
    StageDataManager.reset();
    Se_HInputDevice.reset();
    ThingManage.reset();
    TextData.reset();
    // GoogleTest makes a new fixture object for each test. A hook left in place would call into
    // the old, destroyed one.
    ActivityHooks = {};
    PartyRoomHooks = {};
    MissionTest::TearDown();
  }
  // Stage 101: three runs counted in RoleCountValues[2], and one item 700 as the ticket once those
  // are used up.
  static TStageSource CountedStage() {
    TStageSource s = Stage(1, 101, "first");
    s.RepeatLimit = 3;
    s.CounterIndex = 2;
    s.TicketItem = kTicket;
    s.TicketCount = 1;
    return s;
  }
  // Stage 102: opens only after stage 101 and names the same ticket, but sets no repeat limit of
  // its own.
  static TStageSource TicketStage() {
    TStageSource s = Stage(1, 102, "second");
    s.TicketItem = kTicket;
    s.TicketCount = 1;
    s.Prerequisite = 101;
    return s;
  }
  // Replaces the tables and everything built on them, so a test can call it again in the middle.
  // Activities go in before stages, because a stage whose activity is unknown is not filed.
  // References to the former windows, such as PartyRoomForm->Rooms, are dead after the call.
  void Load(const std::vector<TActSource>& Acts, const std::vector<TStageSource>& Stages,
            const std::vector<TGroupSource>& Groups) {
    StageDataManager = std::make_unique<TStageDataManager>();
    StageDataManager->LoadActs(stage_tables::WriteActs(Acts));
    StageDataManager->LoadStages(stage_tables::WriteStages(Stages));
    StageDataManager->LoadGroups(stage_tables::WriteGroups(Groups));
    PartyRoomManager = std::make_unique<TPartyRoomManager>();
    PartyRoomForm = std::make_unique<TPartyRoomForm>();
    CreateRoomAskForm = std::make_unique<TCreateRoomAskForm>();
    RoomAskForm = std::make_unique<TRoomAskForm>();
    EnterRoomAskForm = std::make_unique<TEnterRoomAskForm>();
  }
  void Receive(const std::string& Payload) { PartyRoomManager->HandleMessage(Payload); }
  // In room 77 of stage 101 with the given members (the player in slot 1).
  void EnterRoom(int32_t Leader, std::initializer_list<int32_t> Others = {}) {
    // Goes through the same messages the server would send: the room record, the member list, then
    // 0x1B. Leader is only written into the room record; a leader other than the player has to be
    // named in Others as well.
    Receive(RoomRecord(77, Leader, 1, 101, ""));
    // The count has to equal the number of records that follow, because a list that promises more
    // than it holds is dropped. With two others it is 3, and they take slots 2 and 3.
    std::string list = std::string("\x15") + char(1 + Others.size()) + Member(1, kOwnId);
    uint8_t slot = 2;
    for (int32_t id : Others) list += Member(slot++, id);
    Receive(list);
    PartyRoomForm->Visible = true;
    Receive(std::string("\x1B"));
  }
  // Gives an empty string when no box was shown, so a comparison fails cleanly instead of reading
  // the back of an empty vector.
  std::string Last() const { return boxes.empty() ? std::string() : boxes.back(); }
  // The expected form of game text N, matching what Texts writes. Fill stands where the
  // placeholder was.
  static std::string Text(int32_t N, const std::string& Fill = {}) {
    return "<" + std::to_string(N) + ">" + Fill;
  }
};

// ---- Tables ----

TEST_F(PartyRoomTest, StagesAreFiledUnderKnownActivitiesAndFoundFirstInFileOrder) {
  // Activity 9 is never loaded, so stage 150 has nowhere to go. The second stage 101 shares its
  // number with "first" but belongs to a known activity.
  TStageSource orphan = Stage(9, 150), dupe = Stage(1, 101, "dupe");
  TStageSource tenth = Stage(1, 103);
  tenth.JobLimit = 1;
  tenth.Unused = 0x77;
  // The two bytes differ, so a reader that swapped them would give 0x0201 and fail the check
  // below.
  tenth.Prerequisite = 0x0102;
  Load({Act(1, 1, true)}, {CountedStage(), orphan, dupe, tenth}, {});
  EXPECT_EQ(StageDataManager->FindStage(150), nullptr);
  ASSERT_NE(StageDataManager->FindStage(101), nullptr);
  EXPECT_EQ(StageDataManager->FindStage(101)->Name, "first");
  // The duplicate 101 is still filed: the activity holds "first", "dupe" and 103. Only the lookup
  // by number stops at the earliest one.
  EXPECT_EQ(StageDataManager->FindAct(1)->Stages.size(), 3u);
  const TStageData* t = StageDataManager->FindStage(103);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->JobLimit, 1);
  EXPECT_EQ(t->Prerequisite, 0x0102);
  // A kind without a name keeps its brackets, with nothing between them.
  EXPECT_EQ(TPartyRoomManager::KindSuffix(4), "()");
  EXPECT_EQ(TPartyRoomManager::KindSuffix(3), "(" + B5("BOSS戰") + ")");
}

TEST_F(PartyRoomTest, EndedActivitiesAreListedOnlyWithoutRunningOnly) {
  // On 16 December activity 2 is already over. Tab 1 therefore has one entry when only running
  // ones are asked for and two otherwise, and activity 3 counts for tab 2 alone.
  Load({Act(1, 1, true), Act(2, 1, false), Act(3, 2, true)}, {}, {});
  EXPECT_EQ(StageDataManager->ActsOfTab(1, true, kToday).size(), 1u);
  EXPECT_EQ(StageDataManager->ActsOfTab(1, false, kToday).size(), 2u);
  EXPECT_EQ(StageDataManager->ActsOfTab(2, true, kToday).size(), 1u);
}

TEST_F(PartyRoomTest, CutFilesKeepTheRecordsBeforeTheCut) {
  std::string acts = stage_tables::WriteActs({Act(1, 1, true), Act(2, 1, true)});
  // Takes three bytes off the end, which leaves the second record incomplete. It must be left out
  // whole rather than kept with half its fields.
  acts.resize(acts.size() - 3);
  StageDataManager = std::make_unique<TStageDataManager>();
  StageDataManager->LoadActs(acts);
  EXPECT_EQ(StageDataManager->Acts.size(), 1u);
}

// ---- Manager ----

TEST_F(PartyRoomTest, MemberListsSwapsAndLeavesKeepTheSlotsConsistent) {
  EnterRoom(kOwnId, {2001, 2002});
  const auto before = PartyRoomManager->Slots;
  // The explicit length is needed: built from a plain literal the string would end at the zero
  // byte and lose the count. A list of no members leaves the slots as they were.
  Receive(std::string("\x15\x00", 2));
  EXPECT_EQ(PartyRoomManager->Slots[1].PlayerId, before[1].PlayerId);
  // A leave message for somebody who is not in the room changes nothing.
  Receive(std::string("\x17") + C::WriteI32(9999));
  EXPECT_EQ(PartyRoomManager->Slots[2].PlayerId, 2002);
  // Slot numbers outside 1..5 are skipped.
  Receive(std::string("\x15\x01") + Member(9, 3003));
  // The list still replaced the room. Its single record was skipped, so even the player's own slot
  // is empty afterwards.
  EXPECT_EQ(PartyRoomManager->Slots[0].PlayerId, 0);
  EnterRoom(kOwnId, {2001, 2002, 2003, 2004});
  THuman* first = PartyRoomManager->Slots[0].Figure;
  THuman* fifth = PartyRoomManager->Slots[4].Figure;
  // Slot numbers on the wire count from 1, so 1 and 5 mean Slots[0] and Slots[4]. The figures have
  // to move together with the ids, or a member would be drawn with someone else's body.
  Receive(std::string("\x1C") + C::WriteI32(1) + C::WriteI32(5));
  EXPECT_EQ(PartyRoomManager->Slots[0].PlayerId, 2004);
  EXPECT_EQ(PartyRoomManager->Slots[4].PlayerId, kOwnId);
  EXPECT_EQ(PartyRoomManager->Slots[0].Figure, fifth);
  EXPECT_EQ(PartyRoomManager->Slots[4].Figure, first);
  // The player's slot points at the Player object itself and not at a copy, so this pointer
  // belongs to the fixture and not to the room.
  EXPECT_EQ(PartyRoomManager->Slots[4].Figure, Player.get());
  // Slots 0 and 6 would become the indexes -1 and 5, both outside the five slots, so the swap is
  // ignored.
  Receive(std::string("\x1C") + C::WriteI32(0) + C::WriteI32(6));
  EXPECT_EQ(PartyRoomManager->Slots[0].PlayerId, 2004);
  // Leaving empties the slot in place. Were the later members moved up, Slots[2] would now hold
  // 2003 instead of 0.
  Receive(std::string("\x17") + C::WriteI32(2002));
  EXPECT_EQ(PartyRoomManager->Slots[2].PlayerId, 0);
  EXPECT_EQ(PartyRoomManager->Slots[2].Level, 0);
}

// Walks through the refusals one by one, each removed before the next is tried: level 99 against
// the limit of 100, no running activity, then being in a team. Only the last call, with nothing in
// the way, sends a request.
TEST_F(PartyRoomTest, OpeningChecksLevelRunningActivitiesAndTeam) {
  Player->Level = 99;
  PartyRoomManager->TryOpen();
  EXPECT_EQ(Last(), B5("未滿等級100無法開啟"));
  Player->Level = 100;
  Load({Act(1, 1, false)}, {}, {});
  PartyRoomManager->TryOpen();
  EXPECT_EQ(Last(), Text(4518));
  // A running activity on the second tab is enough to pass the activity check, so the refusal that
  // follows can only come from the team role.
  Load({Act(1, 2, true)}, {}, {});
  Player->PartyRole = 1;
  PartyRoomManager->TryOpen();
  EXPECT_EQ(Last(), Text(4607));
  EXPECT_TRUE(sent.empty());
  Player->PartyRole = 0;
  PartyRoomManager->TryOpen();
  // An entry of sent is the message family and number, then the payload bytes in decimal.
  EXPECT_EQ(sent, std::vector<std::string>{"98/4 0"});
}

TEST_F(PartyRoomTest, EntryCheckSpendsATicketOnlyWhenTheCounterIsUsedUp) {
  // Three runs against a RepeatLimit of 3, so the free entries are gone and the ticket decides.
  Player->RoleCountValues[2] = 3;
  // The bag record starts with the item id, low byte first, and then the count: 700 is stored as
  // 188 and 2. With the ticket there the check answers 9, without it 7 and a message box.
  Player->BagItems[1].Record[0] = uint8_t(kTicket);
  Player->BagItems[1].Record[1] = uint8_t(kTicket >> 8);
  Player->BagItems[1].Record[2] = 1;
  EXPECT_EQ(PartyRoomManager->CheckStageEntry(101), 9);
  Player->BagItems[1].Record = {};
  EXPECT_EQ(PartyRoomManager->CheckStageEntry(101), 7);
  EXPECT_EQ(Last(), Text(4629, B5("你")));
  // One run of three used: the answer is 1, although the bag no longer holds a ticket.
  Player->RoleCountValues[2] = 1;
  EXPECT_EQ(PartyRoomManager->CheckStageEntry(101), 1);
  // The second stage needs the first cleared.
  EXPECT_EQ(PartyRoomManager->CheckStageEntry(102), 4);
  Player->Level = 90;
  EXPECT_EQ(PartyRoomManager->CheckStageEntry(101), 2);
}

TEST_F(PartyRoomTest, WrongPasswordWritesUnderThePromptAndKeepsTheEditorFocused) {
  EnterRoomAskForm->Show();
  // Takes the focus away first, so that finding it on the editor below proves the answer put it
  // back.
  Se_HInputDevice->SetFocus(nullptr);
  Receive(std::string("\x03\x07", 2));
  EXPECT_EQ(EnterRoomAskForm->ErrorLine, B5("密碼錯誤"));
  EXPECT_EQ(Se_HInputDevice->FFocusedObject, EnterRoomAskForm->Editor);
  EXPECT_EQ(Last(), B5("密碼錯誤"));
}

TEST_F(PartyRoomTest, ClosingByTheServerWaitsForTheConfirmedClose) {
  PartyRoomForm->Show();
  // This message only announces the closing. The window stays until the player confirms the
  // question that AskClose puts up.
  Receive(std::string("\xFF", 1));
  EXPECT_EQ(Last(), B5("異象討伐關閉中"));
  EXPECT_TRUE(PartyRoomForm->Visible);
  PartyRoomForm->AskClose();
  ASSERT_TRUE(RoomAskForm->Visible);
  EXPECT_EQ(RoomAskForm->Lines[0], Text(4679));
  RoomAskForm->Ok();
  EXPECT_FALSE(PartyRoomForm->Visible);
  EXPECT_EQ(sent, (std::vector<std::string>{"98/5", "98/10"}));
}

TEST_F(PartyRoomTest, ATakenRoomMarksTheGeneralsThatHaveAnId) {
  // Stops the test here if either general is absent, since the next lines write through both
  // pointers.
  ASSERT_TRUE(Player->Generals[1] && Player->Generals[2]);
  Player->Generals[1]->Id = 3001;
  // An id of 0 stands for a place without a general, and it must stay unmarked even when the room
  // is taken.
  Player->Generals[2]->Id = 0;
  Receive(std::string("\x05\x02", 2));  // refused
  EXPECT_EQ(Player->Generals[1]->GeneralMark, 0);
  Receive(std::string("\x05\x01", 2));
  EXPECT_EQ(Player->Generals[1]->GeneralMark, 1);
  EXPECT_EQ(Player->Generals[2]->GeneralMark, 0);
  EXPECT_EQ(Last(), Text(4680));
}

// Checks the bytes of each request. Numbers go out low byte first, so 0x01020304 becomes 4 3 2 1,
// and "0042" follows its 16-bit length as 48 48 52 50. Without the password flag the password is
// left out altogether.
TEST_F(PartyRoomTest, RequestsCarryTheirPayloads) {
  PartyRoomManager->SendJoinRoom(0x01020304, 1, "0042");
  PartyRoomManager->SendJoinRoom(5, 0, "ignored");
  // The list request carries just the low byte of the activity, 5. CreateRoom takes the activity
  // and stage from this call and sends the activity in full, as 5 1.
  PartyRoomManager->RequestRoomList(0x0105, 101);
  PartyRoomManager->CreateRoom(1);
  EnterRoom(kOwnId, {2001});
  // Marks the second and third slots, but the third is empty. The request therefore counts one
  // member, 2001, written as 209 7 0 0.
  PartyRoomManager->KickMembers({0, 1, 1, 0, 0});
  EXPECT_EQ(sent, (std::vector<std::string>{"98/3 4 3 2 1 1 4 0 48 48 52 50", "98/3 5 0 0 0 0",
                                            "98/14 5 101 0", "98/2 5 1 101 0 1", "98/17 1 209 7 0 0"}));
}

TEST_F(PartyRoomTest, TheRecruitingLineCarriesTheServerListsNumberOfTheChosenLine) {
  Se_SelectServer = std::make_unique<TSe_SelectServer>();
  rServerGroup& group = Se_SelectServer->Groups[0];
  group.ServerCount = 2;
  group.Servers[0].ServerNo = 201;
  group.Servers[1].ServerNo = 203;
  // Index 1 picks the second line, and what is sent is that line's ServerNo, 203, rather than the
  // index.
  Se_SelectServer->ServerIndex = 1;
  PartyRoomManager->PostRecruitLine();
  Se_SelectServer->ServerIndex = 2;  // no such entry: no choice yet
  PartyRoomManager->PostRecruitLine();
  // TearDown does not release the server list, so the test does it here.
  Se_SelectServer.reset();
  EXPECT_EQ(sent, (std::vector<std::string>{"98/9 203 0 0 0", "98/9 0 0 0 0"}));
}

TEST_F(PartyRoomTest, BadMessagesAreDropped) {
  EnterRoom(kOwnId, {2001});
  Receive(std::string("\x19") + C::WriteI32(3) + std::string(20, '\0'));  // three entries, one there
  EXPECT_TRUE(PartyRoomForm->Rooms.Entries.empty());
  // Promises two members and brings one. The whole message is dropped before any slot changes, so
  // 2001 is still in the second slot.
  Receive(std::string("\x15\x02", 2) + Member(1, 1));
  EXPECT_EQ(PartyRoomManager->Slots[1].PlayerId, 2001);
  // An invitation whose look record is cut shows no prompt and sends nothing.
  const std::string head = std::string("\x12") + C::WriteU32(9) + char(1) + C::WriteU16(101) +
                           C::WriteI32(0) + C::WriteU16(3) + "Amy" + std::string(10, '\0');
  Receive(head);
  EXPECT_TRUE(sent.empty());
  // The fixed part before the name takes 14 bytes: message 1, room 4, flag 1, stage 2, number 4
  // and name length 2. The three letters of "Amy" follow, so the view starts at the look record.
  std::string_view rest = std::string_view(head).substr(14 + 3);
  TInviterLook look;
  EXPECT_FALSE(TPartyRoomManager::ReadInviterLook(rest, look));
  // A complete look record: a name with its length byte, 6 single bytes, two 32-bit numbers, 14
  // equipment records of 40 bytes, a flag byte and 8 costume records of 40. The trailing "x" must
  // be all that remains, which proves the reader takes exactly that much.
  const std::string whole =
      std::string(1, '\x02') + "Am" + std::string(6 + 8 + 14 * 40 + 1 + 8 * 40, '\0') + "x";
  rest = whole;
  EXPECT_TRUE(TPartyRoomManager::ReadInviterLook(rest, look));
  EXPECT_EQ(look.FigureName, "Am");
  EXPECT_EQ(rest, "x");
}

TEST_F(PartyRoomTest, AnInvitationShowsTheInvitersFigureFromItsLookRecord) {
  CY_InviteTeamMenu = std::make_unique<TCY_InviteTeamMenu>();
  // One worn item on the wire: a 16-bit id and 38 further bytes, 40 in all.
  const auto wire = [](uint16_t id) { return C::WriteU16(id) + std::string(38, '\0'); };
  // The six bytes after the name are all different, so a mix-up among body set, hair, birthplace
  // and the three look bytes would show.
  std::string look = std::string(1, '\x02') + "Am" + std::string{2, 5, 1, 7, 8, 9};
  look += C::WriteI32(123456789) + C::WriteI32(-42);
  for (uint16_t i = 0; i < 14; ++i) look += wire(i == 1 ? 31001 : i == 6 ? 31006 : 0);
  look += char(1);
  for (uint16_t i = 0; i < 8; ++i) look += wire(i == 1 ? 32001 : 0);
  Receive(std::string("\x12") + C::WriteU32(9) + char(1) + C::WriteU16(101) + C::WriteI32(0) +
          C::WriteU16(3) + "Amy" + look);
  const THumanLook* figure = CY_InviteTeamMenu->Figure();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Name, "Am");
  EXPECT_EQ(figure->BodySet, 2);
  EXPECT_EQ(figure->HairId, 5);
  EXPECT_EQ(figure->Birthplace, 1);
  EXPECT_EQ(std::vector<int>(figure->LookBytes, figure->LookBytes + 3), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(figure->Equipment[1], 31001);
  EXPECT_EQ(figure->Equipment[6], 31006);
  EXPECT_EQ(figure->Costume[1], 32001);
  EXPECT_EQ(figure->LookFlags, 1);
  // The expected digits come from unpacking the same two codes on a blank look, the first into
  // part 1 and the second into part 2. The negative code is passed as its unsigned bit pattern.
  THumanLook dyed(0);
  THumManage::UnpackDyeCode(dyed.DyeDigits, 123456789, 255, 1);
  THumManage::UnpackDyeCode(dyed.DyeDigits, uint32_t(-42), 255, 2);
  EXPECT_TRUE(std::equal(std::begin(dyed.DyeDigits), std::end(dyed.DyeDigits), figure->DyeDigits));
  CY_InviteTeamMenu.reset();
}

// ---- Window ----

TEST_F(PartyRoomTest, ChoicePagesTabsAndEsc) {
  // Eight cards fit on a page. Twelve activities need two pages, and the second has four cards, so
  // the button with index 4 is hidden there.
  std::vector<TActSource> acts;
  for (uint16_t i = 1; i <= 12; ++i) acts.push_back(Act(i, 1, true));
  Load(acts, {}, {});
  PartyRoomForm->Show();
  EXPECT_EQ(PartyRoomForm->Choice.Pages(), 2);
  EXPECT_TRUE(PartyRoomForm->Choice.TabButtons[0]->Visible);
  EXPECT_FALSE(PartyRoomForm->Choice.TabButtons[1]->Visible);
  PartyRoomForm->Choice.PageOn();
  EXPECT_EQ(PartyRoomForm->Choice.Page, 2);
  EXPECT_FALSE(PartyRoomForm->Choice.CardButtons[4]->Visible);
  // Exactly eight fill one page and must not open an empty second one. Paging on from the last
  // page shows a text instead.
  acts.resize(8);
  Load(acts, {}, {});
  PartyRoomForm->Show();
  EXPECT_EQ(PartyRoomForm->Choice.Pages(), 1);
  PartyRoomForm->Choice.PageOn();
  EXPECT_EQ(Last(), Text(4610));
  PartyRoomForm->Hide();  // as Esc asks
  EXPECT_TRUE(PartyRoomForm->Visible);
  // The only activity on tab 1 has ended, so the window has to open on tab 2.
  Load({Act(1, 1, false), Act(2, 2, true)}, {}, {});
  PartyRoomForm->Show();
  EXPECT_EQ(PartyRoomForm->Choice.Tab, 2);
  EXPECT_EQ(PartyRoomForm->Choice.Cards[0]->Id, 2);
}

TEST_F(PartyRoomTest, TheChosenStagesJoinButtonExplainsItself) {
  PartyRoomForm->Show();
  PartyRoomForm->Choice.Choose(0);
  ASSERT_TRUE(PartyRoomForm->Stages.Visible);
  // Joining from the stage page enters no room yet. It asks for the room list of activity 1, stage
  // 101.
  PartyRoomForm->Stages.Join(0);
  EXPECT_EQ(sent, std::vector<std::string>{"98/14 1 101 0"});
  PartyRoomForm->Stages.RefreshRows();
  TLockPicBtn& join = *PartyRoomForm->Stages.JoinButtons[0];
  EXPECT_FALSE(join.ButtonEnabled);
  // Clicks the disabled button just inside its corner. It does not act but still says why, with
  // text 4630.
  join.LeftMouseUp(0, join.X + 2, join.Y + 2);
  EXPECT_EQ(Last(), Text(4630));
  // The top bit means no refresh and outweighs the day bits beside it. Otherwise bit n adds text
  // 4613 + n: 0x05 has bits 0 and 2, which gives 4613 and 4615 joined by a comma.
  EXPECT_EQ(TSubStageUI::RefreshDayText(0x81), B5("不刷新"));
  EXPECT_EQ(TSubStageUI::RefreshDayText(0), Text(4611));
  EXPECT_EQ(TSubStageUI::RefreshDayText(0x05), Text(4612, Text(4613) + "," + Text(4615)));
}

// ---- Room list and page ----

TEST_F(PartyRoomTest, RoomListPutsOpenRoomsFirstAndFullRoomsLast) {
  // Room 1 has five members and is full, so it goes last. Rooms 2 and 3 have space, but room 2 has
  // its fourth field set and comes after room 3.
  std::vector<TRoomListData> list = {{1, 1, 5, 0, 1}, {2, 2, 3, 1, 2}, {3, 3, 3, 0, 3}};
  TPartyRoomManager::SortRoomList(list);
  EXPECT_EQ(list[0].RoomId, 3u);
  EXPECT_EQ(list[1].RoomId, 2u);
  EXPECT_EQ(list[2].RoomId, 1u);
}

// The room list's arrows step it a row at a time, inside its range, and go with the list.
TEST_F(PartyRoomTest, TheRoomListsArrowsStepItAndHideWithIt) {
  TSubRoomUI& rooms = PartyRoomForm->Rooms;
  PartyRoomForm->Show();
  std::vector<TRoomListData> list;
  // Seven rooms allow positions 0 to 2, so the steps below can run into both ends of the range.
  for (uint32_t id = 1; id <= 7; ++id) list.push_back({id, int32_t(100 + id), 1, 0, 0});
  rooms.SetEntries(list);
  rooms.ShowList();
  // Sends a full click, press and release, at the button's place on the screen. A failed ASSERT
  // only leaves the lambda, so the loop below carries on with its next step.
  const auto press = [](TSe_FixedButton* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Visible);
    const TPoint at = b->GetAbsolutePos();
    b->LeftMouseDown(0, at.X + 2, at.Y + 2);
    b->LeftMouseUp(0, at.X + 2, at.Y + 2);
  };
  const struct {
    size_t arrow;  // 0 up, 1 down
    int32_t position;
  } steps[] = {{0, 0}, {1, 1}, {1, 2}, {1, 2}, {0, 1}};
  for (const auto& s : steps) {
    press(rooms.StepButtons[s.arrow]);
    EXPECT_EQ(rooms.Scroll->Position, s.position) << "after arrow " << s.arrow;
  }
  ASSERT_NE(rooms.StepButtons[0], nullptr);
  EXPECT_EQ(rooms.StepButtons[0]->X, 763);
  EXPECT_EQ(rooms.StepButtons[0]->Y, 109);
  EXPECT_EQ(rooms.StepButtons[1]->Y, 523);
  rooms.SetVisible(false);
  EXPECT_FALSE(rooms.StepButtons[0]->Visible || rooms.StepButtons[1]->Visible);
}

// In kick mode the leader cannot mark himself. In reorder mode two empty slots cannot be
// exchanged, and the refusal clears both marks so that the next choice starts afresh.
TEST_F(PartyRoomTest, KickAndReorderModesGuardTheirMarks) {
  EnterRoom(kOwnId, {2001});
  TRoomUI& page = PartyRoomForm->Room;
  ASSERT_TRUE(page.Visible);
  page.BeginKick();
  page.ToggleMark(0);
  EXPECT_EQ(Last(), Text(4667));
  EXPECT_EQ(page.Marks[0], 0);
  page.ToggleMark(1);
  EXPECT_EQ(page.Marks[1], 1);
  page.EndMode();
  page.BeginReorder();
  page.ToggleMark(3);
  page.ToggleMark(4);
  EXPECT_EQ(Last(), Text(4683));
  EXPECT_EQ(page.Marks, (std::array<uint8_t, 5>{}));
  page.ToggleMark(0);
  // An occupied slot may change places with an empty one. The exchange happens in the page's
  // WorkingSlots, and the manager's own Slots still have the player first.
  page.ToggleMark(2);
  EXPECT_EQ(page.WorkingSlots[2].PlayerId, kOwnId);
  EXPECT_EQ(PartyRoomManager->Slots[0].PlayerId, kOwnId);
}

TEST_F(PartyRoomTest, AMemberSeesHisReadyState) {
  EnterRoom(2001, {2001});
  // The message lists five ids. The player's own id among them turns his button to cancel, and
  // five zeros turn it back.
  Receive(std::string("\x1A") + C::WriteI32(kOwnId) + std::string(16, '\0'));
  EXPECT_EQ(PartyRoomForm->Room.StartPicture, "btn_Cancel");
  Receive(std::string("\x1A") + std::string(20, '\0'));
  EXPECT_EQ(PartyRoomForm->Room.StartPicture, "Btn_Prepare");
}

TEST_F(PartyRoomTest, TheLeaderStartsAfterTheChallengeCountQuestion) {
  EnterRoom(kOwnId);
  EXPECT_EQ(PartyRoomForm->Room.StartPicture, "Btn_Challenge");
  PartyRoomForm->Room.StartOrReady();
  ASSERT_TRUE(RoomAskForm->Visible);
  // Stage 101 allows three runs and none is counted yet, so three are left.
  EXPECT_EQ(RoomAskForm->Lines[1], B5("目前還剩下 3 挑戰次數"));
  // Refusing the start leads to a second question, whether to dissolve the team. Refusing that one
  // too leaves the room as it was, so the start can be asked for again.
  RoomAskForm->Cancel();
  ASSERT_TRUE(RoomAskForm->Visible);
  EXPECT_EQ(RoomAskForm->Lines[0], B5("確定要解散隊伍嗎?"));
  RoomAskForm->Cancel();
  PartyRoomForm->Room.StartOrReady();
  RoomAskForm->Ok();
  EXPECT_EQ(sent, std::vector<std::string>{"98/12"});
  // The server's consent closes the window and leaves PendingAction at 2.
  Receive(std::string("\x0C\x01", 2));
  EXPECT_FALSE(PartyRoomForm->Visible);
  EXPECT_EQ(PartyRoomManager->PendingAction, 2);
}

// ---- Dialogs ----

TEST_F(PartyRoomTest, DialogsKeepTheirInputsInBounds) {
  EnterRoomAskForm->Show();
  // The editor takes digits only and no more than four: the "a" is refused and the 5 no longer
  // fits.
  for (char c : std::string("12a345")) EnterRoomAskForm->Editor->InputChar(c);
  EXPECT_EQ(EnterRoomAskForm->Editor->GetText(), "1234");
  RoomAskForm->Ask("one", {}, {}, {});
  EXPECT_EQ(RoomAskForm->Lines, (std::array<std::string, 3>{"one", "", ""}));
  RoomAskForm->Cancel();
  EXPECT_FALSE(RoomAskForm->Visible);
  CreateRoomAskForm->Show();
  // The choice does not outlive the dialog; shown again, it is back on the first option.
  CreateRoomAskForm->Choose(1);
  CreateRoomAskForm->Hide();
  CreateRoomAskForm->Show();
  EXPECT_EQ(CreateRoomAskForm->Chosen, (std::array<uint8_t, 2>{1, 0}));
}

}  // namespace
}  // namespace missions_test
