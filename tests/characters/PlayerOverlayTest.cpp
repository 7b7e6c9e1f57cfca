/*
 * Checks what player figures put on the map: speech bubbles, stalls, names, party marks, titles,
 * emblems, the waiting sign and the horse under a rider. Pictures are recorded as strings in drawn
 * and text as records in texts, so cases compare names, points and source rectangles instead of
 * pixels. A figure from Stand belongs to the draw list of HumManage and can be drawn through it or
 * by a direct call on the figure. Both recorders keep growing from draw to draw, so a case has to
 * clear them first. Wars, filters and fights come from seam hooks, which must be set before the
 * draw that reads them.
 */
#include <algorithm>
#include <memory>

#include "CharacterFixtures.h"
#include "characters/GarNpc.h"
#include "characters/Horse.h"
#include "characters/SiegeSeams.h"
#include "fight/FightHum.h"
#include "runtime/Big5Text.h"
#include "widgets/VenderItem.h"

using characters_test::CharacterTest;

namespace {

class PlayerOverlayTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    RecordDrawing();
    Player->MapKind = 1;
    Player->ScreenX = Player->ScreenY = -1000;  // off screen unless a test places it
    // The numbers returned here come back in the recorded entries: the bubble is drawn as piece7,
    // the waiting sign as piece8 and the two title frame parts as pic5 and pic6. Any name not
    // listed answers 6.
    character_seams::PictureHooks.Find = [](const std::string& name) {
      return name == "talkForm1" ? 7 : name == "Waiteven" ? 8 : name == "FrameTtitle1" ? 5 : 6;
    };
  }
  // Tests fill these hooks with lambdas that hold their local variables by reference. Those
  // variables are gone once the test body returns, so the hooks have to be emptied before anything
  // calls them again.
  void TearDown() override {
    character_seams::CityHooks = {};
    character_seams::SiegeHooks = {};
    CharacterTest::TearDown();
  }
  // Another player standing at a screen point, its map point the same.
  TPlayers& Stand(int32_t id, int32_t x, int32_t y) {
    // The result is dereferenced at once, so the id must be one that ShowPlayer answers with a
    // figure. The caller gets a reference and must not keep it past the test.
    TPlayers& p = *HumManage->ShowPlayer(id);
    p.Present = 1;
    p.ShowShadow = 0;
    p.Name = "p" + std::to_string(id);
    p.MapX = p.ScreenX = x;
    p.MapY = p.ScreenY = y;
    p.MapKind = 1;
    return p;
  }
  // The three steps depend on each other: overlays are drawn from the list, in the order the sort
  // left it. Figures added or moved after the build need a new call.
  void DrawFrame() {
    HumManage->BuildDrawList();
    HumManage->SortDrawList();
    HumManage->DrawOverlays();
  }
  size_t Count(const std::string& prefix) const {
    return static_cast<size_t>(std::count_if(drawn.begin(), drawn.end(),
                                             [&](const std::string& d) { return d.rfind(prefix, 0) == 0; }));
  }
  // Compares the whole entry, so picture, point and source rectangle must all agree, but not its
  // place in the drawing order.
  bool Has(const std::string& entry) const {
    return std::find(drawn.begin(), drawn.end(), entry) != drawn.end();
  }
};

}  // namespace

