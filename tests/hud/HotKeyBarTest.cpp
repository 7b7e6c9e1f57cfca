// The hot-key bar: drags between slots, duplicates per page, the items it refuses, the 40/1 saves
// and the restore, the use paths (keys, pages, double clicks, the target mode and its 23/20) and
// the layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/HotKeyImage.h"
#include "hud/Se_EmotiomForm.h"
#include "hud/Se_HotKeyForm.h"
#include "items/ThingManage.h"
#include "net/CatalogueFixture.h"
#include "net/FConnect.h"
#include "platform/Keys.h"
#include "runtime/Big5Text.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_DragItem.h"
#include "widgets/WidgetFixture.h"
#include "widgets/WidgetHooks.h"
#include "widgets/se_SkillButton.h"

namespace {

// Drives the hot-key bar through the calls that mouse, keys and server data would make, and checks
// the slots, the messages shown and the exact bytes queued for sending. The ids below exist only
// in small item and skill tables built for the suite, one id for each rule the bar applies. Each
// test gets a new player who carries all of the items and knows all of the skills, so a refusal
// comes from the rule under test and not from a missing item or skill.
constexpr uint16_t kPotion = 30001;    // class 17, use type 15: used on a target
constexpr uint16_t kSword = 30002;     // class 1: equipment
constexpr uint16_t kOre = 30003;       // class 38: not for the bar
constexpr uint16_t kBomb = 30004;      // class 16: fight only
constexpr uint16_t kNoTrade = 30005;   // class 19, restriction byte 8
constexpr uint16_t kHeal = 12001;      // target kind 24, costs 5 SP
constexpr uint16_t kStrike = 12002;    // target kind 1: fights only
constexpr uint16_t kFireball = 12003;  // target kind 6

// Builds an item row with the fields these tests depend on: class at byte 21, use type at 54 and
// restriction at 109.
std::string ItemRecord(uint16_t id, uint8_t cls, uint8_t restrict = 0, uint8_t use = 0) {
  std::string r = tables_test::Record(table_rows::kItem, id);
  tables_test::PutU8(r, 21, cls);
  tables_test::PutU8(r, 54, use);
  tables_test::PutU8(r, 109, restrict);
  return r;
}

// Builds a skill row. The id is written again at byte 22, followed by the SP cost at 24, and the
// target kind is at 66.
std::string SkillRecord(uint16_t id, uint8_t target, uint16_t cost) {
  std::string r = tables_test::Record(table_rows::kSkill, id);
  tables_test::PutU16(r, 22, id);
  tables_test::PutU16(r, 24, cost);
  tables_test::PutU8(r, 66, target);
  tables_test::PutU8(r, 99, 10);
  return r;
}

// The bar reads the player, the bag and the mouse mode through globals and hooks, so the fixture
// sets those up before creating the bar and removes them after destroying it. Sent payloads are
// kept as hex text, which makes a failed comparison readable.
class HotKeyBarTest : public widgets_test::WidgetTest {
 protected:
  // The tables are loaded once for the whole suite because no test changes them; what a test may
  // change is built in SetUp.
  static void SetUpTestSuite() {
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(
        table_rows::kItem, {ItemRecord(kPotion, 17, 0, 15), ItemRecord(kSword, 1), ItemRecord(kOre, 38),
                            ItemRecord(kBomb, 16), ItemRecord(kNoTrade, 19, 8)}));
    FSkill = std::make_unique<TFSkill>();
    FSkill->LoadFromBytes(tables_test::WriteFile(
        table_rows::kSkill,
        {SkillRecord(kHeal, 24, 5), SkillRecord(kStrike, 1, 0), SkillRecord(kFireball, 6, 0)}));
    Calculator = std::make_unique<TCalculator>();
  }
  static void TearDownTestSuite() {
    Calculator.reset();
    FSkill.reset();
    FItem.reset();
  }
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& p) { sent.push_back(HexOf(p)); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 100;
    Player->SP = 50;
    Carry(1, kPotion, 3);
    Carry(2, kOre, 1);
    Carry(3, kBomb, 2);
    Carry(4, kSword, 1);
    Carry(5, kNoTrade, 1);
    Learn(1, kHeal, 2);
    Learn(2, kStrike, 1);
    Learn(3, kFireball, 1);
    ThingManage = std::make_unique<TThingManage>();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    Se_DragItem = std::make_unique<TSe_DragItem>();
    WidgetHooks.ShowShortMessage = [this](const std::string& t, int ms) {
      boxes.push_back(t + "," + std::to_string(ms));
    };
    // The bar sets the mouse mode and reads it back through the same member, so a test can check
    // the mode and also end it by assigning 0.
    HotKeyFormHooks.SetupMouse = [this](uint8_t m) { mode = m; };
    HotKeyFormHooks.MouseMode = [this] { return mode; };
    for (const char* name : {"1000", "icon_sk12001", "E100", "btn_Action1"})
      Picture(name, 32, 96, [](int, int) { return widgets_test::Rgb{200, 0, 0}; });
    bar = std::make_unique<TSe_HotKeyForm>();
    // Starts every test with empty slots, so only the test's own content counts.
    bar->ClearAll();
  }
  void TearDown() override {
    bar.reset();
    HotKeyFormHooks = THotKeyFormHooks{};
    Se_DragItem.reset();
    MsgFlash.reset();
    ThingManage.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }
  // Writes a bag record: the id low byte first, then the count. Id 0 with count 0 stands for an
  // empty place.
  void Carry(int slot, uint16_t id, uint8_t count) {
    Player->BagItems[size_t(slot)].Record[0] = uint8_t(id);
    Player->BagItems[size_t(slot)].Record[1] = uint8_t(id >> 8);
    Player->BagItems[size_t(slot)].Record[2] = count;
  }
  void Learn(int slot, uint16_t id, uint8_t level) {
    Player->Skills[size_t(slot)].Id = id;
    Player->Skills[size_t(slot)].Level = level;
  }
  // Puts content into slot n as a drop would, then forgets what that sent.
  void Put(int n, uint8_t kind, uint16_t number) {
    bar->Slot(n).AssignContent(kind, number);
    sent.clear();
    boxes.clear();
  }
  std::pair<uint8_t, uint16_t> Content(int n) const {
    return {bar->Slot(n).ContentKind, bar->Slot(n).Number()};
  }
  // A drag started on slot From, released over Target.
  void Drag(int from, TSe_GrBasic* target) {
    // The press makes the slot the drag's source. The drop handler is then called directly, with
    // no mouse movement, and Reset ends the drag so that the next one starts clean.
    THotKeyImage& source = bar->Slot(from);
    source.LeftMouseDown(0, 0, 0);
    Se_DragItem->OnDrop(Se_DragItem.get(), target);
    Se_DragItem->Reset();
  }
  // The expected 40/1 payload: kind, number low byte first, slot. kHeal is 0x2EE1, so saving it in
  // slot 9 gives 28 01 02 E1 2E 09.
  static std::string Save(uint8_t kind, uint16_t number, uint8_t slot) {
    return HexOf(
        std::string{char(40), char(1), char(kind), char(number & 0xFF), char(number >> 8), char(slot)});
  }
  std::string Box(const char* utf8, int ms) const { return B5(utf8) + "," + std::to_string(ms); }

  std::unique_ptr<TSe_HotKeyForm> bar;
  std::vector<std::string> sent;
  std::vector<std::string> boxes;
  uint8_t mode = 0;
};

