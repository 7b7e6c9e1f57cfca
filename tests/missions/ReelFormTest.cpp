// The achievement book: the folding tag list, the value steps and a sub-tag's achievements with
// their take-out buttons.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "characters/Player.h"
#include "missions/AchievementMgr.h"
#include "missions/ReelForm.h"
#include "runtime/Big5Text.h"
#include "tables/TableFixtures.h"
#include "tables/TextDataManager.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_ScrollButton.h"

namespace {

using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;

// Runs the achievement book on tag, achievement and message tables built in memory as byte
// strings. The fixture creates the achievement manager and the message table before the book and
// releases them in the opposite order. Each test loads a table, calls the book's click or layout
// methods, and reads back the visible codes, the filled rows, or the texts and packets gathered in
// boxes and sent.
std::string Word32(uint32_t v) {
  std::string s(4, '\0');
  PutU32(s, 0, v);
  return s;
}

// Writes the entry count, then six bytes an entry: tag, sub-tag and a word that differs between
// the entries used here. {2, 1} becomes 2, 1 and 121; the tests see that entry as code 2001.
std::string Tags(const std::vector<std::pair<uint8_t, uint8_t>>& List) {
  std::string f = Word32(uint32_t(List.size()));
  for (auto [tag, sub] : List) f += std::string{char(tag), char(sub)} + Word32(100u + tag * 10u + sub);
  return f;
}

// Done and Taken are keys of player flag bits, not states: an achievement counts as reached or
// taken once the test sets the bit. A Reward of 0 means no reward item.
struct TAch {
  uint16_t Id = 0;
  uint8_t Order = 1;
  int32_t Target = 10;
  uint16_t Reward = 0;
  uint16_t Done = 0, Taken = 0;
};

// Each record is 37 zeroed bytes, so a field that isn't written here reads as 0.
std::string Achievements(const std::vector<TAch>& List) {
  std::string f = Word32(uint32_t(List.size()));
  for (const TAch& a : List) {
    std::string r(37, '\0');
    PutU16(r, 0, a.Id);
    // Tag 2 with sub-tag 1 matches the code 2001 that the tests pass to Load.
    PutU8(r, 6, 2);
    PutU8(r, 7, 1);
    PutU8(r, 8, a.Order);
    PutU8(r, 15, 3);
    PutU32(r, 16, 5);
    PutU8(r, 20, 3);
    PutU32(r, 21, uint32_t(a.Target));
    PutU16(r, 25, a.Reward);
    PutU8(r, 27, 1);
    PutU16(r, 28, a.Done);
    PutU16(r, 30, a.Taken);
    f += r;
  }
  return f;
}

class ReelFormTest : public missions_test::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    AchievementManager = std::make_unique<AchievementMgr>();
    TextData = std::make_unique<TextDataManager>();
    const std::string text = "戰鬥中無法領取";
    // One byte carries the text length and the next is fixed at 0, so the message must stay below
    // 256 bytes.
    TextData->LoadFromBytes(Word32(1) + Word32(9398) + std::string{char(text.size()), 0} + text);
    book = std::make_unique<TReelForm>();
  }
  void TearDown() override {
    book.reset();
    TextData.reset();
    AchievementManager.reset();
    MissionTest::TearDown();
  }
  // Copies just the first VisibleCount codes, as entries beyond that count are not part of the
  // list.
  std::vector<uint32_t> Listed() const {
    return {book->VisibleCodes.begin(), book->VisibleCodes.begin() + book->VisibleCount};
  }
  // Keeps the row order, so the tests check sorting as well as content, and skips rows without a
  // record.
  std::vector<uint16_t> Shown() const {
    std::vector<uint16_t> ids;
    for (const auto& row : book->Achievements->Rows)
      if (row.Used) ids.push_back(row.Record.Id);
    return ids;
  }
  std::unique_ptr<TReelForm> book;
};

