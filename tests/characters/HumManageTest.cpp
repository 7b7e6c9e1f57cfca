/*
 * Checks how the figure manager turns pick numbers into clicks, keeps its player slots, moves the
 * figures and orders them for drawing. A click takes two steps: SetHoverPick turns a pick number
 * into a kind and a slot kept in HumManage, and ClickHovered acts on what is kept there. Hooks in
 * character_seams are replaced by lambdas that add a word to calls, so the tests can compare which
 * handlers ran and in what order. For drawing, BuildDrawList fills the first DrawCount entries,
 * and SortDrawList then puts them in order.
 */
#include <algorithm>
#include <tuple>

#include "CharacterFixtures.h"
#include "widgets/fMouse.h"

using characters_test::CharacterTest;

// Ground objects start at pick 1905, and the ranges behind them shift by their number, given here
// as 3. So 1907 is ground object 3, 1908 is engine 1908 - 1904 - 3 = 1, and 2108 is the first
// foreign NPC after 200 engines.
TEST(PickIndex, DecodesEveryRangeAroundTheGroundObjects) {
  struct {
    int32_t pick;
    uint8_t kind;
    int32_t slot;
  } cases[] = {
      {0, kKindLocalPlayer, 0},     {1, kKindPlayer, 1},         {1800, kKindPlayer, 1800},
      {1801, kKindMapNpc, 1},       {1904, kKindGeneral, 4},     {1905, kKindGroundObject, 1},
      {1907, kKindGroundObject, 3}, {1908, kKindEngine, 1},      {2107, kKindEngine, 200},
      {2108, kKindForeignNpc, 1},   {2117, kKindForeignNpc, 10},
  };
  for (auto c : cases) {
    const auto p = THumManage::DecodePick(c.pick, 3);
    EXPECT_EQ(p.Kind, c.kind) << c.pick;
    EXPECT_EQ(p.Slot, c.slot) << c.pick;
  }
}

TEST_F(CharacterTest, HoverBeyondTheRangesKeepsTheSlotAndNegativeClears) {
  AddGroundObjects(3);
  HumManage->SetHoverPick(2117);
  EXPECT_EQ(HumManage->HoverSlot, 10);
  HumManage->SetHoverPick(2118);
  // With three ground objects 2117 is the last foreign NPC, so 2118 matches no kind. The hover
  // still counts as valid and keeps the old slot 10, so a reader must check HoverKind before using
  // HoverSlot.
  EXPECT_TRUE(HumManage->HoverValid);
  EXPECT_EQ(HumManage->HoverKind, 0);
  EXPECT_EQ(HumManage->HoverSlot, 10);
  HumManage->SetHoverPick(-1);
  EXPECT_FALSE(HumManage->HoverValid);
  EXPECT_EQ(HumManage->HoverKind, 0);
}

TEST_F(CharacterTest, PlayersKeepTheIdIndexAndTheHighestSlot) {
  TPlayers* a = HumManage->ShowPlayer(100);
  TPlayers* b = HumManage->ShowPlayer(200);
  TPlayers* c = HumManage->ShowPlayer(300);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(HumManage->ShowPlayer(200), b);  // same id, same slot
  EXPECT_EQ(HumManage->FindHumanSlot(200), 2);
  EXPECT_EQ(HumManage->HighestPlayerSlot, 3);
  HumManage->RemoveHuman(200);
  EXPECT_EQ(HumManage->HighestPlayerSlot, 3);
  EXPECT_EQ(HumManage->FindHumanSlot(200), 0);
  HumManage->RemoveHuman(300);
  // Slot 2 was freed before, so the highest used slot falls from 3 straight to 1.
  EXPECT_EQ(HumManage->HighestPlayerSlot, 1);
  // SetId moves the figure's entry in the id index: the old id is no longer found and the new one
  // leads to the same slot.
  a->SetId(101);
  EXPECT_EQ(HumManage->FindHumanSlot(100), 0);
  EXPECT_EQ(HumManage->FindHumanSlot(101), 1);
  HumManage->RemoveHuman(999);  // unknown id changes nothing
  EXPECT_EQ(HumManage->HighestPlayerSlot, 1);
  HumManage->ClearHumans();
  EXPECT_EQ(HumManage->HighestPlayerSlot, 0);
  EXPECT_TRUE(HumManage->IdIndex.empty());
}

