#include "CharacterFixtures.h"
#include "runtime/Big5Text.h"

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
  TPlayers p(3);
  Dress(p);
  p.BodySet = 2;
  p.SpriteRow = 4;
  p.LayerFlags = 1 << 5;  // the weapon hidden
  character_seams::SceneHooks.ItemFigure = [](uint16_t id, uint8_t set) {
    return id == 70 ? 1000 : int32_t(id) + 100 * set;
  };
  p.DrawBodyLayers(1, 255, 0, THuman::kNoFrame);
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
  TPlayers p(3);
  Dress(p);
  p.SpriteRow = 4;
  p.CostumeFlags = 1;
  p.Costumes[4][0] = 40;  // costume 4 stands for the slot-2 layer
  p.Costumes[1][0] = 11;
  p.CostumeBorrowed[1] = 1;
  p.DrawBodyLayers(1, 255, 0, THuman::kNoFrame);
  EXPECT_EQ(drawn, (std::vector<std::string>{"002m:140:4", "002:2005:4", "002f:2507:4", "002h:2806:4",
                                             "002c:111:4"}));
  EXPECT_EQ(p.Costumes[1][0], 0);
  EXPECT_EQ(p.CostumeBorrowed[1], 0);
}

TEST_F(FigureDrawTest, OtherFiguresDrawOneBodyFromTheOnePieceArchive) {
  TMapNpc npc(1801);
  npc.BodyId = 55;
  npc.SpriteRow = 9;
  npc.DrawBodyLayers(1, 255, 0, THuman::kNoFrame);
  TPlayers odd(4);
  odd.BodySet = 7;  // a player of no known set draws no body
  odd.DrawBodyLayers(1, 255, 0, THuman::kNoFrame);
  EXPECT_EQ(drawn, std::vector<std::string>{"001:1055:9"});
}

TEST_F(FigureDrawTest, CullingKeepsTheScreenPlusItsMargins) {
  HumManage->ShadowPicture = 9;
  struct {
    int32_t x, y;
    bool seated;
    bool drawn;
  } cases[] = {
      {849, 300, false, true},  {850, 300, false, false}, {-50, 300, false, true},
      {-51, 300, false, false}, {400, 749, false, true},  {400, 750, false, false},
      {400, -51, false, false}, {1649, 300, true, true},  {1650, 300, true, false},
  };
  for (const auto& c : cases) {
    drawn.clear();
    TMapNpc npc(1801);
    npc.BodyId = 1;
    npc.MapX = 10;
    npc.MapY = 10;
    npc.ScreenX = c.x;
    npc.ScreenY = c.y;
    npc.Seated = c.seated;
    character_seams::SceneHooks.Seat = [&](THuman&) { drawn.push_back("seat"); };
    npc.Draw(1, 255, 0);
    EXPECT_EQ(!drawn.empty(), c.drawn) << c.x << "," << c.y;
  }
}

TEST_F(FigureDrawTest, ShadowsFollowWeatherRidingAndStyle) {
  HumManage->ShadowPicture = 9;
  HumManage->HorseShadowPicture = 8;
  uint8_t weather = 0;
  character_seams::SceneHooks.WeatherBits = [&] { return weather; };
  TMapNpc npc(1801);
  npc.MapX = npc.ScreenX = 100;
  npc.MapY = npc.ScreenY = 200;
  npc.MapKind = 1;
  npc.Draw(1, 255, 0);
  EXPECT_EQ(drawn.front(), "pic9@85,187/1");
  drawn.clear();
  npc.ShadowStyle = 2;
  npc.SpriteRow = 16;
  npc.Draw(1, 255, 0);
  EXPECT_EQ(drawn.front(), "pic9@92,192/1");
  for (uint8_t bits : {0x04, 0x08}) {
    drawn.clear();
    weather = bits;
    npc.Draw(1, 255, 0);
    EXPECT_EQ(drawn.front().substr(0, 3), "001") << int(bits);
  }
  weather = 0;
  drawn.clear();
  npc.NpcKind = 12;  // the horse-shadow strip, cell 2 * direction + 1 off maps of kind 0
  npc.SpriteRow = 3;
  npc.Draw(1, 255, 0);
  EXPECT_EQ(drawn.front(), "pic8@38,170/1[448,128]");
}

TEST_F(FigureDrawTest, SubstitutesStandInForFiguresOnSpecialCellsAndFightsElsewhere) {
  struct {
    uint8_t kind, cell, fight;
    std::string first;
  } cases[] = {
      {kKindPlayer, 2, 0, "001:1353:8"},
      {kKindMapNpc, 6, 0, "001:1353:8"},
      {kKindForeignNpc, 2, 0, "001:1043:8"},
      {kKindPlayer, 0, 2, "001:1171:0"},
      {kKindEngine, 2, 0, ""},
  };
  for (const auto& c : cases) {
    drawn.clear();
    THuman h(3);
    h.Kind = c.kind;
    h.MapX = h.ScreenX = 100;
    h.MapY = h.ScreenY = 100;
    h.CellAttr = c.cell;
    h.FightState = c.fight;
    h.ShowShadow = 0;
    h.Draw(1, 255, 0);
    EXPECT_EQ(drawn.empty() ? "" : drawn.front(), c.first) << int(c.kind) << "/" << int(c.cell);
  }
}

