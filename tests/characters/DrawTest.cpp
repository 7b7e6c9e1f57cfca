#include <algorithm>

#include "CharacterFixtures.h"
#include "runtime/Big5Text.h"
#include "support/LayerBlit.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"

using characters_test::CharacterTest;

namespace {

void Wear(THuman& h, int slot, uint16_t item) {
  h.Equip[slot].Record[0] = static_cast<uint8_t>(item);
  h.Equip[slot].Record[1] = static_cast<uint8_t>(item >> 8);
}

// A set-1 player standing on the map with a slot-2, slot-7, weapon and slot-1 item.
void Dress(THuman& h) {
  h.BodySet = 1;
  h.BodyId = 5;
  h.HairId = 6;
  h.FaceId = 7;
  h.MapX = h.ScreenX = 400;
  h.MapY = h.ScreenY = 300;
  Wear(h, 2, 20);
  Wear(h, 7, 70);
  Wear(h, 6, 60);
  Wear(h, 1, 10);
}

std::vector<std::string> Sets(const std::vector<std::string>& drawn) {
  std::vector<std::string> out;
  for (const auto& d : drawn) out.push_back(d.substr(0, d.find(':')));
  return out;
}

}  // namespace

class FigureDrawTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    RecordDrawing();
    // Item n draws figure n + 100 in either set.
    character_seams::SceneHooks.ItemFigure = [](uint16_t id, uint8_t) { return int32_t(id) + 100; };
  }
};

TEST_F(FigureDrawTest, LayersGoBehindOrInFrontByRowAndFrame) {
  using V = std::vector<std::string>;
  struct {
    uint8_t row, frame;
    V order;
  } cases[] = {
      // Facing down: slot 2 behind the body, slot 7 in front.
      {4, 0, {"002m", "002", "002f", "002h", "002c", "002w", "002l"}},
      // Facing up: the reverse.
      {0, 0, {"002l", "002", "002f", "002h", "002c", "002w", "002m"}},
      // Row 27: slot 2 behind on frames 0 and 1, the weapon behind on frames 2 and 3 only.
      {27, 1, {"002m", "002l", "002", "002f", "002h", "002c", "002w"}},
      {27, 2, {"002l", "002w", "002", "002f", "002h", "002c", "002m"}},
      {27, 3, {"002l", "002w", "002", "002f", "002h", "002c", "002m"}},
      {27, 4, {"002l", "002", "002f", "002h", "002c", "002w", "002m"}},
      // Beyond row 63 the slot-2 layer is in front.
      {64, 0, {"002", "002f", "002h", "002c", "002w", "002l", "002m"}},
  };
  for (const auto& c : cases) {
    drawn.clear();
    TPlayers p(3);
    Dress(p);
    p.SpriteRow = c.row;
    p.Frame = c.frame;
    p.DrawBodyLayers(1, 255, 0, THuman::kNoFrame);
    EXPECT_EQ(Sets(drawn), c.order) << int(c.row) << "/" << int(c.frame);
  }
}

TEST_F(FigureDrawTest, LayerIdsComeFromTheSetAndHiddenOrGraphiclessItemsAreSkipped) {
  // The slot-1 item's hiding byte hides the weapon layer.
  std::string helm = tables_test::Record(table_rows::kItem, 10);
  tables_test::PutU8(helm, 53, 1);
  tables_test::PutU8(helm, 125, 1 << 5);
  FItem = std::make_unique<TFItem>();
  FItem->LoadFromBytes(tables_test::WriteFile(table_rows::kItem, {helm}));
  TPlayers p(3);
  Dress(p);
  p.BodySet = 2;
  p.SpriteRow = 4;
  character_seams::SceneHooks.ItemFigure = [](uint16_t id, uint8_t set) {
    return id == 70 ? 1000 : int32_t(id) + 100 * set;
  };
  p.DrawBodyLayers(1, 255, 0, THuman::kNoFrame);
  FItem.reset();
  EXPECT_EQ(p.LayerFlags, 1 << 5);
  EXPECT_EQ(drawn, (std::vector<std::string>{"003m:220:4", "003:3005:4", "003f:3507:4", "003h:3806:4",
                                             "003c:210:4"}));
}