// The frame is centred on the figure's x and grows upwards: 145 + 20 and 125 + 40 both end at 165.
// One line of "hello" is 40 wide and is centred too, at 400 - 20 = 380. The 25 letters need two
// lines, which start at the left edge 400 - 80 = 320.
TEST_F(PlayerOverlayTest, TheBubbleFrameIsBuiltAroundItsLines) {
  TPlayers& p = Stand(5, 400, 300);  // FigureHeight 90
  struct {
    std::string text;
    int32_t left, top, w, h;
    // The fill runs in steps of 2 with both ends included, so 80 x 20 gives 41 x 11 = 451 pieces.
    // With the edges and corners that makes 529, and 1853 for the larger frame.
    size_t pieces;
    // One x for each expected line, so its size is also the number of lines the text must break
    // into.
    std::vector<int32_t> lineX;
  } cases[] = {
      // 80 x 20: 41 x 11 fill pieces, 27 top and 27 bottom, 10 on each side, 4 corners.
      {"hello", 360, 145, 80, 20, 41 * 11 + 54 + 20 + 4, {380}},
      // 160 x 40, the lines from the left edge.
      {std::string(25, 'x'), 320, 125, 160, 40, 81 * 21 + 108 + 40 + 4, {320, 320}},
  };
  for (const auto& c : cases) {
    drawn.clear();
    texts.clear();
    p.SetChatBubble(c.text);
    p.DrawChatBubble();
    EXPECT_EQ(drawn.size(), c.pieces) << c.text;
    const auto at = [](int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); };
    // The right corners are 59 wide and start 44 before the text area ends, so they stick out by
    // 15, as the left ones do. For "hello" they run from 396 to 455, and the left ones begin at
    // 345.
    const int32_t right = c.left + c.w - 44, bottom = c.top + c.h - 13;
    EXPECT_TRUE(Has("piece7@" + at(c.left - 15, c.top - 10) + "[0,0,48,12]")) << c.text;
    EXPECT_TRUE(Has("piece7@" + at(c.left - 15, bottom) + "[0,14,48,38]")) << c.text;
    EXPECT_TRUE(Has("piece7@" + at(right, c.top - 10) + "[51,0,59,12]")) << c.text;
    EXPECT_TRUE(Has("piece7@" + at(right, bottom) + "[51,14,59,38]")) << c.text;
    // The last fill piece starts exactly on the far corner of the text area, 440,165 for "hello",
    // which pins the included end of both loops.
    EXPECT_TRUE(Has("piece7@" + at(c.left + c.w, c.top + c.h) + "[49,12,2,2]")) << c.text;
    ASSERT_EQ(texts.size(), c.lineX.size()) << c.text;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].X, c.lineX[i]) << c.text;
      EXPECT_EQ(texts[i].Y, c.top + 20 * int32_t(i)) << c.text;
      EXPECT_EQ(texts[i].Colour, 0xFFFFFFu);
    }
  }
  drawn.clear();
  // The clock moves by exactly 5000, so the bubble must already be gone when the limit is reached,
  // not one tick later.
  ticks += 5000;  // a bubble lasts five seconds
  p.DrawChatBubble();
  EXPECT_TRUE(drawn.empty());
}

TEST_F(PlayerOverlayTest, ABubbleIsRefusedWhileTheLocalPlayerFights) {
  figure_services::ReadWorld = [](figure_services::WorldState& w) { w.InFight = true; };
  TPlayers& p = Stand(5, 400, 300);
  p.SetChatBubble("hello");
  // Taken back before the check, so the fight applies to SetChatBubble alone. The refusal happens
  // when the text is set: no line is stored that could appear after the fight.
  figure_services::ReadWorld = nullptr;
  EXPECT_TRUE(p.ChatBubbleLines[1].empty());
}

TEST_F(PlayerOverlayTest, StallsAndBubblesGoOverEveryName) {
  std::vector<std::string> boards;
  // The board goes into texts as well as into boards, so its turn among the names and bubbles can
  // be read from one list.
  character_seams::PlayerHooks.RenderBoard = [&](TVenderItem& b) {
    boards.push_back(std::to_string(b.X) + "," + std::to_string(b.Y));
    texts.push_back({b.X, b.Y, "board", 0});
  };
  TPlayers& front = Stand(5, 400, 400);
  TPlayers& back = Stand(6, 200, 200);
  front.OpenItemStall("goods", 0);
  back.SetChatBubble("hi");
  DrawFrame();
  std::vector<std::string> order;
  for (const auto& t : texts) order.push_back(t.Text);
  // Names come first for all figures, the one higher on the screen (y 200) before the one at 400.
  // Bubbles and stalls follow in a second pass in the same order, and a stall draws its board
  // before its title.
  EXPECT_EQ(order, (std::vector<std::string>{"p6", "p5", "hi", "board", "goods"}));
  EXPECT_EQ(boards, std::vector<std::string>{"340,280"});
  const auto& title = texts[4];
  // Half the width of "goods", at 8 for each letter: the title starts at 380. Its y is 283, three
  // below the top of the board at 280.
  EXPECT_EQ(title.X, 400 - 4 * 5);
  EXPECT_EQ(title.Y, 400 - 90 - 27);
  EXPECT_EQ(title.Colour, 0x11233Bu);
}

