// The wish tree: the board of 85/2 in pages of 42 cards, newest first, single changes (85/3, 85/4),
// writing a wish (level, gold and the free period) and deleting the own one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "minigames/GC_WishTreeForm.h"
#include "missions/ActivityHooks.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace missions_test {
namespace {

using C = TPayloadCodec;

constexpr int32_t kOwnId = 1010;
constexpr double kFreeDay = 40057.5, kPaidDay = 40058.5;  // 2009-09-01 and 2009-09-02

// Builds one wish as it stands in 85/2 and 85/3. Text and name each carry a one-byte length, so an
// entry takes 22 bytes plus the text, with the eight-byte time at its end.
std::string Entry(uint16_t Slot, int32_t Id, const std::string& Text, double Time, uint8_t Category = 2) {
  return C::WriteU16(Slot) + C::WriteI32(Id) + char(Category) + char(Text.size()) + Text + char(4) + "name" +
         char(1) + C::WriteDouble(Time);
}

// 85/2 of Count wishes of other players in slots 1..Count, slot n written at time n.
std::string Board(uint16_t Count) {
  // The count is two bytes with the low one at index 1, which the test of own wishes changes by
  // hand. The ids start at 5001, so none of these wishes is the local player's.
  std::string p = std::string(1, char(2)) + C::WriteU16(Count);
  for (uint16_t n = 1; n <= Count; ++n) p += Entry(n, 5000 + n, "wish" + std::to_string(n), 40000.0 + n);
  return p;
}

// Gives each test a fresh wish tree, a dialog box and a server clock it can set. Notices are read
// from MsgFlash, the memo's short messages from the fixture's own list.
class WishTreeTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    Player->Id = kOwnId;
    Player->Name = "wisher";
    // Level 12 and 1000 gold are enough to write a wish even on a paid day.
    Player->Level = 12;
    Player->Gold = 1000;
    DialogBox = std::make_unique<TSe_TalkMsgFormPlus>();
    DialogBox->Hide();
    ActivityHooks.ServerNow = [this] { return now; };
    WidgetHooks.ShowShortMessage = [this](const std::string& t, int) { shortMessages.push_back(t); };
    GC_WishTreeForm = std::make_unique<TGC_WishTreeForm>();
  }
  // The form goes before the hooks and the dialog it uses. Both hooks hold this fixture's pointer
  // and must be gone before it ends.
  void TearDown() override {
    GC_WishTreeForm.reset();
    WidgetHooks.ShowShortMessage = nullptr;
    ActivityHooks = {};
    DialogBox.reset();
    MissionTest::TearDown();
  }
  TGC_WishTreeForm& tree() { return *GC_WishTreeForm; }
  // Reads the newest notice without removing it, so a test has to clear Messages itself when an
  // old text could pass for a new one.
  std::string LastNotice() const { return MsgFlash->Messages.empty() ? "" : MsgFlash->Messages.back().Text; }
  // Cards are numbered from 1, so index 0 is left out.
  int VisibleCards() {
    int n = 0;
    for (int i = 1; i <= TGC_WishTreeForm::kCards; ++i) n += tree().Cards[size_t(i)]->Visible ? 1 : 0;
    return n;
  }
  double now = kPaidDay;
  std::vector<std::string> shortMessages;
};

TEST_F(WishTreeTest, TheBoardShowsPagesOfFortyTwoNewestFirst) {
  tree().RevWishes(Board(0));
  // An empty board still has one page, so page 1 is valid from the start.
  EXPECT_EQ(tree().WishPageCount, 1);
  EXPECT_EQ(tree().WishPage, 1);
  EXPECT_EQ(VisibleCards(), 0);

  // 43 wishes make one full page of 42 and one card on page 2. Wish n was written at time n, so
  // wish43 comes first and wish1 is alone on the last page. The second PageNext has nowhere to go.
  tree().RevWishes(Board(43));
  EXPECT_EQ(tree().WishCount, 43);
  EXPECT_EQ(tree().WishPageCount, 2);
  EXPECT_EQ(VisibleCards(), 42);
  EXPECT_EQ(tree().Display[1].Text, "wish43");
  tree().PageNext();
  tree().PageNext();
  EXPECT_EQ(tree().WishPage, 2);
  EXPECT_EQ(VisibleCards(), 1);
  EXPECT_TRUE(tree().Cards[1]->Visible);
  // The number is the card's position on the page shown: card 1 of page 2 is the 43rd wish.
  tree().OpenCard(1);
  EXPECT_TRUE(tree().ReadCard->Visible);
  EXPECT_FALSE(tree().CardPanel->Visible);
  EXPECT_EQ(tree().ReadCard->Text(), "wish1");  // the oldest
  tree().PagePrev();                            // ignored while a card is open
  EXPECT_EQ(tree().WishPage, 2);
  tree().ReadCard->Hide();
  EXPECT_TRUE(tree().CardPanel->Visible);
}

TEST_F(WishTreeTest, BadEntriesAreDroppedAndSlotsStayOnTheBoard) {
  tree().RevWishes(Board(3));
  // A message that ends inside an entry leaves the board as it was.
  const std::string cut = Board(2);
  tree().RevWishes(cut.substr(0, cut.size() - 3));
  EXPECT_EQ(tree().WishCount, 3);
  // Slots outside 1..1000 are dropped, the rest stored.
  std::string p = std::string(1, char(2)) + C::WriteU16(3) + Entry(0, 1, "a", 1) + Entry(1001, 2, "b", 2) +
                  Entry(1000, 3, std::string(120, 'x'), 3);
  // The new board replaces the old one, so slot 1000 alone is left of 3 + 3 wishes. Its text of
  // 120 bytes is cut to 100.
  tree().RevWishes(p);
  EXPECT_EQ(tree().WishCount, 1);
  EXPECT_EQ(tree().Board[1000].Text.size(), 100u);
  // Slot 2000 lies past the board and slot 0 before it. The single changes must refuse them just
  // as the full board does.
  tree().RevDeleted(std::string(1, char(4)) + C::WriteU16(2000));
  tree().RevWish(std::string(1, char(3)) + Entry(0, 9, "z", 9));
  EXPECT_EQ(tree().WishCount, 1);
}

