// Another character's equipment: the set badge, 49/1 to 49/3 and the pages of the three modes.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChatFixture.h"
#include "characters/HumManage.h"
#include "social/LH_PlayersEqForm.h"
#include "widgets/CL_StarLight.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

using namespace social_test;

namespace {

// Fixture for the window showing someone else's equipment. The map table and the flash line are
// globals that exist before the window is built, and teardown releases them in reverse, window
// first.
class EquipView : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    HumManage = std::make_unique<THumManage>();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    // The star row's base, looked up when the window is built.
    Picture("firebase", 3, 3, [](int, int) { return pictures_test::Rgb{255, 0, 0}; });
    LH_PlayersEqForm = std::make_unique<TLH_PlayersEqForm>();
  }
  void TearDown() override {
    LH_PlayersEqForm.reset();
    MsgFlash.reset();
    HumManage.reset();
    ChatTest::TearDown();
  }
  // A worn item of that strengthening level and name-colour grade.
  static void Wear(THuman& figure, int slot, uint16_t id, uint8_t strength, uint8_t grade = 4) {
    // The record keeps the item id low byte first: 30000 is 0x7530, so byte 0 holds 0x30 and byte
    // 1 holds 0x75. Strengthening sits in byte 12 and the name-colour grade in byte 13.
    figure.Equip[size_t(slot)].Record[0] = uint8_t(id);
    figure.Equip[size_t(slot)].Record[1] = uint8_t(id >> 8);
    figure.Equip[size_t(slot)].Record[12] = strength;
    figure.Equip[size_t(slot)].Record[13] = grade;
  }
  // An entry of 49/1: the slot, then 40 wire bytes starting with the item id.
  static std::string Entry(uint8_t slot, uint16_t id) {
    // 41 zero bytes make one slot byte plus the 40 item bytes, so everything after the id stays
    // zero.
    std::string e(41, '\0');
    e[0] = char(slot);
    e[1] = char(id & 0xFF);
    e[2] = char(id >> 8);
    return e;
  }
};

TEST_F(EquipView, TheSetBadgeFollowsStrengtheningAndClass) {
  // The class picks the name before the underscore and the strengthened pieces pick the rank. With
  // class 1, five pieces at 8 give Best, while four at 8 and one at 3 fall back to Better.
  const struct {
    uint8_t Class;
    std::vector<uint8_t> Strengths;  // slots 1.. in order
    const char* Badge;
  } cases[] = {
      {1, {8, 8, 8, 8, 8, 0, 0}, "General_Best"},
      {1, {8, 8, 8, 8, 3, 0, 0}, "General_Better"},
      {1, {6, 6, 6, 6, 0, 0, 0}, "General_Better"},
      {4, {5, 5, 5, 0, 0, 0, 0}, "Doctor_Normal"},
      {7, {9, 9, 9, 9, 9, 9, 9}, "Citizen_Best"},
      {2, {5, 5, 11, 0, 0, 0, 0}, ""},
      {3, {0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10}, ""},  // only the first seven slots count
  };
  for (const auto& c : cases) {
    THuman figure(1);
    figure.Profession = c.Class;
    // Entry i dresses slot i + 1, and a zero leaves the slot empty. The 13-entry row therefore has
    // its 10s in slots 8 to 13 and nothing in the first seven.
    for (size_t i = 0; i < c.Strengths.size(); ++i)
      if (c.Strengths[i] != 0) Wear(figure, int(i) + 1, 30000, c.Strengths[i]);
    EXPECT_EQ(TLH_PlayersEqForm::SetBadgePicture(figure), c.Badge)
        << int(c.Class) << " " << c.Strengths.size();
  }
  THuman colourful(1);
  for (int slot = 1; slot <= 7; ++slot) Wear(colourful, slot, 30000, 0, 8);
  EXPECT_EQ(TLH_PlayersEqForm::SetBadgePicture(colourful), "") << "the name-colour grade earns no badge";
}

