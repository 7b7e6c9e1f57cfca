/*
 * Runs a form's loading screen on the null platform and reads single pixels of the presented
 * display to check where the pictures and the tip line land. The fixture writes solid pictures and
 * a tiny font into a temporary folder, points the global picture cache and font at the form's back
 * buffer, and then advances a fake clock to get frames. One test saves a sample folder's screen as
 * a PNG on request, and the last draws number pictures through the same cache into a plain buffer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/NullPlatform.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "shell/Form1.h"
#include "shell/SharedUtils.h"
#include "support/ShellFixture.h"
#include "runtime/Big5Text.h"
#include "text/BmpFixture.h"
#include "text/DrawFont.h"
#include "text/FontFixture.h"
#include "text/PictureNumbers.h"
#include "text/PngWriter.h"

namespace {

using fixture::Rgb;

// Each picture part has its own colour, still distinct in 5-6-5, so one pixel tells which part was
// drawn last at that spot.
constexpr Rgb kBackground{0x20, 0x40, 0x80};
constexpr Rgb kRail{0x80, 0x80, 0x20};
constexpr Rgb kBar{0xF0, 0x80, 0x40};
constexpr Rgb kFrames[4] = {{0xF8, 0x20, 0x20}, {0x20, 0xF8, 0x20}, {0x20, 0x20, 0xF8}, {0xF8, 0xF8, 0xF8}};
constexpr Rgb kCaptionRows[4] = {
    {0x10, 0x80, 0x80}, {0x80, 0x10, 0x80}, {0x80, 0x80, 0x10}, {0x90, 0x90, 0x90}};

// The program folder of the loading screen: solid pictures, one tip line, a font whose 'A' has
// one pixel at its top-left corner.
void WriteProgramFolder(const testsupport::TempFolder& folder, bool withTips) {
  // The three backgrounds are alike, so the checks hold whichever of them the form shows.
  const std::string back = fixture::MakeBmp(1024, 768, [](int, int) { return kBackground; });
  for (int i = 1; i <= 3; ++i) folder.WriteFile("pic/LogPic" + std::to_string(i) + ".bmp", back);
  // The 192 rows split into four frames of 48: row 100 belongs to frame 100 / 48 = 2. All seven
  // files are identical, so only the row within a file matters to the checks.
  const std::string anim = fixture::MakeBmp(64, 192, [](int, int y) { return kFrames[y / 48]; });
  for (int i = 0; i <= 6; ++i) folder.WriteFile("pic/Anim_load" + std::to_string(i) + ".bmp", anim);
  folder.WriteFile("menu/skins/default/Rail_Loading.bmp",
                   fixture::MakeBmp(650, 60, [](int, int) { return kRail; }));
  folder.WriteFile("menu/skins/default/Bar_Loading.bmp",
                   fixture::MakeBmp(577, 19, [](int, int) { return kBar; }));
  // Four captions of 20 rows each, stacked in one 165 x 80 picture.
  folder.WriteFile("menu/skins/default/icon_Loading.bmp",
                   fixture::MakeBmp(165, 80, [](int, int y) { return kCaptionRows[y / 20]; }));
  if (withTips) folder.WriteFile("txt/help/Tips.txt", "AB\r\n");
  fixture::Fonts fonts;
  fonts.Half('A', 0, 0);
  folder.WriteFile("Font/EM0816.fnt", std::string(fonts.half16.begin(), fonts.half16.end()));
  folder.WriteFile("Font/CM1616.fnt", std::string(fonts.full16.begin(), fonts.full16.end()));
}

class LoadingScreenTest : public testsupport::ShellFixture {
 protected:
  // The order matters: the files exist before anything loads them, and the screen mode is set
  // before the cache and the font are handed BackBuffer.Pixels, so both get the pointer as it
  // stands after the mode change. PrepareLoadingScreen runs once both are in place.
  void Open(int width, int height, bool withTips = true) {
    WriteProgramFolder(folder, withTips);
    SetProgramFolder(folder.Path());
    platform::NullDisplayOf(*platform).desktop = {1920, 1080, 60, 32};
    form->SetScreenMode(width, height, 2);
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(width, height, folder.Path());
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&form->BackBuffer);
    Se_CachePicDB->SetTargetBuffer(form->BackBuffer.Pixels);
    DrawFont = std::make_unique<TDrawFont>(folder.Path() + "Font");
    DrawFont->SetMainTarget(width, height, form->BackBuffer.Pixels);
    form->PrepareLoadingScreen();
    form->LoadStepCount = 15;
    form->LoadStep = 1;
  }
  // Both globals hold pointers into the form's back buffer, so they are released before the base
  // fixture tears down.
  void TearDown() override {
    DrawFont.reset();
    Se_CachePicDB.reset();
    ShellFixture::TearDown();
  }
  // Draws one frame 100 ms after the last; returns whether it was presented.
  bool DrawFrame() {
    // The count is taken before the draw, so exactly one new flip counts as presented.
    const int flips = platform::NullDisplayOf(*platform).flips;
    platform::FakeClockOf(*platform).Advance(100);
    form->DrawLoadingScreen();
    return platform::NullDisplayOf(*platform).flips == flips + 1;
  }
  // Reads the presented surface, not the back buffer. Pixels are two bytes with no gap between
  // rows: (638, 417) at width 800 lies at byte (417 * 800 + 638) * 2 = 668476. The position is not
  // range-checked.
  uint16_t Shown(int x, int y) {
    const auto& d = platform::NullDisplayOf(*platform);
    uint16_t v;
    std::memcpy(&v, d.surface.data() + (static_cast<size_t>(y) * d.width + x) * 2, 2);
    return v;
  }
};

TEST_F(LoadingScreenTest, LayoutAt800x600WithAFullBar) {
  Open(800, 600);
  // A step beyond LoadStepCount is cut back to 15 by the draw itself, as the check after the frame
  // shows.
  form->LoadStep = 20;
  ASSERT_TRUE(DrawFrame());
  EXPECT_EQ(form->LoadStep, 15);
  EXPECT_EQ(Shown(0, 0), fixture::To565(kBackground));
  EXPECT_EQ(Shown(799, 599), fixture::To565(kBackground));
  // Rail at (75, 466), 650 x 60.
  EXPECT_EQ(Shown(75, 466), fixture::To565(kRail));
  EXPECT_EQ(Shown(74, 466), fixture::To565(kBackground));
  EXPECT_EQ(Shown(724, 525), fixture::To565(kRail));
  // Bar from x 111 to the full end 688, y 486 to 504.
  EXPECT_EQ(Shown(111, 486), fixture::To565(kBar));
  EXPECT_EQ(Shown(687, 504), fixture::To565(kBar));
  // One share is 577 / 15 = 38 whole pixels, so fifteen shares would end at 111 + 570 = 681. The
  // last step has to reach 688 all the same, or the bar would never look full.
  EXPECT_EQ(Shown(688, 486), fixture::To565(kRail));
  EXPECT_EQ(Shown(111, 505), fixture::To565(kRail));
  // Animation frame 0 riding on the bar's end: (688 - 50, 600 - 48 - 135).
  EXPECT_EQ(Shown(638, 417), fixture::To565(kFrames[0]));
  EXPECT_EQ(Shown(701, 464), fixture::To565(kFrames[0]));
  EXPECT_EQ(Shown(637, 417), fixture::To565(kBackground));
  // Caption row 1 (the frame after advancing is 1) at (318, 540), 165 x 20.
  EXPECT_EQ(Shown(318, 540), fixture::To565(kCaptionRows[1]));
  EXPECT_EQ(Shown(482, 559), fixture::To565(kCaptionRows[1]));
  EXPECT_EQ(Shown(318, 560), fixture::To565(kBackground));
  // Tip "小提示：AB", 10 bytes, centred at y 570: the 'A' after four double-byte characters.
  EXPECT_EQ(Shown(360 + 64, 570), ColorTo565(0x91E8F4));
  // The glyph has only its corner pixel set, so the second colour one pixel to the left comes from
  // the edge drawn around the text.
  EXPECT_EQ(Shown(360 + 63, 570), ColorTo565(0x1E2F40));
}

TEST_F(LoadingScreenTest, LayoutAt1024x768AndTheBarGrowsByOneShare) {
  Open(1024, 768);
  form->LoadStep = 3;
  ASSERT_TRUE(DrawFrame());
  // R = 187, L = 223, the bar ends at 223 + 38 * 3 = 337.
  EXPECT_EQ(Shown(187, 634), fixture::To565(kRail));
  // The bar keeps its offset of 36 right and 20 down from the rail's corner: 187 + 36 = 223 and
  // 634 + 20 = 654.
  EXPECT_EQ(Shown(223, 654), fixture::To565(kBar));
  EXPECT_EQ(Shown(336, 672), fixture::To565(kBar));
  EXPECT_EQ(Shown(337, 654), fixture::To565(kRail));
  // The animation starts 50 left of the bar's end, 337 - 50 = 287.
  EXPECT_EQ(Shown(287, 768 - 48 - 135), fixture::To565(kFrames[0]));
  EXPECT_EQ(Shown(512 - 82, 708), fixture::To565(kCaptionRows[1]));
  EXPECT_EQ(Shown((1024 - 80) / 2 + 64, 738), ColorTo565(0x91E8F4));
}

TEST_F(LoadingScreenTest, PacedAndAnimated) {
  Open(800, 600, false);
  form->LoadStep = 0;
  ASSERT_TRUE(DrawFrame());
  form->DrawLoadingScreen();  // no time has passed: nothing is presented
  EXPECT_EQ(platform::NullDisplayOf(*platform).flips, 1);
  // The bar is empty at step 0: the animation rides at L - 50.
  const int frameRows[] = {0, 1, 2, 0, 1, 2, 0};
  // The picture row follows the frame number before it advances, modulo 3, so the fourth row is
  // not reached. The caption follows the number after advancing, (n + 1) / 2: 1 and 2 give row 1,
  // 3 and 4 give row 2, 5 and 6 give row 3, and the wrap to 0 gives row 0.
  const int captionRows[] = {1, 1, 2, 2, 3, 3, 0};
  // The first frame above has already advanced the counter, so it is set back for the tables to
  // line up.
  form->LoadAnimFrame = 0;
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Shown(111 - 50, 417), fixture::To565(kFrames[frameRows[i]]));
    EXPECT_EQ(Shown(318, 540), fixture::To565(kCaptionRows[captionRows[i]]));
    EXPECT_EQ(Shown(111, 486), fixture::To565(kRail));  // no bar
  }
  // Without a tips file no tip line is drawn.
  EXPECT_EQ(Shown(360 + 64, 570), fixture::To565(kBackground));
}

// Writes a PNG of the loading screen drawn from a sample program folder (tools/samplefolder) when
// KV9_SAMPLE_FOLDER names one; KV9_SCREENSHOT names the PNG.
TEST(LoadingScreenSample, Screenshot) {
  const char* sample = std::getenv("KV9_SAMPLE_FOLDER");
  const char* png = std::getenv("KV9_SCREENSHOT");
  // Without both variables the test is skipped, so ordinary runs write no file.
  if (!sample || !png) GTEST_SKIP() << "KV9_SAMPLE_FOLDER and KV9_SCREENSHOT not set";
  auto platform = platform::CreateNullPlatform(std::string(sample) + "/");
  platform::NullDisplayOf(*platform).desktop = {1920, 1080, 60, 32};
  TForm1 form(*platform);
  SetProgramFolder(std::string(sample) + "/");
  form.SetScreenMode(800, 600, 2);
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(800, 600, ProgramFolder());
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  Se_CachePicDB->SetTargetDraw(&form.BackBuffer);
  Se_CachePicDB->SetTargetBuffer(form.BackBuffer.Pixels);
  DrawFont = std::make_unique<TDrawFont>(ProgramFolder() + "Font");
  DrawFont->SetMainTarget(800, 600, form.BackBuffer.Pixels);
  form.PrepareLoadingScreen();
  form.LoadStepCount = 15;
  form.LoadStep = 9;
  // The draw is paced by the clock, so time must pass before a frame is presented.
  platform::FakeClockOf(*platform).Advance(1000);
  form.DrawLoadingScreen();
  const auto& d = platform::NullDisplayOf(*platform);
  EXPECT_TRUE(
      fixture::WritePng565(png, reinterpret_cast<const uint16_t*>(d.surface.data()), d.width, d.height));
  // The form is a local here and the globals point into its back buffer, so they must go before it
  // leaves scope.
  DrawFont.reset();
  Se_CachePicDB.reset();
}

}  // namespace

namespace {

// Without a drawer of its own, the number pictures come from the picture cache.
TEST(PictureNumbersFromTheCache, DrawsDigitCells) {
  testsupport::TempFolder folder;
  // "Num_YRN": ten 20 x 23 digit cells; digit d is grey level 16 + 16 d.
  folder.WriteFile("menu/skins/default/Num_YRN.bmp", fixture::MakeBmp(200, 23, [](int x, int) {
                     const uint8_t v = static_cast<uint8_t>(16 + 16 * (x / 20));
                     return Rgb{v, v, v};
                   }));
  std::vector<uint16_t> screen(200 * 100, 0);
  // The surface describes the vector's memory: 200 x 100 pixels, 40000 bytes in all and 400 bytes
  // per row. It does not own the pixels.
  rSurface16 surface{200, 100, 200 * 100 * 2, 400, screen.data(), 200 * 100};
  ScreenWidth = 200;
  ScreenHeight = 100;
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(200, 100, folder.Path());
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  Se_CachePicDB->SetTargetDraw(&surface);
  Se_CachePicDB->SetTargetBuffer(screen.data());
  // The strips are looked up by name in the cache, so this has to follow its setup.
  LoadNumberPictures();
  // The minus sign is not drawn. Digit 2 fills x 10 to 29 and y 10 to 32, digit 5 starts at x 30,
  // and x 50 stays untouched.
  DrawPictureNumber(10, 10, -25, 0, 4, false, false);
  const auto grey = [](int d) {
    return fixture::To565(Rgb{static_cast<uint8_t>(16 + 16 * d), static_cast<uint8_t>(16 + 16 * d),
                              static_cast<uint8_t>(16 + 16 * d)});
  };
  EXPECT_EQ(screen[10 * 200 + 10], grey(2));
  EXPECT_EQ(screen[32 * 200 + 29], grey(2));
  EXPECT_EQ(screen[10 * 200 + 30], grey(5));
  EXPECT_EQ(screen[10 * 200 + 50], 0);
  Se_CachePicDB.reset();
  // Looks the strips up again without the cache, so that indices found in it are not left behind
  // for later tests.
  LoadNumberPictures();
}

}  // namespace