// The name "abcdef" is 48 wide and starts at 376, and the marks stand 10 before it at 366. Both
// marks share that point, so with both set the leader's mark is drawn after, and over, the fan
// mark.
TEST_F(PlayerOverlayTest, PartyMarksSitBeforeTheName) {
  HumManage->FanIcon = 3;
  HumManage->LeaderIcon = 4;
  struct {
    uint8_t marked, role, cell;
    std::vector<std::string> marks;
  } cases[] = {
      {1, 0, 0, {"pic3@366,190/0"}},
      {0, 1, 0, {"pic4@366,190/0"}},
      {1, 1, 0, {"pic3@366,190/0", "pic4@366,190/0"}},
      {1, 2, 2, {}},  // a member on a special cell hides everything
  };
  TPlayers& p = Stand(5, 400, 300);
  p.Name = "abcdef";
  for (const auto& c : cases) {
    drawn.clear();
    p.TeamMarked = c.marked;
    p.PartyRole = c.role;
    p.CellAttr = c.cell;
    p.DrawNameOverlay();
    EXPECT_EQ(drawn, c.marks) << int(c.marked) << "/" << int(c.role);
  }
}

// Three separate reasons hide a figure: kind 3 or 6 from GmKindOf, the CityWarOut flag, and being
// a party member (role 2) in a fight. Kind 2 does not hide, and a leader (role 1) in a fight stays
// visible.
TEST_F(PlayerOverlayTest, HiddenPlayersDrawNothing) {
  std::map<int32_t, uint8_t> gm = {{5, 3}, {6, 6}, {7, 2}};
  // The count test keeps the lookup from adding entries for unknown ids; id 8 simply answers 0.
  // The map is held by reference, so the entry added further down takes effect without setting the
  // hook again.
  character_seams::ShellHooks.GmKindOf = [&](int32_t id) { return gm.count(id) ? gm[id] : uint8_t{0}; };
  struct {
    int32_t id;
    uint8_t warOut, fight, role;
    bool shown;
  } cases[] = {
      {5, 0, 0, 0, false}, {6, 0, 0, 0, false}, {7, 0, 0, 0, true},
      {8, 1, 0, 0, false}, {8, 0, 1, 2, false}, {8, 0, 1, 1, true},
  };
  for (const auto& c : cases) {
    drawn.clear();
    texts.clear();
    // A new figure for each case, so flags of an earlier row cannot hide a later one.
    TPlayers p(3);
    p.Id = c.id;
    p.Name = "n";
    p.BodyId = 1;
    p.ShowShadow = 0;
    p.MapX = p.ScreenX = 300;
    p.MapY = p.ScreenY = 300;
    p.CityWarOut = c.warOut;
    p.FightState = c.fight;
    p.PartyRole = c.role;
    p.DrawOnMap();
    p.DrawNameOverlay();
    EXPECT_EQ(!drawn.empty() || !texts.empty(), c.shown) << c.id << "/" << int(c.warOut);
  }
  gm[0] = 3;  // the local player is always drawn
  Player->BodyId = 1;
  Player->MapX = Player->ScreenX = 300;
  Player->MapY = Player->ScreenY = 300;
  drawn.clear();
  Player->DrawOnMap();
  EXPECT_FALSE(drawn.empty());
}

// The figure is hidden when it is a member, role 2, and stands on the point of the leader that
// TeamLeaderId names. Here that leader is the local player, which got id 100 for this. The last
// row keeps the leader id and the shared point, so the role alone brings the figure back.
TEST_F(PlayerOverlayTest, AMemberOnItsLeadersPointIsNotDrawn) {
  Player->SetId(100);
  Player->Name = "lead";
  Player->BodyId = 1;
  Player->MapX = Player->ScreenX = 300;
  Player->MapY = Player->ScreenY = 300;
  TPlayers& m = Stand(5, 300, 300);
  m.BodyId = 1;
  m.TeamLeaderId = 100;
  struct {
    uint8_t role;
    int32_t x;
    bool shown;
  } cases[] = {
      {2, 300, false},  // on the leader's point
      {2, 380, true},   // on the leader's trail
      {0, 300, true},   // no party: drawn wherever it stands
  };
  for (const auto& c : cases) {
    drawn.clear();
    texts.clear();
    m.PartyRole = c.role;
    m.MapX = m.ScreenX = c.x;
    m.DrawOnMap();
    m.DrawNameOverlay();
    EXPECT_EQ(!drawn.empty() || !texts.empty(), c.shown) << int(c.role) << "@" << c.x;
  }
}

