// Dropping worn items, the extra bag pages and the item stalls.
#include "PurseFixture.h"
#include "items/EquipManage.h"
#include "items/ThingManage.h"
#include "tables/FSceneSet.h"

namespace characters_test {
namespace {

// Collects what a drop does as text in shown, in the order it happens, so a test can compare
// questions, notices and sends as one list. The seam lambdas read the members below when called,
// so a test may change ground or trashOn after SetUp.
class DropsTest : public PurseTest {
 protected:
  void SetUp() override {
    PurseTest::SetUp();
    LoadItems({{.Id = 100, .Stack = 50, .Name = "wine"},
               {.Id = 200, .Slot = 5, .Stack = 1, .Name = "helmet"},
               {.Id = 201, .Slot = 5, .Stack = 1, .Flags97 = 1, .Name = "crown"},
               {.Id = 19674, .Slot = 5, .Stack = 1, .Name = "oath"}});
    namespace ps = purse_seams;
    // The accept callback is stored and not run, so a question stays open until the test calls
    // answer(). The cancel callback is ignored.
    ps::TalkHooks.Confirm = [this](const std::string& text, std::function<void()> ok, std::function<void()>) {
      shown.push_back("ask:" + text);
      answer = std::move(ok);
    };
    ps::BagHooks.GroundItemCount = [this] { return ground; };
    // PendingDrop is read at the moment of sending. "send 23/13 2,0,5" therefore means sub-code 13
    // with source 2, target 0 and slot 5.
    ps::BagHooks.SendDrop = [this](uint8_t sub) {
      shown.push_back("send 23/" + std::to_string(sub) + " " + std::to_string(PendingDrop.Source) + "," +
                      std::to_string(PendingDrop.Target) + "," + std::to_string(PendingDrop.Slot));
    };
    ps::BagHooks.ShowOnlineTip = [this] { shown.push_back("tip"); };
    ps::BagHooks.DiscardToTrash = [this] { shown.push_back("trash"); };
    ps::SwitchHooks.TrashCanOn = [this] { return trashOn; };
    Player->SceneNumber = 1002;
  }
  void TearDown() override {
    FSceneSet.reset();
    PurseTest::TearDown();
  }
  void Wear(uint16_t id, uint8_t byte26 = 0) { Player->Equip[5].Record = Item(id, 1, byte26); }
  // The number at offset 34 has to equal the scene SetUp gives the player, 1002, or the ban set in
  // byte 43 would not concern him.
  void NoDropScene() {
    using namespace tables_test;
    std::string r = Record(table_rows::kSceneSet, 0);
    PutU16(r, 34, 1002);
    PutU8(r, 43, 1);
    FSceneSet = std::make_unique<TFSceneSet>();
    FSceneSet->LoadFromBytes(WriteFile(table_rows::kSceneSet, {r}));
  }

