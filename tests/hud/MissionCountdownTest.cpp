// The mission countdown: which mission it shows, when it hides, the forced timed mission and the
// once-a-second expiry check.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "hud/SM_MissionCountDownPanel.h"
#include "widgets/Se_SelectText.h"
#include "widgets/WidgetFixture.h"

namespace {

using widgets_test::WidgetTest;

struct Mission {
  uint16_t Id;
  double Stamp;
  double Left;  // days
  uint8_t Kind = 1;
  bool CountsDown = true;
  bool Known = true;
};

class MissionCountdownTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    TMissionCountdownHooks& h = MissionCountdownHooks;
    h.SlotMission = [this](int slot) { return slots.count(slot) ? slots[slot].Id : uint16_t{0}; };
    h.SlotStamp = [this](int slot) { return slots.count(slot) ? slots[slot].Stamp : 0.0; };
    h.TimeLeft = [this](uint16_t id) { return Find(id) ? Find(id)->Left : 0.0; };
    h.Known = [this](uint16_t id) { return Find(id) && Find(id)->Known; };
    h.Kind = [this](uint16_t id) { return Find(id) ? Find(id)->Kind : uint8_t{0}; };
    h.CountsDown = [this](uint16_t id) { return Find(id) && Find(id)->CountsDown; };
    h.Name = [](uint16_t id) { return "m" + std::to_string(id); };
    h.Clock = [this] { return now; };
    panel = std::make_unique<TSM_MissionCountDownPanel>();
  }
  void TearDown() override {
    panel.reset();
    MissionCountdownHooks = TMissionCountdownHooks{};
    WidgetTest::TearDown();
  }
  Mission* Find(uint16_t id) {
    for (auto& [slot, m] : slots)
      if (m.Id == id) return &m;
    return nullptr;
  }
  uint16_t Shown() const {
    const int32_t e = panel->ShownEntry();
    return e == 0 ? 0 : slots.at(panel->EntrySlots[size_t(e)]).Id;
  }

  std::map<int, Mission> slots;
  uint32_t now = 5000;
  std::unique_ptr<TSM_MissionCountDownPanel> panel;
};

TEST_F(MissionCountdownTest, NoTimedMissionHidesThePanelAndTheLatestStampIsSelected) {
  panel->Reset();
  EXPECT_FALSE(panel->Visible);
  slots[3] = {10010, 100.5, 0.2};
  slots[7] = {10011, 100.9, 0.3};
  slots[9] = {10012, 100.7, 0.1};
  slots[12] = {10013, 0, 0.1};  // no time stamp: not timed
  panel->RefreshList();
  EXPECT_TRUE(panel->Visible);
  EXPECT_EQ(panel->List->LineCount(), 3);
  EXPECT_EQ(Shown(), 10011);
}

TEST_F(MissionCountdownTest, ARunningTimedKindIsForcedAndTheListStaysShut) {
  slots[1] = {10010, 100.9, 0.2};
  slots[2] = {10020, 100.1, 0.05, 2};
  panel->RefreshList();
  panel->Paint();
  EXPECT_EQ(Shown(), 10020);
  panel->Expand();
  EXPECT_FALSE(panel->List->Visible);
  slots[2].Left = 0;
  panel->Paint();
  EXPECT_EQ(Shown(), 10010);
  panel->Expand();
  EXPECT_TRUE(panel->List->Visible);
  panel->SelectEntry(0);
  EXPECT_FALSE(panel->List->Visible);
  EXPECT_EQ(panel->Selection, 1);
}

TEST_F(MissionCountdownTest, AMissionRunningOutLeavesWithinASecondPastUnknownMissions) {
  slots[1] = {10010, 100.1, 0.2, 1, true, false};  // not in the table
  slots[2] = {10011, 100.2, 0.001};
  panel->RefreshList();
  ASSERT_EQ(panel->List->LineCount(), 2);
  panel->Paint();
  slots[2].Left = 0;
  now += 400;
  panel->Paint();
  EXPECT_EQ(panel->List->LineCount(), 2) << "checked at most once a second";
  now += 700;
  panel->Paint();
  EXPECT_EQ(panel->List->LineCount(), 1);
}

TEST_F(MissionCountdownTest, TheWholeHoursLeftShow) {
  int64_t h = 0;
  int32_t m = 0, s = 0;
  TSM_MissionCountDownPanel::SplitTime(1 + 2.0 / 24 + 3.0 / 1440 + 4.0 / 86400, h, m, s);
  EXPECT_EQ(h, 26);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(s, 4);
}

}  // namespace
