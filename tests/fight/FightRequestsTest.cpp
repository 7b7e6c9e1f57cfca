/*
 * Clicks figures on the map and checks which fight request, if any, goes out. A click travels
 * through HumManage's hover fields into ClickHovered, and the result is read in two places: the
 * payloads handed to the connection's queue, kept as hex in sent, and the texts the message box
 * was asked to show. Cursor mode, world state and city answers come from hooks in character_seams,
 * which read the fixture's fields where a case has to steer them.
 */
#include "FightFixture.h"
#include "characters/MapNpc.h"
#include "characters/SiegeSeams.h"
#include "net/CatalogueFixture.h"
#include "runtime/Big5Text.h"

namespace fight_test {
namespace {

// The local player at (1000, 1000); one other player in slot 5 (id 0x1234) and one map NPC in
// slot 2 (id 0x0F00), placed per case.
class FightRequestsTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    FConnect = std::make_unique<TFConnect>();
    SendGate = 1;
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(HexOf(payload)); };
    character_seams::HudHooks.CursorMode = [this] { return mode; };
    character_seams::ShellHooks.InWorld = [] { return true; };
    // Only kind 3 answers with the case's city; any other kind gets 0, so a lookup with the wrong
    // kind would miss the city-war branch.
    character_seams::CityHooks.CityOfScene = [this](uint16_t, uint8_t kind) {
      return uint8_t(kind == 3 ? mainCity : 0);
    };
    character_seams::CityHooks.WarSideOf = [](uint8_t camp, int32_t) { return camp; };
    Player->MapX = Player->MapY = 1000;
    HumManage->Players[5] = std::make_unique<TPlayers>(5);
    npc = std::make_unique<TMapNpc>(2);
    npc->Id = 0x0F00;
    HumManage->MapNpcs[2] = npc.get();
    HumManage->MapNpcCount = 2;
  }
  void TearDown() override {
    // MapNpcs holds a bare pointer to an NPC the fixture owns, so the slot is emptied before that
    // object dies with the fixture.
    HumManage->MapNpcs[2] = nullptr;
    FConnect.reset();
    SendGate = 0;
    character_seams::HudHooks = {};
    character_seams::ShellHooks = {};
    character_seams::CityHooks = {};
    FightTest::TearDown();
  }
  TPlayers& Other() { return *HumManage->Players[5]; }
  // A left click on the figure of a kind and slot, as the map's click handler takes it.
  void Click(uint8_t Kind, int32_t Slot) {
    // Pick numbers are tried in turn until DecodePick names the wanted kind and slot, so the tests
    // do not depend on how picks are encoded.
    for (int32_t pick = 0; pick < 10000; ++pick) {
      const auto p = THumManage::DecodePick(pick, 0);
      if (!p.Known || p.Kind != Kind || p.Slot != Slot) continue;
      HumManage->HoverValid = 1;
      HumManage->HoverPick = pick;
      HumManage->ClickHovered();
      return;
    }
    FAIL() << "no pick for the figure";
  }
  void ClickPlayer() { Click(kKindPlayer, 5); }
  void ClickNpc() { Click(kKindMapNpc, 2); }

  uint8_t mode = 0, mainCity = 0;
  std::unique_ptr<TMapNpc> npc;
  std::vector<std::string> sent;
};

