// The wardrobe's collection cabinet: its entry pages, the effect rows and what applying, removing,
// putting in and taking out send.
#include <gtest/gtest.h>

#include "items/CL_FittingRoom.h"
#include "items/CL_PickItem.h"
#include "items/EquipFormSeams.h"
#include "items/ItemFixture.h"
#include "items/LN_PanelColTab.h"
#include "items/SM_HumanItem.h"
#include "shell/ItemWiring.h"
#include "shell/WardrobeWiring.h"
#include "tables/FCollect.h"
#include "tables/FCollectEffect.h"
#include "tables/FCollectStyle.h"
#include "tables/FCollectStyleEffect.h"
#include "tables/TableRows2.h"

namespace items_test {
namespace {

// kMount and kOtherMount are the parts of entries 1 and 2 and kRobe is the one costume.
// kLooseMount is a mount like the others but belongs to no entry, so it can never be put in.
constexpr uint16_t kMount = 910, kOtherMount = 911, kRobe = 920, kLooseMount = 912;

// Low byte first, as the table files store it: 920 is 0x0398 and becomes 0x98, 0x03.
std::string Le16(uint16_t v) {
  return {char(v), char(v >> 8)};
}
// Negative values keep their two's complement bytes, so -5 becomes FB FF FF FF.
std::string Le32(int32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// Builds small collection tables in memory, then the fitting room whose CollectPanel the tests
// drive. The panel lists its entries as it is built, so the tables must be loaded before the room.
// The tests set the player's collection state directly, call Refresh, click, and compare what went
// to sent and shown. okay() accepts the question asked last.
class CollectionTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    WireItemLooks();
    WireItemHooks(nullptr);
    LoadItems({
        {.Id = kMount, .Class = 38, .SubClass = 19, .Stack = 1},
        {.Id = kOtherMount, .Class = 38, .SubClass = 19, .Stack = 1},
        {.Id = kLooseMount, .Class = 38, .SubClass = 19, .Stack = 1},
        {.Id = kRobe, .Class = 2, .Position = 15, .Stack = 1},
        {.Id = 1026, .Class = 38, .SubClass = 19, .Stack = 1},
    });
    // 26 mount entries of one part each: entry 1 is kMount, entry 2 kOtherMount.
    std::vector<std::string> book;
    // One entry more than a page of 25 holds, so that a second page exists. Its only entry, 26,
    // has part 1026, which is why that item is loaded too.
    for (uint16_t id = 1; id <= 26; ++id) {
      std::string r = tables_test::Record(table_rows::kCollect, id);
      r[0] = 1;
      r[1] = 1;
      r[4] = 1;
      const uint16_t part = id == 1 ? kMount : id == 2 ? kOtherMount : uint16_t(1000 + id);
      // The part's id sits in bytes 5 and 6, low byte first: 910 is 0x038E, so 0x8E and 0x03.
      r[5] = char(part);
      r[6] = char(part >> 8);
      book.push_back(r);
    }
    FCollect = std::make_unique<TFCollect>();
    FCollect->LoadFromBytes(tables_test::WriteFile(table_rows::kCollect, book));
    // Mount effects: id 5 needs one entry and helps both (a percentage and a loss), id 6 needs three.
    std::vector<std::string> effects;
    for (auto [id, required, target] : {std::tuple{5, 1, 3}, {6, 3, 1}}) {
      std::string r = tables_test::Record(table_rows::kCollectEffect, uint16_t(id));
      r[0] = 1;
      r[1] = 1;
      r[4] = char(required);
      r[5] = char(target);
      // Two pairs of a code byte and a 32-bit value: code 78 with 10, then code 1 with -5. They
      // make exactly the ten bytes they replace, so the record keeps its length.
      r.replace(6, 10, std::string(1, char(78)) + Le32(10) + std::string(1, char(1)) + Le32(-5));
      effects.push_back(r);
    }
    FCollectEffect = std::make_unique<TFCollectEffect>();
    FCollectEffect->LoadFromBytes(tables_test::WriteFile(table_rows::kCollectEffect, effects));
    // The costume collection: index 1 is the robe; costume effect 2 needs one costume.
    FCollectStyle = std::make_unique<TFCollectStyle>();
    // A 32-bit record count, then the collection index and the costume's item id as words.
    FCollectStyle->LoadFromBytes(Le32(1) + Le16(1) + Le16(kRobe));
    FCollectStyleEffect = std::make_unique<TFCollectStyleEffect>();
    FCollectStyleEffect->LoadFromBytes(Le32(1) + Le16(2) + Le16(1) + std::string(1, char(1)) +
                                       std::string(1, char(1)) + Le32(7) + std::string(10, '\0'));
    // Index 0 means the id is not in the table, and the hook then returns false. The lambda
    // captures nothing and reads FCollect at each call, so it must not be called once TearDown has
    // dropped the table.
    purse_seams::AchievementHooks.CollectionEntry = [](int32_t id, uint8_t& enabled, uint8_t& kind, uint8_t& parts) {
      const uint32_t r = FCollect->FindIndex(uint16_t(id));
      enabled = FCollect->Flags(r);
      kind = FCollect->Kind(r);
      parts = FCollect->PartsNeeded(r);
      return r != 0;
    };
    WireWardrobe(*FConnect);
    CL_FittingRoom = std::make_unique<TCL_FittingRoom>();
    panel = CL_FittingRoom->CollectPanel;
  }
  void TearDown() override {
    // The room goes before the tables its panel reads. From here on the raw pointer in panel is
    // dangling.
    CL_FittingRoom.reset();
    FCollect.reset();
    FCollectEffect.reset();
    FCollectStyle.reset();
    FCollectStyleEffect.reset();
    equip_form_seams::WindowHooks = {};
    character_seams::GeneralHooks = {};
    purse_seams::AchievementHooks = {};
    ItemTest::TearDown();
  }
  // Does by hand what brings the grid and the effect rows up to date. A test that changes the
  // player's collection must call it before it reads Pickable, Dim1 or Reached.
  void Refresh() {
    panel->RefreshGridFlags();
    panel->RefreshEffectFlags();
  }