TEST_F(HotKeyBarTest, DragsSwapMoveEmptyOrLeaveTheSlots) {
  using C = std::pair<uint8_t, uint16_t>;
  // Kind 1 is an item, kind 2 a skill, and kind 0 with number 0 an empty slot.
  const C heal{2, kHeal}, potion{1, kPotion}, empty{0, 0};
  struct Case {
    const char* what;
    C at2;       // content of slot 2 before the drag from slot 1 (holding heal)
    int target;  // slot number, 0 for an element that is no slot, -1 for slot 1 itself
    C after1, after2;
    // The saves in the order they are sent: the target's new content, the source emptied, and for
    // a swap the source's new content last.
    std::vector<std::string> saves;
  } cases[] = {
      {"onto an occupied slot swaps",
       potion,
       2,
       potion,
       heal,
       {Save(2, kHeal, 2), Save(0, 0, 1), Save(1, kPotion, 1)}},
      {"onto an empty slot moves", empty, 2, empty, heal, {Save(2, kHeal, 2), Save(0, 0, 1)}},
      {"onto something else empties", potion, 0, empty, potion, {Save(0, 0, 1)}},
      {"onto itself changes nothing", potion, -1, heal, potion, {}},
  };
  for (const Case& c : cases) {
    bar->ClearAll();
    Put(1, heal.first, heal.second);
    Put(2, c.at2.first, c.at2.second);
    TSe_GrBasic other;
    TSe_GrBasic* target = c.target > 0 ? &bar->Slot(c.target) : c.target == 0 ? &other : &bar->Slot(1);
    Drag(1, target);
    EXPECT_EQ(Content(1), c.after1) << c.what;
    EXPECT_EQ(Content(2), c.after2) << c.what;
    EXPECT_EQ(sent, c.saves) << c.what;
  }
}

