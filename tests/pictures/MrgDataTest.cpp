/*
 * Checks a reader for picture archives, the inflating of packed entries, the list that owns the
 * archives, and the folding of picture names. An archive starts with a two-byte entry count,
 * followed by 32-byte directory entries: name length at 0, name from 1 to 23, data offset at 24
 * and size at 28. The tests build a good archive in memory, patch bytes at those positions, write
 * it to a temporary folder and look entries up with FindEntry. Reports go to the shared Memo1, so
 * a test clears it before counting lines.
 */
#include <gtest/gtest.h>

#include "render/MrgData.h"
#include "runtime/MemoLines.h"
#include "support/PictureFixtures.h"

using namespace pictures_test;

namespace {

std::unique_ptr<TSe_MrgData> OpenBytes(const TempFolder& folder, const std::string& name,
                                       const Bytes& bytes) {
  folder.Write(name, bytes);
  return std::make_unique<TSe_MrgData>((folder.path() / name).string(), name);
}

TEST(MrgData, KindComesFromTheExtensionInAnyCase) {
  // The dot in "dir.v2\\x" belongs to the folder, so that name has no extension; it falls back to
  // kBmp, as does an unknown extension.
  const struct {
    const char* file;
    TSe_MrgData::Kind kind;
  } cases[] = {
      {"a.bzp", TSe_MrgData::kPackedBmp}, {"a.BZP", TSe_MrgData::kPackedBmp},
      {"a.BZp", TSe_MrgData::kPackedBmp}, {"x.bmg", TSe_MrgData::kBmp},
      {"x.JMG", TSe_MrgData::kJpg},       {"x.tMg", TSe_MrgData::kTga},
      {"dir.v2\\x", TSe_MrgData::kBmp},   {"a.zip", TSe_MrgData::kBmp},
  };
  for (const auto& c : cases) EXPECT_EQ(TSe_MrgData::KindOfFileName(c.file), c.kind) << c.file;
}

TEST(MrgData, EmptyArchiveOpensAndHoldsNothing) {
  TempFolder folder;
  auto a = OpenBytes(folder, "e.BMg", MakeArchive({}));
  ASSERT_TRUE(a->IsOpen());
  // A failed lookup must leave the caller's bytes as they were, so the buffer starts with
  // recognisable content.
  Bytes out{1, 2};
  EXPECT_FALSE(a->FindEntry("E124", out));
  EXPECT_EQ(out, (Bytes{1, 2}));
}

TEST(MrgData, LookupAddsTheKindsExtensionAndIgnoresCase) {
  TempFolder folder;
  // This fills the name field completely, leaving no room for a terminator, so the length byte
  // alone has to say where the name ends.
  const std::string name23 = "abcdefghijklmnopqrs.bmp";  // 23 bytes
  ASSERT_EQ(name23.size(), 23u);
  Bytes bytes = MakeArchive({{"E124.bmp", {1}}, {name23, {2}}, {"e124.BMP", {3}}, {"Big.jpg", {4}}});
  // "E124.bmp" takes name bytes 0 to 7, so byte 9 lies behind it and must not affect the lookup.
  bytes[2 + 32 * 0 + 1 + 9] = 0xEE;  // unused name bytes may hold anything
  auto bmp = OpenBytes(folder, "p.bmg", bytes);
  ASSERT_TRUE(bmp->IsOpen());
  EXPECT_EQ(bmp->Names().size(), 4u);
  Bytes out;
  ASSERT_TRUE(bmp->FindEntry("e124", out));
  EXPECT_EQ(out, Bytes{1});  // first duplicate in directory order
  ASSERT_TRUE(bmp->FindEntry("ABCDEFGHIJKLMNOPQRS", out));
  EXPECT_EQ(out, Bytes{2});
  // The lookup asks for "Big.bmp", while the archive holds only "Big.jpg". The same bytes opened
  // as .JMg below give the opposite result.
  EXPECT_FALSE(bmp->FindEntry("Big", out));

  auto jpg = OpenBytes(folder, "p.JMg", bytes);
  EXPECT_FALSE(jpg->FindEntry("E124", out));
  ASSERT_TRUE(jpg->FindEntry("big", out));
  EXPECT_EQ(out, Bytes{4});
}

TEST(MrgData, DirectoryShorterThanItsCountFailsTheArchive) {
  TempFolder folder;
  Bytes bytes = MakeArchive({{"a.bmp", {1}}});
  // Five entries need 2 + 5 * 32 = 162 bytes, far more than a file with one entry and one data
  // byte has.
  PutU16(bytes, 0, 5);
  EXPECT_FALSE(OpenBytes(folder, "d.bmg", bytes)->IsOpen());
  EXPECT_FALSE(OpenBytes(folder, "one.bmg", Bytes{7})->IsOpen());
  EXPECT_FALSE(TSe_MrgData((folder.path() / "none.bmg").string(), "none.bmg").IsOpen());
}

TEST(MrgData, DamagedEntriesFailAloneAndAreReported) {
  TempFolder folder;
  Bytes bytes = MakeArchive({{"out.bmp", {1, 2}}, {"neg.bmp", {3}}, {"long.bmp", {4}}, {"good.bmp", {5}}});
  PutU32(bytes, 2 + 32 * 0 + 28, 1000);        // size runs past the end of the file
  PutU32(bytes, 2 + 32 * 1 + 24, 0x80000000);  // negative offset
  // Bytes 1 to 23 are all the space before the offset field, so a length of 24 would read into it.
  bytes[2 + 32 * 2] = 24;                      // name length over 23
  Memo1.Clear();
  auto a = OpenBytes(folder, "bad.bmg", bytes);
  ASSERT_TRUE(a->IsOpen());
  // One line for each damaged entry, and no summary line yet at three.
  EXPECT_EQ(Memo1.Count(), 3u);
  Bytes out;
  EXPECT_FALSE(a->FindEntry("out", out));
  EXPECT_FALSE(a->FindEntry("neg", out));
  EXPECT_FALSE(a->FindEntry("long", out));
  ASSERT_TRUE(a->FindEntry("good", out));
  EXPECT_EQ(out, Bytes{5});
}

TEST(MrgData, AnArchiveOfDamagedEntriesWritesAHandfulOfMemoLines) {
  TempFolder folder;
  std::vector<ArchiveEntry> entries;
  for (int i = 0; i < 5000; ++i) entries.push_back({"p" + std::to_string(i) + ".bmp", {1}});
  Bytes bytes = MakeArchive(entries);
  for (size_t i = 0; i < entries.size(); ++i) PutU32(bytes, 2 + 32 * i + 28, 1u << 30);
  Memo1.Clear();
  auto a = OpenBytes(folder, "bad.bmg", bytes);
  ASSERT_TRUE(a->IsOpen());
  // Three entries are reported singly and one line sums up the rest: 5000 - 3 = 4997.
  EXPECT_LE(Memo1.Count(), 4u);
  EXPECT_TRUE(Memo1.Contains("bad.bmg: 4997 more like these not shown"));
}

TEST(MrgData, PackedEntriesInflateToTheEndOfTheirStream) {
  TempFolder folder;
  const Bytes bmp = SolidBmp24(4, 4, {1, 2, 3});
  Bytes longer = bmp;
  longer.resize(bmp.size() + 100, 7);  // the picture says it is shorter than the data
  Bytes broken = Deflate(bmp);
  broken[broken.size() / 2] ^= 0x55;
  Bytes cut = Deflate(bmp);
  // A zlib stream ends with a four-byte checksum, so losing six bytes also removes compressed data
  // and the stream never reaches its end.
  cut.resize(cut.size() - 6);
  Memo1.Clear();
  auto a = OpenBytes(folder, "p.BZP",
                     MakeArchive({{"ok.bmp", Deflate(bmp)},
                                  {"long.bmp", Deflate(longer)},
                                  {"broken.bmp", broken},
                                  {"cut.bmp", cut},
                                  {"raw.bmp", bmp}}));
  Bytes out;
  ASSERT_TRUE(a->FindEntry("ok", out));
  EXPECT_EQ(out, bmp);
  ASSERT_TRUE(a->FindEntry("long", out));
  EXPECT_EQ(out, longer);
  // "raw" fails because a zlib stream has 8 in the low half of its first byte, while the 'B' of a
  // bitmap (0x42) has 2 there.
  for (const char* bad : {"broken", "cut", "raw"}) {
    Bytes untouched{9};
    EXPECT_FALSE(a->FindEntry(bad, untouched)) << bad;
    EXPECT_EQ(untouched, Bytes{9}) << bad;
  }
  EXPECT_EQ(Memo1.Count(), 3u);
}

TEST(MrgData, InflateStopsAtTheLimit) {
  Bytes data(200000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 / 5);
  const Bytes packed = Deflate(data);
  Bytes cut = packed;
  cut.resize(cut.size() - 6);
  // A limit equal to the size still counts as whole; one byte less fails InflateZlibStream but
  // lets InflateZlibPrefix keep 199999 bytes. A cut stream that ends before the limit fails both.
  struct Case {
    size_t limit;
    const Bytes& stream;
    bool whole;     // InflateZlibStream
    size_t prefix;  // bytes InflateZlibPrefix keeps; 0: it fails
  } cases[] = {
      {200000, packed, true, 200000}, {300000, packed, true, 200000}, {199999, packed, false, 199999},
      {65536, packed, false, 65536},  {1, packed, false, 1},          {300000, cut, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    Bytes out{9};
    EXPECT_EQ(InflateZlibStream(c.stream.data(), c.stream.size(), c.limit, out), c.whole);
    // Unlike FindEntry, the inflate functions empty the output on failure, so the 9 put in above
    // must be gone.
    EXPECT_EQ(out, c.whole ? data : Bytes{});
    EXPECT_EQ(InflateZlibPrefix(c.stream.data(), c.stream.size(), c.limit, out), c.prefix > 0);
    EXPECT_EQ(out, Bytes(data.begin(), data.begin() + std::ptrdiff_t(c.prefix)));
  }
}

TEST(MrgData, APackedEntryLongerThanTheCapKeepsItsFirstBytes) {
  TempFolder folder;
  const Bytes bmp = SolidBmp24(4, 4, {1, 2, 3});
  Bytes longer = bmp;
  longer.resize(TSe_MrgData::kMaxInflatedSize + 4096, 7);
  auto a = OpenBytes(folder, "p.BZP", MakeArchive({{"long.bmp", Deflate(longer)}}));
  // Cut to the cap, the source is what FindEntry should return: an entry that is too long succeeds
  // with its beginning.
  longer.resize(TSe_MrgData::kMaxInflatedSize);
  Bytes out;
  ASSERT_TRUE(a->FindEntry("long", out));
  EXPECT_TRUE(out == longer);
}

TEST(MrgDataList, OwnsItsArchivesInOrder) {
  TempFolder folder;
  folder.Write("a.bmg", MakeArchive({{"x.bmp", {1}}}));
  folder.Write("bad.bmg", Bytes{1});
  TMrgDataList list;
  EXPECT_TRUE(list.AddFile((folder.path() / "a.bmg").string(), "a.bmg"));
  EXPECT_FALSE(list.AddFile((folder.path() / "bad.bmg").string(), "bad.bmg"));
  // The kind comes from the second argument, not from the path, so the same file opens here as a
  // packed archive. The bad file above took no slot, hence a count of 2.
  list.Add(std::make_unique<TSe_MrgData>((folder.path() / "a.bmg").string(), "b.BZp"));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetArchive(1)->GetKind(), TSe_MrgData::kPackedBmp);
  EXPECT_EQ(list.GetArchive(2), nullptr);
  EXPECT_EQ(list.GetArchive(-1), nullptr);
  // Later archives move down, so "b.BZp" goes from index 1 to 0.
  list.Delete(0);
  EXPECT_EQ(list.GetArchive(0)->FileName(), "b.BZp");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(PictureNames, FoldLettersButNotBig5TrailBytes) {
  EXPECT_EQ(FoldPictureName("btn_Close"), "BTN_CLOSE");
  // 0xA4 starts a two-byte character. Folding its second byte to 0x41 would turn it into a
  // different character, and two different names would then match.
  EXPECT_EQ(FoldPictureName("\xA4\x61x"), "\xA4\x61X");  // 'a' as a trail byte stays
  EXPECT_NE(FoldPictureName("\xA4\x61"), FoldPictureName("\xA4\x41"));
}

}  // namespace
