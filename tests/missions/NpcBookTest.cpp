// The memoir book: the unlock bits, the level brackets of the tabs, pages of eight, the server's
// whole set (5/6) and changes (5/7), and locked entries.
#include <gtest/gtest.h>

#include "characters/Player.h"
#include "missions/SM_NpcBookForm.h"
#include "missions/SM_SelectList.h"
#include "runtime/Big5Text.h"
#include "tables/FNpc.h"
#include "tables/FNpc_Memoir.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/Se_Editor.h"
#include "widgets/WidgetHooks.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetFixture.h"

namespace {

using tables_test::PutText;
using tables_test::PutU16;
using tables_test::PutU8;

// Works on the global book form, which exists only after Tables has run; a test that calls B()
// earlier would follow a null pointer. Messages are collected as text and duration.
class NpcBook : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Player = std::make_unique<TPlayer>();
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
  }
  void TearDown() override {
    // The form goes first, so that it never outlives the tables and the player it reads.
    SM_NpcBookForm.reset();
    FNpc_Memoir.reset();
    FNpc.reset();
    Player.reset();
    WidgetTest::TearDown();
  }
  // Memoir entries 1.. for NPCs 30001.. of these levels.
  void Tables(const std::vector<uint8_t>& levels) {
    std::vector<std::string> npcs, memoirs;
    for (size_t k = 0; k < levels.size(); ++k) {
      // The same id goes into both tables, because an entry's name and level come from the NPC row
      // and its story from the memoir row. The form is made last, when both are loaded.
      const auto id = uint16_t(30001 + k);
      std::string npc = tables_test::Record(table_rows::kNpc, id);
      PutText(npc, 0, "N" + std::to_string(k + 1));
      PutU8(npc, 45, levels[k]);
      npcs.push_back(npc);
      std::string memoir = tables_test::Record(table_rows::kNpcMemoir, id);
      PutText(memoir, 2, "Story" + std::to_string(k + 1));
      memoirs.push_back(memoir);
    }
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(tables_test::WriteFile(table_rows::kNpc, npcs));
    FNpc_Memoir = std::make_unique<TFNpc_Memoir>();
    FNpc_Memoir->LoadFromBytes(tables_test::WriteFile(table_rows::kNpcMemoir, memoirs));
    SM_NpcBookForm = std::make_unique<TSM_NpcBookForm>();
  }
  TSM_NpcBookForm& B() { return *SM_NpcBookForm; }
  std::vector<std::string> boxes;
};

// Entry n lies in byte n / 8, counted down from bit 7 for a remainder of 1 to bit 1 for 7, while
// remainder 0 is bit 0. So entry 8 shares byte 1 with 9, and not byte 0 with 7. Testing the next
// entry too shows that one bit unlocks one entry.
TEST_F(NpcBook, UnlockBits) {
  struct Case {
    int entry;
    size_t byte;
    uint8_t bit;
  } cases[] = {{1, 0, 7}, {7, 0, 1}, {8, 1, 0}, {9, 1, 7}, {16, 2, 0}};
  for (const Case& c : cases) {
    Player->MemoirBits.fill(0);
    Player->MemoirBits[c.byte] = uint8_t(1 << c.bit);
    EXPECT_TRUE(TSM_NpcBookForm::IsUnlocked(c.entry)) << c.entry;
    EXPECT_FALSE(TSM_NpcBookForm::IsUnlocked(c.entry + 1)) << c.entry;
  }
  Player->MemoirBits.fill(0xFF);
  EXPECT_FALSE(TSM_NpcBookForm::IsUnlocked(1600));  // its bit lies past byte 199
}

// Each bracket includes its upper end: 40 is still on tab 1 and 41 on tab 2. Levels 0 and 201
// belong to no tab.
TEST_F(NpcBook, BracketsOfTheTabs) {
  struct Case {
    int level, tab;
  } cases[] = {{40, 1}, {41, 2}, {80, 2}, {81, 3}, {200, 5}, {0, 0}, {201, 0}};
  for (const Case& c : cases)
    for (int tab = 1; tab <= 5; ++tab)
      EXPECT_EQ(TSM_NpcBookForm::InBracket(tab, c.level), tab == c.tab) << c.level;
}

TEST_F(NpcBook, SeventeenEntriesGiveThreePages) {
  std::vector<uint8_t> levels(17, 30);
  // Eighteen entries would also make three pages; it is the single line on page 3 that shows this
  // one is left out, since 17 is 8 + 8 + 1.
  levels.push_back(50);  // on tab 2
  Tables(levels);
  B().SelectTab(1);
  EXPECT_EQ(B().PageCount, 3);
  EXPECT_EQ(B().List->LineCount(), 8);
  B().TurnPage(2);
  B().TurnPage(2);
  EXPECT_EQ(B().Page, 3);
  EXPECT_EQ(B().List->LineCount(), 1);
  B().TurnPage(2);
  EXPECT_EQ(B().Page, 3);
  for (const char* typed : {"0", "4", "2"}) {
    B().PageEditor->SetText(typed);
    // 3 goes to the page typed in the editor, where 1 and 2 step back and forward. Of the three
    // numbers only 2 lies within the pages 1 to 3.
    B().TurnPage(3);
  }
  EXPECT_EQ(B().Page, 2);
  B().SelectTab(3);
  EXPECT_EQ(B().PageCount, 0);  // no entries: cleared
  EXPECT_EQ(B().List->LineCount(), 0);
}

TEST_F(NpcBook, TheServerUnlocksAndLockedEntriesStayUnknown) {
  Tables({30, 30, 30});
  B().SelectTab(1);
  B().SelectEntry(0);
  EXPECT_TRUE(B().Unknown);
  EXPECT_EQ(B().ShownProfession, "?????");
  EXPECT_TRUE(B().Memo->MemoText.empty());
  std::string all = "\x06" + std::string(200, '\0');
  // Byte 0 is the message number, so the 200 unlock bytes start at index 1. 0x80 is bit 7 of the
  // first, and the entry is selected again afterwards to show its new state.
  all[1] = char(0x80);  // entry 1
  B().ReceiveAll(all);
  B().SelectEntry(0);
  EXPECT_FALSE(B().Unknown);
  EXPECT_EQ(B().ShownName, "N1");
  EXPECT_NE(B().Memo->MemoText.find("Story1"), std::string::npos);
  // A short set is dropped and the old one kept.
  B().ReceiveAll(std::string("\x06\x00", 2));
  EXPECT_EQ(Player->MemoirBits[0], 0x80);
  // 5/7: byte 1 gets entry 2 (bit 6); an index outside 1..200 is skipped; a count of 0 still tells.
  B().ReceiveChanges(std::string("\x07\x02\x01\x00\xC0\xC9\x00\xFF", 8));
  EXPECT_EQ(Player->MemoirBits[0], 0xC0);
  EXPECT_TRUE(TSM_NpcBookForm::IsUnlocked(2));
  B().ReceiveChanges(std::string("\x07\x00", 2));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], B5("武將列傳更新") + ",1500");
}

}  // namespace
