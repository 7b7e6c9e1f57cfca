// The character status window: point allocation on a working copy and the 8/3 and 8/4 payloads,
// the derived values of fabricated characters, the attribute rows, the tabs and arrows, the score.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/Se_StatusInfoForm.h"
#include "net/CatalogueFixture.h"
#include "net/FConnect.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "text/FontFixture.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/WidgetFixture.h"

namespace {

// Drives the status window through its own calls and compares what it sends, says and shows. The
// item table is loaded once for the suite, while the player, the connection and the window are new
// for each test. Points are allocated on a working copy, which is either confirmed into a payload
// or dropped, and the player's own values stay as they were meanwhile. Generals are added straight
// to the player, and the window finds them by their order number, not by their slot. Formulas and
// row formats are checked through static functions that need no window.
constexpr uint16_t kSword = 41001;  // kind 1, required level 30
constexpr uint16_t kGem = 41002;    // material value 7

class StatusInfoFormTest : public widgets_test::WidgetTest {
 protected:
  // Runs once, before the first test. Byte 21 of the sword is its kind, the word at 96 its
  // required level, and byte 52 of the gem its material value; the score test relies on these
  // numbers.
  static void SetUpTestSuite() {
    std::string sword = tables_test::Record(table_rows::kItem, kSword);
    tables_test::PutU8(sword, 21, 1);
    tables_test::PutU16(sword, 96, 30);
    std::string gem = tables_test::Record(table_rows::kItem, kGem);
    tables_test::PutU8(gem, 52, 7);
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, {sword, gem}));
  }
  static void TearDownTestSuite() { FItem.reset(); }
  void SetUp() override {
    WidgetTest::SetUp();
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& p) { sent.push_back(HexOf(p)); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 100;
    Player->Name = "P";
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      said.push_back(text + "," + std::to_string(ms));
    };
    // The window is built last, when the player and the connection exist, and TearDown destroys it
    // first for the same reason.
    form = std::make_unique<TSe_StatusInfoForm>();
  }
  void TearDown() override {
    form.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    // The hook captures this fixture, so it must not outlive the test.
    WidgetHooks.ShowShortMessage = nullptr;
    WidgetTest::TearDown();
  }
  // Puts a general into a slot and raises the count, so call it once per slot; a second call would
  // count him twice. Order is the number SelectCharacter and the arrows go by, and the slot is
  // what the payload carries. The returned reference lets a test change him afterwards.
  TFollowNpc& AddGeneral(int slot, uint8_t order) {
    TFollowNpc& g = *Player->General(slot);
    g.Id = 7000 + slot;
    g.Kind = kKindGeneral;
    g.Order = order;
    g.Present = 1;
    ++Player->GeneralCount;
    return g;
  }
  // Paints first, so that the visibility read belongs to the current number of free points.
  bool PlusShown() {
    form->Paint();
    return form->PlusButtons[1]->Visible;
  }

  std::vector<std::string> sent, said;
  std::unique_ptr<TSe_StatusInfoForm> form;
};

