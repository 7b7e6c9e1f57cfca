// Player values the started client answers from what the server sent: the gift level of the
// feature switches, the guide quest that opens the mission tree, a general's complaint that refuses
// the fight, and the city-war guest.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "fight/FightManage.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_TeamForm.h"
#include "missions/LH_MissionBranch.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "support/Bytes.h"
#include "support/ShellFixture.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/WidgetHooks.h"

namespace {

using testsupport::Bytes;

constexpr int32_t kOwnId = 4321;

class PlayerValuesWiring : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    ASSERT_TRUE(Player && MsgFlash);
    Player->SetId(kOwnId);
    RecordSends();
  }

  std::string LastFlash() const { return MsgFlash->Messages.empty() ? "" : MsgFlash->Messages.back().Text; }
};

// 73/3 code 8 names the level of the feature switches' bytes 35..36; 0 there reads as 30.
TEST_F(PlayerValuesWiring, TheGiftRefusalNamesTheFeatureSwitchesLevel) {
  const struct {
    const char* name;
    bool sendBlock;
    uint16_t level;
    const char* want;
  } cases[] = {
      {"before any switches", false, 0, "收禮方需滿30級才可贈送"},
      {"level 45", true, 45, "收禮方需滿45級才可贈送"},
      {"a level of 0", true, 0, "收禮方需滿30級才可贈送"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.sendBlock) {
      std::string block(52, '\0');
      block[0] = 15;
      block[36] = char(c.level & 0xFF), block[37] = char(c.level >> 8);
      FConnect->RevMsg(1, block);
    }
    FConnect->RevMsg(73, std::string("\x03\x08", 2));
    EXPECT_EQ(LastFlash(), B5(c.want));
  }
}

// 24/5 finishing guide quest 10247 in the guide's scene centres the mission tree, shows it and
// selects its first tab.
TEST_F(PlayerValuesWiring, TheGuideQuestOpensTheMissionTreeInItsScene) {
  ASSERT_TRUE(LH_MissionBranch);
  TLH_MissionBranch& tree = *LH_MissionBranch;
  const struct {
    const char* name;
    uint16_t quest, scene;
    bool shown;
  } cases[] = {
      {"the guide quest in its scene", 10247, 40005, true},
      {"the guide quest elsewhere", 10247, 40006, false},
      {"another guide quest in the scene", 10147, 40005, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree.Hide();
    tree.SetPosition(3, 4);
    Player->SceneNumber = c.scene;
    FConnect->RevMsg(24, Bytes{}.U8(5).U16(c.quest).U8(1).b);
    EXPECT_EQ(tree.Visible, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(tree.X, (ScreenWidth - tree.Width) / 2);
    EXPECT_EQ(tree.Y, (ScreenHeight - tree.Height) / 2);
    EXPECT_EQ(tree.Tab, 0);
  }
}

// 11/2: the general in that slot complains and refuses to fight until the fight ends or the player
// is reset.
TEST_F(PlayerValuesWiring, AComplainingGeneralRefusesThisFight) {
  ASSERT_TRUE(Se_TeamForm && FightManage);
  std::vector<std::string> said;
  const auto shortMessage = WidgetHooks.ShowShortMessage;
  WidgetHooks.ShowShortMessage = [&said](const std::string& text, int) { said.push_back(text); };
  const std::string refusal = B5("該武將拒絕參加此場戰鬥!!");
  const struct {
    const char* name;
    int32_t row;
    std::function<void()> after;
    bool refused;
  } cases[] = {
      {"the complaining general", 2, [] {}, true},
      {"another general", 1, [] {}, false},
      {"after the fight ends", 2, [] { FightManage->EndOwnFight(); }, false},
      {"after the player is reset", 2, [] { Player->Reset(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FConnect->RevMsg(11, std::string("\x02\x02", 2));
    c.after();
    Player->SetId(kOwnId);
    for (const int slot : {1, 2}) {
      auto g = std::make_unique<TFollowNpc>(1900 + slot);
      g->Id = 10 + slot;
      g->Order = uint8_t(slot);
      g->Present = 1;
      Player->Generals[size_t(slot)] = std::move(g);
    }
    Player->GeneralCount = 2;
    said.clear();
    sent.clear();
    Se_TeamForm->RowLatches = {};
    Se_TeamForm->ToggleFighting(c.row);
    EXPECT_EQ(!said.empty() && said.back() == refusal, c.refused);
    // Past the refusals the general is sent out with 19/1.
    EXPECT_EQ(!sent.empty() && sent.back().compare(0, 2, "\x13\x01") == 0, !c.refused);
  }
  WidgetHooks.ShowShortMessage = shortMessage;
}

// 41/51 listing the player makes a city-war guest, whom the system bar treats as watching.
TEST_F(PlayerValuesWiring, AListedCityWarGuestWatchesTheWar) {
  ASSERT_TRUE(SysTemBarHooks.WatchingCityWar);
  EXPECT_FALSE(SysTemBarHooks.WatchingCityWar());
  FConnect->RevMsg(41, Bytes{}.U8(51).U32(kOwnId).b);
  EXPECT_TRUE(SysTemBarHooks.WatchingCityWar());
}

}  // namespace
