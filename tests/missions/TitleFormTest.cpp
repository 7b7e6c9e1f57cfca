// The titles window: its lists, wearing, taking off and deleting titles, the time left of a timed
// title, and the congratulation window.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "missions/JD_TitleInfoForm.h"
#include "runtime/Big5Text.h"
#include "tables/FEffortData.h"
#include "tables/FTitleData.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "widgets/CL_ListBox.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_SelectText.h"

namespace {

using namespace tables_test;

// Exercises the titles window and then a query window for achievements and titles, both on small
// tables written in memory. The titles fixture gives the global player some owned titles, a timed
// one and two names; the query fixture extends it, so both rest on the same eight titles. Tests
// change the player or the tables, call the click handlers, and compare list rows, message boxes
// and packets. Tables a window reads on showing must be in place before Show.
struct TTitle {
  uint16_t Id;
  // Kind 0 is an ordinary title for the main list, 1 a prefix and 2 a suffix for the two drop
  // boxes.
  uint8_t Kind, Group = 0;
  int16_t Limit = 0;
};

class TitleFormTest : public missions_test::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    std::vector<std::string> titles;
    for (const TTitle& t : {TTitle{1, 0}, TTitle{2, 1, 1}, TTitle{3, 2, 1}, TTitle{4, 0, 0, 7}, TTitle{5, 0},
                            TTitle{6, 2, 2}, TTitle{493, 0}, TTitle{494, 0}}) {
      std::string r = Record(table_rows::kTitle, t.Id);
      PutText(r, 2, "T" + std::to_string(t.Id));
      PutU8(r, 19, 1);
      PutU8(r, 20, t.Kind);
      PutU8(r, 21, t.Group);
      PutU16(r, 22, uint16_t(t.Limit));
      titles.push_back(r);
    }
    FTitleData = std::make_unique<TFTitleData>();
    FTitleData->LoadFromBytes(WriteFile(table_rows::kTitle, titles));
    purse_seams::SwitchHooks.AchievementsOn = [] { return true; };
    // Answers the question at once instead of waiting for a click. The text is kept with a leading
    // "? " to tell it from plain messages, and the cancel callback is ignored.
    purse_seams::TalkHooks.Confirm = [this](const std::string& text, std::function<void()> ok,
                                            std::function<void()>) {
      boxes.push_back("? " + text);
      if (confirm) ok();
    };
    // Titles 5, 6 and 494 are in the table but not owned, which the grey row and the ownership
    // check rely on.
    for (uint16_t id : {1, 2, 3, 4, 493}) Player->SetTitle(id, true);
    Player->TimedTitles[0] = {4, 100.5};
    // Two titles take their text from the player: 493 shows the custom title and 494 is built from
    // the master's name.
    Player->CustomTitle = B5("桃園");
    Player->MasterName = "Bob";
    form = std::make_unique<TJD_TitleInfoForm>();
  }
  void TearDown() override {
    form.reset();
    FTitleData.reset();
    purse_seams::SwitchHooks = {};
    // The Confirm hook captures this fixture, so it must be cleared before the fixture is gone.
    purse_seams::TalkHooks = {};
    MissionTest::TearDown();
  }
  // The row tags hold title ids, so lists can be compared without depending on the texts shown.
  std::vector<int32_t> Rows() const {
    std::vector<int32_t> tags;
    for (int32_t i = 0; i < form->List->LineCount(); ++i) tags.push_back(form->List->ItemTag(i));
    return tags;
  }
  std::unique_ptr<TJD_TitleInfoForm> form;
  bool confirm = true;
};