TEST_F(StatusInfoFormTest, AllocationKeepsTheSingleAttributeRuleAndSendsSixValues) {
  Player->Attr38 = 3;
  form->SelectCharacter(0);
  // The rule compares an attribute with the sum of the others. Strength 1 against 0 would already
  // break it, so the first point on an all-zero character is let through, or he could never start.
  form->AllocatePoint(1);  // strength 0 -> 1 while every attribute is 0
  EXPECT_TRUE(said.empty()) << "never refused at all zeros";
  ASSERT_TRUE(form->Pending());
  EXPECT_EQ(Player->SixAttrs[1], 0) << "the player keeps his values until the server answers";
  form->AllocatePoint(1);  // 2 against a sum of 0
  EXPECT_EQ(said, std::vector<std::string>{B5("單一屬性不可大於其他屬性總合") + ",1200"});
  EXPECT_EQ(form->WorkingCopy()->SixAttrs[1], 1) << "the refused point leaves the value";
  // Button numbers differ from array indexes: 4 is Intelligence, which is SixAttrs[0], and 2 is
  // Constitution, SixAttrs[4]. Intelligence 1 against a sum of 1 is allowed, as equal is not
  // larger.
  form->AllocatePoint(4);  // intelligence
  form->AllocatePoint(2);  // constitution
  // Three points were free and three were accepted, so the refused one cost nothing.
  EXPECT_EQ(form->WorkingCopy()->Attr38, 0);
  EXPECT_FALSE(PlusShown()) << "no free points: the buttons hide";
  EXPECT_TRUE(form->OkButton->Visible);
  form->ConfirmPoints();
  // Intelligence, Strength, Spirit, Agility, Constitution, Energy.
  EXPECT_EQ(sent, std::vector<std::string>{"08 03 01 00 01 00 00 00 00 00 01 00 00 00"});
  // Confirming drops the working copy at once, without waiting for an answer, and the window is
  // back on the player himself.
  EXPECT_FALSE(form->Pending());
  EXPECT_EQ(form->ShownCharacter(), Player.get());
}

TEST_F(StatusInfoFormTest, AGeneralsPointsGoOutWithItsSlot) {
  TFollowNpc& g = AddGeneral(3, 1);
  g.SixAttrs = {5, 5, 5, 5, 5, 5};
  g.Attr38 = 1;
  form->SelectCharacter(1);
  form->AllocatePoint(6);  // spirit
  form->ConfirmPoints();
  // After 08 04 comes the slot, 3, as two bytes, although he was selected by his order, 1. The six
  // values are totals in SixAttrs order, so the added Spirit point shows as 06 in third place.
  EXPECT_EQ(sent, std::vector<std::string>{"08 04 03 00 05 00 05 00 06 00 05 00 05 00 05 00"});
}

TEST_F(StatusInfoFormTest, ATabChangeOrAnArrowDropsPendingPoints) {
  // He needs free points of his own, because the last step starts on his tab.
  AddGeneral(1, 1).Attr38 = 2;
  AddGeneral(2, 2);
  Player->Attr38 = 2;
  using Step = void (*)(TSe_StatusInfoForm&);
  const Step steps[] = {
      [](TSe_StatusInfoForm& f) { f.SelectTab(1); }, [](TSe_StatusInfoForm& f) { f.NextGeneral(); },
      [](TSe_StatusInfoForm& f) { f.PrevGeneral(); }, [](TSe_StatusInfoForm& f) { f.SelectTab(0); }};
  // The player's two points last for all the rounds, because a dropped allocation only ever
  // touched the working copy.
  for (const Step step : steps) {
    // The last step selects tab 0, which is a change only when a general is shown, so that round
    // starts on general 1 and the others on the player.
    form->SelectCharacter(step == steps[3] ? 1 : 0);
    form->AllocatePoint(3);
    ASSERT_TRUE(form->Pending());
    step(*form);
    EXPECT_FALSE(form->Pending());
    EXPECT_EQ(form->WorkingCopy(), nullptr);
    EXPECT_EQ(form->ShownCharacter()->SixAttrs[3], 0) << "the real values again";
  }
  EXPECT_TRUE(sent.empty());
}