TEST_F(CharacterTest, FullTableShowsNoNewPlayer) {
  for (int i = 1; i <= THumManage::kPlayers; ++i) ASSERT_NE(HumManage->ShowPlayer(i), nullptr);
  // This id has not been shown before, so it needs a new slot and there is none. Callers have to
  // expect a null pointer here.
  EXPECT_EQ(HumManage->ShowPlayer(99999), nullptr);
}

TEST_F(CharacterTest, ClickingAMapNpcTalksWithinThreeHundredPixelsElseWalks) {
  TMapNpc npc(1801);
  HumManage->MapNpcs[1] = &npc;
  HumManage->MapNpcCount = 1;
  character_seams::WorldHooks.ClickNpc = [&](int32_t n) { calls.push_back("talk " + std::to_string(n)); };
  character_seams::WorldHooks.WalkToMouse = [&] { calls.push_back("walk"); };
  Player->MapX = 1000;
  Player->MapY = 1000;
  // Each case moves the NPC along one axis, so the limit is checked for both: an offset of 300
  // still talks, also when negative, and 301 walks.
  struct {
    int32_t dx, dy;
    const char* call;
  } cases[] = {{300, 0, "talk 1"}, {0, -300, "talk 1"}, {301, 0, "walk"}, {0, 301, "walk"}};
  for (auto c : cases) {
    calls.clear();
    npc.MapX = 1000 + c.dx;
    npc.MapY = 1000 + c.dy;
    HumManage->SetHoverPick(1801);
    HumManage->ClickHovered();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], c.call);
    // The NPC is marked as clicked in the walking cases too.
    EXPECT_EQ(npc.Clicked, 1);
  }
}

TEST_F(CharacterTest, ClicksReachTheHandlerOfTheFigureKind) {
  AddGroundObjects(2);
  HumManage->ShowPlayer(5);
  HumManage->Engines[1] = std::make_unique<TGarNpc>(1907);
  HumManage->HighestEngineSlot = 1;
  character_seams::HudHooks.UseOnSelf = [&] { calls.push_back("self"); };
  character_seams::OtherHooks.TradeClickedPlayer = [&] { calls.push_back("player"); };
  character_seams::WorldHooks.ClickEngine = [&] { calls.push_back("engine"); };
  // With two ground objects 1905 is ground object 1 and 1907 is engine 1907 - 1904 - 2 = 1. The
  // ground object calls none of the three hooks, so four clicks give three words.
  for (int32_t pick : {0, 1, 1905, 1907}) {
    HumManage->SetHoverPick(pick);
    HumManage->ClickHovered();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "player", "engine"}));
  EXPECT_EQ(HumManage->Players[1]->Clicked, 0);  // cleared by the later clicks
  EXPECT_EQ(HumManage->Engines[1]->Clicked, 1);

  calls.clear();
  character_seams::ShellHooks.InWorld = [] { return false; };
  HumManage->SetHoverPick(0);
  HumManage->ClickHovered();
  EXPECT_TRUE(calls.empty());
}

// A click that lands on a figure ends the held button, so the hold-to-walk does not carry on
// behind the figure's own action.
TEST_F(CharacterTest, ClickingAFigureReleasesTheHeldButton) {
  HumManage->ShowPlayer(5);
  fMouse = std::make_unique<TfMouse>();
  for (const bool right : {false, true}) {
    fMouse->Pressed = true;
    HumManage->SetHoverPick(1);
    right ? HumManage->RightClickHovered() : HumManage->ClickHovered();
    EXPECT_FALSE(fMouse->Pressed) << (right ? "right" : "left");
  }
  fMouse->Pressed = true;
  HumManage->SetHoverPick(-1);
  HumManage->ClickHovered();
  EXPECT_TRUE(fMouse->Pressed) << "a press beside every figure keeps the button held";
  fMouse.reset();
}

