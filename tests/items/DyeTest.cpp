// The dye window: which items it previews, the colour levels and their bounds, and the dye request
// 23/38 that only a used dye item can send; the fitting preview's costume and mount try-ons.
#include <gtest/gtest.h>

#include "items/Hairdye_Form1.h"
#include "items/ItemFixture.h"
#include "items/SM_FitForm.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"

namespace items_test {
namespace {

// kFixed is loaded with no field that sets it apart from a hair dye; the window knows it by its
// number. The two horses differ only in word 141, which gives the spotted one a second look.
constexpr uint16_t kHairDye = 800, kEyeDye = 801, kSkinDye = 802, kFace = 803, kFemaleDye = 804, kFixed = 21686,
                   kRobe = 805, kOwnRobe = 806, kHorse = 807, kSpottedHorse = 808;

// Loads one item for each dye use type, a robe to try on, a robe to own and two mounts, then
// creates the dye window for a player with BodySet 1. For that player the dye whose byte 106 is 2
// is refused as being for women only.
class DyeTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    LoadItems({
        {.Id = kHairDye, .Class = 38, .UseType = 23, .Words = {{29, 3}, {31, 4}}},
        {.Id = kEyeDye, .Class = 38, .UseType = 24},
        {.Id = kSkinDye, .Class = 38, .UseType = 25},
        {.Id = kFace, .Class = 38, .UseType = 26, .Words = {{29, 300}}},
        {.Id = kFemaleDye, .Class = 38, .UseType = 23, .Bytes = {{106, 2}}},
        {.Id = kFixed, .Class = 38, .UseType = 23},
        {.Id = kRobe, .Class = 2, .Position = 15, .Stack = 1},
        {.Id = kOwnRobe, .Class = 2, .Position = 15, .Stack = 1},
        {.Id = kHorse, .Class = 38, .SubClass = 19, .UseType = 18, .UseValue = 3},
        {.Id = kSpottedHorse, .Class = 38, .SubClass = 19, .UseType = 18, .UseValue = 3, .Words = {{141, 4}}},
    });
    WireItemLooks();
    Player->BodySet = 1;
    dye = std::make_unique<THairdye_Form1>();
  }
  void TearDown() override {
    dye.reset();
    ItemTest::TearDown();
  }
  // Points into the preview figure itself, so writing here sets the three levels without going
  // through ChangeLevel and its bounds.
  uint8_t* Colours() { return dye->Preview->Figure().CurrentColours; }

  std::unique_ptr<THairdye_Form1> dye;
};

// Eye and skin dyes are turned down without a word, while the dye for the other sex brings a
// notice.
TEST_F(DyeTest, RightClickPreviewsHairAndFaceItemsOnly) {
  struct Case {
    uint16_t Item;
    bool Previews;
    const char* Notice;
  } cases[] = {{kHairDye, true, nullptr},
               {kFace, true, nullptr},
               {kEyeDye, false, nullptr},
               {kSkinDye, false, nullptr},
               {kFemaleDye, false, "只限女生使用"}};
  for (const Case& c : cases) {
    shown.clear();
    EXPECT_EQ(dye->CanPreview(c.Item), c.Previews) << c.Item;
    EXPECT_EQ(shown, c.Notice ? std::vector<std::string>{"notice:" + T(c.Notice)} : std::vector<std::string>{});
  }
  dye->SetItem(kHairDye, true);
  EXPECT_EQ(dye->Preview->Figure().HairId, 3);
  EXPECT_FALSE(dye->OkButton->Visible);
  EXPECT_EQ(dye->Height, THairdye_Form1::kPreviewHeight);
  // A preview has no carried item behind it, so confirming sends nothing even when called past the
  // hidden button.
  dye->Confirm();
  EXPECT_TRUE(sent.empty());
}