TEST_F(StatusInfoFormTest, TabsAndArrowsWalkThroughTheGenerals) {
  // With no general the tab is refused: the window stays on the player, and the first tab remains
  // the latched one.
  form->SelectTab(1);
  EXPECT_EQ(said, std::vector<std::string>{B5("您沒有帶武將") + ",1000"});
  EXPECT_EQ(form->ShownCharacter(), Player.get());
  EXPECT_TRUE(form->Tabs[0]->Latched);
  // Slots 2 and 4 leave gaps, so the walk below works only if it follows the order numbers 1 and
  // 2.
  TFollowNpc& first = AddGeneral(2, 1);
  TFollowNpc& second = AddGeneral(4, 2);
  form->SelectTab(1);
  EXPECT_EQ(form->ShownCharacter(), &first);
  EXPECT_TRUE(form->Tabs[1]->Latched && !form->Tabs[0]->Latched);
  form->NextGeneral();
  EXPECT_EQ(form->ShownCharacter(), &second);
  form->NextGeneral();
  EXPECT_EQ(form->ShownCharacter(), &first) << "wraps above the count";
  form->PrevGeneral();
  EXPECT_EQ(form->ShownCharacter(), &second);
  form->Paint();
  EXPECT_TRUE(form->LeftArrow->Visible && form->RightArrow->Visible);
  // Leaving for the player's tab and coming back must not reset the choice to the first general.
  form->SelectTab(0);
  form->SelectTab(1);
  EXPECT_EQ(form->ShownCharacter(), &second) << "the remembered general";
  // Only the flag is cleared and the count stays at 2, so the fallback has to come from the
  // general's presence and not from the range of the number.
  second.Present = 0;
  form->SelectCharacter(2);
  EXPECT_EQ(form->ShownCharacter(), &first) << "a general that left: the first one";
}

// In a fight the window shows the acting own fighter; with none acting the shown character stays,
// and before any was shown that is the player.
TEST_F(StatusInfoFormTest, InAFightWithNoOwnFighterActingTheFirstOpeningShowsThePlayer) {
  TFollowNpc& g = AddGeneral(2, 1);
  Player->InFight = 1;
  int32_t acting = -1;
  // The hook reads the local by reference, so assigning acting later changes its answer; -1 stands
  // for no own fighter acting. It is cleared at the end because the local goes away.
  StatusFormHooks.ActingFighterId = [&] { return acting; };
  form->Show();
  EXPECT_EQ(form->ShownCharacter(), Player.get());
  // The window is closed and opened again so that the acting fighter is looked up afresh.
  form->Hide();
  acting = g.Id;
  form->Show();
  EXPECT_EQ(form->ShownCharacter(), &g);
  StatusFormHooks.ActingFighterId = nullptr;
}

// A new local player after a new login: the window forgets the old one and its generals.
TEST_F(StatusInfoFormTest, ForgettingTheCharacterShowsTheNewPlayer) {
  AddGeneral(1, 1);
  AddGeneral(2, 2);
  form->SelectCharacter(2);
  Player = std::make_unique<TPlayer>();
  // Called once the new player is in place. The shown number goes from 2 to 0 and the remembered
  // general from 2 back to 1, so nothing of the old selection carries over.
  form->ForgetCharacter();
  EXPECT_EQ(form->ShownCharacter(), Player.get());
  EXPECT_EQ(form->ShownNumber, 0);
  EXPECT_EQ(form->RememberedGeneral, 1);
}

TEST_F(StatusInfoFormTest, DerivedValuesOfFabricatedCharacters) {
  TShownTables t;
  t.Equip[74] = 19;  // physical damage 19 + 1
  t.Equip[76] = 9;   // physical defence 9 + 1
  t.Equip[75] = 29;  // magic damage 29 + 1
  t.Equip[77] = 39;  // magic defence 39 + 1
  t.Temporary[70] = -3;
  struct Case {
    int Vigour;
    std::string PhysDamage, PhysDefence;
    bool PhysRed, MagicRed;
  };
  // At vigour 0 the physical values are halved, 20 to 10 and 10 to 5. The magic values keep 30 and
  // 40 but are marked red as well, so red does not by itself mean a smaller number.
  for (const Case& c : {Case{0, "10", "5", true, true}, Case{4, "20", "10", false, false}}) {
    TFollowNpc g(-1);
    g.Kind = kKindGeneral;
    // Vigour is held in the field named Vitality.
    g.Vitality = uint16_t(c.Vigour);
    const auto v = TSe_StatusInfoForm::DerivedValues(g, t);
    EXPECT_EQ(v[1].Text, c.PhysDamage) << "vigour " << c.Vigour;
    EXPECT_EQ(v[2].Text, c.PhysDefence);
    EXPECT_EQ(v[1].Red && v[2].Red, c.PhysRed);
    EXPECT_EQ(v[7].Text, "30") << "magic damage is never halved";
    EXPECT_EQ(v[8].Text, "40");
    EXPECT_EQ(v[7].Red && v[8].Red, c.MagicRed);
    EXPECT_TRUE(v[3].Red) << "a lowered dodge";
    EXPECT_FALSE(v[4].Red);
  }
}

