/*
 * Checks a window that reads a list of picture skins, applies one and lets the user pick another
 * by clicking its name. Each test writes the list and small skin folders to disk, loads the list
 * and then looks at the parallel name, colour and folder lists. A skin change is seen from
 * outside, by the colour of a drawn "dot" and the text colour of a registered window. ChooseSkin
 * and ApplySkin take an index into the loaded list, so LoadSkinList has to run first.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/MemoLines.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_SkinSelectForm.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

// Uses backslashes and a lower-case "skins2" while the file is written to "menu/Skins2", so the
// lookup must accept both differences.
constexpr char kList[] = "menu\\skins2\\Skins.Flst";

// Skin folders with a 1 x 1 picture "dot" each: red in the first skin, blue in the second.
class SkinChooser : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;  // the chooser keeps its place at (100, 30)
    ScreenHeight = 600;
    Dot("menu/Skins/red/", {255, 0, 0});
    Dot("menu/Skins2/red/", {255, 0, 0});
    Dot("menu/Skins/blue/", {0, 0, 255});
    Dot("menu/Skins2/blue/", {0, 0, 255});
    window.Visible = true;
    // Registered so that applying a skin reaches it; its TextColor shows the skin's colour.
    registry().AddWindow(&window);
  }
  void Dot(const std::string& folderPath, Rgb colour) {
    folder.Write(folderPath + "dot.bmp", pictures_test::MakeBmp24(1, 1, {colour}));
  }
  void List(const std::string& text) {
    folder.Write("menu/Skins2/Skins.Flst", pictures_test::Bytes(text.begin(), text.end()));
  }
  uint16_t DotPixel() {
    // White stands for "nothing drawn", so a missing picture cannot pass for the colour of an
    // earlier call.
    pixels[0] = 0xFFFF;
    Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("dot"), 0, 0);
    return pixels[0];
  }

  TSe_Form window;
  TSe_SkinSelectForm chooser;
};

TEST_F(SkinChooser, SkinsWithoutTheirFolderAreLeftOut) {
  // An entry is three lines: name, colour, folder. "Gone" has no folder on disk and must drop out
  // of all three lists together, or index 1 would pair Blue with a wrong colour or folder.
  List(
      "Red\r\n10 "
      "colour\r\nmenu\\Skins\\red\\\r\nGone\r\n20\r\nmenu\\Skins\\gone\\\r\nBlue\r\n30\r\nmenu\\Skins\\blue"
      "\\");
  chooser.LoadSkinList(folder.root(), kList);
  ASSERT_EQ(chooser.SkinCount(), 2);
  EXPECT_EQ(chooser.NameList->Lines, (std::vector<std::string>{"Red", "Blue"}));
  EXPECT_EQ(chooser.Colors, (std::vector<uint16_t>{10, 30}));
  EXPECT_EQ(chooser.Folders[1], "menu\\Skins\\blue\\");
}

TEST_F(SkinChooser, AColourThatIsNoNumberEndsTheListThere) {
  // "blue" is no number, so reading stops at the second entry; the valid third one is not reached.
  List(
      "Red\r\n10\r\nmenu\\Skins\\red\\\r\nBad\r\nblue\r\nmenu\\Skins\\blue\\\r\nBlue\r\n30\r\nmenu\\Skins\\bl"
      "ue\\");
  chooser.LoadSkinList(folder.root(), kList);
  EXPECT_EQ(chooser.SkinCount(), 1);
  EXPECT_EQ(Memo1.Count(), 1);
}

TEST_F(SkinChooser, AMissingListListsNothing) {
  chooser.LoadSkinList(folder.root(), kList);
  EXPECT_EQ(chooser.SkinCount(), 0);
  // With no skins loaded, index 0 is out of range and both calls leave the state alone.
  chooser.ApplySkin(0);
  chooser.ChooseSkin(0);
  EXPECT_EQ(chooser.CurrentSkin, 0);
}

TEST_F(SkinChooser, TheSecondFolderReplacesSkinsWithSkins2) {
  const struct {
    const char* folder;
    // The replacement is case-sensitive, touches each occurrence and does not notice an earlier
    // "2": "Skins2" becomes "Skins22".
    const char* second;
  } cases[] = {{"menu\\Skins\\a\\", "menu\\Skins2\\a\\"},
               {"menu\\skins\\a\\", "menu\\skins\\a\\"},
               {"Skins\\Skins\\", "Skins2\\Skins2\\"},
               {"menu\\Skins2\\", "menu\\Skins22\\"}};
  for (const auto& c : cases) EXPECT_EQ(TSe_SkinSelectForm::SecondFolderOf(c.folder), c.second);
}

TEST_F(SkinChooser, ChoosingAnotherSkinReloadsItsPicturesAndColoursTheWindows) {
  List("Red\r\n10\r\nmenu\\Skins\\red\\\r\nBlue\r\n2016\r\nmenu\\Skins\\blue\\\r\n");
  chooser.LoadSkinList(folder.root(), kList);
  chooser.ApplySkin(0);
  EXPECT_EQ(DotPixel(), 0xF800);
  EXPECT_EQ(window.TextColor, 10u);

  chooser.ChooseSkin(1);
  EXPECT_EQ(DotPixel(), 0x001F) << "reloaded from the blue skin";
  EXPECT_EQ(window.TextColor, 2016u);
  EXPECT_EQ(chooser.CurrentSkin, 1);

  // Choosing the current skin re-applies folders and colour but reloads nothing.
  folder.Write("menu/Skins/blue/dot.bmp", pictures_test::MakeBmp24(1, 1, {Rgb{0, 255, 255}}));
  window.TextColor = 0;
  chooser.ChooseSkin(1);
  EXPECT_EQ(DotPixel(), 0x001F);
  EXPECT_EQ(window.TextColor, 2016u);
  chooser.ChooseSkin(7);
  EXPECT_EQ(chooser.CurrentSkin, 1);
}

TEST_F(SkinChooser, ClickingANameChoosesThatSkin) {
  List("Red\r\n10\r\nmenu\\Skins\\red\\\r\nBlue\r\n2016\r\nmenu\\Skins\\blue\\\r\n");
  chooser.LoadSkinList(folder.root(), kList);
  chooser.ApplySkin(0);
  chooser.Layout();
  chooser.Show();
  registry().AddWindow(&chooser);
  const TPoint list = chooser.NameList->GetAbsolutePos();
  MoveMouse(list.X + 10, list.Y + 25);
  // The frame lets the list take up the pointer's row before the click; 25 px down is the second
  // name.
  Frame();
  input().Click();
  EXPECT_EQ(chooser.CurrentSkin, 1);
  EXPECT_EQ(chooser.X, 100);
  EXPECT_EQ(chooser.Width, 228);
  EXPECT_EQ(chooser.BottomButton->X, (228 - 70) / 2);
}

}  // namespace
}  // namespace widgets_test