TEST_F(FightRequestsTest, ClicksOnPlayersAskForTheFightTheirModeMeans) {
  // The offset applies to both axes: 300 is about 424 px along the diagonal and still in reach,
  // while 301 is refused. A player in another party is asked for by his leader's id, so leader
  // 0x99 puts 99 00 where 34 12 would stand.
  const struct {
    const char* name;
    uint8_t mode;
    int32_t dx;     // the other player's offset on both axes
    uint8_t state;  // his fight state
    uint8_t role;   // his party role
    int32_t leader;
    uint8_t warCity, ownCamp, hisCamp, city, armyBattle;
    const char* bytes;  // sent, or
    const char* box;    // the refusal
  } cases[] = {
      {"PK at exactly 300 px", 1, 300, 0, 0, 0, 0, 0, 0, 0, 0, "0B 02 02 34 12 00 00 00 00", ""},
      {"PK one pixel too far", 1, 301, 0, 0, 0, 0, 0, 0, 0, 0, "", "距離太遠"},
      {"PK on a watcher", 1, 10, 4, 0, 0, 0, 0, 0, 0, 0, "", "對方在觀戰中,無法PK"},
      {"PK on a member of the own party", 1, 10, 0, 2, kOwnId, 0, 0, 0, 0, 0, "", "不能pk自己的隊員"},
      {"PK on a member of another party", 1, 10, 0, 2, 0x99, 0, 0, 0, 0, 0, "0B 02 02 99 00 00 00 00 00", ""},
      {"PK in a city's main scene is the city-war PK", 1, 10, 0, 0, 0, 0, 0, 0, 1, 0,
       "0B 08 0E 34 12 00 00 00", ""},
      {"PK during an army battle", 1, 10, 0, 0, 0, 0, 0, 0, 0, 1, "", ""},
      {"watching needs no distance", 3, 5000, 1, 2, 0x77, 0, 0, 0, 0, 0, "0B 02 04 77 00 00 00 00 00", ""},
      {"watching someone not fighting", 3, 10, 0, 0, 0, 0, 0, 0, 0, 0, "", ""},
      {"joining too far", 4, 301, 1, 0, 0, 0, 0, 0, 0, 0, "", "距離太遠"},
      {"joining", 4, 200, 1, 0, 0, 0, 0, 0, 0, 0, "0B 02 05 34 12 00 00 00 00", ""},
      {"city war rival beyond 150 px", 0, 151, 0, 0, 0, 1, 1, 2, 0, 0, "", ""},
      {"city war rival at 150 px", 0, 150, 0, 0, 0, 1, 1, 2, 0, 0, "0B 08 09 34 12 00 00 00", ""},
      {"city war on the own side", 0, 10, 0, 0, 0, 1, 1, 1, 0, 0, "", "不可對同一方的玩家進行攻擊！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both records are emptied for each case, since the checks below look at the first entry only.
    sent.clear();
    Box().shown.clear();
    mode = c.mode;
    mainCity = c.city;
    Player->WarCityNo = c.warCity;
    Player->CityCamp = c.ownCamp;
    Player->ArmyBattleScene = c.armyBattle;
    TPlayers& o = Other();
    o.SetId(0x1234);
    o.MapX = o.MapY = 1000 + c.dx;
    o.FightState = c.state;
    o.PartyRole = c.role;
    o.TeamLeaderId = c.leader;
    o.CityCamp = c.hisCamp;
    ClickPlayer();
    EXPECT_EQ(sent.empty() ? "" : sent[0], c.bytes);
    // Comparing the first payload alone would let a doubled request pass, so the count is limited
    // too.
    EXPECT_LE(sent.size(), 1u);
    EXPECT_EQ(Box().shown.empty() ? "" : Box().shown[0], *c.box ? B5(c.box) : "");
  }
}

TEST_F(FightRequestsTest, ClicksOnNpcsAndPostsAskForTheirFights) {
  npc->MapX = npc->MapY = 1100;
  mode = 1;
  ClickNpc();
  mode = 4;
  npc->FightState = 1;
  ClickNpc();
  Player->MapNo = 10991;
  mode = 1;
  ClickNpc();
  // Three clicks leave two payloads, because the last one, on map 10991, only raises the box. The
  // id 0x0F00 is sent low byte first, as 00 0F 00 00.
  EXPECT_EQ(sent, (std::vector<std::string>{"0B 02 03 00 0F 00 00 02 00", "0B 03 00 0F 00 00 02 00"}));
  EXPECT_EQ(Box().shown, std::vector<std::string>{B5("此地禁止PK武將")});
  // A camp post is asked for without a check.
  sent.clear();
  FightManage->RequestCampPost(7);
  EXPECT_EQ(sent, std::vector<std::string>{"0B 0B 1C 00 00 00 00 07"});
}

}  // namespace
}  // namespace fight_test