// The horse is drawn in two parts with the rider between them. The second part comes from the same
// horse picture 59 rows further on: row 12 gives 71 and row 4 gives 63.
TEST_F(PlayerOverlayTest, TheHorseFramesTheRiderWithItsFrontRowsAfterTheBody) {
  TPlayers& p = Stand(5, 400, 300);
  p.BodyId = 2;
  p.Horse = std::make_unique<THorse>();
  p.Horse->BodyId = 40;
  p.Riding = 1;
  p.HasMount = true;
  struct {
    uint8_t idle, row;
    std::vector<std::string> layers;
  } cases[] = {
      {1, 12, {"001:1040:12", "001:1002:12", "001:1040:71"}},
      {0, 4, {"001:1040:4", "001:1002:4", "001:1040:63"}},
  };
  for (const auto& c : cases) {
    drawn.clear();
    p.Idle = c.idle;
    p.SpriteRow = c.row;
    p.Draw(1, 255, 0);
    std::vector<std::string> layers;
    for (const auto& d : drawn)
      if (d.rfind("001:", 0) == 0) layers.push_back(d);
    EXPECT_EQ(layers, c.layers) << int(c.row);
    // Drawing the rider also hands its screen point and pick index to the horse, so the two stay
    // together without a separate update.
    EXPECT_EQ(p.Horse->ScreenX, 400);
    EXPECT_EQ(p.Horse->PickIndex, p.PickIndex);
  }
}

// The source top is 32 for each full 500 ms since StartWaiting. Samples at 0, 250, 500, 750, 1000
// and 1250 ms give 0, 0, 32, 32, 64, 64, so the step falls on the half second itself.
TEST_F(PlayerOverlayTest, TheWaitingSignStepsEveryHalfSecond) {
  TPlayers& p = Stand(5, 400, 300);
  p.StartWaiting();
  std::vector<std::string> frames;
  for (int i = 0; i < 6; ++i) {
    drawn.clear();
    p.DrawWaiting();
    // Uses at, so a draw that recorded nothing throws and fails the test instead of reading past
    // the end.
    frames.push_back(drawn.at(0));
    ticks += 250;
  }
  const std::string at = "piece8@415,200";
  EXPECT_EQ(frames,
            (std::vector<std::string>{at + "[0,0,32,32]", at + "[0,0,32,32]", at + "[0,32,32,32]",
                                      at + "[0,32,32,32]", at + "[0,64,32,32]", at + "[0,64,32,32]"}));
  p.StopWaiting();
  drawn.clear();
  p.DrawWaiting();
  EXPECT_TRUE(drawn.empty());
}

TEST_F(PlayerOverlayTest, EmblemsFollowTheWarTheFilterAndTheRiderHeight) {
  uint8_t filter = 1;
  character_seams::SceneHooks.FilterA = [&] { return filter; };
  std::vector<std::string> army;
  character_seams::PlayerHooks.DrawArmyEmblem = [&](int32_t icon, int32_t x, int32_t y) {
    army.push_back(std::to_string(icon) + "@" + std::to_string(x) + "," + std::to_string(y));
  };
  TPlayers& p = Stand(5, 400, 300);
  p.Title = "abcd";
  p.EmblemPicture = 9;
  p.TitleIcon = 2;
  // The list is built once, as the same figure is drawn each time; DrawEmblems reads its flags
  // anew on every call.
  HumManage->BuildDrawList();
  HumManage->DrawEmblems();
  EXPECT_EQ(army, std::vector<std::string>{"2@372,166"});  // (8 x 4 + 25) / 2 = 28 left
  Player->WarCityNo = 3;
  HumManage->DrawEmblems();
  EXPECT_TRUE(Has("pic9@356,154/0"));
  EXPECT_EQ(p.EmblemDrawn, 1);
  drawn.clear();
  p.Riding = 1;
  p.Horse = std::make_unique<THorse>();
  // The emblem rises by the height of the horse: 154 - 30 = 124.
  p.Horse->HorseHeight = 30;
  HumManage->DrawEmblems();
  EXPECT_TRUE(Has("pic9@356,124/0"));
  drawn.clear();
  filter = 3;  // names of players under the mouse only
  HumManage->DrawEmblems();
  EXPECT_TRUE(drawn.empty());
  // EmblemDrawn is written on each pass and falls back to 0 when the filter hides the emblem.
  // DrawTitle uses it to place the title, so an old 1 would leave a gap there.
  EXPECT_EQ(p.EmblemDrawn, 0);
  p.MouseOver = 1;
  HumManage->DrawEmblems();
  EXPECT_FALSE(drawn.empty());
}

