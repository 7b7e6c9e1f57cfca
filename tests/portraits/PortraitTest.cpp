/*
 * Drives the item icon, the full-figure preview and the head portrait without a running game, and
 * compares their fields and painted pixels with expected values. The base fixture installs a fake
 * clock, a 16 bit pixel buffer as back buffer, and hooks that answer from its own members, so a
 * test steers a widget by changing those members. The head tests add small figure archives whose
 * layers differ in width and grey level, so that four pixels tell which layers were drawn.
 * TearDown clears the global state for the next test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "render/FigureServices.h"
#include "render/FigureSets.h"
#include "render/Se_CachePicDB.h"
#include "support/FigureArchiveWriter.h"
#include "support/PictureFixtures.h"
#include "widgets/LH_HumHead.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/PortraitHooks.h"

namespace {

namespace fa = figure_archive;
using pictures_test::Rgb;

// A fake clock, an item table and a local player behind the hooks, a 120 x 100 screen.
class PortraitTest : public ::testing::Test {
 protected:
  static constexpr int kW = 120;
  static constexpr int kH = 100;
  static constexpr uint16_t kBackground = 0x1111;

  void SetUp() override {
    platform::InstallClock(&clock);
    clock.SetNow(45000.0);
    pixels.assign(size_t(kW) * kH, kBackground);
    // pixels is sized first because the surface holds its raw pointer; resizing it later could
    // leave the back buffer pointing at freed memory. With 16 bit pixels the buffer takes 24000
    // bytes, 240 a row.
    screen = rSurface16{kW, kH, kW * kH * 2, kW * 2, pixels.data(), kW * kH};
    figure_services::BackBuffer = &screen;
    PortraitHooks.FindItem = [this](uint16_t id, rItemLook& out) {
      auto it = items.find(id);
      if (it == items.end()) return false;
      out = it->second;
      return true;
    };
    PortraitHooks.LocalPlayer = [this]() -> const THumanLook* { return &local; };
    PortraitHooks.GmKindOf = [this](int32_t) { return gmKind; };
    PortraitHooks.IsCreationWindow = [this](const TSe_GrBasic* e) {
      return e != nullptr && e == creationWindow;
    };
    PortraitHooks.IsBenchedGeneral = [this](int32_t id) { return id == benchedGeneral; };
  }
  void TearDown() override {
    // The hooks hold a pointer to this fixture, so they must go before it is destroyed.
    PortraitHooks = TPortraitHooks{};
    figure_services::BackBuffer = nullptr;
    FreeFigureSets();
    Se_CachePicDB.reset();
    platform::InstallClock(nullptr);
  }
  uint16_t At(int x, int y) const { return pixels[size_t(y) * kW + size_t(x)]; }

  platform::FakeClock clock;
  platformtest::TempFolder folder;
  std::vector<uint16_t> pixels;
  rSurface16 screen;
  std::map<uint16_t, rItemLook> items;
  THumanLook local{0};
  uint8_t gmKind = 0;
  const TSe_GrBasic* creationWindow = nullptr;
  int32_t benchedGeneral = -1;
};

// ---- Item icons ----

TEST_F(PortraitTest, ItemIconsFillFromTheItemTable) {
  pictures_test::WriteFile(folder.Path() + "menu/skins/default/1000.bmp",
                           pictures_test::SolidBmp24(2, 2, {9, 9, 9}));
  pictures_test::WriteFile(folder.Path() + "menu/skins/default/77.bmp",
                           pictures_test::SolidBmp24(2, 2, {7, 7, 7}));
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.Path());
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  items[500] = {77, 1, 3, 2, "劍", {}};  // a weapon of grade 3 with its own picture
  items[501] = {78, 4, 3, 5, "藥", {}};  // not a weapon, picture missing
  TLH_ItemImage icon;
  EXPECT_EQ(icon.CursorKind, 0);
  EXPECT_FALSE(icon.Draggable);
  EXPECT_FALSE(icon.FocusHighlight);
  icon.Count = 12;

  icon.SetItem(500, 4);
  EXPECT_EQ(icon.Record[0] | icon.Record[1] << 8, 500);
  EXPECT_EQ(icon.Record[2], 4);
  EXPECT_EQ(icon.Record[13], 3);  // the weapon level frame
  EXPECT_EQ(icon.Picture, Se_CachePicDB->FindPicture("77"));
  EXPECT_EQ(icon.Name, "劍");
  EXPECT_EQ(icon.Count, 12);  // the owner sets the count it shows

  icon.SetItem(501, 1);
  // Item 501 has grade 3 as well, but its class is not weapon, so the frame byte goes back to 0.
  EXPECT_EQ(icon.Record[13], 0);
  EXPECT_EQ(icon.Picture, Se_CachePicDB->FindPicture("1000"));

  icon.CarriedSlot = 3;
  icon.SetItem(999, 1);  // not in the table: cleared, the count stays
  EXPECT_EQ(icon.Picture, -1);
  EXPECT_EQ(icon.Record[0], 0);
  EXPECT_EQ(icon.CarriedSlot, 0);
  EXPECT_EQ(icon.Count, 12);

  uint8_t record[49] = {};
  record[0] = 500 & 0xFF;
  record[1] = 500 >> 8;
  record[2] = 7;
  record[13] = 1;
  record[48] = 0x5A;
  // SetItem left Count at 12, while a full record brings its own count, the 7 in byte 2. Byte 48
  // is the last of the 49 and shows that the copy reaches the end.
  icon.SetItemRecord(record);
  EXPECT_EQ(icon.Count, 7);
  EXPECT_EQ(icon.Record[13], 1);  // the record's own weapon level
  EXPECT_EQ(icon.Record[48], 0x5A);
}

// ---- The full-figure preview ----

TEST_F(PortraitTest, FacesAndHairComeFromTheCreationTables) {
  TSe_Component creation;
  creationWindow = &creation;
  // The two previews differ only in their parent: the hook recognises creation as the creation
  // window, so only inside counts as part of it.
  TLH_RoleImage inside(&creation), outside;
  struct FaceCase {
    uint8_t bodySet, gm, choice;
    uint16_t face;
  };
  const FaceCase faces[] = {{1, 0, 5, 11}, {2, 0, 5, 7},  {2, 0, 2, 4},
                            {1, 10, 5, 4}, {2, 11, 1, 0}, {0, 0, 5, 99}};
  for (const FaceCase& c : faces) {
    outside.Figure().BodySet = c.bodySet;
    // 99 is a marker: a row that expects 99 says that SetFace must leave the face alone.
    outside.Figure().FaceId = 99;
    gmKind = c.gm;
    outside.SetFace(c.choice);
    EXPECT_EQ(outside.Figure().FaceId, c.face) << int(c.bodySet) << " " << int(c.gm) << " " << int(c.choice);
  }
  struct HairCase {
    bool creating;
    uint8_t bodySet, birthplace, choice, hair;
  };
  // The first two rows ask for the same body set, birthplace and choice, yet expect hair 0 inside
  // the creation window and 2 outside it. Rows with 99 expect no change.
  const HairCase hair[] = {{true, 2, 2, 2, 0},   {false, 2, 2, 2, 2}, {true, 1, 1, 3, 4},
                           {true, 2, 3, 1, 2},   {true, 1, 2, 4, 99}, {true, 3, 1, 1, 99},
                           {false, 1, 0, 2, 99}, {false, 3, 1, 2, 99}};
  for (const HairCase& c : hair) {
    TLH_RoleImage& preview = c.creating ? inside : outside;
    preview.Figure().BodySet = c.bodySet;
    preview.Figure().Birthplace = c.birthplace;
    preview.Figure().HairId = 99;
    preview.SetHair(c.choice);
    EXPECT_EQ(preview.Figure().HairId, c.hair)
        << c.creating << " " << int(c.bodySet) << " " << int(c.birthplace) << " " << int(c.choice);
  }
}

// An action owns eight consecutive sprite rows, one for each facing. Action 16 has rows 16 to 23,
// and turning must wrap within them, from 23 to 16 and back, rather than run into a neighbouring
// action.
TEST_F(PortraitTest, TurningWalksTheEightFacingsOfTheAction) {
  TLH_RoleImage preview;
  preview.SetAction(16);
  EXPECT_EQ(preview.Figure().SpriteRow, 20);  // the facing 4 of the reset look stays
  for (int facing = 0; facing < 8; ++facing) {
    preview.Figure().SpriteRow = uint8_t(16 + facing);
    for (int i = 0; i < 8; ++i) {
      preview.TurnRight();
      EXPECT_GE(preview.Figure().SpriteRow, 16);
      EXPECT_LE(preview.Figure().SpriteRow, 23);
    }
    EXPECT_EQ(preview.Figure().SpriteRow, 16 + facing);
    for (int i = 0; i < 8; ++i) preview.TurnLeft();
    EXPECT_EQ(preview.Figure().SpriteRow, 16 + facing);
  }
  preview.Figure().SpriteRow = 23;
  preview.TurnRight();
  EXPECT_EQ(preview.Figure().SpriteRow, 16);
  preview.TurnLeft();
  EXPECT_EQ(preview.Figure().SpriteRow, 23);
}

TEST_F(PortraitTest, PartColoursGoIntoTheirDyeGroups) {
  TLH_RoleImage preview;
  struct Case {
    int part;
    int firstDigit;  // -1: none changes
  };
  // A dyeable part owns three neighbouring digits. Part 1 starts at digit 6, so digits 6, 7 and 8
  // become 7, 8 and 9 while the other 42 keep the 4 of the reset look. Parts 0 and 5 change
  // nothing.
  const Case cases[] = {{1, 6}, {2, 3}, {3, 12}, {4, 9}, {5, -1}, {0, -1}};
  for (const Case& c : cases) {
    preview.ResetLook();
    std::fill(std::begin(preview.Figure().CurrentColours), std::end(preview.Figure().CurrentColours), 0);
    preview.SetPartColor(7, 8, 9, c.part);
    for (int d = 0; d < 45; ++d) {
      const bool written = c.firstDigit >= 0 && d >= c.firstDigit && d < c.firstDigit + 3;
      EXPECT_EQ(preview.Figure().DyeDigits[d], written ? 7 + d - c.firstDigit : 4)
          << c.part << " digit " << d;
    }
    const uint8_t expected = c.firstDigit >= 0 ? 7 : 0;
    EXPECT_EQ(preview.Figure().CurrentColours[0], expected) << c.part;
    EXPECT_EQ(preview.Figure().CurrentColours[2], c.firstDigit >= 0 ? 9 : 0) << c.part;
  }
}

TEST_F(PortraitTest, TheResetLookAndTrialClothes) {
  local.Id = 4242;
  TLH_RoleImage preview;
  EXPECT_EQ(preview.Figure().Id, 4242);
  EXPECT_EQ(preview.Figure().PickIndex, -2);
  EXPECT_EQ(preview.Figure().SpriteRow, 4);
  EXPECT_EQ(preview.Figure().BodySet, 1);
  EXPECT_EQ(preview.Figure().Attributes[5], 2);
  EXPECT_EQ(preview.GetName(), "");

  rItemLook coat{10, 4, 1, 3, "袍", std::vector<uint8_t>(100, 0)};
  for (int group = 1; group <= 5; ++group) {
    // The codes of groups 1 to 4 lie at 59, 67, 75 and 83; group 5 breaks the step of 8 and lies
    // at 87. Only the low byte is set, so the codes read back as 10 to 50.
    const size_t at = group <= 4 ? size_t(47 + 8 * group + 4) : 87;  // body set 1
    coat.Record[at] = uint8_t(group * 10);
  }
  items[600] = coat;
  std::vector<std::pair<uint32_t, int>> unpacked;
  // This hook refers to locals of the test and must not be called once they are gone; TearDown
  // removes it. Slot 3 is the coat's equipment position.
  PortraitHooks.UnpackDyeCode = [&](THumanLook&, uint32_t code, int slot, int group) {
    EXPECT_EQ(slot, 3);
    unpacked.emplace_back(code, group);
  };
  preview.TryOnItem(600);
  EXPECT_EQ(preview.Figure().Equipment[3], 600);
  const std::vector<std::pair<uint32_t, int>> expected = {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}};
  EXPECT_EQ(unpacked, expected);
  unpacked.clear();
  preview.TryOnItem(601);  // not in the table
  EXPECT_TRUE(unpacked.empty());
}

// ---- The head portrait ----

// Every figure of the head sets has its head action (76): a frame of one colour and width, so the
// layers show as nested bands around the portrait's centre.
fa::Figure HeadFigure(int32_t id, int width, uint8_t colour) {
  fa::Figure f;
  f.Id = id;
  f.Actions.resize(77);
  for (auto& a : f.Actions) a.push_back(fa::SolidFrame(width, 6, colour));
  // Colour i is the grey of level i, so a frame drawn in colour 40 shows as Grey(40).
  for (int i = 0; i < 256; ++i) fa::SetColour(f.Colours, i, uint8_t(i), uint8_t(i), uint8_t(i));
  return f;
}

// Adds one figure for each layer. Body, face, hair and head item are 30, 22, 14 and 6 wide, so
// they reach 15, 11, 7 and 3 pixels from the centre, and samples 13, 9, 5 and 1 pixels out each
// meet a different top layer. The ids fit the looks used below: face 3 is figure 2503, hair 5 is
// 2805, and a creature with body id 7 is 1007.
class HeadPortraitTest : public PortraitTest {
 protected:
  void SetUp() override {
    PortraitTest::SetUp();
    fa::WriteArchive(folder.Path(), "002", std::vector<fa::Figure>{HeadFigure(2000, 30, 40)});
    fa::WriteArchive(folder.Path(), "002f", std::vector<fa::Figure>{HeadFigure(2503, 22, 80)});
    fa::WriteArchive(folder.Path(), "002h", std::vector<fa::Figure>{HeadFigure(2805, 14, 120)});
    fa::WriteArchive(folder.Path(), "002c", std::vector<fa::Figure>{HeadFigure(2901, 6, 160)});
    fa::WriteArchive(folder.Path(), "002e", std::vector<fa::Figure>{HeadFigure(2902, 6, 200)});
    fa::WriteArchive(folder.Path(), "001", std::vector<fa::Figure>{HeadFigure(1007, 30, 240)});
    std::atomic<int32_t> step{0};
    CreateFigureSets(folder.Path(), step);
    rItemLook cap{1, 2, 0, 1, "帽", std::vector<uint8_t>(40, 0)};
    // Bytes 29 and 30 hold the number of the head figure, low byte first: 2901 is 0x0B55, stored
    // as 0x55 and 0x0B.
    cap.Record[29] = 2901 & 0xFF;
    cap.Record[30] = 2901 >> 8;
    items[700] = cap;
    rItemLook veil = cap;
    veil.Record[29] = 2902 & 0xFF;
    veil.Record[30] = 2902 >> 8;
    items[701] = veil;
  }
  // Packs a grey into 5-6-5 bits, the format of the painted pixels: 40 gives 5, 10 and 5, together
  // 0x2945.
  static uint16_t Grey(int v) { return uint16_t((v >> 3) << 11 | (v >> 2) << 5 | (v >> 3)); }
  // The colour at 13, 9, 5 and 1 pixels left of the centre: body, face, hair, head item.
  std::vector<uint16_t> Bands() const { return {At(47, 57), At(51, 57), At(55, 57), At(59, 57)}; }
  THumanLook Someone() {
    THumanLook h(0);
    h.Id = 77;
    h.Kind = 2;
    h.BodySet = 1;
    h.FaceId = 3;
    h.HairId = 5;
    return h;
  }
};

TEST_F(HeadPortraitTest, LayersFollowTheBodySetAndTheLookFlags) {
  const uint16_t B = kBackground;
  struct Case {
    const char* what;
    uint8_t bodySet;
    uint16_t layerFlags;
    uint16_t equip1, costume1, costume2;
    std::vector<uint16_t> bands;
  };
  // Where a layer is missing, the one beneath shows: with the hair hidden, the face's grey 80
  // fills the last three samples. Item 700 paints grey 160 and item 701 grey 200, so the last
  // sample also tells which item was drawn.
  const Case cases[] = {
      {"body, face, hair", 1, 0, 0, 0, 0, {Grey(40), Grey(80), Grey(120), Grey(120)}},
      {"with a head item", 1, 0, 700, 0, 0, {Grey(40), Grey(80), Grey(120), Grey(160)}},
      {"hair hidden", 1, 0x0001, 0, 0, 0, {Grey(40), Grey(80), Grey(80), Grey(80)}},
      {"second head layer hides the item", 1, 0x0002, 700, 0, 0, {Grey(40), Grey(80), Grey(120), Grey(120)}},
      {"costume head", 1, 0x0100, 700, 700, 0, {Grey(40), Grey(80), Grey(120), Grey(160)}},
      {"costume second layer", 1, 0x0102, 0, 0, 701, {Grey(40), Grey(80), Grey(120), Grey(200)}},
      {"creature", 0, 0, 0, 0, 0, {Grey(240), Grey(240), Grey(240), Grey(240)}},
      {"no layers above body set 2", 3, 0, 0, 0, 0, {B, B, B, B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLH_HumHead head;
    // This position puts the centre at x 60, which the fixed samples in Bands rely on.
    head.SetPosition(35, 40);
    THumanLook h = Someone();
    h.BodySet = c.bodySet;
    h.BodyId = 7;
    h.LayerFlags = c.layerFlags;
    h.Equipment[1] = c.equip1;
    h.Costume[1] = c.costume1;
    h.Costume[2] = c.costume2;
    head.SetHuman(&h);
    // The cases share one buffer; without this, the last row would find the creature's pixels
    // instead of the background.
    std::fill(pixels.begin(), pixels.end(), kBackground);
    head.Paint();
    EXPECT_EQ(Bands(), c.bands);
  }
}

TEST_F(HeadPortraitTest, InCostumeModeTheWornHeadItemStandsInForOneThisPaintOnly) {
  local.LookFlags = 1;  // costume mode, no costume head
  TLH_HumHead head;
  head.SetPosition(35, 40);
  THumanLook h = Someone();
  h.LayerFlags = 0x0100;
  h.Equipment[1] = 700;
  head.SetHuman(&h);
  head.Paint();
  EXPECT_EQ(Bands()[3], Grey(160));
  EXPECT_EQ(head.Figure().Costume[1], 0);
}

TEST_F(HeadPortraitTest, APlayersPortraitFollowsTheLocalPlayersLook) {
  TLH_HumHead head;
  THumanLook h = Someone();
  h.Kind = 1;
  head.SetHuman(&h);
  // Changed only after SetHuman, so face 4 can reach the portrait only if Paint itself takes the
  // look from the local player.
  local = Someone();
  local.Kind = 1;
  local.FaceId = 4;
  local.LayerFlags = 0x0001;
  head.Paint();
  EXPECT_EQ(head.Figure().FaceId, 4);
  EXPECT_EQ(head.Figure().PickIndex, -2);
  EXPECT_EQ(head.Figure().MapKind, 255);
}

TEST_F(HeadPortraitTest, TheIdleAnimationRestsOnItsFirstFrame) {
  TLH_HumHead head;
  THumanLook h = Someone();
  head.SetHuman(&h);
  // With the stamp at the present time, Paint turns HoldFrame from 255 to 0. The clock counts in
  // days, so 9000.0 / 86400000.0 moves it on by nine seconds, after which Paint sets 255 again.
  head.IdleStamp = clock.Now();
  head.Figure().HoldFrame = 255;
  head.Figure().CurrentFrame = 2;
  head.Paint();
  EXPECT_EQ(head.Figure().HoldFrame, 0);
  clock.SetNow(clock.Now() + 9000.0 / 86400000.0);
  head.Paint();
  EXPECT_EQ(head.Figure().HoldFrame, 255);
  EXPECT_LE(head.IdleStamp, clock.Now());
  EXPECT_GE(head.IdleStamp, clock.Now() - 3);
}

TEST_F(HeadPortraitTest, AGeneralThatMayNotFightCarriesTheNoEntryMark) {
  pictures_test::WriteFile(folder.Path() + "menu/skins/default/Icon_Prohibition.bmp",
                           pictures_test::SolidBmp24(3, 3, {255, 0, 0}));
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.Path());
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  // The mark comes from the picture cache, which has a target of its own; it is given the same
  // pixels as the figures so that At sees both.
  Se_CachePicDB->SetTargetDraw(&screen);
  Se_CachePicDB->SetTargetBuffer(pixels.data());
  for (bool benched : {false, true}) {
    TLH_HumHead head;
    head.SetPosition(10, 10);
    THumanLook h = Someone();
    h.Kind = 4;
    head.SetHuman(&h);
    benchedGeneral = benched ? 77 : -1;
    std::fill(pixels.begin(), pixels.end(), kBackground);
    head.Paint();
    // Pure red is 0xF800 in 5-6-5 bits. The layers' greys carry as much blue as red, so none can
    // pass for the mark. The general's id is 77, so the mark must show in the second run and be
    // absent in the first.
    EXPECT_EQ(At(12, 15) == 0xF800, benched);
  }
}

}  // namespace