TEST_F(HotKeyBarTest, ASkillTwiceOnOnePageKeepsOnlyTheNewOne) {
  Put(1, 2, kHeal);
  // A page has eight slots, so slot 9 is the first of page 2 and does not clash with slot 1.
  bar->Slot(9).AssignSkill(kHeal);  // page 2
  EXPECT_EQ(Content(1), std::make_pair(uint8_t(2), kHeal));
  bar->Slot(3).AssignSkill(kHeal);
  EXPECT_EQ(Content(1).second, 0) << "emptied as a duplicate";
  EXPECT_EQ(Content(3).second, kHeal);
  EXPECT_EQ(Content(9).second, kHeal) << "another page keeps its own";
  // Only the two assignments after Put are sent; Put forgets its own save.
  EXPECT_EQ(sent, (std::vector<std::string>{Save(2, kHeal, 9), Save(2, kHeal, 3)}))
      << "the emptied duplicate is not saved";
}

TEST_F(HotKeyBarTest, ItemsTheBarRefuses) {
  bar->Slot(1).AssignItem(kSword);
  EXPECT_EQ(Content(1).second, 0);
  EXPECT_TRUE(sent.empty()) << "equipment is refused before anything changes";
  // The box says that this thing cannot be placed. It stays for 1000 ms here and for 2000 ms when
  // the item is refused only after being placed.
  EXPECT_EQ(boxes, std::vector<std::string>{Box("此物無法放置", 1000)});
  boxes.clear();
  bar->Slot(2).AssignItem(kOre);
  EXPECT_EQ(Content(2).second, 0);
  EXPECT_EQ(boxes, std::vector<std::string>{Box("此物無法放置", 2000)});
  EXPECT_EQ(sent, std::vector<std::string>{Save(0, 0, 2)}) << "placed, emptied and saved empty";
  sent.clear();
  bar->Slot(3).AssignItem(kPotion);
  EXPECT_EQ(sent, std::vector<std::string>{Save(1, kPotion, 3)});
  // The count is not part of the assignment; Refresh takes it from the bag, where slot 1 holds
  // three potions.
  bar->Refresh();
  EXPECT_EQ(bar->Slot(3).Count, 3);
}

TEST_F(HotKeyBarTest, RestoreSavesBackAndEmptiesWhatIsGone) {
  Carry(1, 0, 0);  // the potion is no longer carried
  // After the first byte come records of four bytes: kind, number low byte first, slot. The single
  // byte at the end is too short for a record and must do no harm.
  const std::string records = std::string("\x01", 1) +
                              std::string{char(1), char(kPotion & 0xFF), char(kPotion >> 8), 4} +
                              std::string{char(2), char(kHeal & 0xFF), char(kHeal >> 8), 12} +
                              std::string{char(3), 7, 0, 5} + std::string{char(3), 60, 0, 6} +
                              std::string{char(4), 26, 0, 7} + std::string{char(2), 1, 0, 41} + "\x01";
  bar->RestoreSlots(records);
  EXPECT_EQ(Content(4).second, 0);
  EXPECT_EQ(Content(12), std::make_pair(uint8_t(2), kHeal));
  EXPECT_EQ(Content(5), std::make_pair(uint8_t(3), uint16_t(7)));
  EXPECT_EQ(Content(6).second, 0) << "no emote 60";
  EXPECT_EQ(Content(7), std::make_pair(uint8_t(4), uint16_t(26)));
  // All five records with a valid slot are saved back in the order they came, the two emptied ones
  // as empty.
  EXPECT_EQ(sent, (std::vector<std::string>{Save(0, 0, 4), Save(2, kHeal, 12), Save(3, 7, 5), Save(0, 0, 6),
                                            Save(4, 26, 7)}));
  EXPECT_TRUE(Memo1.Contains("outside 1..40")) << "slot 41 is skipped";
}

TEST_F(HotKeyBarTest, KeysUseTheShownPage) {
  // Slot 17 is the first of page 3, as 8 * 2 + 1 = 17, so F1 reaches it only after two steps
  // forward from page 1.
  Put(17, 2, kHeal);
  bar->ChangePage(2);
  bar->ChangePage(2);
  ASSERT_EQ(bar->Page, 3);
  EXPECT_TRUE(bar->HandleKey(platform::VK_F1));
  EXPECT_EQ(mode, TSe_HotKeyForm::kTargetMode);
  EXPECT_EQ(bar->PendingKind, 2);
  EXPECT_EQ(bar->PendingNumber, kHeal);
  EXPECT_FALSE(bar->HandleKey(platform::VK_F2)) << "an empty slot";
  // The keys end at F8, one for each of the page's eight slots.
  EXPECT_FALSE(bar->HandleKey(platform::VK_F9));
  const struct {
    uint8_t from;
    int tag;
    uint8_t to;
  } pages[] = {{1, 1, 1}, {5, 2, 5}, {3, 1, 2}, {3, 2, 4}};
  for (const auto& p : pages) {
    bar->Page = p.from;
    bar->ChangePage(p.tag);
    EXPECT_EQ(bar->Page, p.to) << int(p.from) << " tag " << p.tag;
  }
}

