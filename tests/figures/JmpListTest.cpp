/*
 * Checks how a figure set indexes its archive pairs, finds figures by id, loads them into numbered
 * slots and lets them go again. The tests write small .jma and .jxa pairs into the fixture's
 * folder, then open them through a set or directly through TJmpList. Most checks give each figure
 * its own frame width, so the width read back tells which archive and which entry the data came
 * from. The later tests feed in damaged files and expect a refusal plus a single memo line instead
 * of repeated reports.
 */
#include <filesystem>

#include "figures/FigureFixture.h"

namespace figures_test {
namespace {

class JmpListTest : public FigureTest {};

// Builds a figure of one action with one frame. Tests pick a different width for each figure,
// since the width is what they later read back to identify it.
fa::Figure Sized(int32_t id, int32_t w, int32_t h) {
  return OneAction(id, {fa::SolidFrame(w, h, 9)});
}

TEST_F(JmpListTest, MergingReplacesAFiguresDataAndFileAndAddsNewOnes) {
  Write("base", {Sized(1000, 4, 4), Sized(1001, 5, 5)});
  Write("patch", {Sized(1000, 6, 6), Sized(1002, 7, 7)});
  auto set = Set("base", 21);
  ASSERT_TRUE(set->LoadFrameHeader(1000, 0, 0));
  EXPECT_EQ(set->Width, 4);

  set->AddArchive("patch");
  // Two base entries and two patch entries give three, not four, because the patch's 1000 takes
  // over the existing place.
  EXPECT_EQ(set->List().IndexCount(), 3);
  EXPECT_EQ(set->List().InfoOf(1000)->FileName, "jma\\patch.jma");
  EXPECT_EQ(set->List().InfoOf(1001)->FileName, "jma\\base.jma");
  // Width belongs to the last header loaded, so the header must be loaded again before the patched
  // size shows.
  ASSERT_TRUE(set->LoadFrameHeader(1000, 0, 0));
  EXPECT_EQ(set->Width, 6);
  // Switching back to a figure of the first file reopens it.
  ASSERT_TRUE(set->LoadFrameHeader(1001, 0, 0));
  EXPECT_EQ(set->Width, 5);
  EXPECT_EQ(set->List().CurrentFile(), "jma\\base.jma");
  ASSERT_TRUE(set->LoadFrameHeader(1002, 0, 0));
  EXPECT_EQ(set->Width, 7);
}

// Ids near the lowest one are found through a flat table, the far ones through the maps: every id
// finds its own figure and slot whichever way, also after a patch brings ids below the lowest one,
// a patch lists an id twice (the second replaces the first), and slots are let go and taken again.
TEST_F(JmpListTest, NearAndFarIdsFindTheirOwnFiguresAcrossPatchesAndReloads) {
  Write("base", {Sized(5000, 4, 4), Sized(5001, 5, 5), Sized(200000, 6, 6)});
  Write("patch", {Sized(1500, 7, 7), Sized(5001, 8, 8), Sized(1500, 9, 9), Sized(90000, 10, 10),
                  Sized(5003, 11, 11), Sized(5003, 12, 12)});
  auto set = Set("base", 21);
  // Gives -1 for an id that cannot be loaded, which no real width can equal.
  const auto width = [&](int32_t id) { return set->LoadFrameHeader(id, 0, 0) ? set->Width : -1; };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(width(5000), 4);
    EXPECT_EQ(width(5001), 5);
    EXPECT_EQ(width(200000), 6);
    EXPECT_EQ(width(1500), -1);
  }
  // The slot number taken before the patch is kept to show that merging does not move a figure the
  // patch leaves alone.
  const int held = set->List().Acquire(5000);
  set->AddArchive("patch");
  // The three base ids stay, and the patch's six entries add only 1500, 90000 and 5003: 5001
  // replaces a base figure, and 1500 and 5003 are each listed twice.
  EXPECT_EQ(set->List().IndexCount(), 6);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(width(5000), 4);
    EXPECT_EQ(width(5001), 8);
    EXPECT_EQ(width(1500), 9);
    EXPECT_EQ(width(90000), 10);
    EXPECT_EQ(width(5003), 12);
    EXPECT_EQ(width(200000), 6);
    EXPECT_EQ(set->List().Acquire(5000), held);
    for (int32_t id : {1500, 5001, 90000, 200000})
      EXPECT_EQ(set->List().SlotAt(set->List().Acquire(id)).Id, id);
    // Slots count from 1, as 0 is what Acquire returns for an unknown id. Freeing them all makes
    // the second round load everything anew, and 5000, asked for first again, must land in the
    // same slot.
    for (int s = 1; s <= set->List().SlotCount(); ++s) set->List().FreeSlot(s);
  }
  EXPECT_EQ(set->List().InfoOf(4999), nullptr);
  EXPECT_EQ(set->List().Acquire(4999), 0);
}

