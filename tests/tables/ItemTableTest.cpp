/*
 * Builds item records byte by byte, loads them as a table file and checks the questions the game
 * asks about items. Each test writes only the fields its question depends on, then compares items
 * that differ in one of them. Absent ids are asked about as well, since callers rely on a harmless
 * answer. The picture test also needs the global picture cache, which it sets up and clears
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/Se_CachePicDB.h"
#include "support/PictureFixtures.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

using namespace tables_test;

namespace {

// The defaults let a test name just the fields it is about.
struct ItemSpec {
  uint16_t id;
  uint8_t cls, sub, slot = 0, use = 0, stack = 0, flags = 0;
  uint16_t transfer = 0;
  uint32_t useValue = 0, param = 0;
  uint8_t valueFlag = 0;
  uint16_t picture = 0;
};

// Writes the fields at their byte offsets in the record. They are packed without alignment: the
// word at 120 ends where the stack byte at 122 begins.
std::string ItemRecord(const ItemSpec& s) {
  std::string r = Record(table_rows::kItem, s.id);
  PutU8(r, 21, s.cls);
  PutU8(r, 22, s.sub);
  PutU16(r, 25, s.picture);
  PutU8(r, 53, s.slot);
  PutU8(r, 54, s.use);
  PutU8(r, 95, s.valueFlag);
  PutU8(r, 109, s.flags);
  PutU16(r, 120, s.transfer);
  PutU8(r, 122, s.stack);
  PutU32(r, 127, s.useValue);
  PutU32(r, 162, s.param);
  return r;
}

class ItemTable : public TablesTest {
 protected:
  // The ASSERT leaves only this function, so a test goes on after a failed load.
  void Load(const std::vector<ItemSpec>& specs) {
    std::vector<std::string> records;
    for (const ItemSpec& s : specs) records.push_back(ItemRecord(s));
    items.LoadFromBytes(WriteFile(table_rows::kItem, records));
    ASSERT_EQ(items.Count, specs.size());
  }
  TFItem items;
};

// Items 3 and 4 differ in slot: 13 counts as equipment and gives 1, while 14 keeps its stack of
// 20. A stored stack of 0 is returned as 0, unlike the 1 for an absent item.
TEST_F(ItemTable, MaxStackIsOneForAbsentItemsEquipmentAndClass67) {
  Load({{.id = 1, .cls = 5, .sub = 0, .stack = 50},
        {.id = 2, .cls = 67, .sub = 0, .stack = 50},
        {.id = 3, .cls = 2, .sub = 1, .slot = 13, .stack = 50},
        {.id = 4, .cls = 2, .sub = 1, .slot = 14, .stack = 20},
        {.id = 5, .cls = 5, .sub = 0, .stack = 0}});
  const struct {
    uint16_t id;
    int stack;
  } cases[] = {{1, 50}, {2, 1}, {3, 1}, {4, 20}, {5, 0}, {999, 1}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(items.MaxStack(c.id), c.stack) << c.id;
}

// Weapon ids are 100 plus the sub-class, so id 104 has sub-class 4. Item 204 shares that sub-class
// in another class and must be refused.
TEST_F(ItemTable, WeaponTestsFollowClassOneAndTheSubClassEachKindNeeds) {
  std::vector<ItemSpec> specs;
  for (uint8_t sub = 0; sub <= 10; ++sub)
    specs.push_back({.id = static_cast<uint16_t>(100 + sub), .cls = 1, .sub = sub});
  specs.push_back({.id = 204, .cls = 2, .sub = 4});
  Load(specs);
  // Sub-class each weapon kind needs; 0 where no weapon serves.
  const int kindNeeds[] = {0, 4, 4, 4, 4, 0, 0, 2, 0, 3, 3, 6, 0};
  for (int kind = 0; kind <= 12; ++kind) {
    for (uint8_t sub = 0; sub <= 10; ++sub) {
      // The test against 0 is needed because sub-class 0 exists: without it, item 100 would be
      // expected to serve the kinds that no weapon serves.
      EXPECT_EQ(items.IsSkillWeapon(100 + sub, kind), kindNeeds[kind] != 0 && sub == kindNeeds[kind])
          << "kind " << kind << " sub " << int(sub);
    }
  }
  EXPECT_FALSE(items.IsSkillWeapon(204, 1));  // bamboo slips only as a weapon
  const int jobNeeds[] = {0, 2, 6, 4, 3, 0};
  for (int job = 0; job <= 5; ++job) {
    for (uint8_t sub = 0; sub <= 10; ++sub)
      EXPECT_EQ(items.IsJobWeapon(100 + sub, job), jobNeeds[job] != 0 && sub == jobNeeds[job]) << job;
  }
  for (uint8_t sub = 0; sub <= 10; ++sub) {
    const bool breakable = sub == 2 || sub == 3 || sub == 4 || sub == 6;
    EXPECT_EQ(items.IsBreakableWeapon(100 + sub), breakable) << int(sub);
  }
  // Sub-classes 7, 8 and 9 pair with effects 129, 130 and 131, one each.
  EXPECT_TRUE(items.MatchesWeaponEffect(107, 129));
  EXPECT_TRUE(items.MatchesWeaponEffect(108, 130));
  EXPECT_TRUE(items.MatchesWeaponEffect(109, 131));
  EXPECT_FALSE(items.MatchesWeaponEffect(107, 130));
  EXPECT_FALSE(items.MatchesWeaponEffect(0, 129));
}

TEST_F(ItemTable, PacksCharmsValueAndSummonItems) {
  Load({{.id = 1, .cls = 38, .sub = 20, .use = 19, .param = 0x10002},
        {.id = 2, .cls = 38, .sub = 20, .use = 7, .param = 0x10002},
        {.id = 3, .cls = 2, .sub = 1, .flags = 0x02, .transfer = 1},
        {.id = 4, .cls = 2, .sub = 1, .flags = 0x22, .transfer = 1},
        {.id = 5, .cls = 38, .sub = 19, .flags = 0x02, .transfer = 2},
        {.id = 6, .cls = 78, .sub = 2, .valueFlag = 0},
        {.id = 7, .cls = 78, .sub = 2, .valueFlag = 1},
        {.id = 8, .cls = 38, .sub = 25, .use = 31, .useValue = 0x30309},
        {.id = 9, .cls = 38, .sub = 25, .use = 30, .useValue = 0x309},
        {.id = 10, .cls = 38, .sub = 25, .use = 31, .useValue = 0x309}});
  EXPECT_EQ(items.PackParam(1), 0x10002u);
  // Same record as item 1 except for the use byte, 7 in place of 19, so the parameter is not
  // handed out.
  EXPECT_EQ(items.PackParam(2), 0u);
  EXPECT_EQ(items.PackParam(0), 0u);
  EXPECT_TRUE(items.CanUseTransferCharm(3));
  EXPECT_FALSE(items.CanUseTransferCharm(4));  // 0x20: no auction, no escort
  EXPECT_FALSE(items.CanUseTransferCharm(5));  // the charm word is not 1
  EXPECT_TRUE(items.IsValueItem(6));
  EXPECT_EQ(items.ValueItemKind(6), 2);
  // Only the flag byte differs from item 6, and it must be 0 for a value item.
  EXPECT_FALSE(items.IsValueItem(7));
  EXPECT_EQ(items.ValueItemKind(7), 0);
  EXPECT_TRUE(items.HasRestrictFlags(4, 0x22));
  // Item 3 has 0x02 but not 0x20, and all the bits asked for must be set.
  EXPECT_FALSE(items.HasRestrictFlags(3, 0x22));
  // An absent item answers false even when no bit is asked for.
  EXPECT_FALSE(items.HasRestrictFlags(99, 0));

  EXPECT_TRUE(items.IsSummonItem(8));
  EXPECT_EQ(items.LastSummonRecord(), 8u);
  EXPECT_FALSE(items.IsSummonItem(9));
  // The record is remembered even when the answer is no, so it tells which item was asked about
  // last, not which one matched. Ids and record numbers are equal in this table.
  EXPECT_EQ(items.LastSummonRecord(), 9u);
  EXPECT_EQ(items.SummonItemNpc(10), 0x309);
  EXPECT_EQ(items.SummonItemNpc(9), 0);
  // The 77 shows that the list is emptied before it is filled.
  std::vector<uint32_t> list = {77};
  // Item 8 holds 0x30309, whose low 16 bits are 0x0309, so it is listed beside item 10. Item 9 has
  // that value too but the wrong use byte.
  EXPECT_TRUE(items.ListSummonItems(0x309, &list));  // the use value is cut to 16 bits
  EXPECT_EQ(list, (std::vector<uint32_t>{8, 10}));
  // Without a list the answer is false, although two items match.
  EXPECT_FALSE(items.ListSummonItems(0x309, nullptr));
  EXPECT_FALSE(items.HasSummonItem(0x30A));
}

// Record one means the first in the file, whatever its id, here 40. The value has its top bit set,
// so it reads as the negative number -19088744. Asking for an absent item gives a whole record of
// 421 zero bytes.
TEST_F(ItemTable, CheckValueComesFromRecordOneWhichThenShowsZero) {
  std::string first = ItemRecord({.id = 40, .cls = 1, .sub = 2});
  PutU32(first, 98, 0xFEDCBA98);
  items.LoadFromBytes(WriteFile(table_rows::kItem, {first, ItemRecord({.id = 41, .cls = 1, .sub = 2})}));
  EXPECT_EQ(items.CheckValue, static_cast<int32_t>(0xFEDCBA98));
  EXPECT_EQ(items.GetRecord(40).substr(98, 4), std::string(4, '\0'));
  EXPECT_EQ(items.GetRecord(999), std::string(421, '\0'));
}

// Item 2 names a picture with no file and item 3 does not exist; both get picture 1000.
TEST_F(ItemTable, PicturesFallBackToPicture1000) {
  pictures_test::TempFolder folder;
  folder.Write("menu/skins/default/1000.bmp", pictures_test::SolidBmp24(2, 2, {1, 2, 3}));
  folder.Write("menu/skins/default/555.bmp", pictures_test::SolidBmp24(3, 2, {1, 2, 3}));
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(64, 48, folder.root());
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  Load({{.id = 1, .cls = 5, .sub = 0, .picture = 555}, {.id = 2, .cls = 5, .sub = 0, .picture = 9}});
  const int fallback = Se_CachePicDB->FindPicture("1000");
  // A negative index here would let the comparisons below hold with no picture found.
  ASSERT_GE(fallback, 0);
  EXPECT_EQ(items.GetPicture(1), Se_CachePicDB->FindPicture("555"));
  EXPECT_NE(items.GetPicture(1), fallback);
  EXPECT_EQ(items.GetPicture(2), fallback);
  EXPECT_EQ(items.GetPicture(3), fallback);
  Se_CachePicDB.reset();
}

// 0x21 has bits 5 and 0 set. With false the highest bit comes first; with true character i is bit
// i, so the flag in 0x10 is found at index 4.
TEST(ItemBits, ByteToBitsInBothOrders) {
  EXPECT_EQ(TFItem::ByteToBits(0x21, false), "00100001");
  EXPECT_EQ(TFItem::ByteToBits(0x21, true), "10000100");
  EXPECT_EQ(TFItem::ByteToBits(0x10, true)[4], '1');  // the sale window's bit 4
}

}  // namespace