// The birth date line read back from the pixels: a font in which digit d lights only pixel
// (d % 8, d / 8) of its glyph and "/" pixel (2, 2).
TEST_F(StatusInfoFormTest, ThePlayersBirthMonthAndDayStandBesideTheBirthplace) {
  fixture::Fonts fonts;
  // Digits 0 to 7 light the top row, 8 and 9 the first two pixels of the second. The slash at (2,
  // 2) gives code 2 * 8 + 2 = 18, which no digit can have.
  for (int d = 0; d < 10; ++d) fonts.Half(char('0' + d), d % 8, d / 8);
  fonts.Half('/', 2, 2);
  DrawFont = std::make_unique<TDrawFont>("");
  fonts.InstallInto(*DrawFont);
  fixture::Target target(400, 300);
  DrawFont->SetMainTarget(target.width, target.height, target.pixels.data());
  const uint16_t value = ColorTo565(0x91EBF4);
  TFollowNpc& general = AddGeneral(2, 1);
  // The general gets a pair of his own, so the blank expected on his tab shows that the field is
  // left out for him, not that it had nothing to print.
  general.PairValue = 5;
  general.PairLimit = 6;
  // The text of the field that starts at (221, 217), from each 8-pixel cell's lit pixel.
  const auto birthDate = [&] {
    // Clears the last paint, or old digits would be read again. The size is unchanged, so the
    // buffer stays where it is and the pointer given to the font remains valid.
    target.pixels.assign(target.pixels.size(), 0);
    form->Paint();
    const TPoint at = form->GetAbsolutePos();
    std::map<int, char> cells;
    for (int y = at.Y + 217; y < at.Y + 217 + 16; ++y)
      for (int x = at.X + 221; x < at.X + 221 + 48; ++x) {
        if (target.At(x, y) != value) continue;
        // For " 3/14" the 3 is lit at cx 11, cy 0: cell 11 / 8 = 1, code 3. The slash is lit at cx
        // 18, cy 2: cell 2, code 18. A cell with no lit pixel reads as a space.
        const int cx = x - at.X - 221, cy = y - at.Y - 217;
        const int code = cy * 8 + cx % 8;
        cells[cx / 8] = code == 18 ? '/' : char('0' + code);
      }
    std::string text;
    for (int c = 0; c < 5; ++c) text += cells.count(c) ? cells[c] : ' ';
    return text;
  };
  const struct {
    bool general;
    uint8_t month, day;
    const char* shown;
  } cases[] = {{false, 3, 14, " 3/14"}, {false, 12, 1, "12/ 1"}, {true, 3, 14, "     "}};
  for (const auto& c : cases) {
    Player->PairValue = c.month;
    Player->PairLimit = c.day;
    form->SelectTab(c.general ? 1 : 0);
    EXPECT_EQ(birthDate(), c.shown) << int(c.month) << "/" << int(c.day);
  }
  // The font draws into the local target's pixels, so it must go before the target does.
  DrawFont.reset();
}

