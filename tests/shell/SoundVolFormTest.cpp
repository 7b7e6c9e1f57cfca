/*
 * Presses the buttons of the sound volume window and checks the levels, the text in volsave.dat
 * and the digits it paints. Every test runs twice, once with a null audio device behind Ogg and
 * once with none, and volume values are compared only when there is a device. The globals Ogg and
 * Player are made before the window and released after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "characters/Player.h"
#include "platform/NullAudioDevice.h"
#include "render/Pixel16.h"
#include "shell/JK_sound_vol_Form.h"
#include "shell/Ogg.h"
#include "shell/SharedUtils.h"
#include "support/ShellFixture.h"
#include "text/DrawFont.h"
#include "text/FontFixture.h"
#include "widgets/Se_Button.h"

namespace {

using testsupport::TempFolder;

class SoundVolForm : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SetProgramFolder(folder.Path());
    Ogg = std::make_unique<TOgg>(GetParam() ? &device : nullptr, folder.Path());
    Player = std::make_unique<TPlayer>();
    // This id is the first line of the saved file, followed by the music level and the effect
    // level.
    Player->Id = 4321;
    window = std::make_unique<TJK_sound_vol_Form>();
    window->Visible = true;
  }
  void TearDown() override {
    window.reset();
    Player.reset();
    Ogg.reset();
  }
  // If volsave.dat was not written, the stream yields nothing and the result is an empty string,
  // which a test uses to show that nothing was saved.
  std::string Saved() const {
    std::ifstream in(folder.Path() + "volsave.dat", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Press(int button) { window->Buttons[button]->OnLeftUp(); }

  TempFolder folder;
  platform::NullAudioDevice device;
  std::unique_ptr<TJK_sound_vol_Form> window;
};

// The order matches the indexes of window->Buttons, because Press uses these values directly.
enum { MusicDown, MusicUp, EffectDown, EffectUp, Music, Effects, Close };

TEST_P(SoundVolForm, ArrowsStepTheLevelsFromZeroAndRewriteTheFileEachTime) {
  const bool device = GetParam();
  Ogg->MusicVolume = 0;  // full volume before: the window still starts at level 0
  Press(MusicUp);
  EXPECT_EQ(window->MusicLevel, 1);
  EXPECT_EQ(Saved(), "4321\r\n1\r\n0\r\n");
  if (device) {
    EXPECT_EQ(Ogg->MusicVolume, -1800);
  }

  Press(MusicDown);
  // The first press goes from 1 to 0 and this one has to stay at 0, where the volume is -10000
  // rather than one more even step down.
  Press(MusicDown);
  EXPECT_EQ(window->MusicLevel, 0);
  if (device) {
    EXPECT_EQ(Ogg->MusicVolume, -10000);
  }

  // Twelve presses stop at 10. The step down to 9 afterwards shows that the two surplus presses
  // were not counted.
  for (int i = 0; i < 12; ++i) Press(EffectUp);
  EXPECT_EQ(window->EffectLevel, 10);
  if (device) {
    EXPECT_EQ(Ogg->EffectVolume, 0);
  }
  Press(EffectDown);
  EXPECT_EQ(Saved(), "4321\r\n0\r\n9\r\n");
}

TEST_P(SoundVolForm, TheMusicAndEffectsButtonsChangeNoLevelAndCloseHides) {
  Press(Music);
  Press(Effects);
  EXPECT_EQ(window->MusicLevel, 0);
  EXPECT_EQ(window->EffectLevel, 0);
  EXPECT_EQ(Saved(), "");
  Press(Close);
  EXPECT_FALSE(window->Visible);
}

TEST_P(SoundVolForm, TheLevelsAreWrittenBesideTheirNames) {
  fixture::Fonts fonts;
  fonts.Half('1', 0, 0);
  DrawFont = std::make_unique<TDrawFont>("/nonexistent-font-folder");
  fonts.InstallInto(*DrawFont);
  fixture::Target target(800, 300);
  DrawFont->SetTarget(target.width, target.height, target.pixels.data());
  // "music:" and "sound:" take six cells; the level's digit follows, drawn a pixel down and right.
  const auto digit = [&](int line) { return target.At(570 + 70 + 6 * 8 + 1, 90 + line + 1); };
  window->Paint();
  EXPECT_EQ(digit(35), 0);
  Press(MusicUp);
  window->Paint();
  EXPECT_EQ(digit(35), ColorTo565(31));
  EXPECT_EQ(digit(67), 0);
  Press(EffectUp);
  window->Paint();
  EXPECT_EQ(digit(67), ColorTo565(31));
  // DrawFont was given a pointer to the pixels of the local target, so it is released before they
  // are.
  DrawFont.reset();
}

INSTANTIATE_TEST_SUITE_P(Device, SoundVolForm, ::testing::Bool());

}  // namespace
