/*
 * Tests the picture cache against small generated bitmaps in temporary folders and archives. A
 * lookup or an explicit load registers a picture under an index with its size, and the pixels are
 * read later, when they are needed. Tests therefore tell sources apart by width after registration
 * and by 5-6-5 colour on the target after drawing. Failures go to the global Memo1, so its line
 * count also shows whether a failed name or picture was tried again.
 */
#include <thread>

#include "pictures/CacheFixture.h"
#include "platform/Paths.h"
#include "support/BmpForms.h"

using namespace pictures_test;

namespace {

using PictureCache = CacheTest;

// The second default folder beats the first (P is 5 wide, not 4), a default folder beats the skin
// (T is 3, not 2) and a folder beats an archive (Q is 6, not 7). Among archives the one registered
// last wins (R is 9, not 8), and inside one archive the first of two names that differ just in
// case wins (S is 10, not 11).
TEST_F(PictureCache, LookupOrderFoldersThenArchivesNewestFirst) {
  // The width tells which source supplied a picture.
  Put(kDefault, "P.bmp", SolidBmp24(4, 1, {9, 9, 9}));
  Put(kDefault2, "P.bmp", SolidBmp24(5, 1, {9, 9, 9}));
  Put(kDefault, "T.bmp", SolidBmp24(3, 1, {9, 9, 9}));
  Put(kSkin, "T.bmp", SolidBmp24(2, 1, {9, 9, 9}));
  Put(kSkin, "Q.bmp", SolidBmp24(6, 1, {9, 9, 9}));
  folder.Write("pic/a1.BMg", MakeArchive({{"Q.bmp", SolidBmp24(7, 1, {9, 9, 9})},
                                          {"R.bmp", SolidBmp24(8, 1, {9, 9, 9})},
                                          {"S.bmp", SolidBmp24(10, 1, {9, 9, 9})},
                                          {"s.BMP", SolidBmp24(11, 1, {9, 9, 9})}}));
  // Entries of a bzp archive are stored deflated, those of a BMg archive as they are.
  folder.Write("pic/a2.bzp", MakeArchive({{"R.bmp", Deflate(SolidBmp24(9, 1, {9, 9, 9}))}}));
  cache->RegisterArchive("pic\\a1.BMg");
  cache->RegisterArchive("pic\\a2.bzp");
  const struct {
    const char* name;
    int width;
  } cases[] = {{"P", 5}, {"T", 3}, {"Q", 6}, {"R", 9}, {"S", 10}};
  for (const auto& c : cases) {
    const int index = cache->FindPicture(c.name);
    ASSERT_GE(index, 0) << c.name;
    EXPECT_EQ(cache->PictureWidth(index), c.width) << c.name;
    EXPECT_EQ(cache->PictureHeight(index), 1) << c.name;
    EXPECT_EQ(cache->GetPictureRect(index), (TRect{0, 0, c.width, 1})) << c.name;
  }
  EXPECT_EQ(Memo1.Count(), 0u);
}

TEST_F(PictureCache, PixelsComeFromTheSameSourceOnFirstDraw) {
  // Registration picks this white copy, so the later pixel read must not switch to the red skin
  // copy, which would give 0xF800.
  Put(kDefault2, "P.bmp", SolidBmp24(2, 2, {255, 255, 255}));
  Put(kSkin, "P.bmp", SolidBmp24(2, 2, {255, 0, 0}));
  folder.Write("a.BZp", MakeArchive({{"Z.bmp", Deflate(SolidBmp24(2, 2, {0, 0, 255}))}}));
  cache->RegisterArchive("a.BZp");
  cache->Draw(cache->FindPicture("P"), 0, 0);
  cache->Draw(cache->FindPicture("Z"), 10, 0);
  EXPECT_EQ(At(1, 1), 0xFFFF);
  EXPECT_EQ(At(11, 1), 0x001F);
}

// Every bitmap form registers and draws the same from a folder, a plain archive and a packed one;
// a packed entry that inflates past its picture's stated size is still the picture.
TEST_F(PictureCache, EveryBitmapFormLoadsFromFoldersAndArchives) {
  const std::vector<Rgb> palette = {{0, 255, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}};
  const std::vector<uint8_t> idx = {0, 1, 2, 3, 3, 3};  // 3 x 2: key, white, red / blue x 3
  std::vector<Rgb> rgb;
  for (uint8_t i : idx) rgb.push_back(palette[i]);
  Bytes longer = MakeBmp24(3, 2, rgb);
  longer.resize(longer.size() + 40, 0x55);
  const struct {
    const char* name;
    Bytes file;
  } forms[] = {
      {"F16", MakeBmp16(3, 2, rgb, Bmp16::kMasks565)},
      {"F555", MakeBmp16(3, 2, rgb, Bmp16::kPlain555)},
      {"Rle8", MakeBmpRle(3, 2, 8, palette, EncodeRle(3, 2, 8, idx))},
      {"Core", MakeCoreBmp(3, 2, 8, palette, idx)},
      {"Long", longer},
  };
  std::vector<ArchiveEntry> plain, packed;
  for (const auto& f : forms) {
    // The prefix gives a form its own name in each source, so a lookup cannot be answered by
    // another source.
    Put(kDefault, std::string("d") + f.name + ".bmp", f.file);
    plain.push_back({std::string("a") + f.name + ".bmp", f.file});
    packed.push_back({std::string("z") + f.name + ".bmp", Deflate(f.file)});
  }
  folder.Write("forms.BMg", MakeArchive(plain));
  folder.Write("forms.BZp", MakeArchive(packed));
  cache->RegisterArchive("forms.BMg");
  cache->RegisterArchive("forms.BZp");
  for (const auto& f : forms)
    for (const char* source : {"d", "a", "z"}) {
      const std::string name = source + std::string(f.name);
      // None of the pictures contains this value, so it reveals the skipped key pixel: the green
      // top left corner must leave 0x1234 standing while the other five pixels are overwritten.
      std::fill(screenPixels.begin(), screenPixels.end(), 0x1234);
      const int index = cache->FindPicture(name);
      ASSERT_GE(index, 0) << name;
      EXPECT_EQ(cache->GetPictureRect(index), (TRect{0, 0, 3, 2})) << name;
      cache->Draw(index, 0, 0);
      const std::vector<uint16_t> got = {At(0, 0), At(1, 0), At(2, 0), At(0, 1), At(1, 1), At(2, 1)};
      EXPECT_EQ(got, (std::vector<uint16_t>{0x1234, 0xFFFF, 0xF800, 0x001F, 0x001F, 0x001F})) << name;
    }
  EXPECT_EQ(Memo1.Count(), 0u);
}

TEST_F(PictureCache, NamesIgnoreCaseInFilesListsAndArchives) {
  Put(kDefault, "Btn_close.BMP", SolidBmp24(3, 3, {1, 1, 1}));
  const int index = cache->FindPicture("btn_Close");
  ASSERT_GE(index, 0);
  EXPECT_EQ(cache->FindPicture("BTN_CLOSE"), index);
  EXPECT_EQ(cache->Count(), 1);
}

TEST_F(PictureCache, MissingNameIsSearchedAndReportedOnce) {
  EXPECT_EQ(cache->FindPicture("nope"), -1);
  EXPECT_EQ(Memo1.Lines(), std::vector<std::string>{"nope" + kNotFound});
  Put(kDefault, "nope.bmp", SolidBmp24(1, 1, {1, 1, 1}));  // appears later: not looked for again
  EXPECT_EQ(cache->FindPicture("nope"), -1);
  // The failed name is remembered without regard to case, so this spelling is not searched for
  // either and adds no second line.
  EXPECT_EQ(cache->FindPicture("NOPE"), -1);
  EXPECT_EQ(Memo1.Count(), 1u);
}

TEST_F(PictureCache, AlphaMapsOnlyForLAndFiveDigits) {
  const struct {
    const char* name;
    bool alpha;
  } names[] = {{"L00012", true},  {"L99999", true},   {"L0001", false},  {"l00012", false},
               {"LABCDE", false}, {"L00012a", false}, {"L0001x", false}, {"X00012", false}};
  for (const auto& n : names) EXPECT_EQ(TSe_CachePicDB::IsAlphaMapName(n.name), n.alpha) << n.name;

  // White pictures over black with a companion whose left pixel is opaque and right one clear.
  const Bytes white = SolidBmp24(2, 1, {255, 255, 255});
  // The red channel carries the opacity: 255 on the left is opaque, and 0 on the right is clear
  // although green and blue are 255 there.
  const Bytes alpha = MakeBmp24(2, 1, {{255, 0, 0}, {0, 255, 255}});
  // The last two names have a companion as well, but they do not qualify for an alpha map, so both
  // of their pixels are drawn.
  for (const char* name : {"L00012", "l00013", "L0001"}) {
    Put(kDefault, std::string(name) + ".bmp", white);
    Put(kDefault, std::string(name) + "a.bmp", alpha);
  }
  cache->DrawPartMasked(cache->FindPicture("L00012"), 0, 0, {0, 0, 2, 1});
  cache->DrawPartMasked(cache->FindPicture("l00013"), 0, 1, {0, 0, 2, 1});
  cache->DrawPartMasked(cache->FindPicture("L0001"), 0, 2, {0, 0, 2, 1});
  EXPECT_EQ(At(0, 0), 0xFFFF);
  EXPECT_EQ(At(1, 0), 0x0000);  // clear alpha: the destination stays
  for (int y : {1, 2}) EXPECT_EQ(At(1, y), 0xFFFF) << y;
}

TEST_F(PictureCache, AlphaMapFromArchivesAndOnlyOfTheSameSize) {
  folder.Write("a.BMg", MakeArchive({{"L00001.bmp", SolidBmp24(2, 1, {255, 255, 255})},
                                     {"L00001a.bmp", MakeBmp24(2, 1, {{255, 0, 0}, {0, 0, 0}})},
                                     {"L00002.bmp", SolidBmp24(2, 1, {255, 255, 255})},
                                     {"L00002a.bmp", SolidBmp24(3, 1, {0, 0, 0})}}));
  cache->RegisterArchive("a.BMg");
  cache->DrawPartMasked(cache->FindPicture("L00001"), 0, 0, {0, 0, 2, 1});
  // The map is 3 wide and the picture 2, so the picture is drawn without it; this mismatch
  // accounts for the single memo line.
  cache->DrawPartMasked(cache->FindPicture("L00002"), 0, 1, {0, 0, 2, 1});
  EXPECT_EQ(At(1, 0), 0x0000);
  EXPECT_EQ(At(1, 1), 0xFFFF);  // a map of another size is not used
  EXPECT_EQ(Memo1.Count(), 1u);
}

TEST_F(PictureCache, UseCountsAndReleaseKeepOtherIndices) {
  Put("pic\\", "FField1.bmp", SolidBmp24(3, 3, {1, 1, 1}));
  Put("pic\\", "After.bmp", SolidBmp24(4, 4, {200, 0, 0}));
  // Loading a registered name again adds no entry but raises its use count, here to 3, since
  // FFIELD1 names the same picture.
  cache->LoadBmpFile("pic\\", "FField1");
  cache->LoadBmpFile("pic\\", "FField1");
  cache->LoadBmpFile("pic\\", "FFIELD1");
  cache->LoadBmpFile("pic\\", "After");
  const int field = cache->FindPicture("FField1");
  const int after = cache->FindPicture("After");
  ASSERT_EQ(field, 0);
  ASSERT_EQ(after, 1);
  cache->ReleasePicture(field);
  cache->ReleasePicture(field);
  EXPECT_EQ(cache->PictureWidth(field), 3);  // use count 3 -> 1
  // The last release empties the slot but leaves it in the table; removing it would shift After
  // from 1 to 0 under anyone holding its index.
  cache->ReleasePicture(field);
  EXPECT_EQ(cache->PictureWidth(field), 0);
  EXPECT_EQ(cache->FindPicture("After"), after);  // unchanged index
  EXPECT_EQ(cache->PictureWidth(after), 4);
  cache->Draw(after, 0, 0);
  EXPECT_EQ(At(0, 0), 0xC800);
  cache->ReleasePicture(field);  // a released slot is no picture
  cache->ReleasePicture(-1);
  cache->ReleasePicture(99);

  // Looked up before, so only an explicit load brings it back, at the end of the table.
  EXPECT_EQ(cache->FindPicture("FField1"), -1);
  folder.Write("f.BMg", MakeArchive({{"FField1.bmp", SolidBmp24(5, 5, {1, 1, 1})}}));
  cache->RegisterArchive("f.BMg");
  // The emptied slot 0 is not reused, so the new 5 x 5 copy lands at 2, behind After.
  cache->LoadFromArchive("FField1", 0, 0x00102030);
  EXPECT_EQ(cache->FindPicture("FField1"), 2);
  EXPECT_EQ(cache->PictureWidth(2), 5);
}

TEST_F(PictureCache, FailedPixelsAreRememberedNotSearchedEveryFrame) {
  Put("pic\\", "Gone.bmp", SolidBmp24(3, 3, {200, 200, 200}));
  Put("pic\\", "Bad.bmp", SolidBmp24(3, 3, {200, 200, 200}));
  cache->LoadBmpFile("pic\\", "Gone");
  cache->LoadBmpFile("pic\\", "Bad");
  std::filesystem::remove(folder.path() / "pic/Gone.bmp");
  // Path lookups are cached, so the removal is not sure to be noticed until that cache is dropped.
  platform::InvalidatePathCache(folder.root());
  Put("pic\\", "Bad.bmp", Bytes{'B', 'M', 0});
  for (int frame = 0; frame < 3; ++frame) {
    cache->Draw(0, 0, 0);
    cache->Draw(1, 0, 0);
    EXPECT_FALSE(cache->IsPictureOpaqueAt(0, 1, 1, 0));
  }
  // Three frames leave one line for each picture, and the size known from registration outlives
  // the failed read.
  EXPECT_EQ(Memo1.Lines(), (std::vector<std::string>{"Gone" + kNotFound, "Bad: not a readable picture"}));
  EXPECT_EQ(cache->PictureWidth(0), 3);
  EXPECT_EQ(At(1, 1), 0);
}

TEST_F(PictureCache, LoadingFailuresGoToTheMemo) {
  cache->LoadBmpFile("pic\\", "none");
  EXPECT_EQ(Memo1.Lines().back(), "pic\\none.bmp" + kNotFound);
  Put("pic\\", "junk.bmp", Bytes{1, 2, 3});
  cache->LoadBmpFile("pic\\", "junk");
  EXPECT_EQ(cache->Count(), 0);
  EXPECT_EQ(cache->RegisterPicture(Bytes{}, "x"), -1);
  cache->LoadFromArchive("nowhere", 0);
  cache->LoadFromArchive("nowhere", 1);
  cache->LoadFromArchive("nowhere", 2);
  const auto lines = Memo1.Lines();
  // One line each for the missing file, the junk file and the empty buffer, then one for each of
  // the three archive kinds.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "nowhere" + kNotFound);
  EXPECT_EQ(lines[5], "nowhere" + kNotFound);
}

// A loose file is registered from its head; one cut short is refused there, a run-length one only
// after reading it whole.
TEST_F(PictureCache, CutShortLooseFilesAreRefusedAtRegistration) {
  Bytes cut = SolidBmp24(4, 4, {1, 2, 3});
  // Four 24-bit pixels take 12 bytes, so four rows need 48. With 47 left, the header and the file
  // length are enough to show the shortfall.
  cut.pop_back();
  const Bytes rle = MakeBmpRle(2, 2, 8, {{1, 1, 1}}, EncodeRle(2, 2, 8, {0, 0, 0, 0}));
  Put("pic\\", "cut.bmp", cut);
  Put("pic\\", "rlecut.bmp", Bytes(rle.begin(), rle.end() - 2));
  Put("pic\\", "rle.bmp", rle);
  cache->LoadBmpFile("pic\\", "cut");
  cache->LoadBmpFile("pic\\", "rlecut");
  EXPECT_EQ(cache->Count(), 0);
  EXPECT_EQ(Memo1.Lines(),
            (std::vector<std::string>{"cut: not a readable picture", "rlecut: not a readable picture"}));
  cache->LoadBmpFile("pic\\", "rle");
  ASSERT_EQ(cache->Count(), 1);
  EXPECT_EQ(cache->PictureWidth(0), 2);
}

TEST_F(PictureCache, ArchivesAreFiledByExtension) {
  // The entries are stored unpacked under every extension. The bitmap lookup below still succeeds
  // because it starts with the newest bitmap archive that registered, c.bMg, whose entries are
  // read as they are.
  const Bytes one = MakeArchive(
      {{"E124.bmp", SolidBmp24(1, 1, {1, 1, 1})}, {"E124.jpg", Bytes{1}}, {"E124.tga", Bytes{1}}});
  for (const char* name : {"a.bzp", "b.BZP", "c.bMg", "d.jmg", "e.TMG", "f.zip", "g"})
    folder.Write(name, one);
  folder.Write("h.BMg", Bytes{9});  // damaged directory
  for (const char* name : {"a.bzp", "b.BZP", "c.bMg", "d.jmg", "e.TMG", "f.zip", "g", "h.BMg", "i.BMg"})
    cache->RegisterArchive(name);
  EXPECT_EQ(cache->BmpArchives.Count(), 3);
  const auto lines = Memo1.Lines();
  ASSERT_EQ(lines.size(), 4u);
  // "之副檔名不是可判別檔案用途的"
  EXPECT_EQ(lines[0],
            "f.zip\xA4\xA7\xB0\xC6\xC0\xC9\xA6\x57\xA4\xA3\xAC\x4F\xA5\x69\xA7\x50\xA7\x4F\xC0\xC9\xAE\xD7"
            "\xA5\xCE\xB3\x7E\xAA\xBA");
  // rfind with position 0 tests for a prefix; the rest of the line is left open.
  EXPECT_EQ(lines[1].rfind("g", 0), 0u);
  EXPECT_EQ(lines[2].rfind("h.BMg", 0), 0u);
  EXPECT_EQ(lines[3], "\xA7\xE4\xA4\xA3\xA8\xEC\xC0\xC9\xAE\xD7:i.BMg");  // "找不到檔案:"
  // The tga kind is filed but never read; the jpg kind answers JPEG lookups only.
  EXPECT_EQ(cache->FindPicture("E124"), 0);
  Memo1.Clear();
  // Kind 2 selects the jpg archives, so the entry comes from d.jmg and nothing is reported.
  cache->LoadFromArchive("E124", 2);
  EXPECT_EQ(Memo1.Count(), 0u);
}

TEST_F(PictureCache, ReloadFolderShowsTheNewSkinAtOnce) {
  Put(kDefault, "Frame.bmp", SolidBmp24(2, 2, {10, 10, 10}));
  Put(kDefault, "Only.bmp", SolidBmp24(2, 2, {10, 10, 10}));
  const int frame = cache->FindPicture("Frame");
  cache->Draw(frame, 0, 0);
  // 10 >> 3 is 1 for red and blue, 10 >> 2 is 2 for green: 0x0800 + 0x0040 + 0x0001.
  EXPECT_EQ(At(0, 0), 0x0841);

  Put("menu\\skins\\red\\", "frame.bmp", SolidBmp24(3, 3, {250, 0, 0}));
  Put("menu\\skins\\red\\", "Unknown.bmp", SolidBmp24(3, 3, {250, 0, 0}));
  cache->SetSkinFolders("menu\\skins\\red\\", "menu\\skins2\\red\\");
  // Replaces the pixels already drawn above under the same index, so whoever holds frame sees the
  // new skin without another lookup.
  cache->ReloadFolder("menu\\skins\\red\\", 0x0A0A0A);
  cache->ReloadFolder("menu\\skins2\\red\\", 0);  // missing folder: nothing
  cache->Draw(frame, 0, 0);
  // The colour passed to the reload lifts green and blue from 0 to the steps of a value of 10,
  // hence the low part 0x0041. Red stays at its top step: 250 >> 3 is 31, or 0xF800.
  EXPECT_EQ(At(0, 0), 0xF841);
  EXPECT_EQ(cache->PictureWidth(frame), 3);
  EXPECT_EQ(cache->Count(), 1);  // names not registered are skipped

  // Two files with one name stop the reload before anything changes.
  Put("menu\\skins\\red\\", "Frame.old.bmp", SolidBmp24(1, 1, {0, 0, 0}));
  cache->ReloadFolder("menu\\skins\\red\\", 0);
  EXPECT_EQ(Memo1.Count(), 1u);
  cache->Draw(frame, 0, 0);
  EXPECT_EQ(At(0, 0), 0xF841);
}

TEST_F(PictureCache, InvalidIndicesGiveTheNoneValues) {
  // The table is empty, so 0 is already past its end. The column searches then hand back the
  // rectangle's own edges, 3 and 9.
  for (int index : {-1, 0, 5}) {
    EXPECT_EQ(cache->PictureWidth(index), 0);
    EXPECT_EQ(cache->PictureHeight(index), 0);
    EXPECT_EQ(cache->GetPictureRect(index), TRect{});
    cache->EnsureLoaded(index);
    cache->Draw(index, 0, 0);
    EXPECT_FALSE(cache->IsPictureOpaqueAt(index, 0, 0, 0));
    EXPECT_EQ(cache->FirstOpaqueColumn(index, {3, 0, 9, 1}), 3);
    EXPECT_EQ(cache->LastOpaqueColumn(index, {3, 0, 9, 1}), 9);
  }
  EXPECT_EQ(Memo1.Count(), 0u);
}

TEST_F(PictureCache, FreeAllEmptiesTheTableAndForgetsTriedNames) {
  Put(kDefault, "A.bmp", SolidBmp24(2, 2, {10, 10, 10}));
  ASSERT_EQ(cache->FindPicture("A"), 0);
  EXPECT_EQ(cache->FindPicture("B"), -1);
  cache->FreeAllPictures();
  cache->FreeAllTga();
  EXPECT_EQ(cache->Count(), 0);
  EXPECT_EQ(cache->PictureWidth(0), 0);
  // As after a second start-up: names looked up before are looked for again.
  Put(kDefault, "B.bmp", SolidBmp24(3, 3, {10, 10, 10}));
  // Numbering starts again at 0, so an index kept from before the release may now name another
  // picture.
  EXPECT_EQ(cache->FindPicture("A"), 0);
  EXPECT_EQ(cache->FindPicture("B"), 1);
  EXPECT_EQ(cache->PictureWidth(1), 3);
}

// The loading thread registers archives and looks pictures up while the main thread draws.
TEST_F(PictureCache, LoadingThreadAndMainThreadTogether) {
  std::vector<ArchiveEntry> entries;
  for (int i = 0; i < 200; ++i)
    entries.push_back({"n" + std::to_string(i) + ".bmp", SolidBmp24(8, 8, {90, 90, 90})});
  folder.Write("big.BZp", MakeArchive([&] {
                 auto packed = entries;
                 for (auto& e : packed) e.data = Deflate(e.data);
                 return packed;
               }()));
  Put("pic\\", "LogPic1.bmp", SolidBmp24(8, 8, {200, 200, 200}));
  // Registered before the thread starts, so it holds index 0 and the main thread can draw it
  // without a lookup.
  cache->LoadBmpFile("pic\\", "LogPic1");
  std::atomic<bool> done{false};
  // The lambda uses the locals by reference, so the join must come before they go out of scope and
  // before the table is counted.
  std::thread loader([&] {
    cache->RegisterArchive("big.BZp");
    for (int i = 0; i < 200; ++i) {
      // The lookup adds to the table and EnsureLoaded reads the pixels, so both run against the
      // drawing on the main thread.
      const int index = cache->FindPicture("n" + std::to_string(i));
      cache->EnsureLoaded(index);
    }
    done = true;
  });
  // The loading screen draws only pictures registered before the loading thread started.
  while (!done) cache->Draw(0, 0, 0);
  loader.join();
  EXPECT_EQ(cache->Count(), 201);
  // 200 >> 3 is 25 and 200 >> 2 is 50: 0xC800 + 0x0640 + 0x0019.
  EXPECT_EQ(At(0, 0), 0xCE59);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(cache->PictureWidth(cache->FindPicture("n" + std::to_string(i))), 8);
}

}  // namespace