// The frame starts at 160, moves up 17 for a title line to 143 and another 6 to 137 when the
// emblem was drawn. The text "abc" is 24 wide and starts at 388, with the frame parts 15 before
// its start and 2 after its end.
TEST_F(PlayerOverlayTest, TitlesRiseOverTheTitleLineAndTheEmblem) {
  character_seams::PlayerHooks.TitleSwitch = [] { return true; };
  TPlayers& p = Stand(5, 400, 300);
  p.TitleId1 = 1;
  p.TitleText = "abc";
  struct {
    std::string title;
    uint8_t emblem;
    int32_t y;  // of the frame pieces
  } cases[] = {{"", 0, 160}, {"t", 0, 143}, {"t", 1, 137}};
  for (const auto& c : cases) {
    drawn.clear();
    texts.clear();
    p.Title = c.title;
    p.EmblemDrawn = c.emblem;
    p.DrawTitle();
    EXPECT_EQ(drawn, (std::vector<std::string>{"pic5@373," + std::to_string(c.y) + "/0",
                                               "pic6@414," + std::to_string(c.y) + "/0"}))
        << c.title << int(c.emblem);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].X, 388);
    EXPECT_EQ(texts[0].Y, c.y + 9);
    EXPECT_EQ(texts[0].Colour, 0xFFFF00u);
  }
  drawn.clear();
  // An empty text is enough to draw nothing, though the title id and the switch are still set.
  p.TitleText.clear();
  p.DrawTitle();
  EXPECT_TRUE(drawn.empty());
}

// In a war the name and the title both take the colour of the side; in peace each has its own. The
// title also disappears under filter 2 and during activity 2. The rank line depends on the
// activity, the ranking kind and the scene, not on the filter.
TEST_F(PlayerOverlayTest, TitleAndEventRankFollowTheWarTheEmblemAndTheActivity) {
  namespace cs = character_seams;
  uint8_t citySide = 0, armySide = 0, activity = 0, filter = 1;
  cs::CityHooks.WarSideOf = [&](uint8_t, int32_t) { return citySide; };
  cs::SiegeHooks.SideOfArmy = [&](int32_t) { return armySide; };
  cs::PlayerHooks.ActivityType = [&] { return activity; };
  cs::SceneHooks.FilterA = [&] { return filter; };
  TPlayers& p = Stand(5, 400, 300);  // base line 200: name at 190, title at 173
  p.Title = "t";
  p.EventRank = 2;
  const std::string rank = B5("亂鬥王者活動第2名");
  struct {
    uint8_t warCity, armyBattle, city, army, activity, filter, rankKind;
    uint16_t scene;
    uint32_t name, title;  // title 0: not drawn
    bool ranked;
  } cases[] = {
      {0, 0, 0, 0, 0, 1, 1, 1002, 0xFFFF, 0x1594FF, true},    // peace
      {3, 0, 2, 0, 0, 1, 1, 1002, 0x0007FF, 0x0007FF, true},  // city war, side 2
      {3, 0, 1, 0, 0, 1, 1, 1002, 0xF8E059, 0xF8E059, true},  // city war, side 1
      {0, 1, 0, 2, 0, 1, 1, 1002, 0x0007FF, 0x0007FF, true},  // army battle, side 2
      {0, 1, 0, 1, 0, 1, 1, 1002, 0xF8E059, 0xF8E059, true},  // army battle, side 1
      {0, 0, 0, 0, 0, 2, 1, 1002, 0xFFFF, 0, true},           // emblems only under the mouse
      {0, 0, 0, 0, 2, 1, 1, 1002, 0xFFFF, 0, false},          // the quiz activity
      {0, 0, 0, 0, 0, 1, 7, 1002, 0xFFFF, 0x1594FF, false},   // no such ranking
      {0, 0, 0, 0, 0, 1, 1, 54001, 0xFFFF, 0x1594FF, false},  // the arena map
  };
  for (const auto& c : cases) {
    texts.clear();
    Player->WarCityNo = c.warCity;
    Player->ArmyBattleScene = c.armyBattle;
    Player->SceneNumber = c.scene;
    citySide = c.city;
    armySide = c.army;
    activity = c.activity;
    filter = c.filter;
    p.EventRankKind = c.rankKind;
    p.DrawNameOverlay();
    const std::string label = std::to_string(&c - cases);
    const auto find = [&](const std::string& text) {
      return std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.Text == text; });
    };
    // Asserted, because the next line dereferences the iterator.
    ASSERT_NE(find("p5"), texts.end()) << label;
    EXPECT_EQ(find("p5")->Colour, c.name) << label;
    const auto title = find("t");
    EXPECT_EQ(title != texts.end(), c.title != 0) << label;
    if (title != texts.end()) {
      EXPECT_EQ(title->Colour, c.title) << label;
      EXPECT_EQ(title->Y, 173) << label;
    }
    const auto ranked = find(rank);
    EXPECT_EQ(ranked != texts.end(), c.ranked) << label;
    if (ranked != texts.end()) {
      EXPECT_EQ(ranked->Colour, 0xFFFF00u) << label;
      // The rank line sits 17 above the title, 173 - 17 = 156, and moves down into the title's
      // place when there is none.
      EXPECT_EQ(ranked->Y, c.title ? 156 : 173) << label;
    }
  }
}