TEST_F(HotKeyBarTest, ADoubleClickUsesTheItemOnThePlayerAndLeavesNoTargetMode) {
  Put(1, 1, kPotion);
  THotKeyImage& s = bar->Slot(1);
  bar->UseSlot(1);  // the first click starts the target mode
  EXPECT_EQ(mode, TSe_HotKeyForm::kTargetMode);
  s.DblClick();
  // The double click must also undo the target mode that its own first click started.
  EXPECT_EQ(mode, 0);
  // The item manager refuses a use-type-15 potion on the player without a word.
  EXPECT_TRUE(sent.empty());
  bar->UseSlot(1);  // the click that follows is swallowed
  EXPECT_EQ(mode, 0);
  // The flag set by the double click is used up by the click it swallows, so a later click works
  // normally again.
  EXPECT_FALSE(s.DoubleClicked);
}

TEST_F(HotKeyBarTest, UseRefusalsOutOfAFight) {
  Put(1, 1, kBomb);
  Put(2, 2, kStrike);
  Put(3, 2, kFireball);
  bar->UseSlot(1);
  bar->UseSlot(2);
  // Fireball may be used outside a fight, but its target kind rules out the player, whom a double
  // click would choose.
  bar->Slot(3).DblClick();
  EXPECT_EQ(boxes, (std::vector<std::string>{Box("此物品只能在戰鬥中使用", 1200),
                                             Box("該技能只能在戰鬥中使用", 1200),
                                             Box("該法術不能對自己使用", 1200)}));
  EXPECT_EQ(mode, 0);
  EXPECT_TRUE(sent.empty());
  Player->MapNo = TSe_HotKeyForm::kBlockedMap;
  boxes.clear();
  bar->UseSlot(2);
  // The map check comes before the fight check: the same slot that gave the fight message above
  // now gives only the message that the function is unavailable here.
  EXPECT_EQ(boxes, std::vector<std::string>{Box("在此地本功能暫時無法使用", 1200)});
}

TEST_F(HotKeyBarTest, TheTargetModeSendsTheUseWithItsTarget) {
  Put(1, 2, kHeal);
  Put(2, 1, kNoTrade);
  bar->UseSlot(1);
  // One UseSlot serves the three uses that follow, because a skill that was sent leaves the target
  // mode on.
  bar->UseOnSelf();
  bar->UseOnPlayer(777, 2);
  TFollowNpc general(1902);
  general.Id = 5001;
  // With 5 of 10 the general's vitality is not full, so the use is let through.
  general.MaxVitality = 10;
  general.Vitality = 5;
  bar->UseOnGeneral(general, 2);
  // 17 14 is 23/20 in hex, then kind 2 and kHeal. The next byte is 02 for a player and 04 for a
  // general, and the last four are the target's id, low byte first: 777 is 0x0309 and 5001 is
  // 0x1389.
  EXPECT_EQ(sent,
            (std::vector<std::string>{"17 14 02 E1 2E 02 00 64 00 00 00", "17 14 02 E1 2E 02 00 09 03 00 00",
                                      "17 14 02 E1 2E 04 02 89 13 00 00"}));
  sent.clear();
  bar->UseSlot(2);
  bar->UseOnPlayer(777, 2);
  EXPECT_EQ(mode, 0) << "restriction 8 ends the mode";
  ASSERT_FALSE(MsgFlash->Messages.empty());
  EXPECT_EQ(MsgFlash->Messages.back().Text, B5("此人無法使用!"));
  Put(3, 1, kPotion);
  bar->UseSlot(3);
  // Full vitality makes the bar refuse the potion before anything is sent.
  general.Vitality = 10;
  bar->UseOnGeneral(general, 1);
  EXPECT_EQ(boxes.back(), Box("該武將的活力已全滿", 1200));
  EXPECT_TRUE(sent.empty());
  // Ends the target mode by hand while the potion is still pending, so the mode alone decides that
  // nothing is sent.
  mode = 0;
  bar->UseOnSelf();
  EXPECT_TRUE(sent.empty()) << "outside the target mode";
}

