/*
 * Checks what setting a screen mode leaves behind: the null display's recorded size and flags, the
 * screen size globals, the form's 16-bit back buffer, the saved configuration and the picture
 * cache that draws into that buffer. A test first adjusts the null display if it needs to, then
 * calls SetScreenMode on a real form and compares the results. The screen size and the cache are
 * globals, so SetUp clears them before it builds the form.
 */
#include <gtest/gtest.h>

#include "support/PictureFixtures.h"
#include "platform/NullPlatform.h"
#include "render/BlendEngine.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "shell/ConfigManage.h"
#include "shell/Form1.h"
#include "shell/SharedUtils.h"

using namespace pictures_test;

namespace {

class ScreenMode : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program folder is process-wide: it is kept here and put back in TearDown, or later tests
    // would go on using this test's folder.
    previousFolder = ProgramFolder();
    SetProgramFolder(folder.root());
    Se_CachePicDB.reset();
    ScreenWidth = ScreenHeight = 0;
    platform = platform::CreateNullPlatform(folder.root());
    ConfigManage = std::make_unique<TConfigManage>();
    form = std::make_unique<TForm1>(*platform);
  }
  void TearDown() override {
    // The form goes first, as it was built from *platform and after ConfigManage; the platform is
    // a member and outlives TearDown.
    form.reset();
    ConfigManage.reset();
    Se_CachePicDB.reset();
    SetProgramFolder(previousFolder);
  }
  platform::NullDisplay& Display() { return platform::NullDisplayOf(*platform); }

  TempFolder folder;
  std::string previousFolder;
  std::unique_ptr<platform::Platform> platform;
  std::unique_ptr<TForm1> form;
};

// Mode 1 is full screen, mode 2 a window. The size drops to 800 x 600 only when the desktop is
// both narrower and lower than asked: 1023 x 767 is one short each way, so 1024 x 768 becomes 800
// x 600, which leaves desktop to spare and so gets a border.
TEST_F(ScreenMode, DesktopSizeDecidesSizeAndBorder) {
  const struct {
    int desktopW, desktopH, w, h, mode;
    int gotW, gotH;
    bool fullScreen, bordered;
  } cases[] = {
      {800, 600, 1024, 768, 2, 800, 600, false, false},    // small desktop: forced, exactly filled
      {800, 600, 1024, 768, 1, 800, 600, true, false},     //
      {1024, 768, 1024, 768, 2, 1024, 768, false, false},  // fills the desktop: no border
      {1280, 720, 1024, 768, 2, 1024, 768, false, true},   // lower but not narrower: kept
      {1000, 800, 1024, 768, 2, 1024, 768, false, true},   // narrower but not lower: kept
      {1920, 1080, 800, 600, 2, 800, 600, false, true},    //
      {1920, 1080, 1024, 768, 1, 1024, 768, true, false},  // full screen never has a border
      {1023, 767, 1024, 768, 2, 800, 600, false, true},    //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.desktopW) + "x" + std::to_string(c.desktopH) + " mode " +
                 std::to_string(c.mode));
    // Rows three to five make the same request on different desktops, and a repeated request would
    // be skipped.
    form->ScreenMode = 0;  // force a new setting
    Display().desktop.width = c.desktopW;
    Display().desktop.height = c.desktopH;
    form->SetScreenMode(c.w, c.h, c.mode);
    EXPECT_EQ(Display().width, c.gotW);
    EXPECT_EQ(Display().height, c.gotH);
    EXPECT_EQ(Display().fullScreen, c.fullScreen);
    EXPECT_EQ(Display().bordered, c.bordered);
    EXPECT_EQ(ScreenWidth, c.gotW);
    EXPECT_EQ(ScreenHeight, c.gotH);
    EXPECT_EQ(ScreenHalfWidth, c.gotW / 2);
    EXPECT_EQ(ScreenHalfHeight, c.gotH / 2);
    EXPECT_EQ(form->ScreenMode, c.mode);
    EXPECT_EQ(form->BackBuffer.Width, c.gotW);
    EXPECT_EQ(form->BackBuffer.Height, c.gotH);
    // Pitch and ByteSize count bytes, two per pixel: 800 x 600 gives 1600 and 960000, against
    // 480000 pixels.
    EXPECT_EQ(form->BackBuffer.Pitch, c.gotW * 2);
    EXPECT_EQ(form->BackBuffer.ByteSize, c.gotW * c.gotH * 2);
    EXPECT_EQ(form->BackBuffer.PixelCount, c.gotW * c.gotH);
    // FullScreen stores the mode number, not a flag, and the stored size is the one obtained, not
    // the one requested.
    EXPECT_EQ(ConfigManage->FullScreen, c.mode);
    EXPECT_EQ(ConfigManage->ScreenWidth, c.gotW);
    EXPECT_EQ(ConfigManage->ScreenHeight, c.gotH);
  }
}

TEST_F(ScreenMode, A15BitDisplayKeepsThe565BackBuffer) {
  Display().surfaceBitsPerPixel = 16;
  // Red in bits 10 to 14 means a 5-5-5 surface; in 5-6-5 the red mask is 0xF800.
  Display().surfaceRedMask = 0x7C00;
  form->SetScreenMode(800, 600, 2);
  EXPECT_TRUE(IsPixel565());
  EXPECT_EQ(form->BackBuffer.Pitch, 1600);
}

TEST_F(ScreenMode, PictureCacheDrawsIntoTheBackBuffer) {
  folder.Write("pic/LogPic1.bmp", SolidBmp24(2, 2, {255, 255, 255}));
  form->SetScreenMode(1024, 768, 2);
  ASSERT_NE(Se_CachePicDB, nullptr);
  Se_CachePicDB->LoadBmpFile("pic\\", "LogPic1");
  const int index = Se_CachePicDB->FindPicture("LogPic1");
  Se_CachePicDB->Draw(index, 1023, 767);
  // Only the top left pixel of the 2 x 2 picture lands on the screen, at 767 * 1024 + 1023, the
  // buffer's last index.
  EXPECT_EQ(form->BackBuffer.Pixels[1024 * 768 - 1], 0xFFFF);
  // The stretched draws know the screen: the whole screen is on it.
  Se_CachePicDB->StretchDraw(index, {0, 0, 1024, 768}, {0, 0, 2, 2}, nullptr, 255);
  // The draw at the far corner never touched pixel 0, so this white can only come from the
  // stretch.
  EXPECT_EQ(form->BackBuffer.Pixels[0], 0xFFFF);
}

TEST_F(ScreenMode, SameModeAgainKeepsTheBackBuffer) {
  form->SetScreenMode(1024, 768, 2);
  uint16_t* pixels = form->BackBuffer.Pixels;
  // This pixel and the false display width below are markers: either would be lost if the mode
  // were set afresh.
  pixels[5] = 0x1234;
  Display().width = 1;  // a new setting would initialise the display again
  form->SetScreenMode(1024, 768, 2);
  EXPECT_EQ(form->BackBuffer.Pixels, pixels);
  EXPECT_EQ(pixels[5], 0x1234);
  EXPECT_EQ(Display().width, 1);
  // Only the mode differs now, and that is enough to set the display again, which overwrites the
  // false width.
  form->SetScreenMode(1024, 768, 1);
  EXPECT_EQ(Display().width, 1024);
  EXPECT_TRUE(Display().fullScreen);
}

}  // namespace
