// A figure takes the look of an NPC-table record: colours, weapon figure, and one warning for an
// NPC number the installed tables lack.
#include "CharacterFixtures.h"
#include "characters/NpcLook.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/FNpc.h"
#include "tables/FWeapBody.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

namespace {

using characters_test::CharacterTest;
using namespace tables_test;

class NpcLookTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    std::string r = Record(table_rows::kNpc, 700);
    PutText(r, 0, "Guard");
    // The first look test expects BodyId 12 from this 1012.
    PutU16(r, 18, 1012);
    // Groups 1..5: 123456789, 444444444, -987000001 (the sign is dropped), 0, 555666777.
    PutU32(r, 22, 123456789);
    PutU32(r, 26, 444444444);
    PutU32(r, 30, static_cast<uint32_t>(-987000001));
    PutU32(r, 34, 0);
    PutU32(r, 38, 555666777);
    PutU8(r, 43, 2);  // weapon kind
    PutU8(r, 44, 7);  // weapon look
    FNpc = std::make_unique<TFNpc>();
    FNpc->LoadFromBytes(WriteFile(table_rows::kNpc, {r}));
    std::vector<std::string> rows;
    for (uint16_t kind = 1; kind <= 2; ++kind) {
      // Each row holds 101 two-byte numbers, 202 bytes in all. A cell is kind × 1000 + index, so a
      // lookup in the wrong row or column shows in the result: weapon kind 2 with look 7 must give
      // 2007.
      std::string w(202, '\0');
      for (uint16_t index = 0; index <= 100; ++index)
        PutU16(w, index * 2, static_cast<uint16_t>(kind * 1000 + index));
      rows.push_back(w);
    }
    FWeapBody = std::make_unique<TFWeapBody>();
    FWeapBody->LoadFromBytes(WriteFile(table_rows::kWeapBody, rows, std::string(202, '\0')));
    character_seams::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      warnings.push_back(text);
      warningMs = ms;
    };
    // Both flags are globals that outlive a test. A warning already marked as shown, or a
    // LatestDataFlag of 1, would keep the warning tests silent.
    NpcLookWarningShown = false;
    LatestDataFlag = 0;
  }
  void TearDown() override {
    LatestDataFlag = 1;
    NpcLookWarningShown = false;
    FNpc.reset();
    FWeapBody.reset();
    CharacterTest::TearDown();
  }
  std::vector<std::string> warnings;
  uint32_t warningMs = 0;
};

TEST_F(NpcLookTest, TakesColoursAndWeaponFigureOfTheRecord) {
  THuman figure(-1);
  figure.LoadNpcLook(700);
  EXPECT_EQ(figure.BodyId, 12);
  EXPECT_EQ(figure.WeaponBodyId, 2007);
  const uint8_t expected[45] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 4, 4, 4, 4, 4, 4, 4, 4, 9, 8, 7, 0, 0,
                                0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 6, 6, 6, 0, 0, 0};
  // Only 42 digits are compared: four groups of nine and the first six of the fifth. Of 555666777
  // that checks 5, 5, 5, 6, 6, 6; the three sevens are left out, and the zeros at the array's end
  // are not read.
  for (size_t i = 0; i < 42; ++i) EXPECT_EQ(figure.DyeDigits[i], expected[i]) << "digit " << i;
  EXPECT_TRUE(warnings.empty());
}

TEST_F(NpcLookTest, UnknownNumberKeepsTheLookAndWarnsOncePerRun) {
  THuman figure(-1);
  figure.LoadNpcLook(700);
  // Neither 701 nor 702 has a row in the table. They must leave what 700 set, and the second must
  // add no warning.
  figure.LoadNpcLook(701);
  figure.LoadNpcLook(702);
  EXPECT_EQ(figure.NpcNo, 700);
  EXPECT_EQ(figure.WeaponBodyId, 2007);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], B5("未安裝最新資料片\r畫面顯示及音樂撥放會異常!"));
  EXPECT_EQ(warningMs, 5000u);
  // With the latest data installed an unknown number is silent.
  NpcLookWarningShown = false;
  // The shown flag was cleared just before, so the silence for 703 comes from this flag and not
  // from the once-per-run rule.
  LatestDataFlag = 1;
  figure.LoadNpcLook(703);
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