TEST_F(CharacterTest, TickAllMovesFiguresAndStopsWhileTheConnectionIsLost) {
  TPlayers* p = HumManage->ShowPlayer(5);
  p->Idle = 0;
  p->TargetX = 100;
  // The move is timed from MoveTick, so setting it to the present makes the elapsed time exactly
  // the 100 added next. The target at 100 is far enough away not to cut the step of 16 short.
  p->MoveTick = ticks;
  ticks += 100;  // 16 px at the default speed
  HumManage->TickAll();
  EXPECT_EQ(p->MapX, 16);
  character_seams::ShellHooks.ConnectionLost = [] { return true; };
  ticks += 100;
  // Without the stop this second step would bring the figure to 32.
  HumManage->TickAll();
  EXPECT_EQ(p->MapX, 16);
}

TEST_F(CharacterTest, TheDrawListSortsByYThenKindThenIndex) {
  Player->ScreenY = 300;
  TPlayers* a = HumManage->ShowPlayer(7);
  TPlayers* b = HumManage->ShowPlayer(8);
  a->ScreenY = 300;  // equal y: the local player first
  b->ScreenY = 100;
  struct {
    uint8_t kind;
    int32_t y;
  } engines[] = {{10, 400}, {11, 481}, {12, 200}, {1, 250}};
  for (int i = 0; i < 4; ++i) {
    HumManage->Engines[i + 1] = std::make_unique<TGarNpc>(0);
    HumManage->Engines[i + 1]->EngineKind = engines[i].kind;
    HumManage->Engines[i + 1]->ScreenY = engines[i].y;
  }
  HumManage->HighestEngineSlot = 4;
  HumManage->BuildDrawList();
  HumManage->SortDrawList();
  std::vector<std::pair<int, int>> order;
  for (int i = 0; i < HumManage->DrawCount; ++i)
    order.push_back({HumManage->DrawList[i].Kind, HumManage->DrawList[i].Index});
  // Engine 1 has ScreenY 400 and still comes before the local player at 300: the list is ordered
  // by SortY, which for some engine kinds differs from ScreenY. The two figures at 300 are
  // separated by kind, 1 before 2.
  EXPECT_EQ(order,
            (std::vector<std::pair<int, int>>{{2, 2}, {6, 3}, {6, 1}, {6, 4}, {1, 0}, {2, 1}, {6, 2}}));
}

TEST_F(CharacterTest, TheDrawListSortsLikeAnOrdinarySort) {
  // A fixed seed gives the same rows on every run. Taking them modulo 50 gives many equal rows, so
  // the order by kind and index is tested too.
  uint32_t seed = 7;
  for (int slot = 1; slot <= THumManage::kPlayers; ++slot) {
    seed = seed * 1103515245u + 12345u;
    HumManage->ShowPlayer(slot)->ScreenY = int32_t(seed >> 16) % 50;
  }
  HumManage->BuildDrawList();
  std::vector<THumManage::TDrawEntry> expected(HumManage->DrawList.begin(),
                                               HumManage->DrawList.begin() + HumManage->DrawCount);
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return std::tie(a.SortY, a.Kind, a.Index) < std::tie(b.SortY, b.Kind, b.Index);
  });
  HumManage->SortDrawList();
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(HumManage->DrawList[i].Index, expected[i].Index) << i;
    ASSERT_EQ(HumManage->DrawList[i].Kind, expected[i].Kind) << i;
  }
}