TEST_F(EquipView, EquipmentOfAPlayerOnTheMapOnly) {
  // Leading byte, player id, two 41-byte entries, then three stray bytes. The tail is too short
  // for another entry and must not disturb the two before it.
  std::string message = std::string(1, '\x01') + Le32(2001) + Entry(1, 30001) + Entry(6, 30002) + "xyz";
  LH_PlayersEqForm->RevEquipment(message);
  EXPECT_FALSE(LH_PlayersEqForm->Visible) << "2001 is not on the map";

  // Putting 2001 on the map is the one thing that changes before the same message is sent again,
  // so the window now opens because of it.
  TPlayers* p = HumManage->ShowPlayer(2001);
  p->Name = "Walker2";
  Wear(*p, 3, 30009, 0);  // cleared by the message
  LH_PlayersEqForm->RevEquipment(message);
  ASSERT_TRUE(LH_PlayersEqForm->Visible);
  EXPECT_EQ(LH_PlayersEqForm->Mode, 1);
  EXPECT_EQ(p->Equip[1].ItemId(), 30001);
  EXPECT_EQ(p->Equip[6].ItemId(), 30002);
  EXPECT_EQ(p->Equip[3].ItemId(), 0);
  EXPECT_EQ(LH_PlayersEqForm->NameEditor->GetText(), "Walker2");
  EXPECT_TRUE(LH_PlayersEqForm->Tabs[1]->Visible);

  // This message holds nothing but an entry for slot 14. Slot 1 still loses 30001, because the old
  // equipment is cleared even when no new entry is accepted.
  LH_PlayersEqForm->RevEquipment(std::string(1, '\x01') + Le32(2001) + Entry(14, 30003));
  EXPECT_EQ(p->Equip[1].ItemId(), 0) << "a slot outside 1..13 is skipped";
}

TEST_F(EquipView, ModesDecideTheTabs) {
  THuman figure(1);
  figure.Name = "Guest";
  LH_PlayersEqForm->ShowPlayer(figure);
  EXPECT_EQ(LH_PlayersEqForm->Mode, 2);
  EXPECT_TRUE(LH_PlayersEqForm->Tabs[0]->Visible);
  EXPECT_FALSE(LH_PlayersEqForm->Tabs[1]->Visible);
  // Tab 1 is hidden in mode 2, and choosing it from code must not change the page either.
  LH_PlayersEqForm->SelectTab(1);
  EXPECT_EQ(LH_PlayersEqForm->Page, 0) << "mode 2 has no style page";

  // A general has no pages to choose between, so both tabs go away. The 3 is the star level, which
  // the star row test reads back as TargetLevel.
  LH_PlayersEqForm->ShowGeneral(figure, "Owner", 3, 0);
  EXPECT_FALSE(LH_PlayersEqForm->Tabs[0]->Visible);
  EXPECT_FALSE(LH_PlayersEqForm->Tabs[1]->Visible);

  // The full view follows the general's, so this also shows that the page switch works again after
  // a mode that hid both tabs.
  LH_PlayersEqForm->ShowFullPlayer(figure);
  LH_PlayersEqForm->SelectTab(1);
  EXPECT_EQ(LH_PlayersEqForm->Page, 1);
  // The style page takes the set badge off the window.
  EXPECT_FALSE(LH_PlayersEqForm->BadgePanel->Visible);
}

TEST_F(EquipView, OnlyAGeneralDrawsTheStarRow) {
  THuman figure(1);
  // Pure red in 5-6-5 pixels: the 255, 0, 0 of the firebase picture becomes 0xF800.
  constexpr uint16_t kRed = 0xF800;
  const struct {
    bool General;
    uint16_t Base;  // the first star's base, at (175, 104) in the window
  } cases[] = {{false, 0xFFFF}, {true, kRed}};
  for (const auto& c : cases) {
    // Repainting everything white before each case keeps pixels of an earlier drawing from being
    // taken for a star.
    std::fill(pixels.begin(), pixels.end(), uint16_t{0xFFFF});
    if (c.General)
      LH_PlayersEqForm->ShowGeneral(figure, "Owner", 3, 0);
    else
      LH_PlayersEqForm->ShowFullPlayer(figure);
    // With the window at the origin, window coordinates and screen coordinates are the same, so
    // (175, 104) can be read directly.
    LH_PlayersEqForm->SetPosition(0, 0);
    LH_PlayersEqForm->Render(input());
    EXPECT_EQ(At(175, 104), c.Base) << c.General;
  }
  EXPECT_EQ(LH_PlayersEqForm->StarLight->TargetLevel, 3);
}

TEST_F(EquipView, CountAndTooFrequent) {
  // After the leading byte the count comes low byte first: 05 01 is 0x0105, or 261.
  LH_PlayersEqForm->RevViewCount(std::string("\x02\x05\x01", 3));
  EXPECT_EQ(LH_PlayersEqForm->ViewCount, 0x105);
  LH_PlayersEqForm->RevTooFrequent(std::string(1, '\x03'));
  ASSERT_FALSE(MsgFlash->Messages.empty());
  EXPECT_EQ(MsgFlash->Messages.back().Text, B5("觀看別人裝備太頻繁"));
}

}  // namespace
