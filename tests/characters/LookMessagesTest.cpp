/*
 * Checks how worn items, costumes and incoming messages change a figure's look: dye digits, layer
 * flags, weapon glow and equipped ids. The fixture writes a small item table and loads it into
 * FItem, which the figures consult for slot kinds and colours. A test either writes ids straight
 * into slots and calls a recalculation, or builds message bytes and hands them to the handler.
 * Hooks collect message boxes and costume flags sent out, so that a refused message can be told
 * from an accepted one.
 */
#include <gtest/gtest.h>

#include <string>

#include "CharacterFixtures.h"
#include "characters/WorldPlayerSeams.h"
#include "render/FigureServices.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

namespace {

using characters_test::CharacterTest;
using tables_test::PutU16;
using tables_test::PutU32;
using tables_test::PutU8;
namespace cs = character_seams;

// An item record: slot kind, colour codes of body set 1 by group, layer hiding, glow.
struct ItemSpec {
  uint16_t id;
  uint8_t slot;
  std::array<uint32_t, 6> colours{};  // 1..5
  uint8_t hiding = 0;
  uint32_t glowKind = 0;
  uint16_t glowColour = 0;
};

std::string Record(const ItemSpec& s) {
  std::string r = tables_test::Record(table_rows::kItem, s.id);
  PutU8(r, 53, s.slot);
  // The five colours stand 8 bytes apart: group 1 goes to byte 55, group 3 to 55 + 8 x 2 = 71.
  // Entry 0 of colours is not written, so that groups can be counted from 1.
  for (int g = 1; g <= 5; ++g) PutU32(r, 55 + 8 * size_t(g - 1), s.colours[size_t(g)]);
  PutU8(r, 125, s.hiding);
  PutU32(r, 115, s.glowKind);
  PutU16(r, 137, s.glowColour);
  return r;
}

// Messages are handed over from the sub-code on, as the dispatcher does.
std::string Msg(uint8_t sub, std::initializer_list<int> bytes) {
  std::string m(1, char(sub));
  for (int b : bytes) m += char(uint8_t(b));
  return m;
}
void AddI32(std::string& m, int32_t v) {
  // Low byte first: 40 becomes 28 00 00 00. The value is made unsigned before the shift so that
  // negative numbers split into the same bytes.
  for (int i = 0; i < 4; ++i) m += char(uint8_t(uint32_t(v) >> (8 * i)));
}
void AddU16(std::string& m, uint16_t v) {
  m += char(uint8_t(v));
  m += char(uint8_t(v >> 8));
}
// A 40-byte wire item with its id and count.
void AddWire(std::string& m, uint16_t id) {
  std::string w(40, '\0');
  w[0] = char(uint8_t(id));
  w[1] = char(uint8_t(id >> 8));
  w[2] = 1;
  m += w;
}

class LookTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    std::vector<std::string> records;
    for (const ItemSpec& s : items) records.push_back(Record(s));
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, records));
    Player->Id = 1;
    // The table's colours belong to body set 1, so the player needs that set for them to apply.
    Player->BodySet = 1;
    cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t) { boxes.push_back(text); };
    cs::PlayerHooks.SendCostumeFlags = [this](uint8_t flags) { sent.push_back(flags); };
  }
  void TearDown() override {
    FItem.reset();
    cs::WorldPlayerHooks = {};
    figure_services::ReadWorld = nullptr;
    CharacterTest::TearDown();
  }
  void Fill(TThing& slot, uint16_t id) {
    // Clearing first keeps bytes of an earlier item out of the slot; byte 2 then gets 1, as in a
    // wire item.
    slot.Clear();
    slot.Record[0] = uint8_t(id);
    slot.Record[1] = uint8_t(id >> 8);
    slot.Record[2] = 1;
  }
  static std::string Digits(const THuman& f) {
    std::string out;
    // The 45 digits are five colour groups of nine. Each is expected to be 0 to 9, or the
    // character would not be a digit.
    for (int i = 0; i < 45; ++i) out += char('0' + f.DyeDigits[i]);
    return out;
  }

  // 100 head, 101 body (slot 3), 102 weapon; 201..203 costumes of kinds 14, 15, 16.
  std::vector<ItemSpec> items{
      {100, 1, {0, 123456789, 0, 0, 0, 0}, 0x01},
      {101, 3, {0, 0, 111222333, 444555666, 0, 0}, 0x02},
      {102, 6, {}},
      {103, 6, {}, 0, 2, 9},
      {201, 14, {0, 987000000, 0, 0, 0, 0}, 0x10},
      {202, 15, {0, 0, 777888999, 0, 0, 0}},
      {203, 16, {}},
      {204, 14, {}},
  };
  std::vector<std::string> boxes;
  std::vector<uint8_t> sent;
};