TEST_F(TitleFormTest, TimeLeftCountsDaysAndHoursFromOne) {
  // Times are counted in days, so a minute is 1/1440. One minute alone still gives the
  // under-a-minute text, as does a time already past, yet 61 minutes give one hour and one minute.
  // The hour part ends in a space, even when no minutes follow.
  const double minute = 1.0 / 1440;
  const struct {
    double left;
    const char* text;
  } cases[] = {
      {minute, "小於一分鐘"},         {1 + 5 * minute, "1天5分"}, {1, "1天"},
      {1 + 60 * minute, "1天1小時 "}, {-minute, "小於一分鐘"},    {2 * minute, "2分"},
      {61 * minute, "1小時 1分"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TJD_TitleInfoForm::FormatTimeLeft(10 + c.left, 10), B5(c.text)) << c.text;
}

TEST_F(TitleFormTest, ListsShowTimedThenOwnedAndGreyOnlyWhenAsked) {
  form->Show();
  // The timed title 4 leads, followed by the owned ordinary titles. 2 and 3 are owned too but
  // belong to the prefix and suffix boxes.
  EXPECT_EQ(Rows(), (std::vector<int32_t>{4, 1, 493}));
  EXPECT_EQ(form->List->GetLine(2), B5("桃園"));
  EXPECT_EQ(form->PrefixBox->Ids, std::vector<uint16_t>{2});
  EXPECT_EQ(form->SuffixBox->Ids, std::vector<uint16_t>{3});
  form->OwnedOnly->Checked = false;
  // Pairs title 494 with achievement 9 by hand. FillLists is called directly afterwards so that
  // the lists are built from this pair.
  form->AchievementTitles = {{494, 9}};
  form->FillLists();
  EXPECT_EQ(Rows(), (std::vector<int32_t>{4, 1, 5, 493})) << "494 comes from a hidden achievement";
  // Row 2 is title 5, which the player doesn't own.
  EXPECT_EQ(form->List->ItemTextColor(2), 0x808080u);
  EXPECT_EQ(TitleShownName(494, "", "Bob"), B5("Bob之徒"));
}

TEST_F(TitleFormTest, HiddenAchievementTitlesAreReadFromTheWholeTable) {
  std::vector<std::string> records;
  // The gap between ids 1 and 700 matters: a search that stopped at the first missing id would
  // never reach 700, and title 5 would be listed.
  for (const uint16_t id : {1, 700}) {
    std::string r = Record(table_rows::kEffort, id);
    PutU8(r, 30, 1);
    PutU8(r, 59, 2);
    PutU16(r, 333, id == 700 ? 5 : 0);
    records.push_back(r);
  }
  FEffortData = std::make_unique<TFEffortData>();
  FEffortData->LoadFromBytes(WriteFile(table_rows::kEffort, records));
  form->OwnedOnly->Checked = false;
  form->Show();
  // The lists are already filled, and this fixture's TearDown doesn't release the achievement
  // table, so it is dropped here to keep it out of later tests.
  FEffortData.reset();
  EXPECT_EQ(Rows(), (std::vector<int32_t>{4, 1, 493, 494})) << "5 comes from achievement 700";
}

TEST_F(TitleFormTest, WearingChecksTheChoiceAndOwnership) {
  form->Show();
  // Clears the choice by hand so that the first click meets an empty one, whatever Show selected.
  form->SelectedTitle = 0;
  form->UseClick();
  form->SetMode(2);
  form->UseClick();
  form->PrefixId = 2;
  form->UseClick();
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("無選取一般稱號") + "/2000", B5("尚缺組合稱號字首") + "/2000",
                                             B5("尚缺組合稱號字尾") + "/2000"}));
  form->SuffixId = 6;  // not owned
  form->UseClick();
  EXPECT_TRUE(sent.empty());
  form->SuffixId = 3;
  form->UseClick();
  form->SetMode(1);
  // Title 1 is now worn, so using it again sends nothing. That is why three clicks after the
  // ownership check yield two packets: the combination of 2 and 3, then title 4.
  Player->SetTitles(1, 0);
  form->SelectRow(1);  // the worn title again
  form->UseClick();
  form->SelectRow(0);
  form->UseClick();
  EXPECT_EQ(sent, (std::vector<std::string>{"89/1 2 0 3 0", "89/1 4 0 0 0"}));
}

TEST_F(TitleFormTest, RemovingAndDeletingTitles) {
  Player->SetTitles(1, 0);
  form->Show();
  form->ClearClick();
  // The worn title is cleared on the click itself, without waiting for a reply, so the second
  // click finds nothing to take off.
  EXPECT_EQ(Player->TitleId1, 0);
  form->ClearClick();  // nothing worn: nothing sent
  // Row 0 is the timed title 4. In a fight the delete stops at a message; afterwards it asks,
  // sends the packet, empties the timed slot and refills the list.
  form->SelectRow(0);
  Player->InFight = 1;
  form->DeleteClick();
  Player->InFight = 0;
  form->DeleteClick();
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("戰鬥中不可刪除稱號") + "/2000",
                                             "? " + B5("你確定要清除這個稱號嗎?")}));
  EXPECT_EQ(sent, (std::vector<std::string>{"89/2", "89/4 4 0"}));
  EXPECT_EQ(Player->TimedTitles[0].TitleId, 0);
  EXPECT_EQ(Rows(), (std::vector<int32_t>{1, 493}));
}