  int ground = 0;
  bool trashOn = false;
  std::function<void()> answer;
};

TEST_F(DropsTest, TheQuestionFollowsWhatTheItemIs) {
  const struct {
    const char* name;
    uint16_t id;
    uint8_t byte26;
    bool trash;
    std::vector<std::string> shown;
  } cases[] = {
      {"plain: falls to the ground", 200, 0, false, {"ask:" + B5("helmet丟棄後將掉落在地面上,確定丟棄?")}},
      {"bound, no trash can: destroyed",
       200,
       1,
       false,
       {"ask:" + B5("此物品丟棄後將被消滅，確定丟棄?"), "tip"}},
      {"protected by the table, trash can on",
       201,
       0,
       true,
       {"ask:" + B5("crown丟棄後將被丟到垃圾桶中，確定丟棄?"), "tip"}},
      {"undroppable", 19674, 0, false, {B5("該物品無法丟棄") + "@1500"}},
  };
  for (const auto& c : cases) {
    shown.clear();
    trashOn = c.trash;
    Wear(c.id, c.byte26);
    Player->AskDropWornItem(5, 1, 0);
    EXPECT_EQ(shown, c.shown) << c.name;
  }
}

TEST_F(DropsTest, AnsweringSendsTheDropOfThePlayerOrTheGeneral) {
  Wear(200);
  Player->AskDropWornItem(5, 2, 0);
  ASSERT_TRUE(answer);
  answer();
  EXPECT_EQ(shown.back(), "send 23/13 2,0,5");
  trashOn = true;
  Wear(200, 1);
  Player->AskDropWornItem(5, 1, 0);
  answer();
  EXPECT_EQ(shown.back(), "trash");

  AddGeneral(1, 7000);
  AddGeneral(3, 7001).Equip[5].Record = Item(200, 1);
  const int32_t order = Player->General(3)->Order;
  // Roster slot 3 holds the second general, so slot and order differ. With equal numbers the send
  // below could not show which of the two it carries.
  ASSERT_EQ(order, 2);
  Player->AskDropWornItem(5, 1, order);
  answer();
  EXPECT_EQ(shown.back(), "send 23/19 1,3,5") << "the general's roster slot replaces its order";
  // On page 3 the drop goes out without answer() being called. The worn helmet still has its bind
  // byte and the trash can is still on, yet the result is a send and not "trash".
  purse_seams::BagHooks.EquipWindowPage = [] { return 3; };
  Player->AskDropWornItem(5, 1, 0);
  EXPECT_EQ(shown.back(), "send 23/13 1,0,5") << "another page of the window drops at once";
}

TEST_F(DropsTest, TheStatMessageOfADropComparesWithTheTotalsAtTheQuestion) {
  EquipManage = std::make_unique<TEquipManage>();
  AddGeneral(1, 7000).Equip[5].Record = Item(200, 1);
  TFollowNpc& general = *Player->General(1);
  Wear(200);
  const struct {
    const char* name;
    int32_t order;
    // Both arrays are held by reference, so the comparison in the loop sees their contents after
    // the question and not those at the time the table was built.
    const std::array<int32_t, 256>& snapshot;
    const std::array<int32_t, 256>& totals;
  } cases[] = {
      {"the player", 0, Player->StatSnapshot, Player->EquipEffects},
      {"a general", general.Order, EquipManage->GeneralSnapshot, general.EffectBlocks[0]},
  };
  for (const auto& c : cases) {
    // Totals of an earlier change must not stand in for the ones the drop changes.
    Player->StatSnapshot.fill(0);
    EquipManage->GeneralSnapshot.fill(0);
    Player->EquipEffects[28] = 40;
    general.EffectBlocks[0][28] = 30;
    Player->AskDropWornItem(5, 1, c.order);
    EXPECT_EQ(c.snapshot, c.totals) << c.name;
    // Two arrays of zeros would also compare equal, so this makes sure the copied totals were
    // still the non-zero ones.
    EXPECT_NE(c.snapshot[28], 0) << c.name;
  }
  EquipManage.reset();
}

TEST_F(DropsTest, NoQuestionInANoDropSceneOrWithTheGroundFull) {
  Wear(200);
  ground = 255;
  Player->AskDropWornItem(5, 1, 0);
  EXPECT_EQ(shown, std::vector<std::string>{B5("地上物品數量到達上限,請稍後再丟") + "@1500"});
  shown.clear();
  // The ground count is still 255 here, so getting the scene notice alone shows that the scene is
  // checked before the ground.
  NoDropScene();
  Player->AskDropWornItem(5, 1, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + B5("該場景禁止丟棄")});
  shown.clear();
  FSceneSet.reset();
  ground = 0;
  // With the scene table gone and the ground empty, source 3 is the one thing left to stop this
  // call. The fight flag is set afterwards, so the next call tests it with an ordinary source.
  Player->AskDropWornItem(5, 3, 0);
  Player->InFight = 1;
  Player->AskDropWornItem(5, 1, 0);
  EXPECT_TRUE(shown.empty()) << "source 3 and a fight ask nothing";
}

TEST_F(DropsTest, ExtraBagPagesFillStacksThenEmptySlots) {
  auto& page = Player->ExtraBags[2].Slots;
  page[3].Record = Item(100, 48, 1);
  page[4].Record = Item(100, 10, 0);
  // The amount is the last argument, not the count inside the item. Of the 45, 40 raise slot 4
  // from 10 to its stack limit of 50 and the remaining 5 open slot 1, the first empty one.
  Player->AddToExtraBag(2, Item(100, 1, 0), true, 45);
  EXPECT_EQ(page[3].Count(), 48) << "another bind byte is passed over";
  EXPECT_EQ(page[4].Count(), 50);
  EXPECT_EQ(page[1].Count(), 5);
  // Pages 0 and 6 lie just outside the accepted range of 1 to 5. Page 0 is filled through
  // AddToFirstExtraBag instead.
  for (int p : {0, 6}) {
    Player->AddToExtraBag(p, Item(100, 1), true, 5);
    EXPECT_EQ(Player->ExtraBags[0].Slots[1].ItemId(), 0) << p;
  }
  for (int i = 1; i <= 25; ++i) page[size_t(i)].Record = Item(200, 1);
  Player->AddToExtraBag(2, Item(100, 1), true, 5);  // a full page takes nothing
  EXPECT_EQ(page[1].ItemId(), 200);
  Player->ExtraBags[0].Slots[2].Record = Item(100, 49);
  // One of the three tops up the 49 in slot 2, and the other two start a new stack in slot 1.
  Player->AddToFirstExtraBag(Item(100, 1), 3);
  EXPECT_EQ(Player->ExtraBags[0].Slots[2].Count(), 50);
  EXPECT_EQ(Player->ExtraBags[0].Slots[1].Count(), 2);

  Player->ExtraBags[5].Slots[25].Record = Item(100, 1);
  Player->ExtraBags[1].Slots[0].Record = Item(100, 1);
  Player->ExtraBags[1].BagItemId = 900;
  Player->ClearExtraBags();
  EXPECT_EQ(Player->ExtraBags[0].Slots[2].Count(), 50) << "page 0 is not an extra bag";
  EXPECT_EQ(Player->ExtraBags[5].Slots[25].ItemId(), 0);
  EXPECT_EQ(Player->ExtraBags[1].Slots[0].ItemId(), 0);
  EXPECT_EQ(page[1].ItemId(), 0);
  EXPECT_EQ(Player->ExtraBags[1].BagItemId, 900) << "the bag itself stays";
}

TEST_F(DropsTest, ExtraBagHeadersAndObsoleteItems) {
  // A header entry takes five bytes: page, usable byte, two-byte bag id and state. The second
  // entry names page 9, which does not exist, and the final 5 starts an entry that has no further
  // bytes.
  Send(23, "\x45" + std::string("\x01\x01", 2) + U16(900) + "\x07" + std::string("\x09\x01", 2) + U16(901) +
               "\x01" + std::string("\x02\x02", 2) + U16(902) + "\x03" + "\x05");
  EXPECT_EQ(Player->ExtraBags[1].BagItemId, 900);
  EXPECT_EQ(Player->ExtraBags[1].Usable, 1);
  EXPECT_EQ(Player->ExtraBags[1].State, 7);
  EXPECT_EQ(Player->ExtraBags[2].Usable, 0) << "a usable byte other than 1 stores 0";
  Player->BagItems[4].Record = Item(20749, 2);
  Player->Equip[3].Record = Item(20750, 1);
  Player->ExtraBags[5].Slots[25].Record = Item(20748, 1);
  // 20751 sits just above the ids 20748 to 20750 that turn into 20747, so it marks the upper edge
  // of the conversion.
  Player->BagItems[5].Record = Item(20751, 1);
  Send(23, std::string("\x2A", 1));
  EXPECT_EQ(Bag(4), "20747x2");
  EXPECT_EQ(Player->Equip[3].ItemId(), 20747);
  EXPECT_EQ(Player->ExtraBags[5].Slots[25].ItemId(), 20747);
  EXPECT_EQ(Bag(5), "20751x1");
}

TEST_F(DropsTest, TheOwnStallOpensWithItsPricesAndClosesThem) {
  int mode = 0;
  purse_seams::BagHooks.VendingMode = [&] { return mode; };
  purse_seams::BagHooks.SetVendingMode = [&](int m) { mode = m; };
  Player->SetId(1001);
  // The title is preceded by its length, 4. Five-byte entries of bag slot and price follow the 7:
  // slot 3 at 500, slot 26 at 9, then slot 2 with a price cut off after one byte.
  Send(23,
       "\x1E\x04shop\x07" + std::string("\x03", 1) + U32(500) + std::string("\x1A", 1) + U32(9) + "\x02\x01");
  EXPECT_EQ(Player->BagItems[3].StallMark, 1);
  EXPECT_EQ(Player->BagItems[3].StallPrice, 500);
  EXPECT_EQ(Player->ItemStallOpen, 1);
  EXPECT_EQ(Player->StallTitle, "shop");
  EXPECT_EQ(mode, 7);
  // The id has to be the player's own, set above, for the message to close his stall and clear the
  // marks on his bag.
  Send(23, "\x20" + U32(1001));
  EXPECT_EQ(Player->ItemStallOpen, 0);
  EXPECT_EQ(Player->BagItems[3].StallMark, 0);
  EXPECT_EQ(mode, 1) << "mode 7 falls back to 1";
}

TEST_F(DropsTest, RefusalNotices) {
  // The second payload byte picks the text. Rows with an empty list are codes that must stay
  // silent.
  const struct {
    uint8_t family;
    std::string payload;
    std::vector<std::string> shown;
  } cases[] = {
      {26, std::string("\x07\x01", 2), {B5("擺攤交易失敗") + "@1500"}},
      {26, std::string("\x07\x02", 2), {}},
      {23, std::string("\x38\x01", 2), {B5("無法再對此武將使用昇華丹") + "@2000"}},
      {23, std::string("\x38\x03", 2), {B5("經驗值到達上限") + "@2000"}},
      {23, std::string("\x38\x04", 2), {B5("武點到達上限") + "@2000"}},
      {23, std::string("\x38\x02", 2), {}},
  };
  for (const auto& c : cases) {
    shown.clear();
    Send(c.family, c.payload);
    EXPECT_EQ(shown, c.shown) << int(c.payload[1]);
  }
}

}  // namespace
}  // namespace characters_test