TEST_F(LookTest, WornItemsColourTheirPartsAndSetZeroKeepsItsDigits) {
  THuman& f = *Player;
  // Table ids are below 256, so the low byte alone gives the whole id. Item 100 supplies 123 from
  // 123456789; item 101 supplies 333 from the end of 111222333 and 444555 from the start of
  // 444555666. Digits that no item sets read 4.
  f.Equip[1].Record[0] = 100;
  f.Equip[3].Record[0] = 101;
  f.RecalcDyeDigits(true);
  // Head: group 1 high; body (slot kind 3): group 2 low, group 3 high and middle.
  EXPECT_EQ(Digits(f),
            "123444444"
            "444444333"
            "444555444"
            "444444444"
            "444444444");
  f.BodySet = 0;
  // With the head gone, a recalculation under a coloured body set would put 444 here. Digits still
  // reading 123 show that set 0 leaves them untouched.
  f.Equip[1].Clear();
  f.RecalcDyeDigits(true);
  EXPECT_EQ(Digits(f).substr(0, 3), "123");
}

TEST_F(LookTest, CostumeModeColoursFromCostumesAndBorrowsOnlyUnmarkedGaps) {
  THuman& f = *Player;
  f.Equip[1].Record[0] = 100;
  f.Equip[3].Record[0] = 101;
  f.CostumeFlags = 1;
  // The worn head and body no longer count. Costume 202 gives 999 from the end of 777888999, and
  // its group 3 colour of 0 is written out as 000000 rather than taken as unset.
  f.Costumes[2][0] = 202;  // costume kind 15 stands for the body
  f.RecalcDyeDigits(true);
  EXPECT_EQ(Digits(f).substr(0, 27),
            "444444444"
            "444444999"
            "000000444");
  // Gap filling borrows the head for costume slot 1, unless bit 1 marks it shown empty.
  f.CostumeFlags = 1 | 2;
  f.FillCostumeGaps();
  EXPECT_EQ(f.CostumeId(1), 0);
  f.CostumeFlags = 1;
  f.FillCostumeGaps();
  EXPECT_EQ(f.CostumeId(1), 100);
  EXPECT_EQ(f.CostumeBorrowed[1], 1);
  // No recalculation is called here, so filling the gap must itself refresh the digits: they read
  // 444 before the head was borrowed.
  EXPECT_EQ(Digits(f).substr(0, 3), "123");
}

TEST_F(LookTest, LayerFlagsTakeTheHidingBytesOfTheHeadItems) {
  THuman& f = *Player;
  f.Equip[1].Record[0] = 100;
  f.Equip[3].Record[0] = 101;
  f.UpdateLayerFlags();
  // Both worn items count: 0x01 from item 100 and 0x02 from item 101.
  EXPECT_EQ(f.LayerFlags, 0x03);
  f.CostumeFlags = 1;
  f.Costumes[1][0] = 201;
  f.UpdateLayerFlags();
  // Costume 201 brings 0x10 and the worn items' bits drop out. An item's hiding field is one byte,
  // so 0x100 cannot come from it; here it appears with costume mode.
  EXPECT_EQ(f.LayerFlags, 0x110);
}

