/*
 * Checks the exact bytes queued for fight, auto-play, general, skill and life-skill requests. Each
 * case stages part of the connection's State, and RunCases sends it and compares the hex; a null
 * stage means that the defaults are enough. Cases for the same fields under different sub-codes
 * sit side by side, because the width of a field can change with the sub-code. A second test swaps
 * in a changing random source to check the random tail of the fight commands.
 */
#include <set>

#include "CatalogueFixture.h"

namespace {

using V = std::vector<std::string>;

// Gives each candidate field a different value, so the output shows which one a sub-code picks:
// 50/1 sends 03 02, 50/2 sends 05 04, 50/3 sends 10001 as 11 27, and 50/4 widens the byte 7 to 07
// 00. The closing 40 80 comes from the fixture's fixed random source.
void Command(TFConnect& c) {
  auto& f = c.State.Fight;
  f.Actor = {1, 2};
  f.Target = {3, 4};
  f.SecondCommandWord = 0x0203;
  f.ItemWord = 0x0405;
  f.CommandWord = 10001;
  f.CommandByte = 7;
}

TEST_F(Catalogue, FightAndGeneralRequestsComeOutInTheirLayout) {
  RunCases({
      {"11/0", [](TFConnect& c) { c.State.Fight.Result = 1; }, 11, 0, V{"0B 00 01"}},
      {"11/1", [](TFConnect& c) { c.State.Fight.Result = 3; }, 11, 1, V{"0B 01 03"}},
      {"11/2 target index as two bytes",
       [](TFConnect& c) {
         // The id goes out low byte first as 0D 0C 0B 0A. The pick that follows takes two bytes
         // here, while 11/8 and 11/11 end in a one-byte index.
         c.State.Fight.RequestKind = 3;
         c.State.Fight.TargetId = 0x0A0B0C0D;
         c.State.Fight.TargetPick = 6;
       },
       11, 2, V{"0B 02 03 0D 0C 0B 0A 06 00"}},
      {"11/3", [](TFConnect& c) { c.State.Fight.TargetId = 1, c.State.Fight.TargetPick = 0x102; }, 11, 3,
       V{"0B 03 01 00 00 00 02 01"}},
      {"11/8 target index as one byte",
       [](TFConnect& c) { c.State.Fight.RequestKind = 9, c.State.Fight.TargetId = 5; }, 11, 8,
       V{"0B 08 09 05 00 00 00 00"}},
      {"11/11", [](TFConnect& c) { c.State.Fight.RequestKind = 21, c.State.Fight.TargetIndex = 1; }, 11, 11,
       V{"0B 0B 15 00 00 00 00 01"}},
      {"11/9", nullptr, 11, 9, V{"0B 09"}},
      {"11/250", nullptr, 11, 250, V{"0B FA"}},
      {"11/4 has no case", nullptr, 11, 4, V{}},
      {"50/1", Command, 50, 1, V{"32 01 01 02 03 04 03 02 40 80"}},
      {"50/2", Command, 50, 2, V{"32 02 01 02 03 04 05 04 40 80"}},
      {"50/3", Command, 50, 3, V{"32 03 01 02 03 04 11 27 40 80"}},
      {"50/4", Command, 50, 4, V{"32 04 01 02 03 04 07 00 40 80"}},
      {"50/5 has no case", Command, 50, 5, V{}},
      {"65/1",
       [](TFConnect& c) {
         c.State.Fight.AutoPlayOn = true;
         // The settings run from 1 to 19, so a swapped or dropped entry would be visible. On the
         // wire they follow the on flag and a two-byte count, 13 00.
         for (uint8_t i = 0; i < 19; ++i) c.State.Fight.AutoPlaySettings[i] = i + 1;
       },
       65, 1, V{"41 01 01 13 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13"}},
      {"65/5", nullptr, 65, 5, V{"41 05"}},
      {"15/2", [](TFConnect& c) { c.State.Team.RosterPlace = 2; }, 15, 2, V{"0F 02 02"}},
      {"15/4", [](TFConnect& c) { c.State.Team.RidingGeneralId = 3; }, 15, 4, V{"0F 04 03 00 00 00"}},
      {"15/6 name without a count",
       [](TFConnect& c) { c.State.Team.RosterPlace = 2, c.State.Team.NewName = "AB"; }, 15, 6,
       V{"0F 06 02 41 42"}},
      {"15/7", [](TFConnect& c) { c.State.General.UpgradeSlot = 1, c.State.General.UpgradeItem = 9; }, 15, 7,
       V{"0F 07 01 09"}},
      {"15/9 low 16 bits", [](TFConnect& c) { c.State.General.ExtExpAmount = 0x12345; }, 15, 9,
       V{"0F 09 00 45 23"}},
      {"15/10 four bytes", [](TFConnect& c) { c.State.General.ExtExpAmount = 0x12345; }, 15, 10,
       V{"0F 0A 00 45 23 01 00"}},
      {"15/30",
       [](TFConnect& c) {
         auto& g = c.State.General;
         // Only the name carries a count of its own. The offers are appended raw behind
         // StallCount, so whoever stages them has to keep that number in step with the string.
         g.StallName = "ab", g.StallOption = 1, g.StallCount = 2, g.StallOffers = "\x05\x06";
       },
       15, 30, V{"0F 1E 02 61 62 01 02 05 06"}},
      {"15/34 low 16 bits of the general id",
       [](TFConnect& c) {
         auto& g = c.State.General;
         // The id has bits above the low 16 on purpose: only 34 00 may go out, and the 0x12 is
         // dropped.
         g.StallOwnerId = 4, g.StallOrder = 2, g.StallGeneralId = 0x00120034;
       },
       15, 34, V{"0F 22 04 00 00 00 02 34 00"}},
      {"19/1", [](TFConnect& c) { c.State.Team.RequestGeneralId = 6; }, 19, 1, V{"13 01 06 00 00 00"}},
      {"19/2", nullptr, 19, 2, V{"13 02"}},
      {"28/5",
       [](TFConnect& c) {
         c.State.Skill.GeneralSlot = 2, c.State.Skill.Skill = 0x0301, c.State.Skill.Further = 4;
       },
       28, 5, V{"1C 05 02 01 03 04"}},
      {"28/6",
       [](TFConnect& c) {
         // The amount needs two bytes, 300 being 2C 01, whereas the general and the book take one
         // each.
         c.State.Skill.BookGeneral = 1, c.State.Skill.Book = 2, c.State.Skill.BookAmount = 300;
       },
       28, 6, V{"1C 06 01 02 2C 01"}},
      {"28/8",
       [](TFConnect& c) {
         c.State.Skill.BookGeneral = 1, c.State.Skill.Book = 2, c.State.Skill.BookSkill = 3;
       },
       28, 8, V{"1C 08 01 02 03"}},
      {"31/2", [](TFConnect& c) { c.State.General.InnPlace = 1, c.State.General.InnGeneral = 2; }, 31, 2,
       V{"1F 02 01 02"}},
      {"15/33", [](TFConnect& c) { c.State.General.StallOwnerId = 1, c.State.General.StallOrder = 2; }, 15,
       33, V{"0F 21 01 00 00 00 02"}},
      {"31/4",
       [](TFConnect& c) {
         auto& g = c.State.General;
         g.InnPlace = 1, g.InnValue1 = 2, g.InnValue2 = 3;
       },
       31, 4, V{"1F 04 01 02 03"}},
      {"31/5", nullptr, 31, 5, V{"1F 05"}},
      {"42/1",
       [](TFConnect& c) {
         c.State.Skill.RegressSubject = 9;
         // After the one-byte subject, each value takes two bytes, so seven values fill fourteen.
         c.State.Skill.RegressValues = {1, 2, 3, 4, 5, 6, 7};
       },
       42, 1, V{"2A 01 09 01 00 02 00 03 00 04 00 05 00 06 00 07 00"}},
      {"44/1", [](TFConnect& c) { c.State.General.RebirthGeneral = 3; }, 44, 1, V{"2C 01 03"}},
      {"48/11",
       [](TFConnect& c) {
         // Three widths in a row: the kind in one byte, the recipe in two as 02 01, and the amount
         // in four as 0A 00 00 00.
         c.State.Skill.LifeKind = 2, c.State.Skill.Recipe = 0x0102, c.State.Skill.MakeCount = 10;
       },
       48, 11, V{"30 0B 02 02 01 0A 00 00 00"}},
      {"48/21", [](TFConnect& c) { c.State.Skill.GatherTools = "\x01\x02"; }, 48, 21, V{"30 15 01 02"}},
      {"91/2", [](TFConnect& c) { c.State.General.ExpSlotGeneral = 4; }, 91, 2, V{"5B 02 04"}},
  });
}

// The first random byte stays below a bound drawn afresh for every command.
class CountingRandom final : public rtl::RandomSource {
 public:
  // Unsigned addition wraps around, so the sequence can go on without end. It is also the same on
  // each run, which keeps the test repeatable.
  uint32_t NextBits() override { return next_ += 0x3C6EF35Fu; }

 private:
  uint32_t next_ = 0;
};

TEST_F(Catalogue, FightCommandsCarryTwoFreshRandomBytes) {
  CountingRandom random;
  // Replaces the fixture's constant source, under which all commands would end in the same two
  // bytes.
  rtl::InstallRandomSource(&random);
  std::set<std::string> tails;
  for (int i = 0; i < 50; ++i) {
    const auto sent = Send(50, 4);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 10u * 3 - 1) << "ten bytes";
    // Eight bytes of three characters each come before the tail, so position 24 starts the last
    // two bytes.
    tails.insert(sent[0].substr(24));
  }
  // The set keeps distinct tails only. Fifty commands must give more than ten of them, which
  // leaves room for chance repeats but not for a fixed tail.
  EXPECT_GT(tails.size(), 10u);
}

}  // namespace
