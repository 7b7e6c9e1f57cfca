// The ridden mount's carried slot on the started client: the riding byte of 15/5 names it only when
// that slot holds a mount item, and the item moves, the charm bonus of a set and the item tooltip all
// read the same slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "hud/Se_PopInfoForm.h"
#include "items/ItemSeams.h"
#include "items/SM_EquipForm.h"
#include "items/SM_EquipImage.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "support/Bytes.h"
#include "support/ShellFixture.h"
#include "tables/CalcFixture.h"
#include "tables/Calculator.h"
#include "tables/Formula.h"

namespace {

using testsupport::Bytes;

constexpr int32_t kOwnId = 4321;
constexpr uint16_t kMount = 201, kPlain = 202, kArmour = 210;
constexpr uint8_t kCharmCode = 111;

std::string ItemRecord(uint16_t id, uint8_t cls, uint8_t sub, uint8_t use, uint16_t set = 0) {
  std::string r = calc_test::Item{.id = id, .cls = cls, .sub = sub, .set = set}.Record();
  tables_test::PutU8(r, 54, use);
  return r;
}

TItemBytes Carried(uint16_t id) {
  TItemBytes r{};
  r[0] = uint8_t(id), r[1] = uint8_t(id >> 8), r[2] = 1;
  return r;
}

class RiddenMountWiring : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    ASSERT_TRUE(Player && ThingManage && SM_EquipForm);
    Player->SetId(kOwnId);
    RecordSends();
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(
        table_rows::kItem,
        {ItemRecord(kMount, 38, 19, 18), ItemRecord(kPlain, 38, 19, 0), ItemRecord(kArmour, 2, 1, 0, 1)}));
    // Set 1: its charm is the mount, worth 20 on code 111 with one piece worn.
    FSuit = calc_test::Sets({{.charm = kMount, .charmPieces = 1, .charmBonuses = {{{kCharmCode, 120}}}}});
    Calculator = std::make_unique<TCalculator>(TCalcTables{&formula, FItem.get(), nullptr, FSuit.get()});
    Player->Equip[3].Record = calc_test::Slot(kArmour);
  }
  void TearDown() override {
    Calculator.reset();
    FSuit.reset();
    FItem.reset();
    ShellFixture::TearDown();
  }

  // 15/5 for the local player alone, with its riding byte.
  void Mounted(uint8_t ridingByte) {
    FConnect->RevMsg(15, Bytes{}.U8(5).U32(1).U32(kOwnId).U8(ridingByte).U32(7).b);
  }

  TFormula formula;
};

TEST_F(RiddenMountWiring, TheRidingByteNamesTheMountsSlotOnlyWhenItHoldsAMount) {
  const struct {
    const char* name;
    uint8_t ridingByte;
    uint16_t slot1, slot3;
    int64_t want;
  } cases[] = {
      {"the byte names the mount's slot", 3, 0, kMount, 3},
      {"the named slot holds no mount", 3, 0, kPlain, 0},
      {"riding byte 1 over an ordinary item", 1, kPlain, kMount, 0},
      {"the named slot is empty", 4, 0, kMount, 0},
      {"a byte past the carried slots", 26, 0, kMount, 0},
      {"a riding byte of 0", 0, 0, kMount, 0},
  };
  const auto ridden = [] { return item_seams::OwnerHooks.Fact(item_seams::TUseFact::RiddenSlot, 0, 0); };
  ASSERT_TRUE(item_seams::OwnerHooks.Fact && PopInfoHooks.RidesMount);
  const TSe_ItemImage& worn = *SM_EquipForm->Worn[3];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Player->BagItems[1].Record = Carried(c.slot1);
    Player->BagItems[3].Record = Carried(c.slot3);
    Mounted(c.ridingByte);
    EXPECT_EQ(ridden(), c.want);
    EXPECT_EQ(Player->EquipEffects[kCharmCode], c.want == 3 ? 20 : 0) << "the charm counts while ridden";
    EXPECT_EQ(PopInfoHooks.RidesMount(kMount, worn), c.want == 3);

    sent.clear();
    ThingManage->MoveItem(3, 1, 5);
    EXPECT_EQ(sent.empty(), c.want == 3) << "the ridden mount stays in its slot";

    FConnect->RevMsg(15, Bytes{}.U8(6).U32(kOwnId).b);
    EXPECT_EQ(ridden(), 0) << "dismounted";
  }
}

// Only the player's own equipment window knows which mount is ridden.
TEST_F(RiddenMountWiring, TheTooltipCountsTheMountOnlyInTheOwnEquipmentWindow) {
  Player->BagItems[3].Record = Carried(kMount);
  Mounted(3);
  TSe_ItemImage loose;
  EXPECT_TRUE(PopInfoHooks.RidesMount(kMount, *SM_EquipForm->Worn[3]));
  EXPECT_FALSE(PopInfoHooks.RidesMount(kPlain, *SM_EquipForm->Worn[3]));
  EXPECT_FALSE(PopInfoHooks.RidesMount(kMount, loose));
}

}  // namespace