TEST_F(StatusInfoFormTest, ThePetPictureShowsThePlayersBirthSign) {
  const int32_t ox = Picture("BPet_3", 32, 32, [](int, int) { return widgets_test::Rgb{200, 10, 10}; });
  const int32_t tiger = Picture("BPet_7", 32, 32, [](int, int) { return widgets_test::Rgb{10, 200, 10}; });
  AddGeneral(1, 1);
  const struct {
    uint8_t sign;
    int tab;
    bool shown;
    int32_t picture;
  } cases[] = {{3, 0, true, ox}, {7, 0, true, tiger}, {7, 1, false, -2}};
  for (const auto& c : cases) {
    Player->RecordByte = c.sign;
    // The sign is set before the tab is selected, and no paint follows, so selecting is what
    // updates the picture. The second case selects tab 0 again and still has to change it. The -2
    // of the last case is not compared.
    form->SelectTab(c.tab);
    EXPECT_EQ(form->PetPicture->Visible, c.shown) << int(c.sign) << " tab " << c.tab;
    if (c.shown) {
      EXPECT_EQ(form->PetPicture->Picture, c.picture) << int(c.sign);
    }
  }
}

TEST_F(StatusInfoFormTest, AttributeRowsSwitchFormatOnANegativeEquipmentValue) {
  struct Case {
    int Value, Equip;
    const char* Text;
  };
  // The value is right-aligned to 3 characters. The sign and number are padded on the right to 4,
  // so the closing bracket stays in the same column for either sign.
  for (const Case& c : {Case{12, 3, " 12(+3  )"}, Case{12, -3, " 12(-3  )"}, Case{150, 0, "150(+0  )"}})
    EXPECT_EQ(TSe_StatusInfoForm::AttributeRow(c.Value, c.Equip), c.Text);
}

TEST_F(StatusInfoFormTest, TheDrawnAttributeRowClosesItsBracketInsideItsField) {
  struct Case {
    int Value, Equip;
    const char* Text;
  };
  // Unlike AttributeRow, nothing pads the bracket: it follows the last digit directly, even after
  // four digits.
  for (const Case& c : {Case{10, 0, " 10(+0)"}, Case{12, -3, " 12(-3)"}, Case{150, 999, "150(+999)"},
                        Case{7, -1000, "  7(-1000)"}})
    EXPECT_EQ(TSe_StatusInfoForm::AttributeText(c.Value, c.Equip), c.Text) << c.Value << " " << c.Equip;
}

TEST_F(StatusInfoFormTest, TheScoreCountsItemsAndAGeneralsGrowth) {
  uint8_t item[49]{};
  // Ids are stored low byte first: 41001 is 0xA029, so bytes 0 and 1 are 29 and A0.
  item[0] = uint8_t(kSword), item[1] = uint8_t(kSword >> 8);
  item[12] = 2;  // upgrade step: 10 x (2 + 4)
  item[13] = 1;  // tier: 25
  item[20] = uint8_t(kGem), item[21] = uint8_t(kGem >> 8);
  // The sum is 127; 30 is the sword's required level and 7 the gem's material value.
  EXPECT_EQ(TSe_StatusInfoForm::EquipScore(item), 30 + 5 + 7 + 60 + 25);
  item[26] = 1;
  EXPECT_EQ(TSe_StatusInfoForm::EquipScore(item), 0) << "excluded by its flag";
  // The flag is cleared again so that the next zero can only come from the unknown id.
  item[26] = 0;
  // Changes the id from 0xA029 to 0xA001. The gem is still in place, so an unknown item scores 0
  // whatever it holds.
  item[0] = 1;
  EXPECT_EQ(TSe_StatusInfoForm::EquipScore(item), 0) << "not in the item table";
  TFollowNpc g(-1);
  g.Kind = kKindGeneral;
  g.Level = 10;
  g.UpgradeStar = 1;      // 20
  g.Talent = 4;           // 200
  g.StrengthenLevel = 1;  // 20 x (1 + 4)
  g.GeneralSkills[1].Id = 5;
  g.SkillSlotFlags[2] = 1;
  EXPECT_EQ(TSe_StatusInfoForm::Score(g), 10 + 10 + 20 + 200 + 100);
  g.Talent = 2;
  // Talent 2 gives 60 instead of 200, while the strengthening part stays at 100: the 4 in its
  // factor is a constant and not the talent. The total falls from 340 to 200.
  EXPECT_EQ(TSe_StatusInfoForm::Score(g), 10 + 10 + 20 + 60 + 100);
}

}  // namespace