  TLN_PanelColTab* panel = nullptr;
};

TEST_F(CollectionTest, MountEntriesFillPagesOfTwentyFive) {
  ASSERT_EQ(panel->Entries.size(), 26u);
  EXPECT_EQ(panel->PageLabel(), "1/2");
  EXPECT_EQ(panel->Grid[1]->ItemId(), kMount);
  panel->PageBy(1);
  EXPECT_EQ(panel->PageLabel(), "2/2");
  EXPECT_EQ(panel->Grid[1]->ItemId(), 1026);
  EXPECT_EQ(panel->Grid[2]->ItemId(), 0);
  panel->PageBy(1);  // no page 3
  EXPECT_EQ(panel->Page, 2);
  panel->PageBy(-1);
  EXPECT_EQ(panel->Page, 1);

  // Only collected entries may be picked.
  Player->SetCollectionEntryFlag(1, true);
  Refresh();
  EXPECT_TRUE(panel->Grid[1]->Pickable);
  EXPECT_FALSE(panel->Grid[1]->Dim1);
  EXPECT_FALSE(panel->Grid[2]->Pickable);
  EXPECT_TRUE(panel->Grid[2]->Dim1);
}

TEST_F(CollectionTest, ApplyingAnEffectChecksItsGoalAndSendsOnlyAChange) {
  ASSERT_EQ(panel->Effects.size(), 2u);
  EXPECT_EQ(panel->EffectList->GetLine(0), T("收集1種座騎"));
  // Enough for the first effect, which needs one entry, but not for the second, which needs three.
  Player->CollectionStates[1] = 1;  // one completed entry
  Refresh();
  EXPECT_TRUE(panel->EffectList->Radios[0]->Reached);
  EXPECT_FALSE(panel->EffectList->Radios[1]->Reached);

  panel->ResetClick();  // nothing applied: nothing to remove
  EXPECT_TRUE(sent.empty());

  panel->EffectList->Choose(0);
  const auto detail = panel->EffectDetail();
  EXPECT_EQ(detail[0].first, T("玩家"));
  EXPECT_EQ(detail[1].first, T("武將"));
  // The code decides whether a value is a percentage: 78 shows +10%, while code 1 shows a plain
  // -5.
  EXPECT_NE(detail[0].second.find(" +10%"), std::string::npos);
  EXPECT_NE(detail[1].second.find("-5"), std::string::npos);
  EXPECT_EQ(detail[1].second.find("%"), std::string::npos);
  panel->ApplyClick();
  // The effect id goes as a word, low byte first. The row is marked as applied at once, before any
  // answer arrives.
  EXPECT_EQ(sent, std::vector<std::string>{"83/14 5 0"});
  EXPECT_TRUE(panel->EffectList->Radios[0]->Applied);

  sent.clear();
  Player->CollectionEffectId = 5;
  panel->ApplyClick();  // already applied: marked, not sent
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(panel->EffectList->Radios[0]->Applied);
  panel->ResetClick();
  // Removing uses the same request with effect id 0.
  EXPECT_EQ(sent, std::vector<std::string>{"83/14 0 0"});

  // The goal no longer reached: refused.
  sent.clear();
  Player->CollectionStates[1] = 0;
  Refresh();
  panel->ApplyClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "notice:" + T("收集數量不足"));
}

