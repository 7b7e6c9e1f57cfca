// The activity award sets and their preview, and the festival pages.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "MissionFixture.h"
#include "map/EventManage.h"
#include "missions/ActivityAwardManager.h"
#include "missions/ActivityAwardUI.h"
#include "missions/MR_FestivalInfoForm.h"
#include "runtime/Big5Text.h"
#include "tables/Festival.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"

namespace missions_test {
namespace {

// Award sets and festival records are built here as raw bytes, loaded through the managers' own
// loaders and then read back from the sets and the two windows. The fixture fills the global award
// manager before it creates the preview, since the preview shows what that manager holds. Sets are
// told apart by their item counts, so a section can be checked as a short string of numbers. The
// festival test sets up its own table and event manager and drives the form with messages that
// carry a day number.
struct Element {
  uint16_t Award, Icon, Item;
  int32_t Count;
  uint16_t Rate;
  uint8_t Group;
};

// The layout is a 4-byte count followed by 13 bytes per element. Fields are appended one by one
// because copying the struct whole would bring its padding along. Stated replaces the count to
// describe a file that is too short; the default -1 writes the real number.
std::string AwardFile(const std::vector<Element>& Elements, int32_t Stated = -1) {
  std::string f;
  const int32_t n = Stated >= 0 ? Stated : int32_t(Elements.size());
  f.append(reinterpret_cast<const char*>(&n), 4);
  for (const Element& e : Elements) {
    f.append(reinterpret_cast<const char*>(&e.Award), 2);
    f.append(reinterpret_cast<const char*>(&e.Icon), 2);
    f.append(reinterpret_cast<const char*>(&e.Item), 2);
    f.append(reinterpret_cast<const char*>(&e.Count), 4);
    f.append(reinterpret_cast<const char*>(&e.Rate), 2);
    f.push_back(char(e.Group));
  }
  return f;
}

class ActivityAwardTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    ActivityAwardManager = std::make_unique<TActivityAwardManager>();
    // Counts 1 to 9 are unique, so a count names its record. Sets 1, 3 and 4 have several records,
    // and set 1's second one comes after those of set 3, which shows that gathering does not need
    // neighbours.
    std::vector<Element> file = {{1, 11, 700, 1, 1000, 0}, {2, 21, 700, 2, 1000, 0}, {3, 31, 700, 3, 500, 1},
                                 {3, 32, 700, 4, 500, 2},  {3, 33, 700, 5, 500, 1},  {1, 12, 700, 6, 2000, 0},
                                 {4, 41, 700, 7, 1000, 2}, {4, 41, 700, 8, 100, 2},  {4, 41, 700, 9, 100, 1}};
    // Ten records more than the 50 slots the preview fills.
    for (int i = 0; i < 60; ++i) file.push_back({5, 51, 700, i + 1, 1000, 0});
    ActivityAwardManager->LoadFile(AwardFile(file));
    ui = std::make_unique<TActivityAwardUI>();
  }
  void TearDown() override {
    ui.reset();
    ActivityAwardManager.reset();
    MissionTest::TearDown();
  }
  // Gives one string per section, such as "1/1: 3 5" for kind 1, group 1 and counts 3 and 5. Slot
  // numbers start at 1 and LastSlot is included, hence the index slot - 1.
  std::vector<std::string> Sections() const {
    std::vector<std::string> out;
    for (int32_t s = 0; s < ui->SectionCount; ++s) {
      const auto& section = ui->Sections[size_t(s)];
      std::string line = std::to_string(section.Kind) + "/" + std::to_string(section.Group) + ":";
      for (int32_t slot = section.FirstSlot; slot <= section.LastSlot; ++slot)
        line += " " + std::to_string(ui->Counts[size_t(slot - 1)]);
      out.push_back(line);
    }
    return out;
  }
  std::unique_ptr<TActivityAwardUI> ui;
};

TEST_F(ActivityAwardTest, SetsGatherTheirRecordsInFileOrderWithTheFirstIcon) {
  const TActivityAward* one = ActivityAwardManager->FindAward(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->IconNo, 11);
  ASSERT_EQ(one->Items.size(), 2u);
  EXPECT_EQ(one->Items[1].ItemCount, 6);
  const TActivityAward* three = ActivityAwardManager->FindAward(3);
  // Set 3 has records in groups 1 and 2, so it needs 2 slots; set 1 has group 0 alone and needs
  // none.
  ASSERT_EQ(three->Groups.size(), 2u);
  EXPECT_EQ(three->Groups[0].size(), 2u);
  EXPECT_EQ(ActivityAwardManager->SlotsNeeded(3), 2);
  EXPECT_EQ(ActivityAwardManager->SlotsNeeded(1), 0);
  EXPECT_EQ(ActivityAwardManager->SlotsNeeded(99), 0) << "an unknown set";
  EXPECT_EQ(ActivityAwardManager->FindAward(99), nullptr);
}

