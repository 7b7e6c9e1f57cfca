/*
 * Sends raw packets through a dispatcher connected by WireTables and checks what reaches the
 * tables, the message display and the hooks. The fixture loads small tables built in memory and
 * replaces the message box and the bag list window with a vector and a flag.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "characters/Player.h"
#include "net/Dispatcher.h"
#include "net/ReplySeams.h"
#include "runtime/Big5Text.h"
#include "shell/TableWiring.h"
#include "tables/FBlissBag.h"
#include "tables/RoleCountRd.h"
#include "tables/TextDataManager.h"
#include "widgets/CY_MsgFlash.h"

namespace {

// Writes the low bytes of v, lowest first: Le(900, 2) gives 0x84 0x03.
std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}

class TableWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    // Wiring happens before the tables exist, so the routes have to look up the globals when a
    // packet arrives.
    WireTables(routes);
    RoleCountRd = std::make_unique<TRoleCountRd>();
    // Record 7 ends with text number 900, which the text table below maps to 銀兩.
    RoleCountRd->LoadFromBytes(Le(1, 4) + Le(7, 2) + Le(0, 4) + Le(0, 4) + Le(1, 1) + Le(900, 2));
    TextData = std::make_unique<TextDataManager>();
    const std::string name = "銀兩", tpl = "獲得%s %d";
    TextData->LoadFromBytes(Le(2, 4) + Le(900, 4) + Le(static_cast<uint32_t>(name.size()), 2) + name +
                            Le(4509, 4) + Le(static_cast<uint32_t>(tpl.size()), 2) + tpl);
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    FBlissBag = std::make_unique<TFBlissBag>();
    reply_seams::MessageBox.ShowText = [this](const std::string& text, uint32_t ms) {
      boxed.push_back(text + "/" + std::to_string(ms));
    };
    BlissBagListHooks.IsShown = [this] { return listShown; };
    BlissBagListHooks.Hide = [this] { listShown = false; };
  }
  void TearDown() override {
    // These hooks capture the fixture, so they are cleared before it is destroyed.
    BlissBagListHooks = {};
    reply_seams::MessageBox.ShowText = nullptr;
    RoleCountHooks = {};
    FBlissBag.reset();
    MsgFlash.reset();
    TextData.reset();
    RoleCountRd.reset();
  }
  // Builds a page packet around one zlib-compressed record of 221 bytes, whose first two bytes
  // hold the id, low byte first.
  static std::string Page(uint16_t id) {
    std::string record(221, '\0');
    record[0] = static_cast<char>(id);
    record[1] = static_cast<char>(id >> 8);
    uLongf size = compressBound(record.size());
    std::string z(size, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(record.data()),
             record.size());
    // compress has replaced size with the real length, so the unused part of the worst-case buffer
    // is cut off.
    z.resize(size);
    return std::string(1, '\x7A') + Le(1, 2) + Le(1, 2) + Le(1, 2) + Le(static_cast<uint32_t>(z.size()), 4) +
           z;
  }

  TDispatcher routes;
  std::vector<std::string> boxed;
  bool listShown = false;
};

TEST_F(TableWiring, GainNoticeRises) {
  // Id 7 with amount 25 leads to name 900 and template 4509, "獲得%s %d", giving 獲得銀兩 25.
  routes.Dispatch(8, std::string("\x0C\x01", 2) + Le(7, 2) + Le(25, 2));
  ASSERT_EQ(MsgFlash->Messages.size(), 1u);
  EXPECT_EQ(MsgFlash->Messages[0].Text, B5("獲得銀兩 25"));
}

TEST_F(TableWiring, LuckyBagPageClosesAnOpenList) {
  routes.Dispatch(23, Page(4001));
  EXPECT_EQ(FBlissBag->RecordIndex(4001), 1u);
  EXPECT_TRUE(boxed.empty());
  // Only a page that arrives while the list is shown hides it and raises the two-second notice.
  listShown = true;
  routes.Dispatch(23, Page(4002));
  EXPECT_EQ(FBlissBag->RecordIndex(4002), 1u);
  EXPECT_FALSE(listShown);
  EXPECT_EQ(boxed, std::vector<std::string>{B5("福袋物品更新中...") + "/2000"});
}

TEST_F(TableWiring, GainNoticeNamesTheLocalPlayer) {
  Player = std::make_unique<TPlayer>();
  Player->Name = B5("小明");
  EXPECT_EQ(RoleCountHooks.PlayerName(), B5("小明"));
  // The hook reads Player at each call, so it returns an empty name once the player is gone.
  Player.reset();
  EXPECT_EQ(RoleCountHooks.PlayerName(), "");
}

}  // namespace
