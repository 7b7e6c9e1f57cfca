/*
 * Checks the colour sums of a picture and the screenshot path that stores them. SaveScreenshot
 * turns a 16-bit frame into a 24-bit bitmap and a scrambled check file with the same stem, both in
 * the user's photo folder, and then shows a notice. The fixture sets up the player, the controller
 * and the frame itself and catches the notice, so the tests compare files, text and the untouched
 * frame. Sums recomputed from the saved bitmap must match those in its check file. A last test
 * looks at the form of the host's address text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "platform/NullPlatform.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ScreenshotHooks.h"
#include "shell/SharedUtils.h"
#include "shell/ft_CheckBmp.h"
#include "support/ShellFixture.h"

namespace {

namespace fs = std::filesystem;

// Reads four bytes, lowest first. The cast to uint8_t keeps a byte of 0x80 or more from being
// sign-extended over the higher bytes. The caller must make sure that at + 3 lies inside the
// string.
uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
  return v;
}

// A file that cannot be opened gives an empty string, so callers assert the size before they index
// into it.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The parity runs on from row to row. If it restarted, row 1 would have parities 1, 0, 1 and a
// masked blue sum of 13 + 14 + 15 = 42 instead of 12 + 15 + 14 = 41.
TEST(CheckSums, PlainAndMaskedSumsWithTheCarriedParity) {
  // A 3 x 2 picture: rows of B, G, R bytes, top row first.
  const std::vector<uint8_t> picture = {
      10, 20, 30, 11, 21, 31, 12, 22, 32,  // row 0
      13, 23, 33, 14, 24, 34, 15, 25, 35,  // row 1: its first pixel has parity 0 (3 is odd)
  };
  struct Case {
    const char* name;
    std::vector<int> rowsA;
    std::vector<int> rowsB;
    uint32_t maskedGreen;
    uint32_t maskedBlue;
  };
  const Case cases[] = {
      // Parity 1 clears green's low bit, parity 0 sets it: 20 -> 20, 21 -> 21, 22 -> 22.
      {"green over row 0", {0}, {}, 20 + 21 + 22, 0},
      // Row 1 parities 0, 1, 0: blue low bit cleared, set, cleared: 12, 15, 14.
      {"blue over row 1", {}, {1}, 0, 12 + 15 + 14},
      // A row in both sets counts for green only.
      {"A wins over B", {0}, {0, 1}, 20 + 21 + 22, 12 + 15 + 14},
      {"no rows", {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both row sets are emptied first, so only the rows of the case count, whatever the default
    // settings select.
    TCheckBmpSettings settings;
    settings.RowSetA.reset();
    settings.RowSetB.reset();
    for (int r : c.rowsA) settings.RowSetA.set(r);
    for (int r : c.rowsB) settings.RowSetB.set(r);
    const TPictureSums sums = SumPicture(picture.data(), 3, 2, 9, settings);
    EXPECT_EQ(sums.Red, 30u + 31 + 32 + 33 + 34 + 35);
    EXPECT_EQ(sums.Green, 20u + 21 + 22 + 23 + 24 + 25);
    EXPECT_EQ(sums.Blue, 10u + 11 + 12 + 13 + 14 + 15);
    EXPECT_EQ(sums.MaskedGreen, c.maskedGreen);
    EXPECT_EQ(sums.MaskedBlue, c.maskedBlue);
  }
}

// Row 169 has parity 0, so if it were masked too it would add 200 | 1 = 201 and the masked sum
// would be 285 instead of 84.
TEST(CheckSums, RowsFrom168OnCountOnlyInThePlainSums) {
  TCheckBmpSettings settings;
  settings.RowSetA.set();
  std::vector<uint8_t> picture(170 * 3, 0);
  picture[169 * 3 + 1] = 200;  // green of the last row
  const TPictureSums sums = SumPicture(picture.data(), 1, 170, 3, settings);
  EXPECT_EQ(sums.Green, 200u);
  // Rows 0..167 add 0 or 1 by parity (one pixel per row: 84 rows of parity 0).
  EXPECT_EQ(sums.MaskedGreen, 84u);

  // One edited pixel changes the sums.
  picture[5 * 3] = 9;
  EXPECT_NE(SumPicture(picture.data(), 1, 170, 3, settings).Blue, sums.Blue);
}

class Screenshots : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    SetProgramFolder(folder.Path());
    FCtrl = std::make_unique<TFCtrl>();
    FCtrl->InWorld = 1;
    FCtrl->AccountName = "HERO";
    FCtrl->UserFolder = "User\\S1\\Hero";
    Player = std::make_unique<TPlayer>();
    Player->MapNo = 1002;
    Player->SceneNumber = 1005;  // the scene set is not the map
    pixels.assign(16 * 12, 0);
    // The product is cut to 16 bits (i = 29 gives 67019 - 65536 = 1483), which spreads varied
    // colours over the frame. The same formula later proves that saving left the frame alone.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint16_t(i * 2311);
    frame = rSurface16{16, 12, 16 * 12 * 2, 32, pixels.data(), 16 * 12};
    // The global is dropped before and after each test because its record is reused from one
    // screenshot to the next, and old player entries would show up in another test.
    ft_CheckBmp.reset();
    ScreenshotHooks = {};
    ScreenshotHooks.ShowText = [this](const std::string& text, uint32_t ms) {
      shown.push_back(text);
      EXPECT_EQ(ms, 2000u);
    };
  }
  void TearDown() override {
    // The ShowText hook captured this fixture, so it is cleared before the fixture goes away.
    ScreenshotHooks = {};
    ft_CheckBmp.reset();
    Player.reset();
    FCtrl.reset();
    ShellFixture::TearDown();
  }
  std::string PhotoFolder() const { return folder.Path() + "User/S1/Hero/photo/"; }
  // The folder is created by the first save, and iterating a missing one would throw, hence the
  // early return. Directory order is unspecified; sorting the equally long numeric names puts the
  // earlier screenshot first.
  std::vector<std::string> Photos(const std::string& extension) const {
    std::vector<std::string> names;
    if (!fs::exists(PhotoFolder())) return names;
    for (const auto& e : fs::directory_iterator(PhotoFolder()))
      if (e.path().extension() == extension) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // XOR with 0x3D is its own inverse, so the same step that scrambles the file restores it.
  std::string Unscrambled(const std::string& path) {
    std::string b = ReadAll(path);
    for (char& c : b) c = char(uint8_t(c) ^ 0x3D);
    return b;
  }

  std::vector<uint16_t> pixels;
  rSurface16 frame;
  std::vector<std::string> shown;
};

TEST_F(Screenshots, SavesTheBitmapAndItsCheckFile) {
  ScreenshotHooks.LocalPlayer = [] { return TPlacedPlayer{77, 1500, 900}; };
  ASSERT_TRUE(form->SaveScreenshot(frame));
  const auto bitmaps = Photos(".bmp");
  const auto checks = Photos(".bft");
  ASSERT_EQ(bitmaps.size(), 1u);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(fs::path(bitmaps[0]).stem(), fs::path(checks[0]).stem());
  EXPECT_EQ(fs::path(bitmaps[0]).stem().string().size(), 10u);

  const std::string bmp = ReadAll(bitmaps[0]);
  // A row is 16 * 3 = 48 bytes, already a multiple of 4, so the bitmap has no row padding: 54 +
  // 576 = 630 bytes.
  ASSERT_EQ(bmp.size(), 54u + 48 * 12);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(U32(bmp, 18), 16u);
  EXPECT_EQ(U32(bmp, 22), 12u);  // bottom-up
  EXPECT_EQ(uint8_t(bmp[28]), 24);

  const std::string check = Unscrambled(checks[0]);
  ASSERT_EQ(check.size(), 21696u);
  EXPECT_EQ(U32(check, 0), 77u);
  // The shift binds tighter than the OR, so this is a 16-bit number, low byte first. It must be
  // the map, 1002, and not the scene set, 1005.
  EXPECT_EQ(uint8_t(check[4]) | uint8_t(check[5]) << 8, 1002);
  EXPECT_EQ(U32(check, 8), 1500u);
  EXPECT_EQ(U32(check, 12), 900u);
  // Byte 37 holds the length of the name and its text starts at 38.
  EXPECT_EQ(check.substr(38, size_t(uint8_t(check[37]))), fs::path(bitmaps[0]).stem().string());
  // Holds just when the byte at 16 is at most 20.
  EXPECT_EQ(uint8_t(check[16]), std::min<size_t>(20, uint8_t(check[16])));
  EXPECT_EQ(U32(check, 80), 0u);
  // The sums are those of the saved picture (its rows read back top first).
  std::vector<uint8_t> topDown;
  // The file stores the bottom row first, so file row 11, at 54 + 11 * 48 = 582, is the picture's
  // top row. Order matters because the masked sums depend on row number and parity.
  for (int y = 11; y >= 0; --y)
    topDown.insert(topDown.end(), bmp.begin() + 54 + y * 48, bmp.begin() + 54 + (y + 1) * 48);
  const TPictureSums sums = SumPicture(topDown.data(), 16, 12, 48, TCheckBmpSettings{});
  EXPECT_EQ(U32(check, 56), sums.Red);
  EXPECT_EQ(U32(check, 60), sums.Green);
  EXPECT_EQ(U32(check, 64), sums.Blue);
  EXPECT_EQ(U32(check, 68), sums.MaskedGreen);
  EXPECT_EQ(U32(check, 72), sums.MaskedBlue);
  EXPECT_EQ(U32(check, 76), sums.MaskedBlue);
  EXPECT_NE(sums.Red, 0u);

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], B5("己存檔到") + "User\\S1\\Hero\\photo\\" + fs::path(bitmaps[0]).filename().string());
  // The live frame is left as it was.
  for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(pixels[i], uint16_t(i * 2311));
}

// A server folder with a Big5 name lies on disk under its UTF-8 spelling; the notice names it in Big5.
TEST_F(Screenshots, TheNoticeNamesABig5FolderInBig5) {
  FCtrl->UserFolder = "User\\" + B5("青龍") + "\\Hero";
  ASSERT_TRUE(form->SaveScreenshot(frame));
  std::vector<std::string> names;
  // Photos looks in the fixed S1 folder, so this test walks the UTF-8 path itself.
  for (const auto& e : fs::directory_iterator(folder.Path() + "User/青龍/Hero/photo/"))
    if (e.path().extension() == ".bmp") names.push_back(e.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], B5("己存檔到") + "User\\" + B5("青龍") + "\\Hero\\photo\\" + names[0]);
}

TEST_F(Screenshots, NamesStayUniqueWithinOneSecond) {
  ASSERT_TRUE(form->SaveScreenshot(frame));
  ASSERT_TRUE(form->SaveScreenshot(frame));
  const auto bitmaps = Photos(".bmp");
  ASSERT_EQ(bitmaps.size(), 2u);
  const long first = std::stol(fs::path(bitmaps[0]).stem().string());
  const long second = std::stol(fs::path(bitmaps[1]).stem().string());
  EXPECT_EQ(second, first + 1);
}

// Occupied slots are packed: slots 1 and 3 become entries 1 and 2. Entry n starts at 84 + 12 * n,
// so entry 2 is at 108 and its last field at 116. The count at 80 says how many entries are
// current; what lies beyond it may be left from an earlier screenshot.
TEST_F(Screenshots, PlayerEntriesAndTheReusedRecord) {
  std::vector<TPlacedPlayer> slots = {{}, {11, 1, 2}, {}, {33, 5, 6}};
  ScreenshotHooks.HighestPlayerSlot = [&] { return int(slots.size()) - 1; };
  ScreenshotHooks.PlayerInSlot = [&](int slot, TPlacedPlayer& out) {
    if (slots[size_t(slot)].Id == 0) return false;
    out = slots[size_t(slot)];
    return true;
  };
  ASSERT_TRUE(form->SaveScreenshot(frame));
  // The hooks hold slots by reference, so the next save sees the new list.
  slots = {{}, {44, 7, 8}};
  ASSERT_TRUE(form->SaveScreenshot(frame));
  const auto checks = Photos(".bft");
  ASSERT_EQ(checks.size(), 2u);
  const std::string first = Unscrambled(checks[0]);
  EXPECT_EQ(U32(first, 80), 2u);
  EXPECT_EQ(U32(first, 84), 0u);  // entry 0 unused
  EXPECT_EQ(U32(first, 96), 11u);
  EXPECT_EQ(U32(first, 108), 33u);
  EXPECT_EQ(U32(first, 116), 6u);
  const std::string second = Unscrambled(checks[1]);
  EXPECT_EQ(U32(second, 80), 1u);
  EXPECT_EQ(U32(second, 96), 44u);
  EXPECT_EQ(U32(second, 108), 33u);  // kept from the first screenshot
}

TEST_F(Screenshots, NothingOutsideTheWorldAndWriteErrorsAreDropped) {
  FCtrl->InWorld = 0;
  form->GetPicAndSave2();
  EXPECT_FALSE(form->ScreenshotRequested);
  EXPECT_FALSE(form->SaveScreenshot(frame));
  FCtrl->InWorld = 1;
  FCtrl->AccountName.clear();
  EXPECT_FALSE(form->SaveScreenshot(frame));
  EXPECT_TRUE(Photos(".bmp").empty());

  // A file where the photo folder should be: nothing saved, nothing shown.
  FCtrl->AccountName = "HERO";
  // A plain file with the folder's name keeps the folder from being created.
  folder.WriteFile("User/S1/Hero/photo", "x");
  EXPECT_FALSE(form->SaveScreenshot(frame));
  EXPECT_TRUE(shown.empty());

  form->GetPicAndSave2();
  EXPECT_TRUE(form->ScreenshotRequested);
}

TEST(HostAddress, EmptyOrDottedText) {
  auto platform = platform::CreateNullPlatform("/nonexistent/");
  TForm1 form(*platform);
  const std::string address = form.GetIP();
  // A host without an address to report may answer with empty text, which is accepted.
  if (address.empty()) return;
  int dots = 0;
  for (char c : address) {
    if (c == '.')
      ++dots;
    else
      EXPECT_TRUE(c >= '0' && c <= '9') << address;
  }
  EXPECT_EQ(dots, 3);
}

}  // namespace