TEST_F(JmpListTest, WithoutReplaceTheFirstOfTwoEqualIdsIsFound) {
  Write("base", {Sized(1000, 4, 4), Sized(1000, 8, 8)});
  auto set = Set("base", 21);
  // Both entries stay in the index when a base archive repeats an id, unlike a patch, where the
  // later one replaces the earlier.
  EXPECT_EQ(set->List().IndexCount(), 2);
  ASSERT_TRUE(set->LoadFrameHeader(1000, 0, 0));
  EXPECT_EQ(set->Width, 4);
}

TEST_F(JmpListTest, IdsComeFromTheDigitsBeforeTheFirstDot) {
  std::vector<fa::StoredEntry> entries;
  for (const char* name : {"1234.jmp", "77.a.b", "x12.jmp", "1500", "2000x.jmp"}) {
    entries.push_back(fa::Store(Sized(1, 2, 2)));
    // Overwriting the stored name separates it from the figure's own id, which is 1 in every
    // entry, so the ids below can only come from the names.
    entries.back().Name = name;
  }
  fa::WriteArchive(Folder(), "names", entries);
  TJmpList list(Folder());
  ASSERT_TRUE(list.LoadIndex("names", false));
  // Reading stops at the first character that is no digit, so "2000x.jmp" gives 2000 and "x12.jmp"
  // gives 0. "1500" gives 0 as well, because it has no dot.
  const int32_t expected[] = {1234, 77, 0, 0, 2000};
  ASSERT_EQ(list.IndexCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.IndexAt(i).Id, expected[i]) << i;
}

TEST_F(JmpListTest, AMissingHalfOfThePairAddsNothing) {
  Write("pair", {Sized(1000, 4, 4)});
  std::filesystem::remove(Folder() + "jma/pair.jxa");
  // The file was deleted directly on disk, so the cached paths must be dropped before the set
  // looks for it.
  platform::InvalidatePathCache(Folder());
  auto set = Set("pair", 21);
  EXPECT_EQ(set->Kind(), 21);  // the .jma decides the kind
  EXPECT_EQ(set->ActionCount(1000), 0);

  auto none = Set("absent", 21);
  EXPECT_EQ(none->Kind(), 0);
  Write("late", {Sized(1000, 4, 4)});
  none->AddArchive("late");
  EXPECT_EQ(none->ActionCount(1000), 1);
}

TEST_F(JmpListTest, AnUnusedFigureIsDroppedAtTheNextSweepAndReloadsOnUse) {
  Write("base", {Sized(1000, 4, 4)});
  TJmpList list(Folder());
  ASSERT_TRUE(list.LoadIndex("base", false));
  clock.SetTickCount(1000);
  const int slot = list.Acquire(1000);
  ASSERT_EQ(slot, 1);

  struct Step {
    uint32_t tick;
    bool stillCached;
  };
  // Sweeps run at most once a minute; a figure goes after 900 s unused.
  const Step steps[] = {{61000, true}, {900999, true}, {901000, true}, {960998, true}, {960999, false}};
  // At 900999 the figure is 899999 ms old and survives the sweep. At 901000 it is old enough, but
  // the last sweep was 1 ms ago, and at 960998 it was 59999 ms ago, so neither call sweeps. At
  // 960999 the full minute has passed and the figure goes.
  for (const Step& s : steps) {
    clock.SetTickCount(s.tick);
    list.Sweep();
    EXPECT_EQ(list.SlotAt(slot).Id == 1000, s.stillCached) << s.tick;
  }
  EXPECT_TRUE(list.SlotAt(slot).Stream.empty());
  EXPECT_EQ(list.Acquire(1000), slot);  // the freed slot is taken again
  EXPECT_FALSE(list.SlotStream(slot).empty());
  EXPECT_EQ(list.SlotCount(), 1);
}

TEST_F(JmpListTest, SmallIdsLoadNothingAndHugeHeightsReadAsZero) {
  fa::Frame tall = fa::SolidFrame(4, 2, 9);
  tall.StoredHeight = 70000;
  Write("base", {Sized(999, 4, 4), OneAction(1000, {tall})});
  auto set = Set("base", 21);
  EXPECT_FALSE(set->LoadFrameHeader(999, 0, 0));
  // An id below 1000 is refused before a slot is taken, although the archive does hold it.
  EXPECT_EQ(set->List().SlotCount(), 0);
  ASSERT_TRUE(set->LoadFrameHeader(1000, 0, 0));
  // 70000 does not fit in 16 bits; the expected 0 shows it is not simply cut down to 70000 - 65536
  // = 4464.
  EXPECT_EQ(set->Height, 0);
  TSpriteFigure figure;
  EXPECT_FALSE(set->DrawFrame(1000, figure, 1, 255, 0));
  EXPECT_EQ(Drawn().Width(), 0);
}