TEST_F(FigureDrawTest, GatheringShowsTheToolInPlaceOfWeaponAndSlotSeven) {
  TPlayers p(3);
  Dress(p);
  p.SpriteRow = 4;
  p.Gathering = 1;
  p.GatherOutfitFigure = 2999;
  p.DrawBodyLayers(1, 255, 0, THuman::kNoFrame);
  EXPECT_EQ(drawn, (std::vector<std::string>{"002m:120:4", "002:2005:4", "002f:2507:4", "002h:2806:4",
                                             "002c:110:4", "002w:2999:4"}));
}

TEST_F(FigureDrawTest, CostumeModeDrawsCostumeSlotsAndEmptiesBorrowedOnes) {
  struct {
    uint8_t flags;
    std::vector<std::string> drawn;
  } cases[] = {
      // Costume slots 3 and 5 shown empty: the weapon and slot 7 do not show through.
      {1 | 1 << 3 | 1 << 5, {"002m:140:4", "002:2005:4", "002f:2507:4", "002h:2806:4", "002c:111:4"}},
      // Otherwise empty costume slots borrow the equipment for the draw.
      {1,
       {"002m:140:4", "002:2005:4", "002f:2507:4", "002h:2806:4", "002c:111:4", "002w:160:4", "002l:170:4"}},
  };
  for (const auto& c : cases) {
    drawn.clear();
    TPlayers p(3);
    Dress(p);
    p.SpriteRow = 4;
    p.CostumeFlags = c.flags;
    p.Costumes[4][0] = 40;  // costume 4 stands for the slot-2 layer
    p.Costumes[1][0] = 11;
    p.DrawBodyLayers(1, 255, 0, THuman::kNoFrame);
    EXPECT_EQ(drawn, c.drawn) << int(c.flags);
    EXPECT_EQ(p.Costumes[1][0], 11);
    EXPECT_EQ(p.CostumeId(3), 0);
    EXPECT_EQ(p.CostumeId(5), 0);
    EXPECT_EQ(p.CostumeBorrowed[3], 0);
  }
}

TEST_F(FigureDrawTest, AfterimageCopiesAreWholeFiguresDrawnOncePerFigure) {
  using Blit = TLayerBlit;
  std::vector<Blit> blits;
  // As the sprite drawer does: the figure's draw phases around every layer's blit.
  character_seams::DrawHooks.Layer = [&blits](const char*, int32_t, uint8_t, THuman& f, uint8_t, int mode,
                                              uint8_t level, uint32_t, int) {
    f.DrawPhase(true);
    blits.push_back({f.ScreenX, f.ScreenY, mode, level});
    f.DrawPhase(false);
  };
  const auto trail = [](THuman& h) {
    h.TrailKind = 3;
    h.TrailPoints = {};
    h.TrailPoints[0] = {400, 300};
    h.TrailPoints[1] = {380, 300};
    h.TrailPoints[2] = {360, 300};
  };
  // A one-piece figure: the three copies, the oldest first (the empty points lie above it), then the
  // figure itself.
  THuman one(5);
  one.MapX = one.ScreenX = 400;
  one.MapY = one.ScreenY = 300;
  one.BodyId = 9;
  trail(one);
  for (int frame = 0; frame < 2; ++frame) {
    blits.clear();
    one.Draw(1, 255, 0);
    EXPECT_EQ(blits, (std::vector<Blit>{{360, 300, 2, 144}, {380, 300, 2, 192}, {400, 300, 2, 240},
                                        {400, 300, 1, 255}}))
        << "frame " << frame;
  }
  // A layered figure: each copy has every layer once, and the copies come only once.
  TPlayers p(3);
  Dress(p);
  p.SpriteRow = 4;
  trail(p);
  blits.clear();
  p.Draw(1, 255, 0);
  const auto count = [&blits](const Blit& b) { return std::count(blits.begin(), blits.end(), b); };
  const auto layers = count({400, 300, 1, 255});
  EXPECT_GT(layers, 3);
  EXPECT_EQ(count({380, 300, 2, 192}), layers);
  EXPECT_EQ(count({360, 300, 2, 144}), layers);
  EXPECT_EQ(blits.size(), static_cast<size_t>(4 * layers));
}