TEST_F(HotKeyBarTest, SkillsTheSpCannotPayAreDisabledOnTheNextRefresh) {
  Put(1, 2, kHeal);
  Put(2, 2, kStrike);
  Put(3, 3, 7);
  // A full second has to pass before Paint refreshes the slots, so this brings them up to date
  // with 50 SP.
  clock.Advance(1000);
  bar->Paint();
  EXPECT_FALSE(bar->Slot(1).Disabled);
  Player->SP = 0;
  // 999 ms and then 1 ms mark the exact end of the second: the slot keeps its old state until the
  // full 1000 have passed.
  clock.Advance(999);
  bar->Paint();
  EXPECT_FALSE(bar->Slot(1).Disabled) << "not yet a second";
  clock.Advance(1);
  bar->Paint();
  EXPECT_TRUE(bar->Slot(1).Disabled);
  EXPECT_FALSE(bar->Slot(2).Disabled) << "a skill that costs nothing";
  // Slot 3 holds an emote, which has no SP cost to check.
  EXPECT_FALSE(bar->Slot(3).Disabled);
  EXPECT_EQ(bar->Slot(1).KeyLabel, 1);
}

// A skill icon of another window (32 wide, no count) names the key of its skill on the bar's page.
TEST_F(HotKeyBarTest, SkillIconsElsewhereNameTheKeyOfTheirSkillOnTheShownPage) {
  // Connects the skill icon to the bar as its source of key labels, so the results below come from
  // the bar's current slots and page.
  WidgetHooks.HotKeyLabel = [this](uint8_t kind, uint16_t number) { return bar->KeyLabelOf(kind, number); };
  Put(3, 2, kHeal);
  Put(12, 2, kStrike);
  Picture("icon_sk12001", 32, 32, [](int, int) { return widgets_test::Rgb{255, 255, 255}; });
  Tse_SkillButton icon;
  // Uses one icon for all cases. Every call sets skill, size and count again and paints, because
  // the label is worked out while painting.
  const auto labelOf = [&](uint16_t skill, int width, int count) {
    icon.SetSkill(skill, 1);
    icon.SetSize(width, 32);
    icon.Count = count;
    icon.Paint();
    return int{icon.KeyLabel};
  };
  EXPECT_EQ(labelOf(kHeal, 32, 0), 3);
  EXPECT_EQ(labelOf(kStrike, 32, 0), 0) << "slot 12 is on page 2";
  EXPECT_EQ(labelOf(kFireball, 32, 0), 0);
  EXPECT_EQ(labelOf(kHeal, 24, 0), 0) << "only a 32-wide icon";
  EXPECT_EQ(labelOf(kHeal, 32, 2), 0) << "a count takes the place";
  bar->ChangePage(2);
  // Slot 12 is the fourth on page 2: 12 - 8 = 4.
  EXPECT_EQ(labelOf(kStrike, 32, 0), 4);
}

TEST_F(HotKeyBarTest, LayoutsAndTheirPlaces) {
  // With both flags false the bar is upright and fully open, 44 wide and 342 high.
  bar->LoadLayout(false, false, ScreenWidth - 44, 75);
  EXPECT_EQ(bar->Width, 44);
  EXPECT_EQ(bar->Height, 342);
  EXPECT_EQ(bar->X, ScreenWidth - 44);
  EXPECT_EQ(bar->Y, 75);
  EXPECT_EQ(bar->Slot(2).Y, 88);
  bar->ToggleOrientation();
  EXPECT_EQ(bar->Width, 342);
  // Lying down, the bar starts 307 further left, which is 342 - 35, the difference between the
  // open and the minimised width.
  EXPECT_EQ(bar->X, ScreenWidth - 44 - 307);
  EXPECT_EQ(bar->Slot(2).X, 42);
  bar->ToggleMinimised();
  EXPECT_EQ(bar->Width, 35);
  // Minimising keeps the right end: 673 + 342 and 980 + 35 are both 1015.
  EXPECT_EQ(bar->X, ScreenWidth - 44);
  EXPECT_FALSE(bar->Slot(1).Visible);
  bar->ToggleMinimised();
  EXPECT_EQ(bar->Width, 342);
  EXPECT_EQ(bar->X, ScreenWidth - 44 - 307) << "the right end stays";
  EXPECT_TRUE(bar->Slot(1).Visible);
  // Opening the bar again shows only the slots of the current page, and slot 9 belongs to page 2.
  EXPECT_FALSE(bar->Slot(9).Visible);
}

}  // namespace