TEST_F(CollectionTest, PuttingInTakesOneCopyOfAMountAndAsksFirst) {
  Carry(1, Item(kMount, 1));
  Carry(2, Item(kMount, 1));
  Carry(3, Item(kOtherMount, 1, 1));  // bound
  Carry(4, Item(kLooseMount, 1));     // in no entry
  panel->CollectClick();
  TLN_ColItemBodyForm& put = *panel->PutInPanel;
  ASSERT_TRUE(put.Visible);
  put.RefreshIcons();
  EXPECT_EQ(put.ItemIcons[1]->ItemId(), kMount);
  EXPECT_EQ(put.ItemIcons[3]->ItemId(), 0);
  EXPECT_EQ(put.ItemIcons[4]->ItemId(), 0);
  // Picked is set directly, even on slot 3 whose icon is empty because its mount is bound. The
  // click therefore has to check each slot again and cannot rely on what the icons list.
  for (int n : {1, 2, 3}) put.ItemIcons[size_t(n)]->Picked = true;
  put.CollectClick();
  // The bound mount only brings a notice; the question still follows for the rest, and nothing is
  // sent until it is accepted.
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("有坐騎為綁定，不可放入收集櫃"),
                                            "ask:" + T("你確定要將選擇的座騎放在收集櫃嗎?")}));
  EXPECT_TRUE(sent.empty());
  okay();
  // One slot, slot 1. Slots 1 and 2 hold the same mount and its entry takes one, so the second
  // copy is left out.
  EXPECT_EQ(sent, std::vector<std::string>{"83/12 1 1"});

  // A mount whose entry is already collected is refused by name.
  shown.clear();
  Player->SetCollectionEntryFlag(1, true);
  put.ItemDblClick(2);
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("收集櫃已有") + "i910"});
}

TEST_F(CollectionTest, TakingOutNeedsRoomAndSendsTheEntryIds) {
  Player->SetCollectionEntryFlag(1, true);
  Player->SetCollectionEntryFlag(2, true);
  Refresh();
  panel->Grid[1]->Picked = panel->Grid[2]->Picked = true;
  for (int n = 1; n <= 24; ++n) Carry(n, Item(kRobe, 1));  // one free slot for two
  panel->TakeOutClick();
  EXPECT_EQ(shown.back(), "notice:" + T("身上空間不足"));
  EXPECT_TRUE(sent.empty());
  // Slots 24 and 25 are now free, enough for both mounts. The picks survived the refusal, so the
  // second click needs no new ones.
  Carry(24, TItemBytes{});
  panel->TakeOutClick();
  okay();
  // The count 2, then entry ids 1 and 2 as words, low byte first.
  EXPECT_EQ(sent, std::vector<std::string>{"83/13 2 1 0 2 0"});
}

TEST_F(CollectionTest, TheCostumeKindUsesTheCostumeTables) {
  panel->SelectKind(2);
  ASSERT_EQ(panel->Entries.size(), 1u);
  EXPECT_EQ(panel->Entries[0].Id, 1);
  EXPECT_EQ(panel->Grid[1]->ItemId(), kRobe);
  ASSERT_EQ(panel->Effects.size(), 1u);
  EXPECT_EQ(panel->EffectList->GetLine(0), T("收集1種時裝"));
  // The flag goes by the index in the costume collection, 1, and not by the robe's item id.
  Player->SetCollectedItem(1, true);
  Refresh();
  panel->EffectList->Choose(0);
  panel->ApplyClick();
  // Costumes have requests of their own: 83/22 applies an effect where mounts use 83/14, and 83/20
  // puts in where mounts use 83/12.
  EXPECT_EQ(sent, std::vector<std::string>{"83/22 2 0"});

  // The robe is collected already; a second one stays out.
  sent.clear();
  Carry(1, Item(kRobe, 1));
  EXPECT_FALSE(panel->PutInPanel->CanPutIn(1, false));
  Player->SetCollectedItem(1, false);
  EXPECT_TRUE(panel->PutInPanel->CanPutIn(1, false));
  panel->PutInPanel->ItemDblClick(1);
  okay();
  EXPECT_EQ(sent, std::vector<std::string>{"83/20 1 1"});
}

TEST_F(CollectionTest, TheAppliedCostumeEffectCountsOnlyWithEnoughCostumes) {
  purse_seams::SwitchHooks.CollectionsOn = [] { return true; };
  Player->CollectedStyleId = 2;  // needs one costume
  TPlayer::TCollectEffect effect{};
  Player->CollectedStyleEffect(effect);
  EXPECT_EQ(effect[0], 0) << "no costume collected yet";
  Player->SetCollectedItem(1, true);
  Player->CollectedStyleEffect(effect);
  EXPECT_EQ(effect[0], 1);
  EXPECT_EQ(effect[1], 7);

  // The player's bonus attributes take both applied effects: the costume's 7 of code 1 and the
  // mount's 10 of code 78 and -5 of code 1, once its goal of one mount is reached.
  Player->CollectionEffectId = 5;
  Player->RecalcBonusAttrs();
  // The mount effect is already chosen, but no mount is collected yet, so only the costume's 7
  // counts.
  EXPECT_EQ(Player->SkillEffects[1], 7);
  EXPECT_EQ(Player->SkillEffects[78], 0);
  Player->SetCollectionEntryFlag(1, true);
  Player->RecalcBonusAttrs();
  // 7 - 5 = 2. The totals are rebuilt on each call; adding to the old ones would give 7 + 7 - 5 =
  // 9.
  EXPECT_EQ(Player->SkillEffects[1], 2);
  EXPECT_EQ(Player->SkillEffects[78], 10);
  // TearDown leaves SwitchHooks alone, so the test clears it itself.
  purse_seams::SwitchHooks = {};
}

}  // namespace
}  // namespace items_test