TEST_F(DyeTest, LevelsStayWithinZeroToNineAndOkSendsThem) {
  Carry(4, Item(kHairDye, 1));
  // Takes the carried slot, not the item id. That slot becomes the first number of the request.
  dye->OpenWithItem(4);
  ASSERT_TRUE(dye->Visible);
  EXPECT_TRUE(dye->OkButton->Visible);
  EXPECT_EQ(dye->DyePart, 2);
  Colours()[0] = 9;
  Colours()[1] = 0;
  Colours()[2] = 5;
  // The second argument is the direction: 0 raises, 1 lowers. Level 9 cannot rise and level 0
  // cannot fall, so both calls change nothing.
  dye->ChangeLevel(0, 0);
  dye->ChangeLevel(1, 1);
  EXPECT_EQ(Colours()[0], 9);
  EXPECT_EQ(Colours()[1], 0);
  EXPECT_TRUE(sent.empty());
  dye->ChangeLevel(0, 1);
  dye->ChangeLevel(2, 0);
  EXPECT_EQ(Colours()[0], 8);
  EXPECT_EQ(Colours()[2], 6);
  dye->Confirm();
  // Slot 4, then the three levels: 9 lowered to 8, the untouched 0, and 5 raised to 6.
  EXPECT_EQ(sent, std::vector<std::string>{"23/38 4 8 0 6"});
  EXPECT_FALSE(dye->Visible);
  EXPECT_EQ(dye->DyeSlot, 0);
}

TEST_F(DyeTest, FixedColourItemsKeepTheirColour) {
  Carry(2, Item(kFixed, 1));
  dye->OpenWithItem(2);
  Colours()[0] = 3;
  dye->ChangeLevel(0, 0);
  EXPECT_EQ(Colours()[0], 3);
  EXPECT_EQ(shown.back(), "box2000:" + T("此彩裝無法改變顏色！"));
}

TEST_F(DyeTest, FittingPreviewCombinesCostumesAndRidesMounts) {
  TSM_FitForm fit;
  Player->Costumes[2] = Item(kOwnRobe, 1);
  fit.TryOn(kRobe);
  ASSERT_TRUE(fit.Visible);
  EXPECT_EQ(fit.FitFigure->Figure().Costume[2], kRobe);
  fit.TryOn(kRobe);  // twice: the player's own robe again
  EXPECT_EQ(fit.FitFigure->Figure().Costume[2], kOwnRobe);

  struct Case {
    uint16_t Mount;
    uint8_t Looks;
    bool Arrows;
  } cases[] = {{kHorse, 1, false}, {kSpottedHorse, 2, true}};
  for (const Case& c : cases) {
    fit.Reset();
    // Both start on look 3, their use value. Only the second has another look, 4, so only it shows
    // the arrow.
    fit.TryOn(c.Mount);
    EXPECT_EQ(fit.RiddenHorse, 3);
    EXPECT_EQ(fit.MountLookCount, c.Looks);
    EXPECT_EQ(fit.RightArrow->Visible, c.Arrows);
  }
  fit.StepMountLook(1);
  EXPECT_EQ(fit.RiddenHorse, 4);
  EXPECT_EQ(fit.FitFigure->Figure().MountNpc, 4) << "the figure sits on the look stepped to";
  EXPECT_EQ(fit.FitFigure->Figure().ActionCode, 18);
  // The same call first returns from look 4 to the item's own look 3, and only when that one is
  // ridden does it dismount.
  fit.TryOn(kSpottedHorse);  // riding another look: the item's own horse again
  EXPECT_EQ(fit.RiddenHorse, 3);
  fit.TryOn(kSpottedHorse);  // riding it: off
  EXPECT_EQ(fit.RiddenHorse, 0);
  EXPECT_EQ(fit.FitFigure->Figure().MountNpc, 0);
  EXPECT_EQ(fit.FitFigure->Figure().ActionCode, 8);
  EXPECT_FALSE(fit.RightArrow->Visible);
}

}  // namespace
}  // namespace items_test