TEST_F(TitleFormTest, AWornCombinationIsScrolledIntoItsDropLists) {
  // Ten prefixes 10..19 and two suffixes 20, 21, all owned.
  std::vector<std::string> titles;
  for (uint16_t id = 10; id <= 21; ++id) {
    std::string r = Record(table_rows::kTitle, id);
    PutText(r, 2, "T" + std::to_string(id));
    PutU8(r, 19, 1);
    PutU8(r, 20, id < 20 ? 1 : 2);
    titles.push_back(r);
    Player->SetTitle(id, true);
  }
  // Replaces the fixture's table, so the owned titles 2 and 3 no longer have a record and prefix
  // 10 is the first entry.
  FTitleData->LoadFromBytes(WriteFile(table_rows::kTitle, titles));
  const struct {
    uint16_t prefix;
    int32_t top;
  } cases[] = {{10, 0}, {13, 3}, {14, 4}, {17, 4}, {19, 4}};
  for (const auto& c : cases) {
    Player->SetTitles(c.prefix, 21);
    form->Show();
    EXPECT_EQ(form->Mode, 2);
    EXPECT_EQ(form->PrefixId, c.prefix);
    EXPECT_EQ(form->SuffixId, 21);
    EXPECT_EQ(form->PrefixBox->DropList->List->TopLine, c.top) << c.prefix;
    EXPECT_EQ(form->SuffixBox->DropList->List->TopLine, 0) << "fewer than six suffixes";
    form->PrefixBox->DropDown();
    EXPECT_EQ(form->PrefixBox->DropList->List->TopLine, c.top) << "dropping keeps the worn prefix in view";
    form->PrefixBox->DropList->Hide();
    form->Hide();
  }
}

// The wait is counted from Show and its end is included: a click after 499 ticks is ignored, one
// after 500 closes the window.
TEST_F(TitleFormTest, CongratulationOkWaitsHalfASecond) {
  TJD_GetTitleForm got;
  got.GainedTitle = 1;
  got.Show();
  ticks += 499;
  got.OkButton->OnLeftUp();
  EXPECT_TRUE(got.Visible);
  ticks += 1;
  got.OkButton->OnLeftUp();
  EXPECT_FALSE(got.Visible);
}

}  // namespace

#include "characters/HumManage.h"
#include "missions/JD_QueryEffortForm.h"
#include "tables/FEffortData.h"
#include "tables/FItem.h"
#include "tables/TableRows.h"

