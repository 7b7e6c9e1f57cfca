/*
 * Checks the coefficient file and the formulas that read it. The loading tests build stored files
 * from the fixture's block and look at the decoded values, the dialogs and the zeroed state after
 * a failure. The formula tests set the calculator against a second description of each formula,
 * written as tables of attribute and offset. Since nearly every offset in the fixture holds its
 * own number divided by 8, a term that reads the wrong place changes the sum. Rounding and the cut
 * at zero have their own cases with results worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Big5Text.h"
#include "support/ShellFixture.h"
#include "tables/Calculator.h"
#include "tables/FormulaFixture.h"
#include "tables/TableFixtures.h"

using namespace tables_test;
using namespace formula_test;

namespace {

using FormulaFile = TablesTest;

// The probes cover each kind of content: a plain coefficient, an exponent, the last cell of the
// upgrade table (1000 + 10 * 4 + 10 + 0.5) and the last level entry (1000 + 301).
TEST_F(FormulaFile, LoadsTheFirstBlockAgainstTheSecond) {
  PlainBlock plain = DistinctBlock();
  TFormula formula;
  formula.LoadFromBytes(StoredFile(plain) + std::string(kBlock, '\x5A'));  // a third block is ignored
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(formula.C(8), 1.0);
  EXPECT_EQ(formula.C(472), 1.5);
  EXPECT_EQ(formula.C(1834 + 88 * 4 + 80), 1050.5);
  EXPECT_EQ(formula.Long(3086 + 4 * 301), 1301u);
  // The second block is kept as the key. Its byte 1 is 1 * 31 plus the fixture's default seed of
  // 5.
  EXPECT_EQ(FormulaKey[1], static_cast<uint8_t>(31 + 5));
  // Only 7 bytes are left at this offset and a double needs 8, so the answer is 0 and not a
  // partial read.
  EXPECT_EQ(formula.C(kBlock - 7), 0.0);  // a read past the block
}

// A file that ends inside the second block gets the size message; one with no second block at all,
// or with nothing in it, gets the read message.
TEST_F(FormulaFile, BadFilesLeaveEveryCoefficientZero) {
  const std::string good = StoredFile(DistinctBlock());
  const struct {
    const char* what;
    std::string file;
    const char* message;
  } cases[] = {
      {"one byte short", good.substr(0, good.size() - 1), "Formula_TW.dat size 錯誤"},
      {"one block only", good.substr(0, kBlock), "讀Formula_TW.dat檔錯誤"},
      {"empty", "", "讀Formula_TW.dat檔錯誤"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.shown.clear();
    TFormula formula;
    // The good load comes first so that the block holds values. Without it a loader that left the
    // old block in place would still pass the check for zeros.
    formula.LoadFromBytes(good);
    formula.LoadFromBytes(c.file);
    EXPECT_EQ(Shown(), std::vector<std::string>{B5(c.message)});
    EXPECT_EQ(formula.Block, (std::array<uint8_t, kBlock>{}));
  }
}

// The same object first fails and then loads, so a failed attempt must not block a later one. The
// file is written with other letter case than the message shows, and the search has to find it all
// the same.
TEST_F(FormulaFile, MissingFileIsReportedFromTheProgramFolder) {
  testsupport::TempFolder folder;
  TFormula formula;
  formula.LoadDataFile(folder.Path());
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Formula_TW.dat檔不存在")});
  dialogs.shown.clear();
  folder.WriteFile("data/FORMULA_TW.DAT", StoredFile(DistinctBlock()));
  formula.LoadDataFile(folder.Path());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(formula.C(16), 2.0);
}

// With all coefficients 0 only the flat part is left. HP and SP return it as it is, damage,
// defence and action speed add 1 (17 + 1 = 18), and the rates pass 2.5 through unrounded.
TEST(FormulaZero, FormulasGiveTheirFlatParts) {
  const TFormula zero;
  const TCalculator calc({&zero});
  EXPECT_EQ(calc.CalcMaxHP(50, 30, 1, 17), 17);
  EXPECT_EQ(calc.CalcMaxSP(50, 30, 4, 17), 17);
  EXPECT_EQ(calc.CalcPhysicalDamage(50, 9, 9, 1, 1, 3, 17, 0), 18);
  EXPECT_EQ(calc.CalcMagicDamage(50, 9, 9, 3, 2, 3, 17, 0), 18);
  EXPECT_EQ(calc.CalcPhysicalDefence(50, 9, 9, 2, 4, 1, 17, 0), 18);
  EXPECT_EQ(calc.CalcMagicDefence(50, 9, 9, 4, 4, 2, 17, 0), 18);
  EXPECT_EQ(calc.CalcActionSpeed(50, 9, 9, 9, 9, 9, 9, 1, 1, 4, 17), 18);
  EXPECT_EQ(calc.CalcPhysicalDodge(50, 9, 9, 1, 1, 4, 2.5), 2.5);
  EXPECT_EQ(calc.CalcMagicDodge(50, 9, 9, 3, 1, 0, 2.5), 2.5);
  EXPECT_EQ(calc.CalcPhysicalHit(50, 9, 9, 9, 2, 1, 2, 2.5), 2.5);
  EXPECT_EQ(calc.CalcMagicHit(50, 9, 9, 9, 3, 2, 1, 2.5), 2.5);
  EXPECT_EQ(calc.CalcPhysicalCritRate(9, 9, 2, 3, 2.5), 2.5);
  EXPECT_EQ(calc.CalcMagicCritRate(9, 9, 3, 1, 2.5), 2.5);
  // Negative flats end at zero.
  EXPECT_EQ(calc.CalcMaxHP(50, 30, 1, -5), 0);
  // The added 1 comes before the cut: -5 + 1 = -4, which ends at 0.
  EXPECT_EQ(calc.CalcPhysicalDamage(50, 9, 9, 1, 1, 3, -5, 0), 0);
  EXPECT_EQ(calc.CalcPhysicalDodge(50, 9, 9, 1, 1, 4, -2.5), 0.0);
}

// The character of every case: level 4 and attributes that tell the terms apart.
constexpr int L = 4, Int = 1, Str = 2, Spi = 3, Agi = 5, Con = 6, Ene = 7;

// One term: an attribute ('L' level, 'S' strength, 'C' constitution, 'A' agility, 'I' intelligence,
// 'E' energy, 'P' spirit) times the coefficient at an offset (offset / 8 in the block).
struct Term {
  char attr;
  uint32_t at;
};
using Terms = std::vector<Term>;

// Adds up attribute times coefficient. Strength at offset 1624, for example, gives 2 * 203 = 406.
// A letter that is not matched counts as spirit, so a mistyped one in the tables below goes
// through without an error.
double Sum(const Terms& terms) {
  double s = 0;
  for (const Term& t : terms) {
    const int v = t.attr == 'L'   ? L
                  : t.attr == 'S' ? Str
                  : t.attr == 'C' ? Con
                  : t.attr == 'A' ? Agi
                  : t.attr == 'I' ? Int
                  : t.attr == 'E' ? Ene
                                  : Spi;
    // Repeats the fixture's rule for plain offsets. It does not hold for the four exponents at
    // 472, 520, 1312 and 1712, so those may not appear as terms.
    s += v * (t.at / 8.0);
  }
  return s;
}

// The terms of one formula: always, and by job, birthplace and element.
struct Shape {
  const char* name;
  Terms base;
  // Keys are the numbers 1 to 4 used by the calculator. A missing key means that choice adds no
  // term.
  std::map<int, Terms> job, bp, el;
  double Of(int j, int b, int e) const {
    // The lookup tests for the key first, because at() throws on a missing one.
    auto part = [](const std::map<int, Terms>& m, int k) { return m.count(k) ? Sum(m.at(k)) : 0.0; };
    return Sum(base) + part(job, j) + part(bp, b) + part(el, e);
  }
};

// In this and the other physical tables jobs 1, 2 and 4 have terms of their own; in the magic ones
// jobs 3 and 4 do. Job 3 therefore gets only the common, birthplace and element terms here. For
// job 1, birthplace 1 and element 3 the sum is 2 + 406 + 10 + 28 = 446.
const Shape kPhysicalDamage{"physical damage",
                            {{'L', 0}, {'S', 8}},
                            {{1, {{'S', 1624}}}, {2, {{'S', 16}, {'A', 72}}}, {4, {{'S', 24}}}},
                            {{1, {{'S', 40}}}, {3, {{'S', 32}}}, {4, {{'S', 48}}}},
                            {{3, {{'L', 56}}}}};
const Shape kMagicDamage{"magic damage",
                         {{'L', 80}, {'I', 88}},
                         {{3, {{'I', 96}, {'P', 152}}}, {4, {{'I', 104}}}},
                         {{1, {{'I', 112}}}, {2, {{'I', 120}}}, {4, {{'I', 128}}}},
                         {{3, {{'L', 136}}}}};
// Job 2's coefficient at 1632 lies away from the run 160 to 232 that holds the others. Offset 1624
// in physical damage and 1640 in magic defence stand apart in the same way.
const Shape kPhysicalDefence{"physical defence",
                             {{'L', 160}, {'S', 168}, {'C', 176}},
                             {{1, {{'C', 184}}}, {2, {{'C', 1632}}}, {4, {{'C', 192}}}},
                             {{1, {{'C', 200}}}, {2, {{'C', 208}}}, {4, {{'C', 216}, {'S', 224}}}},
                             {{1, {{'L', 232}}}}};
const Shape kMagicDefence{"magic defence",
                          {{'L', 248}, {'I', 256}, {'E', 264}},
                          {{3, {{'E', 1640}}}, {4, {{'E', 272}}}},
                          {{2, {{'E', 288}}}, {3, {{'E', 280}}}, {4, {{'E', 296}, {'I', 304}}}},
                          {{2, {{'L', 312}}}}};
const Shape kPhysicalDodge{
    "physical dodge",
    {{'C', 552}, {'A', 560}, {'L', 664}},
    {{1, {{'C', 576}, {'A', 584}}}, {2, {{'A', 568}}}, {4, {{'C', 592}, {'A', 600}}}},
    {{1, {{'A', 624}}}, {2, {{'C', 632}}}, {3, {{'C', 608}, {'A', 616}}}, {4, {{'C', 640}, {'A', 648}}}},
    {{4, {{'L', 656}}}}};
// Magic dodge takes an element but has no term for it, so the four elements must give equal
// results.
const Shape kMagicDodge{
    "magic dodge",
    {{'E', 672}, {'P', 680}, {'L', 760}},
    {{3, {{'P', 688}}}, {4, {{'E', 696}, {'P', 704}}}},
    {{1, {{'E', 720}, {'P', 728}}}, {2, {{'P', 736}}}, {3, {{'E', 712}}}, {4, {{'E', 744}, {'P', 752}}}},
    {}};
const Shape kPhysicalHit{
    "physical hit",
    {{'S', 768}, {'C', 776}, {'A', 784}, {'L', 920}},
    {{1, {{'C', 808}, {'A', 816}}}, {2, {{'S', 792}, {'A', 800}}}, {4, {{'C', 824}, {'A', 832}}}},
    {{1, {{'S', 848}, {'C', 856}, {'A', 864}}},
     {2, {{'S', 872}, {'A', 880}}},
     {3, {{'C', 840}}},
     {4, {{'S', 888}, {'C', 896}, {'A', 904}}}},
    {{2, {{'L', 912}}}}};
const Shape kMagicHit{"magic hit",
                      {{'I', 928}, {'E', 936}, {'P', 944}, {'L', 1064}},
                      {{3, {{'I', 952}, {'P', 960}}}, {4, {{'E', 968}, {'P', 976}}}},
                      {{1, {{'E', 1000}}},
                       {2, {{'I', 1008}, {'E', 1016}, {'P', 1024}}},
                       {3, {{'I', 984}, {'P', 992}}},
                       {4, {{'I', 1032}, {'E', 1040}, {'P', 1048}}}},
                      {{1, {{'L', 1056}}}}};
// Neither critical rate uses the level or the element. The calculator's functions take no such
// arguments, and the empty element table makes the expected sum ignore it too.
const Shape kPhysicalCrit{
    "physical critical rate",
    {{'S', 1320}, {'A', 1328}},
    {{1, {{'A', 1352}}}, {2, {{'S', 1336}, {'A', 1344}}}, {4, {{'S', 1360}, {'A', 1368}}}},
    {{2, {{'S', 1392}, {'A', 1400}}}, {3, {{'S', 1376}, {'A', 1384}}}, {4, {{'S', 1408}, {'A', 1416}}}},
    {}};
const Shape kMagicCrit{
    "magic critical rate",
    {{'I', 1424}, {'P', 1432}},
    {{3, {{'I', 1440}, {'P', 1448}}}, {4, {{'I', 1456}, {'P', 1464}}}},
    {{1, {{'I', 1488}, {'P', 1496}}}, {3, {{'I', 1472}, {'P', 1480}}}, {4, {{'I', 1504}, {'P', 1512}}}},
    {}};
// The one table without job terms. Birthplace 4 adds nothing either, and the coefficients come
// from two ranges, 1136 to 1192 and 1544 to 1600.
const Shape kActionSpeed{
    "action speed",
    {{'L', 1136}, {'S', 1144}, {'C', 1152}, {'A', 1160}, {'I', 1544}, {'E', 1552}, {'P', 1560}},
    {},
    {{1, {{'S', 1176}, {'C', 1184}, {'E', 1576}}},
     {2, {{'S', 1192}, {'I', 1584}, {'E', 1592}}},
     {3, {{'C', 1168}, {'I', 1568}}}},
    {{4, {{'L', 1600}}}}};

// Half away from zero on the positive sums of these cases, and the damage shape around it.
int64_t HalfUp(double x) {
  // This equals rounding away from zero for positive values only: 2.5 gives 3, but -2.5 would give
  // -2. Negative sums are therefore tested with written-out results in the rounding test.
  return static_cast<int64_t>(std::floor(x + 0.5));
}
// The flat part joins before the first rounding, and the percentage is taken of the rounded value
// with its 1 included. Terms 446, flat 3 and 10 percent give 449 + 1 = 450, then 450 + 45 = 495.
int64_t DamageOf(double terms, int flat, int percent) {
  const int64_t v = HalfUp(terms + flat) + 1;
  return v + HalfUp(percent * v / 100.0);
}

// One case for each combination of job, birthplace and element.
class FormulaCases : public ::testing::TestWithParam<std::tuple<int, int, int>> {
 protected:
  // Runs once for the suite, so the cases share one loaded formula and must only read it.
  static void SetUpTestSuite() { formula_.LoadFromBytes(StoredFile(DistinctBlock())); }
  static TFormula formula_;
};
TFormula FormulaCases::formula_;

TEST_P(FormulaCases, MatchTheirTerms) {
  const auto [job, bp, el] = GetParam();
  const TCalculator calc({&formula_});
  constexpr int flat = 3, percent = 10;
  constexpr double rateFlat = 0.25;

  // Maximum HP: h = 4^1.5 * 6 * 58 + 4 * 57 = 3012; then 60 + 6 * 61, and 6 * 62 (job 1) or
  // 6 * 201 (job 2). Maximum SP: s = 4^2.5 * 7 * 64 + 4 * 63 = 14588; then 66 + 7 * 67, and 7 * 68
  // (job 4).
  const int hp[] = {0, 3813, 4647, 3441, 3441};
  // Entry 0 is a filler, since jobs start at 1. The flat 3 is included: 14588 + 66 + 469 + 3 =
  // 15126, and job 4 adds 476 to reach 15602. For HP, 3012 + 60 + 366 + 3 = 3441, to which job 1
  // adds 372 and job 2 adds 1206.
  const int sp[] = {0, 15126, 15126, 15126, 15602};
  EXPECT_EQ(calc.CalcMaxHP(L, Con, job, flat), hp[job]);
  EXPECT_EQ(calc.CalcMaxSP(L, Ene, job, flat), sp[job]);

  EXPECT_EQ(calc.CalcPhysicalDamage(L, Str, Agi, job, bp, el, flat, percent),
            DamageOf(kPhysicalDamage.Of(job, bp, el), flat, percent));
  EXPECT_EQ(calc.CalcMagicDamage(L, Int, Spi, job, bp, el, flat, percent),
            DamageOf(kMagicDamage.Of(job, bp, el), flat, percent));
  EXPECT_EQ(calc.CalcPhysicalDefence(L, Str, Con, job, bp, el, flat, percent),
            DamageOf(kPhysicalDefence.Of(job, bp, el), flat, percent));
  EXPECT_EQ(calc.CalcMagicDefence(L, Int, Ene, job, bp, el, flat, percent),
            DamageOf(kMagicDefence.Of(job, bp, el), flat, percent));

  // The rates are neither rounded nor raised by 1. The coefficients used are whole numbers and the
  // flat part is a quarter, so the expected sums are exact.
  EXPECT_DOUBLE_EQ(calc.CalcPhysicalDodge(L, Agi, Con, job, bp, el, rateFlat),
                   rateFlat + kPhysicalDodge.Of(job, bp, el));
  EXPECT_DOUBLE_EQ(calc.CalcMagicDodge(L, Spi, Ene, job, bp, el, rateFlat),
                   rateFlat + kMagicDodge.Of(job, bp, el));
  EXPECT_DOUBLE_EQ(calc.CalcPhysicalHit(L, Str, Agi, Con, job, bp, el, rateFlat),
                   rateFlat + kPhysicalHit.Of(job, bp, el));
  EXPECT_DOUBLE_EQ(calc.CalcMagicHit(L, Int, Spi, Ene, job, bp, el, rateFlat),
                   rateFlat + kMagicHit.Of(job, bp, el));
  EXPECT_DOUBLE_EQ(calc.CalcPhysicalCritRate(Str, Agi, job, bp, rateFlat),
                   rateFlat + kPhysicalCrit.Of(job, bp, el));
  EXPECT_DOUBLE_EQ(calc.CalcMagicCritRate(Int, Spi, job, bp, rateFlat),
                   rateFlat + kMagicCrit.Of(job, bp, el));

  // Action speed rounds its terms to even before the flat part and the 1.
  EXPECT_EQ(calc.CalcActionSpeed(L, Con, Agi, Str, Int, Ene, Spi, job, bp, el, flat),
            static_cast<int64_t>(std::nearbyint(kActionSpeed.Of(job, bp, el))) + flat + 1);
}

// Range leaves out its end, so each value runs from 1 to 4 and there are 64 cases.
INSTANTIATE_TEST_SUITE_P(JobBirthplaceElement, FormulaCases,
                         ::testing::Combine(::testing::Range(1, 5), ::testing::Range(1, 5),
                                            ::testing::Range(1, 5)));

// The sums of the cases above are whole numbers, so halves arise only here.
TEST(FormulaRounding, HalvesOfTheSumsRoundAwayAndTheSpeedToEven) {
  // Physical damage of job 3, birthplace 2, element 1: level 4 * 0 + strength * 1 = Str.
  TFormula formula;
  // Two coefficients are set and the rest stay 0, so strength alone decides both results: strength
  // 2 gives 0.5, 6 gives 1.5 and 10 gives 2.5.
  formula_test::PlainBlock b;
  b.Double(8, 0.25);     // strength
  b.Double(1144, 0.25);  // strength in the action speed
  formula.LoadFromBytes(StoredFile(b));
  const TCalculator calc({&formula});
  const struct {
    int str, flat, percent, damage, speed;
  } cases[] = {
      {2, 0, 0, 2, 1},     // 0.5 -> 1 (+1); speed 0.5 -> 0 (+1)
      {6, 0, 0, 3, 3},     // 1.5 -> 2 (+1); speed 1.5 -> 2 (+1)
      {10, 0, 0, 4, 3},    // 2.5 -> 3 (+1); speed 2.5 -> 2 (+1)
      {2, -3, 0, 0, 0},    // -2.5 -> -3, +1 = -2 -> 0; speed 0 - 3 + 1 -> 0
      {2, 0, 50, 3, 1},    // 2 + round(50 * 2 / 100 = 1.0)
      {6, 0, 50, 5, 3},    // 3 + round(1.5) = 3 + 2
      {6, 0, -50, 1, 3},   // 3 + round(-1.5) = 3 - 2
      {6, 0, -500, 0, 3},  // 3 - 15 -> 0
  };
  for (const auto& c : cases) {
    // Packs the inputs into one number to tell the cases apart in a failure message; strength 2
    // with flat -3 shows as 170.
    SCOPED_TRACE(c.str * 100 + c.flat * 10 + c.percent);
    EXPECT_EQ(calc.CalcPhysicalDamage(4, c.str, 0, 3, 2, 1, c.flat, c.percent), c.damage);
    // Strength is the fourth argument here, after constitution and agility. There is no
    // percentage, so cases that differ only in that expect the same speed.
    EXPECT_EQ(calc.CalcActionSpeed(4, 0, 0, c.str, 0, 0, 0, 3, 2, 1, c.flat), c.speed);
  }
}

}  // namespace
