// The mission countdown: which mission it shows, when it hides, the forced timed mission and the
// once-a-second expiry check.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "hud/SM_MissionCountDownPanel.h"
#include "hud/SM_SelectText.h"
#include "runtime/Big5Text.h"
#include "text/Big5GB.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/Se_panel.h"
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

// The digits of the time left, as the panel draws them from the number strip.
class DigitRecorder : public PictureDrawer {
 public:
  int FindPicture(const std::string&) override { return 1; }
  void DrawPartAt(int, const CellRect& dest, const CellRect&) override { lefts.push_back(dest.Left); }
  void StretchDraw(int, const CellRect& dest, const CellRect&) override { lefts.push_back(dest.Left); }
  int ScreenWidth() const override { return 1024; }
  int ScreenHeight() const override { return 768; }
  std::vector<int> lefts;
};

TEST_F(MissionCountdownTest, LongerHoursGrowToTheLeftOfTheirLabel) {
  DigitRecorder digits;
  SetPictureDrawer(&digits);
  LoadNumberPictures();
  slots[1] = {10010, 100.5, 0};
  const struct {
    double hours;
    std::vector<int> lefts;  // the hour digits, then minutes and seconds
  } cases[] = {
      {5.5, {207, 254, 266, 310, 322}},
      {10.5, {195, 207, 254, 266, 310, 322}},
      {100.5, {183, 195, 207, 254, 266, 310, 322}},
  };
  for (const auto& c : cases) {
    slots[1].Left = c.hours / 24;
    panel->RefreshList();
    digits.lefts.clear();
    panel->Paint();
    EXPECT_EQ(digits.lefts, c.lefts) << c.hours;  // "時" stands at 223
  }
  SetPictureDrawer(nullptr);
  LoadNumberPictures();
}

TEST_F(MissionCountdownTest, TheWholeHoursLeftShow) {
  int64_t h = 0;
  int32_t m = 0, s = 0;
  TSM_MissionCountDownPanel::SplitTime(1 + 2.0 / 24 + 3.0 / 1440 + 4.0 / 86400, h, m, s);
  EXPECT_EQ(h, 26);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(s, 4);
}

// The list on a dark screen with a font whose glyphs are solid squares: the hover bar behind the
// hovered 46-pixel row at (12, 5) in it, each name at (15, 8) in white, over the bar.
class CountdownListTest : public WidgetTest {};

TEST_F(CountdownListTest, TheHoverBarAndTheNamesStandOnTheirRows) {
  Picture("Main_MissionCountDownSel", 40, 10, [](int, int) { return widgets_test::Rgb{0, 0, 255}; });
  DrawFont = std::make_unique<TDrawFont>("");
  DrawFont->SetFontData(TDrawFont::Font16Full, std::vector<uint8_t>(size_t(kBig5TableSize) * 32, 0xFF));
  DrawFont->SetMainTarget(kW, kH, pixels.data());
  TSe_panel host;
  host.SetupPicture("", 0, 0, kW, kH, false);
  registry().AddWindow(&host);
  host.Show();
  auto* list = new TSM_SelectText(&host);
  list->SetRowHeight(46);
  list->SetBounds(10, 10, 179, 92);
  list->Outlined = true;
  list->AddLine(B5("一"));
  list->AddLine(B5("二"));
  const uint16_t bar = 0x001F, white = 0xFFFF;
  // Where the hover bar and the white of the names show, scanned over the rows.
  const auto draw = [&](int mouseY, bool held) {
    list->HoverBarOn = held;
    MoveMouse(60, mouseY);
    Frame();  // the hovered row found in this frame is drawn in the next
    pixels.assign(pixels.size(), 0x4208);
    Frame();
  };
  const auto first = [&](uint16_t colour, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kW; ++x)
        if (At(x, y) == colour) return std::to_string(x) + "," + std::to_string(y);
    return std::string("none");
  };
  draw(10 + 46 + 20, true);  // over the second row
  EXPECT_EQ(first(bar, 0, 56), "none");
  EXPECT_EQ(first(bar, 56, kH), "22,61");
  EXPECT_EQ(first(white, 0, 56), "25,18");
  EXPECT_EQ(first(white, 56, kH), "25,64") << "the name over the bar";
  draw(140, true);  // away: the bar stays on the last hovered row
  EXPECT_EQ(first(bar, 56, kH), "22,61");
  draw(140, false);
  EXPECT_EQ(first(bar, 0, kH), "none");
  DrawFont.reset();
}

}  // namespace