TEST_F(ReelFormTest, MainTagsFoldTheirSubTagsOpenAndShut) {
  book->LoadTagsFromBytes(Tags({{1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {3, 0}}));
  book->Show();
  EXPECT_EQ(Listed(), (std::vector<uint32_t>{1000, 1001, 2000, 3000}));  // the overview opens tag 1
  EXPECT_TRUE(book->Overview->Visible);
  book->TagClicked(1000);  // the overview twice stays open; its sub-tags fold
  EXPECT_EQ(Listed(), (std::vector<uint32_t>{1000, 2000, 3000}));
  EXPECT_TRUE(book->Overview->Visible);
  EXPECT_EQ(book->LastCode, 1000u);
  book->TagClicked(2000);
  EXPECT_EQ(Listed(), (std::vector<uint32_t>{1000, 2000, 2001, 2002, 3000}));
  EXPECT_TRUE(book->Steps->Visible);
  EXPECT_FALSE(book->Overview->Visible);
  book->TagClicked(2000);  // the open main tag again closes it
  EXPECT_EQ(Listed(), (std::vector<uint32_t>{1000, 2000, 3000}));
  // With LastCode back at 0, the next click on 2000 counts as a first click and opens the tag
  // again.
  EXPECT_EQ(book->LastCode, 0u);
  book->TagClicked(2000);
  EXPECT_EQ(Listed().size(), 5u);
  book->TagClicked(2001);
  EXPECT_FALSE(book->Steps->Visible);
  EXPECT_EQ(Listed().size(), 5u) << "a sub-tag keeps the list";
}

TEST_F(ReelFormTest, RowsStopAt350PixelsAndTheBarReachesTheLast) {
  std::vector<std::pair<uint8_t, uint8_t>> tags;
  for (uint8_t t = 1; t <= 9; ++t) tags.push_back({t, 0});
  book->LoadTagsFromBytes(Tags(tags));
  // None of the nine tags has a sub-tag, so opening 5000 adds no rows and the list stays at nine.
  book->SelectTag(5000);
  int shown = 0;
  for (const TReelTag* row : book->TagButtons) shown += row->Visible;
  EXPECT_EQ(shown, 6);  // 7 x 50 reaches 350
  // Nine rows less the six shown give 3 as the last start. From there the six buttons hold 4000 to
  // 9000, which puts 9000 on button 5.
  EXPECT_EQ(book->MaxStart(), 3);
  EXPECT_TRUE(book->ScrollBar->Visible);
  book->ScrollBar->SetScrollPos(book->MaxStart());
  // LayoutRows takes the start row as its argument, so the bar must be moved before its position
  // is read.
  book->LayoutRows(book->ScrollBar->Position);
  EXPECT_EQ(book->TagButtons[5]->Code, 9000u);
  EXPECT_EQ(book->TagButtons[0]->Y, 120);
  EXPECT_EQ(book->TagButtons[1]->Y, 170);
}

TEST_F(ReelFormTest, SubTagListsReachedWaitingFirstAndHidesTakenUnreached) {
  AchievementManager->LoadFromBytes(Achievements({{.Id = 1, .Order = 3, .Target = 50, .Reward = 700},
                                                  {.Id = 2, .Order = 1, .Target = 5, .Reward = 700, .Done = 202},
                                                  {.Id = 3, .Order = 2, .Target = 5, .Done = 203},
                                                  {.Id = 4, .Order = 4, .Target = 5, .Done = 204, .Taken = 304},
                                                  {.Id = 5, .Order = 5, .Target = 5, .Taken = 305}}));
  // This makes 2 and 3 reached and waiting, and 4 reached and taken. 5 is taken but not reached,
  // so it is dropped and the total is 4. 1 has no Done key and stays in progress.
  for (int key : {202, 203, 204, 304, 305}) Player->SetFlagBit(key, true);
  book->Achievements->Load(2001);
  EXPECT_EQ(book->Achievements->Total(), 4);
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{2, 3, 1}));  // reached by order, then in progress
  EXPECT_TRUE(book->Achievements->TakeOutButtons[0]->Visible);
  EXPECT_FALSE(book->Achievements->TakeOutButtons[1]->Visible) << "no reward item, no take-out";
  EXPECT_FALSE(book->Achievements->Icons[1]->Visible);
  // Row 2 holds achievement 1: its reward icon shows although it is not reached, while the button
  // needs both a reward and a reached state.
  EXPECT_TRUE(book->Achievements->Icons[2]->Visible);
  EXPECT_FALSE(book->Achievements->TakeOutButtons[2]->Visible) << "not reached";
  EXPECT_TRUE(book->Achievements->ScrollBar->Visible);
  // Four achievements share three rows, so one step drops 2 from the top and brings the taken 4 in
  // at the bottom.
  book->Achievements->ScrollBar->SetScrollPos(1);
  book->Achievements->FillRows();
  EXPECT_EQ(Shown(), (std::vector<uint16_t>{3, 1, 4}));
  book->Achievements->Load(9001);  // no records
  EXPECT_FALSE(book->Achievements->Visible);
}

TEST_F(ReelFormTest, TakeOutAsksForTheRewardUnlessFightingOrFull) {
  AchievementManager->LoadFromBytes(Achievements({{.Id = 7, .Reward = 700, .Done = 207}}));
  Player->SetFlagBit(207, true);
  book->Achievements->Load(2001);
  TSe_Button* take = book->Achievements->TakeOutButtons[0];
  ASSERT_TRUE(take->Visible);
  Player->InFight = 1;
  take->OnLeftUp();
  Player->InFight = 0;
  // A non-zero first byte marks a slot as occupied; filling slots 1 to 25 leaves no room for the
  // reward.
  for (int slot = 1; slot <= 25; ++slot) Player->BagItems[size_t(slot)].Record[0] = 1;
  take->OnLeftUp();
  for (int slot = 1; slot <= 25; ++slot) Player->BagItems[size_t(slot)].Record[0] = 0;
  // Neither obstacle remains, so this third click is the one that sends a packet, carrying
  // achievement id 7.
  take->OnLeftUp();
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("戰鬥中無法領取") + "/2000", B5("身上空間不足") + "/2000"}));
  EXPECT_EQ(sent, std::vector<std::string>{"89/7 7 0"});
  book->Achievements->TakeOut(5);  // outside the waiting list
  EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