namespace {

class QueryEffortTest : public TitleFormTest {
 protected:
  void SetUp() override {
    TitleFormTest::SetUp();
    std::vector<std::string> efforts;
    for (uint16_t id : {1, 2, 3}) {
      std::string r = Record(table_rows::kEffort, id);
      PutText(r, 2, "E" + std::to_string(id));
      PutU8(r, 30, 1);
      PutU8(r, 33, 1);
      PutU8(r, 35, 1);                // kind 1
      // Achievement 3 stays off the tab even though the test reports it as done.
      PutU8(r, 59, id == 3 ? 3 : 0);  // 3 is never shown
      // Achievement 1 grants title 5. The tests read this link both ways: the achievement row
      // shows T5 and the title row shows E1.
      PutU16(r, 333, id == 1 ? 5 : 0);
      efforts.push_back(r);
    }
    FEffortData = std::make_unique<TFEffortData>();
    FEffortData->LoadFromBytes(WriteFile(table_rows::kEffort, efforts));
    query = std::make_unique<TJD_QueryEffortForm>();
  }
  void TearDown() override {
    query.reset();
    FEffortData.reset();
    TitleFormTest::TearDown();
  }
  // Puts the byte 13 and the part number in front of the fields, the head that RevQuery is given
  // with each part.
  void Part(uint8_t n, const std::string& Fields) {
    query->RevQuery(std::string{char(13), char(n)} + Fields);
  }
  // Id n is bit (n - 1) % 8 of byte (n - 1) / 8, so 493 sets bit 4 of byte 61. Ids must lie
  // between 1 and 800; anything else would index outside the 100 bytes.
  static std::string Bits(std::initializer_list<int> Ids) {
    std::string b(100, '\0');
    for (int id : Ids) b[size_t(id - 1) / 8] = char(uint8_t(b[size_t(id - 1) / 8]) | 1 << ((id - 1) % 8));
    return b;
  }
  std::unique_ptr<TJD_QueryEffortForm> query;
};

TEST_F(QueryEffortTest, PartsFillTheWindowAndOnlyAKnownFigureOpensIt) {
  query->PlayerId = 2001;
  Part(1, Bits({1, 2, 3}));
  Part(2, Bits({1, 2, 3, 5, 6, 493, 494, 495, 500}));
  // The explicit length is needed because the text contains zero bytes, which would otherwise end
  // it after the first one. The leading 0x1e is the 30 points.
  Part(3, std::string("\x1e\x00\x01\x00\x00\x00", 6));
  EXPECT_EQ(query->Points, 30);
  EXPECT_FALSE(query->Visible) << "the figure is not known";
  Part(3, std::string("\x1e\x00", 2));  // short: dropped
  query->Show();
  EXPECT_EQ(query->TabList, (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(query->RowTexts(0), (std::pair<std::string, std::string>{"E1", "T5"}));
  EXPECT_EQ(query->PageCount, 1);
  query->SelectTab(2);
  EXPECT_TRUE(query->TabList.empty());
  EXPECT_EQ(query->PageCount, 1);  // "01/01"
  query->SelectTab(5);
  // Titles from 493 upwards come first, then the prefix and suffixes 2, 3 and 6, then the ordinary
  // 1 and 5. 495 and 500 are listed although the title table has no record for them.
  EXPECT_EQ(query->TitleList, (std::vector<uint16_t>{493, 494, 495, 500, 2, 3, 6, 1, 5}));
  EXPECT_EQ(query->PageCount, 3);
  EXPECT_EQ(query->RowTexts(7), (std::pair<std::string, std::string>{"T1", ""}));
  EXPECT_EQ(query->RowTexts(8).second, "E1") << "title 5 comes from achievement 1";
  query->PageClick(2);
  query->PageClick(2);
  // The third click forward has no effect, as page 3 is the last.
  query->PageClick(2);
  EXPECT_EQ(query->Page, 3);
  query->PageClick(1);
  EXPECT_EQ(query->Page, 2);
}

TEST_F(QueryEffortTest, ATitleFromAnItemShowsTheItemsName) {
  std::string item = Record(table_rows::kItem, 12000);
  PutText(item, 0, "Scroll");
  PutU8(item, 21, 38);
  PutU8(item, 22, 53);
  PutU32(item, 127, 6);  // its use value is title 6
  FItem = std::make_unique<TFItem>();
  FItem->LoadFromBytes(WriteFile(table_rows::kItem, {item}));
  // Item and achievement ids come back through the same number: 12000 is an item, 1 an
  // achievement, and 0 means that no source was found.
  EXPECT_EQ(TJD_QueryEffortForm::TitleSource(6), 12000);
  EXPECT_EQ(TJD_QueryEffortForm::TitleSource(5), 1);  // achievement 1 grants it
  EXPECT_EQ(TJD_QueryEffortForm::TitleSource(2), 0);
  // Achievement ids need not follow each other.
  std::vector<std::string> efforts;
  for (const uint16_t id : {1, 700}) {
    std::string r = Record(table_rows::kEffort, id);
    PutU8(r, 30, 1);
    PutU16(r, 333, id == 700 ? 2 : 0);
    efforts.push_back(r);
  }
  FEffortData = std::make_unique<TFEffortData>();
  FEffortData->LoadFromBytes(WriteFile(table_rows::kEffort, efforts));
  // The answer follows the table now in the global: title 2 had no source before the reload and
  // now comes from achievement 700.
  EXPECT_EQ(TJD_QueryEffortForm::TitleSource(2), 700);
  Part(2, Bits({6}));
  query->SelectTab(5);
  EXPECT_EQ(query->RowTexts(0), (std::pair<std::string, std::string>{"T6", "Scroll"}));
}

}  // namespace