// Each row gives weapon, grade, tier and element, then the expected kind and colour. Plain item
// 102 glows at grade 7 but not at 6, even with element 3. Element 2 at grade 9 gives kind 1
// instead of 2. Item 103 shows its table glow at grade 6, and an empty slot shows none even at
// grade 9.
TEST_F(LookTest, WeaponGlowFollowsGradeTierElementAndTable) {
  struct {
    uint16_t weapon;
    uint8_t grade, tier, element;
    uint8_t kind, colour;
  } cases[] = {
      {102, 7, 0, 0, 2, 1}, {102, 10, 1, 0, 2, 8}, {102, 8, 3, 0, 2, 10}, {102, 6, 0, 0, 0, 0},
      {102, 9, 0, 2, 1, 7}, {102, 6, 0, 3, 0, 0},  {103, 6, 0, 0, 2, 9},  {0, 9, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // A new figure for each row keeps the glow of the row before from hiding a missing update.
    THuman f(5);
    f.Equip[6].Record[0] = uint8_t(c.weapon);
    f.Equip[6].Record[12] = c.grade;
    f.Equip[6].Record[13] = c.tier;
    f.Equip[6].Record[19] = c.element;
    f.UpdateWeaponGlow();
    EXPECT_EQ(f.WeaponGlowKind, c.kind) << c.weapon << " " << int(c.grade);
    EXPECT_EQ(f.WeaponGlowColour, c.colour) << c.weapon << " " << int(c.grade);
  }
}

TEST_F(LookTest, WornListClearsStopsAtZeroAndSkipsTheLocalPlayer) {
  TPlayers* p = HumManage->ShowPlayer(40);
  ASSERT_NE(p, nullptr);
  p->BodySet = 1;
  p->Equip[6].Record[0] = 102;
  std::string m = Msg(0, {});
  AddI32(m, 40);
  // The 0 ends the list, so item 101 behind it is not put on. Item 100 finds slot 1 through its
  // slot kind in the table.
  for (uint16_t id : {100, 0, 101}) AddU16(m, id);
  HumManage->RevWornList(m);
  EXPECT_EQ(p->Equip[1].ItemId(), 100);
  EXPECT_EQ(p->Equip[3].ItemId(), 0);
  // The weapon worn beforehand is gone though the list does not mention it: the list replaces what
  // was worn.
  EXPECT_EQ(p->Equip[6].ItemId(), 0);
  EXPECT_EQ(Digits(*p).substr(0, 3), "123");
  std::string own = Msg(0, {});
  AddI32(own, 1);
  AddU16(own, 100);
  HumManage->RevWornList(own);
  EXPECT_EQ(Player->Equip[1].ItemId(), 0);
}

TEST_F(LookTest, DyeChangeUnpacksGroupsInRangeAndKeepsTheSavedCopy) {
  struct {
    uint8_t group;
    const char* first9;
  } cases[] = {{1, "123456789"}, {0, "444444444"}, {6, "444444444"}};
  for (const auto& c : cases) {
    // Refilled for each row, since the first one changes the digits. Groups 0 and 6 lie outside 1
    // to 5 and must leave the 4s, while hair and face are still taken.
    std::fill(std::begin(Player->DyeDigits), std::end(Player->DyeDigits), 4);
    std::string m = Msg(53, {});
    AddI32(m, 1);
    m += char(c.group);
    AddI32(m, 123456789);
    m += char(7);
    AddU16(m, 300);
    HumManage->RevDyeChange(m);
    EXPECT_EQ(Digits(*Player).substr(0, 9), c.first9) << int(c.group);
    EXPECT_EQ(Player->HairId, 7);
    EXPECT_EQ(Player->FaceId, 300);
    // After the first row the saved copy starts with 1. It must read 4 in the next, so the copy is
    // made even when the group is refused.
    EXPECT_EQ(Player->SavedDyeDigits[0], Player->DyeDigits[0]);
  }
}

TEST_F(LookTest, SwappingSetsWithAnEmptyListLeavesNothingWorn) {
  Player->Equip[1].Record[0] = 100;
  Player->Equip[6].Record[0] = 102;
  Player->RevSwapEquipSet(Msg(71, {}));
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(Player->Equip[size_t(i)].ItemId(), 0);
  // The worn set moves to the spare one, and the message then fills the emptied slots.
  EXPECT_EQ(Player->Equipment[1].ItemId(), 100);
  EXPECT_EQ(Player->Equipment[6].ItemId(), 102);
  std::string m = Msg(71, {});
  AddWire(m, 101);
  Player->RevSwapEquipSet(m);
  EXPECT_EQ(Player->Equip[3].ItemId(), 101);
  // The second swap moves the set left empty by the first one, so the spare head disappears.
  EXPECT_EQ(Player->Equipment[1].ItemId(), 0);
}

TEST_F(LookTest, TheEmoteWindowRefreshesWhenTheLocalPlayerPutsOnOrSwaps) {
  int refreshed = 0;
  cs::HudHooks.RefreshSpecialAction = [&] { ++refreshed; };
  std::array<uint8_t, 49> helm{};
  helm[0] = 100;
  THuman other(7);
  other.Kind = 2;
  other.SetEquipGraphic(helm, false, 1);
  EXPECT_EQ(refreshed, 0);
  Player->SetEquipGraphic(helm, false, 1);
  EXPECT_EQ(refreshed, 1);
  Player->SetEquipGraphic(helm, false, 2);  // into the spare set only
  EXPECT_EQ(refreshed, 1);
  std::string m = Msg(71, {});
  AddWire(m, 101);
  AddWire(m, 102);
  Player->RevSwapEquipSet(m);
  // One refresh was counted before; two items and the swap add three.
  EXPECT_EQ(refreshed, 4);  // each item put on, then the swap itself
}

TEST_F(LookTest, CostumesSwapIntoTheBagSlotAndTheLastRemovalLeavesCostumeMode) {
  Fill(Player->BagItems[4], 201);
  Player->RevCostumeWear(Msg(1, {4}));
  EXPECT_EQ(Player->CostumeId(1), 201);
  EXPECT_EQ(Player->BagItems[4].ItemId(), 0);
  // A second head costume: the first lands in the slot the new one came from.
  Fill(Player->BagItems[9], 204);
  Player->RevCostumeWear(Msg(1, {9}));
  EXPECT_EQ(Player->CostumeId(1), 204);
  EXPECT_EQ(Player->BagItems[9].ItemId(), 201);
  EXPECT_EQ(boxes.size(), 2u);
  // Out of range slots change nothing.
  Player->RevCostumeWear(Msg(1, {26}));
  Player->RevCostumeWear(Msg(1, {0}));
  Player->RevCostumeTakeOff(Msg(2, {1, 26}));
  for (int slot : {0, 8}) {
    Player->RevCostumeTakeOff(Msg(2, {slot, 3}));
    Player->RevCostumeRemoved(Msg(5, {slot}));
  }
  EXPECT_EQ(Player->CostumeId(1), 204);
  // Costume mode with a second costume left: removing one keeps the mode.
  Player->Costumes[3][0] = 203;
  Player->CostumeFlags = 1;
  Player->RevCostumeRemoved(Msg(5, {1}));
  // Costume 203 in slot 3 still stands, so no flags go out until it is removed too.
  EXPECT_TRUE(sent.empty());
  Player->RevCostumeRemoved(Msg(5, {3}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], 0);
}

TEST_F(LookTest, ShortListsAreDroppedAndOwnCostumeLooksIgnored) {
  std::string list = Msg(4, {1, 2});
  AddWire(list, 201);  // two announced, one sent
  Player->RevCostumeList(list);
  EXPECT_EQ(Player->CostumeId(1), 0);
  // Flags stay 0 as well, so the length is checked before anything is applied.
  EXPECT_EQ(Player->CostumeFlags, 0);
  AddWire(list, 202);
  Player->RevCostumeList(list);
  EXPECT_EQ(Player->CostumeId(1), 201);
  EXPECT_EQ(Player->CostumeId(2), 202);

  TPlayers* p = HumManage->ShowPlayer(40);
  ASSERT_NE(p, nullptr);
  std::string look = Msg(12, {});
  AddI32(look, 40);
  look += char(1);
  look += char(2);
  AddU16(look, 201);
  HumManage->RevOtherCostumeLook(look);  // one id short
  EXPECT_EQ(p->CostumeId(1), 0);
  AddU16(look, 100);  // not a costume: skipped
  HumManage->RevOtherCostumeLook(look);
  EXPECT_EQ(p->CostumeId(1), 201);
  EXPECT_EQ(p->CostumeFlags, 1);
  std::string own = look;
  // The id follows the sub-code in bytes 1 to 4, low byte first, so this turns 40 into 1.
  own[1] = 1, own[2] = own[3] = own[4] = 0;  // the local player's id
  Player->Costumes[1] = {};
  HumManage->RevOtherCostumeLook(own);
  EXPECT_EQ(Player->CostumeId(1), 0);
}

TEST_F(LookTest, TheStatNoticeNamesTheItemAndSkipsUnnamedAndReservedCodes) {
  cs::WorldPlayerHooks.ItemName = [](uint16_t) { return std::string("Helm"); };
  cs::WorldPlayerHooks.AttrName = [](int code) {
    // Code 135 gets a name here, so its absence from the notice comes from being reserved and not
    // from being unnamed.
    return code == 40 || code == 135 ? "A" + std::to_string(code) : std::string();
  };
  Player->StatSnapshot = {};
  Player->EquipEffects = {};
  Player->EquipEffects[40] = 5;
  Player->EquipEffects[41] = 3;   // unnamed
  Player->EquipEffects[135] = 9;  // reserved
  Player->ShowEquipStatChanges(100, 1);
  Player->EquipEffects[40] = -2;
  Player->ShowEquipStatChanges(100, 2);
  // The name hook answers for any id, so the silence for 999 comes from its missing table record.
  Player->ShowEquipStatChanges(999, 1);  // unknown item: nothing
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "[ Helm ] " + B5("已裝備") + "\rA40:+5");
  // -2 is measured from the zero snapshot, not from the 5 shown before, which would give -7.
  EXPECT_EQ(boxes[1], "[ Helm ] " + B5("已卸下") + "\rA40:-2");
}

}  // namespace