namespace {

// For an engine with an army, side 1 is blue and side 2 red. The side byte of a camp engine, kind
// 16, works the other way round. A fighter gets a side colour from the war the local player is in,
// cyan in a fight outside wars and red outside fights.
TEST_F(PlayerOverlayTest, EnginesAndOtherFightersNameTheirSideInTheWarsTheLocalPlayerIsIn) {
  namespace cs = character_seams;
  uint8_t armySide = 0;
  // Answers for army 77 alone, the id given to the engines below, so a lookup with any other id
  // would show up as side 0.
  cs::SiegeHooks.SideOfArmy = [&](int32_t army) { return army == 77 ? armySide : uint8_t{0}; };
  bool fighting = false;
  figure_services::ReadWorld = [&](figure_services::WorldState& w) { w.InFight = fighting; };
  constexpr uint32_t red = 0x0007FF, blue = 0xF8E059, cyan = 0xFFE0;
  struct Case {
    const char* name;
    bool engine;
    uint8_t engineKind, campSide, armySide;  // engines
    uint8_t warCity, armyBattle;             // the local player's wars
    bool fighting;
    // Both values count in a city war: fight side 2 is red with war side 0 but blue with war side
    // 2.
    uint8_t side, warSide;  // fighters: fight side and the war side taken into the fight
    uint32_t colour;
  };
  const Case cases[] = {
      {"engine, army on side 1", true, 3, 0, 1, 0, 1, false, 0, 0, blue},
      {"engine, army on side 2", true, 3, 0, 2, 0, 1, false, 0, 0, red},
      {"engine, no army war", true, 3, 0, 0, 0, 0, false, 0, 0, red},
      {"camp engine, side byte 2", true, 16, 2, 2, 0, 0, false, 0, 0, blue},
      {"camp engine, side byte 1", true, 16, 1, 1, 0, 0, false, 0, 0, red},
      {"outside fights", false, 0, 0, 0, 3, 0, false, 1, 0, red},
      {"fight outside wars", false, 0, 0, 0, 0, 0, true, 1, 0, cyan},
      {"city war, fight side 1", false, 0, 0, 0, 3, 0, true, 1, 0, blue},
      {"city war, fight side 2", false, 0, 0, 0, 3, 0, true, 2, 0, red},
      {"city war, war side 2", false, 0, 0, 0, 3, 0, true, 2, 2, blue},
      {"army battle, fight side 1", false, 0, 0, 0, 0, 1, true, 1, 0, blue},
      {"army battle, fight side 2", false, 0, 0, 0, 0, 1, true, 2, 1, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    texts.clear();
    Player->WarCityNo = c.warCity;
    Player->ArmyBattleScene = c.armyBattle;
    fighting = c.fighting;
    armySide = c.armySide;
    std::unique_ptr<THuman> figure;
    if (c.engine) {
      auto g = std::make_unique<TGarNpc>(1905);
      g->Kind = kKindEngine;
      g->EngineKind = c.engineKind;
      g->CampEngineSide = c.campSide;
      g->EngineArmyId = 77;
      figure = std::move(g);
    } else {
      auto f = std::make_unique<TFightHum>(3);
      f->Kind = kKindMonster;
      f->Side = c.side;
      f->WarSide = c.warSide;
      figure = std::move(f);
    }
    figure->Present = 1;
    figure->Name = "who";
    figure->MapKind = 1;
    figure->ScreenX = 400;
    figure->ScreenY = 300;
    // The qualified call skips virtual dispatch, so the base class version runs for the engine and
    // the fighter alike, whatever they override.
    figure->THuman::DrawNameOverlay();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().Text, "who");
    EXPECT_EQ(texts.front().Colour, c.colour);
  }
  // The hook refers to the local variable fighting and must not outlive it.
  figure_services::ReadWorld = nullptr;
}

}  // namespace