TEST_F(FigureDrawTest, NamesCentreAboveTheHeadInTheKindColour) {
  TMapNpc npc(1801);
  npc.Name = "abcd";
  npc.MapX = npc.ScreenX = 300;
  npc.MapY = npc.ScreenY = 400;
  npc.MapKind = 1;
  npc.FigureHeight = 80;
  npc.DrawNameOverlay();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].X, 300 - 16);
  EXPECT_EQ(texts[0].Y, 400 - 80 - 10 - 10);
  EXPECT_EQ(texts[0].Colour, 0xFFFFFFu);
  EXPECT_EQ(npc.NameY, 300);
  texts.clear();
  npc.ShowName = 0;
  npc.DrawNameOverlay();
  EXPECT_TRUE(texts.empty());
}

TEST_F(FigureDrawTest, ArenaChallengeLineCountsWinsAfterTheFirst) {
  Player->SceneNumber = 54001;
  struct {
    uint8_t wins;
    bool line;
  } cases[] = {{1, false}, {3, true}};
  for (const auto& c : cases) {
    texts.clear();
    TPlayers p(2);
    p.Name = "x";
    p.MapX = p.ScreenX = 200;
    p.MapY = p.ScreenY = 200;
    p.ChallengeWins = c.wins;
    p.DrawNameOverlay();
    ASSERT_EQ(texts.size(), c.line ? 2u : 1u);
    if (c.line) {
      EXPECT_EQ(texts[0].Text, B5("挑戰擂台賽 ") + "2 " + B5("勝"));
    }
  }
}

TEST_F(FigureDrawTest, HpBarShowsTheShareOfFiftyTwoPixels) {
  TPlayers p(2);
  p.HpRailPicture = 4;
  p.HpBarPicture = 5;
  p.ScreenX = 100;
  p.ScreenY = 200;
  p.FigureHeight = 60;
  p.HP = 50;
  p.MaxHP = 100;
  p.DrawHpBar();
  EXPECT_EQ(drawn, (std::vector<std::string>{"pic4@82,124/0", "pic5@82,124/0[0,26]"}));
}

TEST_F(FigureDrawTest, SceneDrawsBackToFrontAndNothingOnTheSportScenes) {
  Player->BodyId = 1;
  Player->MapX = Player->ScreenX = 100;
  Player->MapY = Player->ScreenY = 300;
  Player->ShowShadow = 0;
  TPlayers* other = HumManage->ShowPlayer(77);
  other->Present = 1;
  other->BodyId = 2;
  other->MapX = other->ScreenX = 120;
  other->MapY = other->ScreenY = 200;
  other->ShowShadow = 0;
  character_seams::SceneHooks.GroundObjectCount = [] { return 2; };
  character_seams::SceneHooks.StandingGroundObject = [](int32_t i, int32_t& y) {
    y = 250;
    return i == 2;
  };
  character_seams::SceneHooks.DrawGroundObject = [&](int32_t i) {
    drawn.push_back("ground" + std::to_string(i));
  };
  character_seams::SceneHooks.DoorLight = [](int32_t i, int32_t& x, int32_t& y) {
    x = 900, y = 10;  // beyond the right margin of an 800-wide screen
    return i == 1;
  };
  character_seams::SceneHooks.DrawDoorLight = [&](int32_t i) { drawn.push_back("door" + std::to_string(i)); };
  HumManage->BuildDrawList();
  HumManage->SortDrawList();
  HumManage->DrawScene();
  EXPECT_EQ(drawn, (std::vector<std::string>{"001:1002:0", "ground2", "001:1001:0"}));
  for (int32_t scene : {54201, 54301, 54401, 54601, 54611, 54621}) {
    drawn.clear();
    texts.clear();
    Player->SceneNumber = static_cast<uint16_t>(scene);
    HumManage->DrawScene();
    HumManage->DrawOverlays();
    EXPECT_TRUE(drawn.empty()) << scene;
    EXPECT_TRUE(texts.empty()) << scene;
  }
}

TEST_F(FigureDrawTest, NameFiltersChooseWhichPlayersAndGeneralsShowNames) {
  uint8_t a = 1, b = 1;
  character_seams::SceneHooks.FilterA = [&] { return a; };
  character_seams::SceneHooks.FilterB = [&] { return b; };
  Player->MapX = Player->ScreenX = 100;
  Player->MapY = Player->ScreenY = 300;
  Player->Name = "me";
  TPlayers* other = HumManage->ShowPlayer(77);
  other->Present = 1;
  other->Name = "him";
  other->MapX = other->ScreenX = 120;
  other->MapY = other->ScreenY = 200;
  other->Generals[1] = std::make_unique<TFollowNpc>(-1);
  other->Generals[1]->Id = 5;
  other->Generals[1]->Name = "gen";
  other->Generals[1]->MapX = other->Generals[1]->ScreenX = 130;
  other->Generals[1]->MapY = other->Generals[1]->ScreenY = 210;
  const auto names = [&] {
    texts.clear();
    HumManage->BuildDrawList();
    HumManage->SortDrawList();
    HumManage->DrawOverlays();
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(t.Text);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(), (V{"him", "gen", "me"}));
  a = 3;
  b = 3;
  EXPECT_EQ(names(), (V{"me"}));
  other->MouseOver = 1;
  other->Generals[1]->MouseOver = 1;
  EXPECT_EQ(names(), (V{"him", "gen", "me"}));
  b = 2;
  EXPECT_EQ(names(), (V{"him", "me"}));
}
