/*
 * Builds the social windows over a small fake world and records what they send and show, so that
 * tests can compare plain strings. SetUp makes the connection, player and world table first, then
 * installs the hooks, then creates the windows; TearDown takes them down in reverse. The hooks
 * capture the fixture, so they must not outlive it. Payload helpers write integers in the
 * little-endian order the handlers read.
 */
#pragma once
// The chat log with its neighbours: an 800 x 600 screen, the local player "Me" (id 100), a
// world-player table, the input bar, both logs, the relationship model and a recording connection.
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "social/MR_FriendForm.h"
#include "social/Se_SendMailForm.h"
#include "social/SocialSeams.h"
#include "social/SysMsgForm.h"
#include "social/TalkMsgForm.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/WidgetFixture.h"

namespace social_test {

// The cast to unsigned makes the shifts well defined for negative values: -1 becomes four bytes of
// FF.
inline std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}
inline std::string Le16(uint16_t v) {
  return std::string{char(v & 0xFF), char(v >> 8)};
}

class ChatTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    FConnect = std::make_unique<TFConnect>();
    FConnect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    SendGate = 1;
    Player = std::make_unique<TPlayer>();
    Player->Id = 100;
    Player->Name = "Me";
    WHumManage = std::make_unique<TWHumManage>();
    // Online writes into the world table, so WHumManage must already exist.
    Online(1, 450, "Hero");
    Online(2, 2001, "Walker2");
    // Text and duration are joined into one string, so a single comparison checks both, as in
    // "text,1500".
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
    // The own id is tested first because 100 also lies in the range 70 to 200. Thus 150 has kind
    // 6, 450 has kind 3 and 2001 has kind 0. ownKind is read at each call, so a test may change it
    // midway.
    character_seams::ShellHooks.GmKindOf = [this](int32_t id) {
      if (id == 100) return ownKind;
      return id >= 70 && id <= 200 ? uint8_t{6} : id >= 201 && id <= 500 ? uint8_t{3} : uint8_t{0};
    };
    // The clock counts days, so the half is noon.
    social_seams::ShellHooks.ServerNow = [] { return 46000.5; };
    social_seams::ShellHooks.InWorld = [] { return true; };
    // This is a copy: a test that later replaces the shell hook leaves the message list's clock at
    // 46000.5.
    TSe_CharMsg::ServerNow = social_seams::ShellHooks.ServerNow;
    Se_InputBar = std::make_unique<TSe_InputBar>();
    SysMsgForm = std::make_unique<TSysMsgForm>();
    TalkMsgForm = std::make_unique<TTalkMsgForm>();
    MR_FriendForm = std::make_unique<TMR_FriendForm>();
    Se_SendMailForm = std::make_unique<TSe_SendMailForm>();
    MarqueeStrip = std::make_unique<TLH_MarQueeForm>();
  }
  void TearDown() override {
    MarqueeStrip.reset();
    Se_SendMailForm.reset();
    MR_FriendForm.reset();
    TalkMsgForm.reset();
    SysMsgForm.reset();
    Se_InputBar.reset();
    TSe_CharMsg::ServerNow = nullptr;
    social_seams::ShellHooks = social_seams::Shell{};
    social_seams::NeighbourHooks = social_seams::Neighbours{};
    character_seams::ShellHooks = character_seams::Shell{};
    WHumManage.reset();
    Player.reset();
    FConnect.reset();
    SendGate = 0;
    WidgetTest::TearDown();
  }
  // Whoever held the slot before is replaced.
  void Online(int slot, int32_t id, const std::string& name) {
    auto& entry = WHumManage->Entries[size_t(slot)];
    entry = std::make_unique<TWorldPlayer>(slot, WHumManage.get());
    entry->SetId(id);
    entry->Name = name;
  }
  static std::vector<std::string> Texts(const TTalkMsgForm& log) {
    std::vector<std::string> out;
    for (const Tse_MsgData& m : log.Messages()) out.push_back(m.Text);
    return out;
  }
  // An empty log gives an empty string instead of reading a missing last message.
  std::string LastText(const TTalkMsgForm& log) const {
    return log.Messages().empty() ? "" : log.Messages().back().Text;
  }

  std::vector<std::string> sent;
  std::vector<std::string> boxes;
  uint8_t ownKind = 0;
};

}  // namespace social_test