TEST_F(WishTreeTest, OwnWishesAreFoundShownAndDeletedOnlyWhenTheyAreOwn) {
  std::string p = Board(3);
  // Raises the count from 3 to 4, so that the entry appended next belongs to the message.
  p[1] = char(4);
  p += Entry(9, kOwnId, "mine", 40100);
  tree().RevWishes(p);
  EXPECT_EQ(tree().OwnWishSlot, 9);
  // Time 40100 is later than 40001 to 40003, which puts the own wish on the first card.
  EXPECT_TRUE(tree().Cards[1]->Own);
  // Another player's wish going leaves the own one known.
  tree().RevDeleted(std::string(1, char(4)) + C::WriteU16(2));
  EXPECT_EQ(tree().OwnWishSlot, 9);
  EXPECT_EQ(tree().WishCount, 3);
  tree().DeleteWish();
  ASSERT_TRUE(DialogBox->OnOk);
  DialogBox->OnOk();
  // The slot is sent as two bytes, low byte first. The own slot stays known until the server's
  // 85/4 confirms the deletion.
  EXPECT_EQ(sent, (std::vector<std::string>{"85/2 9 0"}));
  tree().RevDeleted(std::string(1, char(4)) + C::WriteU16(9));
  EXPECT_EQ(tree().OwnWishSlot, 0);
  EXPECT_EQ(LastNotice(), B5("願望已刪除"));
  // With no own wish there is nothing to ask, so a notice comes at once.
  tree().DeleteWish();
  EXPECT_EQ(LastNotice(), B5("你尚未許願"));

  // 85/3 stores and shows a new wish in the read card.
  tree().RevWish(std::string(1, char(3)) + Entry(9, kOwnId, "again", 40200, 5));
  EXPECT_EQ(tree().OwnWishSlot, 9);
  EXPECT_TRUE(tree().ReadCard->Visible);
  EXPECT_EQ(tree().ReadCard->Text(), "again");
  EXPECT_EQ(tree().ReadCard->Shown, 5);
}

TEST_F(WishTreeTest, WritingAsksLevelAndGoldOutsideTheFreePeriodAndSendsAtMostAHundredBytes) {
  struct Case {
    double Day;
    uint16_t Level;
    int32_t Gold;
    const char* Refusal;  // nullptr: the write card opens
  };
  // The cases stand on both sides of each limit: 776 gold is enough on the free day and one short
  // on the paid day, 777 is just enough, and level 9 fails despite 5000 gold. The last case must
  // leave the write card open, because the steps after the loop write on it.
  for (const Case& c :
       {Case{kFreeDay, 10, 776, nullptr}, Case{kPaidDay, 10, 776, "金錢不足，許願需花費777金"},
        Case{kPaidDay, 9, 5000, "等級不足，需要等級10才可以許願"}, Case{kPaidDay, 10, 777, nullptr}}) {
    SCOPED_TRACE(c.Day + c.Level + c.Gold);
    now = c.Day;
    Player->Level = c.Level;
    Player->Gold = c.Gold;
    // Notices and the write card are reset by hand, or one case would see what the one before left
    // behind.
    MsgFlash->Messages.clear();
    tree().WriteCard->Visible = false;
    tree().Wish();
    EXPECT_EQ(tree().WriteCard->Visible, c.Refusal == nullptr);
    EXPECT_EQ(LastNotice(), c.Refusal ? B5(c.Refusal) : "");
  }
  tree().WriteOk();
  EXPECT_EQ(LastNotice(), B5("請輸入許願內容"));
  // Setting the text directly goes round the memo's own limit, so the cut to 100 must happen in
  // sending.
  tree().WriteCard->Memo->MemoText = std::string(120, 'a');
  tree().WriteCard->Category->SetItemIndex(2);
  tree().WriteOk();
  EXPECT_EQ(DialogBox->Lines[0], B5("許願需花費777金，確定許願？"));
  DialogBox->OnOk();
  ASSERT_EQ(sent.size(), 1u);
  // Category index 2 goes out as 3, then comes the length 100 and the first digit of 97, the code
  // of 'a'.
  EXPECT_EQ(sent[0].substr(0, 12), "85/1 3 100 9");
  // One space stands before each argument: category, length and 100 text bytes make 102.
  EXPECT_EQ(std::count(sent[0].begin(), sent[0].end(), ' '), 102);
  EXPECT_FALSE(tree().WriteCard->Visible);
}

TEST_F(WishTreeTest, TheMemoRefusesACharacterPastAHundredBytes) {
  TGC_Memo& memo = *tree().WriteCard->Memo;
  memo.MemoText = std::string(100, 'a');
  // Character 101 is refused as it is typed, with a short message and no change to the text.
  memo.InputChar('b');
  EXPECT_EQ(memo.MemoText.size(), 100u);
  EXPECT_EQ(shortMessages, (std::vector<std::string>{B5("抱歉,你的許願字數過長")}));
}

}  // namespace
}  // namespace missions_test