TEST_F(CharacterTest, ARangeSortLeavesTheEntriesOutsideItAndIsClamped) {
  const int32_t ys[] = {9, 8, 7, 6, 5, 4};
  // The rows fall as the slots rise, so sorting a range reverses the players in it and the result
  // shows exactly which entries were touched.
  for (int slot = 1; slot <= 6; ++slot) HumManage->ShowPlayer(slot)->ScreenY = ys[slot - 1];
  Player->ScreenY = 99;
  HumManage->BuildDrawList();
  const auto ids = [] {
    std::vector<int32_t> v;
    for (int i = 0; i < HumManage->DrawCount; ++i) {
      const auto& e = HumManage->DrawList[i];
      v.push_back(e.Kind == kKindLocalPlayer ? 0 : HumManage->Players[size_t(e.Index)]->Id);
    }
    return v;
  };
  ASSERT_EQ(ids(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  // Both ends are included: entries 2, 3 and 4 hold rows 8, 7 and 6 and come out as players 4, 3
  // and 2.
  HumManage->SortDrawList(2, 4);
  EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1, 4, 3, 2, 5, 6}));
  HumManage->SortDrawList(5, 99);  // past the end: up to the last entry
  EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1, 4, 3, 2, 6, 5}));
  HumManage->SortDrawList(-3, 1);  // before the start: from entry 0
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 0, 4, 3, 2, 6, 5}));
  HumManage->SortDrawList(4, 2);  // an empty range changes nothing
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 0, 4, 3, 2, 6, 5}));
}

TEST_F(CharacterTest, ClickingAnotherPlayerRunsEveryHandlerInOrder) {
  namespace cs = character_seams;
  auto& o = cs::OtherHooks;
  auto& f = cs::FightHooks;
  // One click runs all of these, in the order of this table, so a new handler has to be added here
  // at its place in the chain.
  const std::pair<std::function<void()>*, const char*> steps[] = {
      {&o.JoinClickedTeam, "join"},
      {&o.InviteClickedPlayer, "invite"},
      {&f.PkClickedPlayer, "pk"},
      {&f.JoinClickedFight, "joinfight"},
      {&cs::HudHooks.UseOnClickedPlayer, "hotkey"},
      {&f.WatchClickedFight, "watch"},
      {&o.TradeClickedPlayer, "trade"},
      {&o.GeneralTradeClickedPlayer, "gtrade"},
      {&o.PlusTradeClickedPlayer, "ptrade"},
      {&o.FriendClickedPlayer, "friend"},
      {&o.GmAskClickedPlayer, "gmask"},
      {&o.GmMuteClickedPlayer, "gmmute"},
      {&o.GmUnmuteClickedPlayer, "gmunmute"},
      {&o.ArmyClickedPlayer, "army"},
      {&f.AttackClickedOrganRival, "organ"},
      {&f.AttackClickedOrganRival2, "organ2"},
      {&f.AttackClickedCityRival, "city"},
      {&f.AttackClickedPrepRival, "prep"},
      {&f.AttackClickedCampRival, "camp"},
  };
  std::vector<std::string> all;
  for (const auto& [hook, name] : steps) {
    *hook = [this, n = std::string(name)] { calls.push_back(n); };
    all.push_back(name);
  }
  std::string whisper;
  cs::PlayerHooks.WhisperTo = [&](const std::string& name) { whisper = name; };
  TPlayers* p = HumManage->ShowPlayer(5);
  p->Name = "Zhou";
  HumManage->SetHoverPick(1);
  HumManage->ClickHovered();
  EXPECT_EQ(calls, all);
  // While the local player fights the hot key is not used on the player.
  calls.clear();
  figure_services::ReadWorld = [](figure_services::WorldState& w) { w.InFight = true; };
  HumManage->ClickHovered();
  // ReadWorld outlives this test, so it is put back, or later figures would still count as
  // fighting.
  figure_services::ReadWorld = nullptr;
  // Entry 4, counted from 0, is the hot key step, the one handler left out during a fight.
  all.erase(all.begin() + 4);
  EXPECT_EQ(calls, all);
  HumManage->DblClickHovered();
  EXPECT_EQ(whisper, "Zhou");
}
