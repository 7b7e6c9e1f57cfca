/*
 * Tests the rules for a new role's choices and for its name. One TNewRoleChoices holds the state,
 * and its steps affect each other: a month resets the day, and gender or birthplace rewrites the
 * skin colour. CollectRecord finally packs that state into the record. The name check reads the
 * global NPC and taboo tables, so its fixture must load both first.
 */
#include <gtest/gtest.h>

#include <string>

#include "login/NameFilter.h"
#include "login/NewRoleChoices.h"
#include "runtime/Big5Text.h"
#include "tables/FNameTaboo.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "tables/TableRows2.h"

using namespace tables_test;

namespace {

using Plus = TNewRoleChoices::PlusResult;

TEST(NewRoleChoices, FreshChoicesAndTheAttributeRules) {
  TNewRoleChoices c;
  for (uint16_t s : c.Stats) EXPECT_EQ(s, 2);
  EXPECT_EQ(c.FreePoints, 5);

  EXPECT_FALSE(c.Minus(0));  // never below 2
  EXPECT_EQ(c.FreePoints, 5);
  // Each plus moves one point from the pool, so five of them take row 3 from 2 to 7 and leave
  // none.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.Plus(3), Plus::Raised);
  EXPECT_EQ(c.Stats[3], 7);  // the other five sum to 10: the cap is not reached from the start
  EXPECT_EQ(c.Plus(3), Plus::NoPoints);
  EXPECT_EQ(c.Stats[3], 7);
  EXPECT_TRUE(c.Minus(3));
  EXPECT_EQ(c.FreePoints, 1);

  // One attribute already equal to the sum of the others: plus refuses and changes nothing.
  c.Stats = {10, 2, 2, 2, 2, 2};
  c.FreePoints = 3;
  // Row 0 has 10 and the other five sum to 5 x 2 = 10, so it may not rise. Row 1, with 2 against
  // 18, still may.
  EXPECT_EQ(c.Plus(0), Plus::AboveOthers);
  EXPECT_EQ(c.Stats[0], 10);
  EXPECT_EQ(c.FreePoints, 3);
  EXPECT_EQ(c.Plus(1), Plus::Raised);
  EXPECT_EQ(c.Plus(6), Plus::NoPoints);  // no such row
  EXPECT_FALSE(c.Minus(-1));
}

TEST(NewRoleChoices, MonthsCutTheDayListAndResetTheDay) {
  const struct {
    int index;
    int length;
  } cases[] = {{0, 31}, {1, 29}, {3, 30}, {6, 31}, {7, 31}, {10, 30}, {11, 31}};
  for (const auto& c : cases) {
    TNewRoleChoices r;
    // Day 31 exists in several of these months, yet the day goes back to 1 in every case. February
    // has 29 days, as no year is known here.
    r.Day = 31;
    r.SetMonth(c.index);
    EXPECT_EQ(r.Month, c.index + 1);
    EXPECT_EQ(r.Day, 1);
    EXPECT_EQ(TNewRoleChoices::MonthLength(c.index + 1), c.length);
  }
  TNewRoleChoices r;
  r.SetMonth(12);  // outside the list: nothing changes
  EXPECT_EQ(r.Month, 1);
}

TEST(NewRoleChoices, GenderAndBirthplaceSetTheSkinAndKeepTheFace) {
  TNewRoleChoices c;
  EXPECT_EQ(c.PartColour(1), (std::array<uint8_t, 3>{4, 4, 3}));
  c.StepFace(1);
  c.StepFace(1);
  c.StepHair(0);  // 1 wraps to 3
  c.Dye[6] = 9;   // the skin's first digit
  c.ColourPart = 3;
  // The step overwrites the dyed 9 with the skin of the new gender and returns to colour part 1,
  // but keeps the chosen face and hair.
  EXPECT_TRUE(c.StepGender(1));
  EXPECT_EQ(c.Gender, 2);
  EXPECT_EQ(c.FaceChoice, 3);
  EXPECT_EQ(c.HairChoice, 3);
  EXPECT_EQ(c.ColourPart, 1);
  EXPECT_EQ(c.PartColour(1), (std::array<uint8_t, 3>{4, 4, 4}));
  EXPECT_TRUE(c.StepGender(1));  // 2 wraps to 1
  EXPECT_EQ(c.Gender, 1);

  const struct {
    uint8_t gender, birthplace;
    std::array<uint8_t, 3> skin;
  } table[] = {{1, 1, {4, 4, 3}}, {1, 2, {4, 4, 4}}, {1, 3, {4, 3, 3}},
               {2, 1, {4, 4, 4}}, {2, 2, {5, 5, 5}}, {2, 3, {5, 4, 4}}};
  for (const auto& t : table) {
    TNewRoleChoices r;
    r.Gender = t.gender;
    // Starts one birthplace earlier, with 3 before 1, so that the step lands on the wanted one.
    // Setting the field directly would not run the rule that sets the skin.
    r.Birthplace = t.birthplace == 1 ? 3 : static_cast<uint8_t>(t.birthplace - 1);
    ASSERT_TRUE(r.StepBirthplace(1));
    EXPECT_EQ(r.Birthplace, t.birthplace);
    EXPECT_EQ(r.PartColour(1), t.skin) << int(t.gender) << "/" << int(t.birthplace);
  }
}

TEST(NewRoleChoices, ColourRowsStayWithinDigitsAndResetColoursKeepsOnlySkinRule) {
  TNewRoleChoices c;
  c.ColourPart = 2;  // hair: digits 4..6
  // Digits start at 4, so five steps reach 9 and the last two change nothing. Four steps down in
  // the next row reach 0.
  for (int i = 0; i < 7; ++i) c.StepColour(0, true);
  EXPECT_EQ(c.PartColour(2)[0], 9);
  EXPECT_FALSE(c.StepColour(0, true));
  for (int i = 0; i < 4; ++i) c.StepColour(1, false);
  EXPECT_EQ(c.PartColour(2)[1], 0);
  EXPECT_FALSE(c.StepColour(1, false));
  EXPECT_FALSE(c.StepColour(3, true));
  c.ResetColours();
  for (int part = 2; part <= 4; ++part) EXPECT_EQ(c.PartColour(part), (std::array<uint8_t, 3>{4, 4, 4}));
  EXPECT_EQ(c.PartColour(1), (std::array<uint8_t, 3>{4, 4, 3}));
}

TEST(NewRoleChoices, TheRecordPacksTheDyeDigitsMostSignificantFirst) {
  TNewRoleChoices c;
  for (int i = 0; i < 18; ++i) c.Dye[i] = static_cast<uint8_t>((i + 1) % 10);
  c.Stats = {3, 2, 2, 2, 2, 300};
  c.Look = 0x1234;
  c.Element = 4;
  c.Birthplace = 2;
  c.Zodiac = 12;
  c.SetMonth(1);
  // Look and the stats keep only their low byte: 0x1234 becomes 0x34 and 300 becomes 44. The low
  // dye number loses its leading zero.
  const TNewRoleRecord r = c.CollectRecord(17, 23, "Ab");
  EXPECT_EQ(r.DyeHigh, 123456789);
  EXPECT_EQ(r.DyeLow, 12345678);  // digits 10..18 are 0,1,...,8
  EXPECT_EQ(r.Face, 17);
  EXPECT_EQ(r.Hair, 23);
  EXPECT_EQ(r.Look, 0x34);
  EXPECT_EQ(r.Stats[5], 300 & 0xFF);
  EXPECT_EQ(r.Element, 4);
  EXPECT_EQ(r.Zodiac, 12);
  EXPECT_EQ(r.BirthMonth, 2);
  EXPECT_EQ(r.BirthDay, 1);
  EXPECT_EQ(r.Name, "Ab");
  EXPECT_TRUE(r.Password.empty());
}

// Loads one NPC name and one taboo word from written table files, so a refusal can be traced to a
// known entry.
class NameFilterTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    FNpc = std::make_unique<TFNpc>();
    std::string npc = Record(table_rows::kNpc, 500);
    PutText(npc, 0, B5("張飛"));
    FNpc->LoadFromBytes(WriteFile(table_rows::kNpc, {npc}));
    FNameTaboo = std::make_unique<TFNameTaboo>();
    std::string word(31, '\0');
    PutText(word, 0, "gm");
    FNameTaboo->LoadFromBytes(WriteFile(table_rows::kNameTaboo, {word}));
  }
  void TearDown() override {
    FNpc.reset();
    FNameTaboo.reset();
    TablesTest::TearDown();
  }
};

TEST_F(NameFilterTest, RefusesPunctuationNpcNamesAndTabooWords) {
  const std::string refused = " ~`!@#$%^&*()+=_-|\\{}[]:;\"'<,>.?/";
  // The size check guards the list itself, where a wrong escape would quietly drop a character
  // from the test.
  ASSERT_EQ(refused.size(), 33u);
  for (char b : refused) EXPECT_FALSE(IsNameAllowed(std::string("ab") + b)) << b;
  // An NPC's name is refused only as the whole name, so one more character makes it allowed. A
  // taboo word is refused anywhere inside, as gm is in xGMx.
  const struct {
    std::string name;
    bool allowed;
  } cases[] = {
      {"Hero01", true},     {B5("俠客"), true},
      {"\xA6\\x", true},                      // a backslash as a Big5 trail byte is part of the character
      {"\x80_", false},                       // 0x80 is no lead byte: the underscore is seen
      {"\xA4", true},                         // a lone lead byte at the end
      {B5("張飛"), false},                    // an NPC's name
      {B5("張飛飛"), true}, {"xGMx", false},  // taboo, found ignoring case
  };
  for (const auto& c : cases) EXPECT_EQ(IsNameAllowed(c.name), c.allowed) << c.name;
}

}  // namespace