TEST_F(ActivityAwardTest, AShortFileLeavesNoSets) {
  TActivityAwardManager manager;
  // The file states two records but holds one. The complete record is dropped too, so a damaged
  // file never gives half a table.
  manager.LoadFile(AwardFile({{1, 11, 700, 1, 1000, 0}}, 2));
  EXPECT_TRUE(manager.Awards.empty());
  EXPECT_EQ(manager.SlotsNeeded(1), 0);
}

TEST_F(ActivityAwardTest, ThePreviewShowsOneSectionForTheSureItemsAndOnePerGroup) {
  // The record with count 7 has group 2 but rate 1000, and lands in the 0/0 section, while count 8
  // with rate 100 stays under its group. Filter 2 drops group 1 and its count 9; filter 0 keeps
  // both groups, in the order the file first names them.
  const struct {
    uint16_t award;
    int32_t filter;
    std::vector<std::string> sections;
  } cases[] = {
      {1, 0, {"0/0: 1 6"}},
      {3, 0, {"1/1: 3 5", "1/2: 4"}},
      {4, 2, {"0/0: 7", "1/2: 8"}},
      {4, 0, {"0/0: 7", "1/2: 8", "1/1: 9"}},
  };
  for (const auto& c : cases) {
    ui->ShowAward("T", c.award, c.filter);
    EXPECT_EQ(Sections(), c.sections) << c.award << " " << c.filter;
  }
  ui->ShowAward("T", 5, 0);
  EXPECT_EQ(ui->UsedSlots, 50) << "60 elements show 50";
  EXPECT_TRUE(ui->Icons[49]->Visible);
  // 85 + 35 + 1500 = 1620: the height follows the 50 slots shown, not the 60 records.
  EXPECT_EQ(ui->Height, 85 + 35 + 30 * 50);
  ui->ShowAward("Other", 99, 0);
  EXPECT_EQ(ui->AwardId, 5) << "an unknown set leaves the preview unchanged";
}

// A record has 2031 bytes: the date as a double at 0, the name at 10, page one at 31 and page two
// at 1031. Both replace calls put in as many bytes as they take out, so the offsets hold.
std::string Feast(double Date, const std::string& Name, const std::string& Page2) {
  std::string r(2031, '\0');
  std::memcpy(r.data(), &Date, sizeof Date);
  tables_test::PutText(r, 10, Name);
  r.replace(31, 5, "page1");
  r.replace(1031, Page2.size(), Page2);
  return r;
}

std::string FestivalMessage(uint32_t Day) {
  std::string m(1, '\x04');
  m.append(reinterpret_cast<const char*>(&Day), 4);
  return m;
}

TEST_F(ActivityAwardTest, FestivalPagesOpenForAKnownDate) {
  // The fixture does not release these two globals, so the test does so at its end.
  Festival = std::make_unique<TFestival>();
  Festival->LoadFromBytes(tables_test::WriteFile(
      table_rows::kFestival, {Feast(45000, "a", ""), Feast(45001, "b", "more"), Feast(45001, "c", "x")}));
  EventManage = std::make_unique<TEventManage>();
  TMR_FestivalInfoForm form;
  // The unknown date comes first, while the form is still closed; later it would already be
  // visible.
  form.RevFestival(FestivalMessage(45002));
  EXPECT_FALSE(form.Visible) << "no record for the date";
  form.RevFestival(FestivalMessage(45000));
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.PageCount, 1);
  EXPECT_FALSE(form.NextArrow->Visible);
  form.RevFestival(FestivalMessage(45001));
  EXPECT_EQ(form.FestivalName, "b") << "the first of two records";
  EXPECT_EQ(form.PageCount, 2);
  EXPECT_TRUE(form.NextArrow->Visible && form.PrevArrow->Visible);
  EXPECT_EQ(form.Text->MemoText, "page1\r");
  // The second call finds no third page and stays on 2, so a single PrevPage leads back to 1.
  form.NextPage();
  form.NextPage();
  EXPECT_EQ(form.Page, 2);
  EXPECT_EQ(form.Text->MemoText, "more\r");
  form.PrevPage();
  EXPECT_EQ(form.Page, 1);
  // Cleared by hand so that the value seen afterwards must come from Hide.
  EventManage->EndRequest = false;
  form.Hide();
  EXPECT_TRUE(EventManage->EndRequest) << "the map event goes on";
  EventManage.reset();
  Festival.reset();
}

}  // namespace
}  // namespace missions_test
