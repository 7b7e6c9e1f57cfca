// An event result that moves a quest on, through the started client: the quest's count changes
// within a byte, the mission log shows the new step and, after an addition, selects the quest.
#include <gtest/gtest.h>

#include <string>

#include "characters/Player.h"
#include "missions/LH_MissionForm.h"
#include "missions/jo_TaskView.h"
#include "net/FConnect.h"
#include "support/Bytes.h"
#include "support/OwnRecord.h"
#include "support/ShellFixture.h"
#include "tables/FMark.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"

namespace {

using testsupport::Bytes;

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kFirst = 10002, kSecond = 10003;  // in slots 1 and 2, both of kind 1

// 20/1 (without its family byte): effect kind 2 on quest slot Slot, sub Sub, value Value.
std::string QuestMarksResult(uint16_t slot, uint8_t sub, int32_t value) {
  return Bytes().U8(1).U8(0).U16(0).U8(0).U8(0).U8(2).U16(slot).U8(sub).U32(uint32_t(value)).U16(0).b;
}

// 24/1 (without its family byte): the quest starts or its count grows by Count.
std::string AddQuest(uint16_t quest, uint8_t count) {
  return Bytes().U8(1).U16(quest).U8(count).b;
}

class QuestEventWiring : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    std::vector<std::string> records;
    for (uint16_t id : {kFirst, kSecond}) {
      std::string r = tables_test::Record(table_rows::kMark, id);
      tables_test::PutText(r, 0, "Q" + std::to_string(id));
      tables_test::PutU8(r, 255, 1);  // kind 1
      tables_test::PutU8(r, 258, 1);  // one step
      records.push_back(r);
    }
    FMark = std::make_unique<TFMark>();
    FMark->LoadFromBytes(tables_test::WriteFile(table_rows::kMark, records));
    Player->SetId(kOwnId);
    FConnect->RevMsg(3, testsupport::OwnRecord(kOwnId));
    ASSERT_TRUE(LH_MissionForm && jo_TaskView);
  }
  // The log's entry of a quest after the next tick; nullptr when it is not listed.
  const TLH_MissionForm::TEntry* Entry(uint16_t quest) const {
    for (const auto& e : LH_MissionForm->Entries)
      if (e.MissionId == quest) return &e;
    return nullptr;
  }
  int32_t Line(uint16_t quest) const {
    const TLH_MissionForm::TEntry* e = Entry(quest);
    return e ? int32_t(e - LH_MissionForm->Entries.data()) : -1;
  }
};

TEST_F(QuestEventWiring, AnEventMovesTheQuestOnInTheLogAndSelectsItAfterAnAddition) {
  const struct {
    const char* what;
    uint8_t start, sub;
    int32_t value;
    uint8_t marks;
    bool changed, selected;
  } cases[] = {
      {"sub 1 adds", 3, 1, 2, 5, true, true},
      {"sub 1 up to 255", 250, 1, 5, 255, true, true},
      {"sub 1 past 255 is refused", 250, 1, 6, 250, false, false},
      {"sub 2 subtracts", 3, 2, 2, 1, true, false},
      {"sub 2 down to 0", 3, 2, 3, 0, true, false},
      {"sub 2 more than the count is refused", 3, 2, 4, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player->QuestSlots = {};
    Player->QuestCount = 0;
    FConnect->RevMsg(24, AddQuest(kFirst, c.start));
    FConnect->RevMsg(24, AddQuest(kSecond, 1));
    form->DXTimer1Timer();
    ASSERT_EQ(Player->QuestSlots[1].QuestId, kFirst);
    LH_MissionForm->SelectMission(kSecond);
    const int32_t before = LH_MissionForm->Selected;
    jo_TaskView->Changed = false;

    FConnect->RevMsg(20, QuestMarksResult(1, c.sub, c.value));
    EXPECT_EQ(TPlayer::QuestStep(Player->QuestSlots[1]), c.marks);
    EXPECT_EQ(Player->QuestListChanged != 0, c.changed);
    form->DXTimer1Timer();
    ASSERT_TRUE(Entry(kFirst));
    EXPECT_EQ(Entry(kFirst)->Step, c.marks) << "the log shows the count the quest has";
    EXPECT_EQ(jo_TaskView->Changed, c.changed) << "the task view lists the quests again";
    EXPECT_EQ(LH_MissionForm->Selected, c.selected ? Line(kFirst) : before);
  }
}

}  // namespace