TEST_F(JmpListTest, FramesAreNumberedAcrossActions) {
  fa::Figure f;
  f.Id = 1000;
  f.Actions = {{fa::SolidFrame(1, 1, 9), fa::SolidFrame(2, 1, 9)},
               {fa::SolidFrame(3, 1, 9)},
               {fa::SolidFrame(4, 1, 9), fa::SolidFrame(5, 1, 9)}};
  Write("base", {f});
  auto set = Set("base", 21);
  EXPECT_EQ(set->ActionCount(1000), 3);
  EXPECT_EQ(set->ActionFrameCount(1000, 2), 2);
  EXPECT_EQ(set->ActionFrameCount(1000, 79), 0);
  // The arguments after the id are the frame, then the action. Frame 1 of action 2 follows two
  // frames of action 0 and one of action 1, so its number is 2 + 1 + 1 = 4, the frame of width 5.
  ASSERT_TRUE(set->LoadFrameHeader(1000, 1, 2));
  EXPECT_EQ(set->Width, 5);
  ASSERT_TRUE(set->LoadFrameHeader(1000, 0, 1));
  EXPECT_EQ(set->Width, 3);
  EXPECT_FALSE(set->LoadFrameHeader(1000, 2, 2));  // past the entry's last frame
}

// Damaged archives: whatever lies outside its file is left out, with one memo line.
TEST_F(JmpListTest, DamagedArchivesAreCheckedAgainstTheirFiles) {
  using Entries = std::vector<fa::StoredEntry>;
  struct Case {
    const char* what;
    // Changes the entries before the pair is built, while the next member edits the finished
    // bytes; null means that stage is left alone.
    void (*entries)(Entries&);
    void (*files)(fa::Bytes& jma, fa::Bytes& jxa);
    int indexed;      // entries of the three left in the index
    bool firstLoads;  // figure 1000 still loads
  };
  const Case cases[] = {
      {"data offset past the end", [](Entries& e) { e[1].StoredOffset = 1u << 30; }, nullptr, 2, true},
      {"packed size past the end", [](Entries& e) { e[1].StoredSize = 1u << 30; }, nullptr, 2, true},
      {"name length above 19", nullptr, [](fa::Bytes& jma, fa::Bytes&) { jma[14 + 28 * 2] = 200; }, 2, true},
      {"entry count beyond the table", nullptr,
       [](fa::Bytes& jma, fa::Bytes&) { fa::PutU32(jma, 10, 0x10000000); }, 0, false},
      {"info file one block short", nullptr,
       [](fa::Bytes&, fa::Bytes& jxa) { jxa.erase(jxa.end() - 80, jxa.end()); }, 2, true},
      {"header cut off", nullptr, [](fa::Bytes& jma, fa::Bytes&) { jma.erase(jma.begin() + 12, jma.end()); },
       0, false},
      {"packed data not zlib", [](Entries& e) { e[0].Packed.assign(e[0].Packed.size(), 0x55); }, nullptr, 3,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Memo1.Clear();
    Entries entries = {fa::Store(Sized(1000, 4, 4)), fa::Store(Sized(1001, 4, 4)),
                       fa::Store(Sized(1002, 4, 4))};
    if (c.entries) c.entries(entries);
    auto [jma, jxa] = fa::BuildPair(entries);
    if (c.files) c.files(jma, jxa);
    fa::WriteFile(std::filesystem::path(Folder()) / "jma" / "bad.jma", jma);
    fa::WriteFile(std::filesystem::path(Folder()) / "jma" / "bad.jxa", jxa);
    platform::InvalidatePathCache(Folder());
    auto set = Set("bad", 21);
    EXPECT_EQ(set->List().IndexCount(), c.indexed);
    EXPECT_EQ(set->LoadFrameHeader(1000, 0, 0), c.firstLoads);
    // The second attempt must fail or succeed like the first without adding another memo line.
    EXPECT_EQ(set->LoadFrameHeader(1000, 0, 0), c.firstLoads);
    EXPECT_EQ(Memo1.Count(), 1u);
  }
}

TEST_F(JmpListTest, FramesWhosePixelsLeaveTheEntryDrawNothing) {
  fa::Frame outside = fa::SolidFrame(4, 4, 9);
  outside.StoredDataOffset = 1u << 20;
  Write("base", {OneAction(1000, {outside})});
  auto set = Set("base", 21);
  TSpriteFigure figure;
  figure.ScreenX = 50;
  figure.ScreenY = 50;
  // DrawFigure takes both counters by name because playback state lives with the caller.
  uint8_t count = 0, frame = 0;
  EXPECT_FALSE(set->DrawFigure(1000, 0, count, frame, figure, 255, 1, 255, 0, 0));
  EXPECT_FALSE(set->DrawFigure(1000, 0, count, frame, figure, 255, 1, 255, 0, 0));
  EXPECT_EQ(Drawn().Width(), 0);
  EXPECT_EQ(Memo1.Count(), 1u);
  // A frame the figure does not have is damage too, reported once per figure.
  Write("more", {OneAction(1001, {fa::SolidFrame(4, 4, 9)})});
  set->AddArchive("more");
  EXPECT_FALSE(set->LoadFrameHeader(1001, 3, 0));
  EXPECT_FALSE(set->LoadFrameHeader(1001, 3, 0));
  EXPECT_EQ(Memo1.Count(), 2u);
}

}  // namespace
}  // namespace figures_test
